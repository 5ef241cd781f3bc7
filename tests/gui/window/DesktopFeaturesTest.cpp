// The main window on the desktop: files dropped onto it (through Qt's drag-and-drop
// events) open by what they hold, the recent-files menu, the window's remembered place,
// the guide on F1, and the file-manager argument taken for opening once the window stands.
#include "window/DesktopFeatures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <optional>

#include "dialogs/HelpBrowser.h"
#include "dialogs/SongPicker.h"
#include "formats/OmdWriter.h"
#include "melody/FileIO.h"
#include "support/FifoGuard.h"
#include "support/MainWindowAccess.h"
#include "support/TestMelody.h"
#include "support/TestUtil.h"
#include "support/WindowTest.h"

namespace vorivuv {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

std::string MldBytes() { return test::MldBytes(test::TestMelody()).toStdString(); }

class DesktopFeatures : public test::WindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    Make();
  }

  // A window with the features, keeping state in the test's own settings file.
  void Make() {
    form_ = std::make_unique<TFormMain>(dialogs, sounds, clipboard, player);
    features_ = new TDesktopFeatures(*form_, dir_.filePath(QStringLiteral("vorivuv.conf")));
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  QString Write(const char* name, const std::string& bytes) {
    const QString path = Path(name);
    test::WriteFile(path, bytes);
    return path;
  }

  // A file dragged from a file manager and dropped onto the text area; whether the
  // window took the drag.
  bool Drop(const QString& path) {
    QWidget* target = MainWindowTestAccess(*form_).Memo->viewport();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    // The file opens once the drop is over.
    QApplication::processEvents();
    return drop.isAccepted();
  }

  QString Memo() { return MainWindowTestAccess(*form_).Memo->toPlainText(); }

  std::unique_ptr<TFormMain> form_;
  TDesktopFeatures* features_ = nullptr;  // owned by the window
};

// Picks the first song in the song picker once it is open (it opens after the drop);
// gives up, closing whatever is modal, after a while.
void PickFirstSongWhenAsked(int triesLeft = 500) {
  QTimer::singleShot(10, [triesLeft] {
    auto* picker = qobject_cast<TInOnPut*>(QApplication::activeModalWidget());
    if (picker == nullptr) {
      if (triesLeft > 0) return PickFirstSongWhenAsked(triesLeft - 1);
      ADD_FAILURE() << "no song picker";
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
      return;
    }
    picker->ListView1->setCurrentIndex(picker->Songs->index(0, 0));
    picker->ButtonOK->click();
  });
}

TEST_F(DesktopFeatures, DroppedFilesOpenByWhatTheyHold) {
  const std::string mld = MldBytes();
  const struct {
    const char* name;
    std::string bytes;
    bool picksSong;
    int notes;
    QString current;  // the current file afterwards ("=" for the dropped file; a melody
                      // read from text or a song is untitled)
    QString listing;  // the start of the text area afterwards
  } cases[] = {
      {"song.mld", mld, false, 2, "=", U("  1 : ド４")},
      {"no-extension", mld, false, 2, "=", U("  1 : ド４")},
      {"utf8.txt", "\xEF\xBB\xBF" + std::string("ソ８ ラ"), false, 2, "", U("  1 : ソ８")},
      {"cp932.txt", test::Sj("レ＃２ ●"), false, 2, "", U("  1 : レ＃２")},
      {"songs.omd", test::Sj("AFMML1.00,81,ポップス,誰か,歌,T120O4C8O4D4O4E4\r\n"), true, 3, "",
       U("  1 : ド８")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Write(c.name, c.bytes);
    if (c.picksSong) PickFirstSongWhenAsked();
    ASSERT_TRUE(Drop(path));
    EXPECT_EQ(form_->Melody().NoteCount, c.notes);
    EXPECT_EQ(form_->CurrentFile(), c.current == "=" ? path : c.current);
    EXPECT_TRUE(Memo().startsWith(c.listing)) << Memo().toStdString();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text.toStdString();
  }
  EXPECT_EQ(MainWindowTestAccess(*form_).EditFile->text(), U("誰か 歌.MLD"));
  ASSERT_TRUE(Drop(dir_.filePath(QStringLiteral("utf8.txt"))));
  EXPECT_EQ(MainWindowTestAccess(*form_).EditFile->text(), U("utf8.MLD"));  // what Save As suggests

  // A drag of text, not of a file, is the text area's as before.
  QMimeData text;
  text.setText(QStringLiteral("abc"));
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form_.get(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(DesktopFeatures, AFileThatIsNoMelodyIsRefusedAndChangesNothing) {
  std::string bad = MldBytes();
  bad[19] = '\x7f';  // a note count far outside 0..128
  const QString path = Write("bad.mld", bad);
  ASSERT_TRUE(Drop(path));
  EXPECT_EQ(form_->Melody().NoteCount, 0);
  EXPECT_EQ(form_->CurrentFile(), QString());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(features_->RecentFiles().isEmpty());
}

// A dropped text file is read as Ctrl+D reads the text area, and as safely: text without
// notes is refused with the reason and changes nothing, a changed melody is asked about
// before it is replaced, and undo brings back the melody and the text typed before.
TEST_F(DesktopFeatures, ADroppedTextFileIsReadAsTheTextAreaIs) {
  const MainWindowTestAccess ui(*form_);
  const QString song = Write("song.mld", MldBytes());
  ASSERT_TRUE(features_->OpenFile(song));
  ui.mnTonePlus->trigger();
  const MelodyRecord changed = form_->Melody();
  const QString listing = Memo();
  const struct {
    const char* name;
    std::string text;
    std::optional<MsgResult> answer;
    const char* says;
  } refused[] = {
      {"xit.txt", "c4d4e8", {}, "「XIT用→着信音データ」で読めます"},
      {"hiragana.txt", test::Sj("どれみ"), MsgResult::No, "ひらがなをカタカナとして読みますか"},
      {"notes.txt", test::Sj("ソ８ ラ"), MsgResult::Cancel, "「song.mld」の変更はまだ保存されていません"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    dialogs.shown.clear();
    if (c.answer) dialogs.answers.push_back(*c.answer);
    ASSERT_TRUE(Drop(Write(c.name, c.text)));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(U(c.says))) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(form_->Melody(), changed);
    EXPECT_EQ(form_->CurrentFile(), song);
    EXPECT_EQ(Memo(), listing);
  }
  EXPECT_EQ(features_->RecentFiles(), QStringList({song}));

  ui.Memo->moveCursor(QTextCursor::End);
  ui.Memo->insertPlainText(U("ミファ"));  // typed, not converted
  const QString typed = Memo();
  dialogs.shown.clear();
  dialogs.answers.push_back(MsgResult::No);  // the changed melody may go
  ASSERT_TRUE(Drop(dir_.filePath(QStringLiteral("notes.txt"))));
  EXPECT_EQ(form_->Melody().NoteCount, 2);
  EXPECT_EQ(form_->CurrentFile(), QString());
  QTest::keyClick(ui.Memo, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form_->Melody(), changed);
  EXPECT_EQ(form_->CurrentFile(), song);
  EXPECT_EQ(Memo(), typed);
}

// The file the program was started with (the file manager's 開く) is a recent file too.
TEST_F(DesktopFeatures, TheFileNamedOnTheCommandLineIsARecentFile) {
  const QString a = Write("a.mld", MldBytes());
  form_ = std::make_unique<TFormMain>(dialogs, sounds, clipboard, player,
                                      std::vector<std::string>{QFile::encodeName(a).toStdString()});
  features_ = new TDesktopFeatures(*form_, dir_.filePath(QStringLiteral("vorivuv.conf")));
  ASSERT_EQ(form_->CurrentFile(), a);
  EXPECT_EQ(features_->RecentFiles(), QStringList({a}));
}

// A FIFO is refused at once whatever its name makes of it, and the window changes nothing:
// opening it to read would wait for a writer with the window frozen.
TEST_F(DesktopFeatures, AFifoIsRefusedWithoutWaitingForAWriter) {
  // A song picker opened on the FIFO would wait for a person: it fails the test and is closed.
  QTimer closer;
  closer.callOnTimeout([] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "a dialog opened";
      modal->reject();
    }
  });
  closer.start(50);
  for (const char* name : {"pipe.mld", "pipe.omd", "pipe"}) {
    SCOPED_TRACE(name);
    test::FifoGuard fifo(dir_.filePath(U(name)).toStdString());
    ASSERT_TRUE(fifo.made());
    dialogs.shown.clear();
    ASSERT_TRUE(Drop(QString::fromStdString(fifo.path())));
    EXPECT_FALSE(fifo.readerOpened());
    EXPECT_EQ(form_->Melody().NoteCount, 0);
    EXPECT_EQ(form_->CurrentFile(), QString());
    EXPECT_EQ(Memo(), QString());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains(U("通常のファイルではありません"))) << dialogs.shown[0].text.toStdString();
  }
  EXPECT_TRUE(features_->RecentFiles().isEmpty());
}

TEST_F(DesktopFeatures, RecentFilesNewestFirstAndAMissingOneIsDropped) {
  QMenu* recent = features_->RecentMenu();
  EXPECT_TRUE(recent->actions().isEmpty());
  const QString a = Write("a.mld", MldBytes());
  const QString b = Write("b.txt", "ドレミ");
  ASSERT_TRUE(features_->OpenFile(a));
  ASSERT_TRUE(features_->OpenFile(b));
  ASSERT_TRUE(features_->OpenFile(a));
  EXPECT_EQ(features_->RecentFiles(), QStringList({a, b}));
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("&1 a.mld"));
  EXPECT_EQ(recent->actions()[1]->text(), QStringLiteral("&2 b.txt"));

  // Saved under a new name: that file comes first.
  const QString c = dir_.filePath(QStringLiteral("c.mld"));
  dialogs.files.push_back(c);
  MainWindowTestAccess(*form_).mnSaveAs->trigger();
  EXPECT_EQ(features_->RecentFiles().value(0), c);

  // Picked from the menu: opened again, and first in the list.
  ASSERT_EQ(recent->actions()[2]->text(), QStringLiteral("&3 b.txt"));
  recent->actions()[2]->trigger();
  EXPECT_TRUE(Memo().startsWith(U("  1 : ド４\n  2 : レ４\n  3 : ミ４"))) << Memo().toStdString();
  EXPECT_EQ(features_->RecentFiles(), QStringList({b, c, a}));

  ASSERT_TRUE(QFile::remove(a));
  recent->actions()[2]->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(U("ファイルが見つかりません")));
  EXPECT_EQ(features_->RecentFiles(), QStringList({b, c}));
}

TEST_F(DesktopFeatures, TheWindowComesBackAtItsSizeAndTheListStays) {
  const QString a = Write("a.mld", MldBytes());
  ASSERT_TRUE(features_->OpenFile(a));
  form_->resize(500, 420);
  QApplication::processEvents();
  form_->close();
  form_.reset();

  Make();
  EXPECT_EQ(form_->size(), QSize(500, 420));
  EXPECT_EQ(features_->RecentFiles(), QStringList({a}));
}

TEST_F(DesktopFeatures, F1ShowsTheGuideToEveryNotation) {
  MainWindowTestAccess(*form_).Memo->setFocus();
  QTest::keyClick(MainWindowTestAccess(*form_).Memo, Qt::Key_F1);
  auto* help = form_->findChild<THelpBrowser*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  const QString page = help->Browser->toPlainText();
  for (const char* part : {"カタカナのドレミ", "ド レ ミ ファ ソ ラ シ", "● ・ ○ △", "▲ ￣", "１６", "キー入力", "333#",
                           "XIT", "c4d4e8", "AFMML1.00,81", "O4C+8", "最近使ったファイル", "ピッチ *2", "音ぷっと形式で保存",
                           // and every menu command beyond the notations
                           "16 分音符の刻み", "name:d=4,o=5,b=120:c,d,e", "t120 o4 l8 cdefg", "着信音オーディオ",
                           "Ctrl+Z と Ctrl+Y はテキスト欄そのもの", "範囲外", "着信音ブザー", "新しい順に 8 つ"}) {
    EXPECT_TRUE(page.contains(U(part))) << part;
  }
}

// The window's shortcuts reach every window of the program, but in the guide its viewer's
// own select-all and copy keys act on the guide: Ctrl+A selects the whole text instead of
// asking for a file name, and every copy key of the platform (Ctrl+Insert among them on
// Linux) copies instead of changing the melody.
TEST_F(DesktopFeatures, TheGuideSelectsAllAndCopiesWithItsOwnKeys) {
  ASSERT_TRUE(features_->OpenFile(Write("song.mld", MldBytes())));
  const MelodyRecord melody = form_->Melody();
  QTest::keyClick(MainWindowTestAccess(*form_).Memo, Qt::Key_F1);
  auto* help = form_->findChild<THelpBrowser*>();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  help->Browser->setFocus();

  QTest::keyClick(help->Browser, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.asked.empty());
  const QTextCursor selected = help->Browser->textCursor();
  EXPECT_EQ(selected.selectionStart(), 0);
  EXPECT_EQ(selected.selectionEnd(), help->Browser->document()->characterCount() - 1);

  for (const QKeySequence& copy : QKeySequence::keyBindings(QKeySequence::Copy)) {
    SCOPED_TRACE(copy.toString().toStdString());
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(help->Browser, copy);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(U("Rivu着信音ファイル変換の使い方")));
  }
  EXPECT_EQ(form_->Melody(), melody);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DesktopFeatures, TheInstrumentBoxTakesATypedNumberIntoTheMelody) {
  QLineEdit* box = MainWindowTestAccess(*form_).EditMidi;
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("41"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(form_->Melody().Instrument, 41);
  auto* name = form_->findChild<QLabel*>(QStringLiteral("LabelMidiName"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->toolTip(), U("バイオリン"));
}

TEST(TakeOtherFileArgument, OnlyAnOmdOrTextFileOutsideTheSpecialStarts) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string mld = dir.filePath(QStringLiteral("a.mld")).toStdString();
  const std::string omd = dir.filePath(QStringLiteral("s.omd")).toStdString();
  const std::string txt = dir.filePath(QStringLiteral("t.txt")).toStdString();
  ASSERT_EQ(WriteFileReplacing(mld, MldBytes()), 0);
  ASSERT_EQ(WriteFileReplacing(omd, "AFMML1.00,81,,,,T120O4C4\r\n"), 0);
  ASSERT_EQ(WriteFileReplacing(txt, "ドレミ"), 0);
  // Named on the command line before the window stands: told by its name, never opened.
  test::FifoGuard mldPipe(dir.filePath(QStringLiteral("p.mld")).toStdString());
  test::FifoGuard textPipe(dir.filePath(QStringLiteral("p.txt")).toStdString());
  ASSERT_TRUE(mldPipe.made() && textPipe.made());
  const std::string& pipeMld = mldPipe.path();
  const std::string& pipeTxt = textPipe.path();
  const struct {
    std::vector<std::string> args, left;
    std::string taken;
  } cases[] = {
      {{omd}, {}, omd},
      {{txt}, {}, txt},
      {{"/S", txt}, {"/S"}, txt},
      {{mld}, {mld}, ""},
      {{"/P", omd}, {"/P", omd}, ""},
      {{"/cin", txt}, {"/cin", txt}, ""},
      {{}, {}, ""},
      {{pipeMld}, {pipeMld}, ""},
      {{pipeTxt}, {}, pipeTxt},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    EXPECT_EQ(TakeOtherFileArgument(args).toStdString(), c.taken);
    EXPECT_EQ(args, c.left);
  }
  EXPECT_FALSE(mldPipe.readerOpened());
  EXPECT_FALSE(textPipe.readerOpened());
}

}  // namespace
}  // namespace vorivuv
