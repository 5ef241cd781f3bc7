/*
 * Drives the main window (TFormMain) from outside, the way a user would: keys, typed text, menu
 * actions, panel boxes and modal dialogs. Each test then checks the text area, the panel, the
 * melody record, files on disk and the messages shown. SetUp builds a fresh window for each test
 * with scripted dialogs, sound events, clipboard and media player. A test queues file names and
 * message answers in `dialogs` before the step that asks for them; the window uses them up in the
 * order it asks. Afterwards the test reads back what was asked and shown. Keys reach the text area
 * through Press, text arrives as an input-method commit through Type, and modal dialogs are run
 * through RunDialog.
 */
#include "window/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <sys/stat.h>
#include <cstring>
#include <optional>

#include "support/MainWindowAccess.h"
#include "support/TestMelody.h"
#include "support/UiTestUtil.h"
#include "dialogs/AboutBox.h"
#include "widgets/UpDown.h"
#include "melody/MelodyRecord.h"
#include "formats/HtmlPage.h"
#include "dialogs/HtmlExportDialog.h"
#include "dialogs/SongPicker.h"
#include "melody/Sjis.h"
#include "dialogs/OmdWriterDialog.h"
#include "formats/OmdWriter.h"
#include "formats/MidiFile.h"
#include "services/Settings.h"
#include "window/PianoRollPane.h"
#include "window/PlayControl.h"
#include "support/TestUtil.h"
#include "support/WindowTest.h"

namespace vorivuv {
namespace {

// Every caption, listing and message in these tests is Japanese. Each comparison against window
// text therefore converts a UTF-8 literal with this.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

using test::MldBytes;
using test::ReadFile;
using test::TestMelody;
using test::WriteFile;

// Fixture for every test in this file. Its fields are what the window is built with, so a test can
// script them and later inspect them through ui().
class MainWindow : public test::WindowTest {
 protected:
  // Runs in this order: the settings folder goes to the temporary directory, the setting is
  // written, and only then is the window created, so the window is made with that setting in
  // place.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The window as specified: without the piano roll beside it.
    SetSettingsFolder(dir_.path());
    SetPianoRollShownSetting(false);
    form_ = std::make_unique<TFormMain>(dialogs, sounds, clipboard, player);
    form_->show();
    form_->activateWindow();
    // Keyboard shortcuts only reach an active window. Without this wait, the Press calls in the
    // tests could go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    // Focus starts in the text area so that Type and the first Press land there.
    ui().Memo->setFocus();
  }

  // Text arriving in the text area the way an input method delivers it.
  void Type(const QString& text) {
    // A commit-only input-method event inserts the text at the cursor as finished input. This lets
    // Japanese be entered without key events. It also counts as typed text, which the undo and
    // close tests rely on.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(ui().Memo, &commit);
  }

  // A key pressed while the text area has the focus.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Focus is set again on each press, because a step before it (the tempo box, a dialog) may
    // have taken it. The key must reach the text area, where the window's shortcuts compete with
    // the editor's own keys.
    ui().Memo->setFocus();
    QTest::keyClick(ui().Memo, key, modifiers);
  }

  QString Memo() const { return ui().Memo->toPlainText(); }
  // Returns a new access object on each call, wrapping the current form_. Tests call it freely
  // instead of keeping one.
  MainWindowTestAccess ui() const { return MainWindowTestAccess(*form_); }

  // Runs `command`, which opens `dialog` modally, and `act` on the open dialog; the
  // dialog's result.
  static int RunDialog(QDialog& dialog, const std::function<void()>& command, const std::function<void()>& act) {
    // `command` starts the modal dialog and only returns once its loop has ended. At that point
    // dialog.result() is read, so the value is Accepted or Rejected as set by whatever `act`
    // clicked.
    return test::RunModal(
        dialog,
        [&] {
          command();
          return dialog.result();
        },
        act);
  }
  // Hands out queued `files` to file dialogs and `answers` to message boxes, and records each
  // request in `asked` and each message in `shown`. An empty `files` queue makes a file dialog
  // come back cancelled.
  ScriptedDialogs dialogs;
  RecordingSoundEvents sounds;
  ScriptedClipboard clipboard;
  ScriptedMediaPlayer player;
  // A pointer, so that SetUp can create the window after the settings have been written.
  std::unique_ptr<TFormMain> form_;
};

TEST_F(MainWindow, StartsEmptyAtItsSize) {
  EXPECT_EQ(form_->windowTitle(), U(kMainCaption));
  EXPECT_EQ(ApplicationTitle(), U(kMainCaption));
  // The expected width is passed through WidthForMenuBar; the height is fixed at 375.
  EXPECT_EQ(form_->size(), QSize(test::WidthForMenuBar(*form_, 348), 375));
  EXPECT_EQ(Memo(), "");
  EXPECT_EQ(ui().ComboBoxTempo->currentText(), "120");
  EXPECT_EQ(ui().EditMidi->text(), "1");
  // The note count is right-aligned in three characters, so zero reads "  0".
  EXPECT_EQ(ui().EditCount->text(), "  0");
  EXPECT_EQ(ui().EditFile->text(), "");
  EXPECT_FALSE(ui().mnSave->isEnabled());
  EXPECT_EQ(ui().Panel1->height(), 57);
  EXPECT_EQ(ui().EditFile->geometry().topLeft(), QPoint(56, 8));
  EXPECT_EQ(ui().UpDownMidi->geometry().topLeft(), QPoint(185, 32));
  EXPECT_EQ(ui().EditCount->geometry().topLeft(), QPoint(248, 32));
}

TEST_F(MainWindow, CannotBeMadeSmallerThanItsMinimum) {
  // A resize below the minimum is clamped to it, while a larger one is taken exactly.
  form_->resize(100, 50);
  EXPECT_EQ(form_->size(), QSize(test::WidthForMenuBar(*form_, 310), 200));
  form_->resize(900, 700);
  EXPECT_EQ(form_->size(), QSize(900, 700));
}

TEST_F(MainWindow, MenuTreeHasEveryCaptionAndShortcut) {
  struct Item {
    const char* caption;  // "-" for a separator
    QKeySequence shortcut;
    bool visible;
  };
  struct Menu {
    const char* caption;
    std::vector<Item> items;
  };
  // The empty sequence, for items that have no shortcut and for separators.
  const QKeySequence none;
  const std::vector<Menu> tree = {
      {"ファイル(&F)",
       {{"開く(&O)...", Qt::CTRL | Qt::Key_O, true},
        {"上書き保存(&S)", Qt::CTRL | Qt::Key_S, true},
        {"名前を指定して保存(&A)...", Qt::CTRL | Qt::Key_A, true},
        {"HTML形式で保存(&H)...", Qt::CTRL | Qt::Key_H, true},
        {"音ぷっと形式で保存...", none, true},
        {"音ぷっと形式の読み込み...", none, true},
        {"-", none, true},
        {"終了(&X)", none, true}}},
      {"編集(&E)", {{"元に戻す(&U)", Qt::CTRL | Qt::Key_Z, true}, {"やり直し(&R)", Qt::CTRL | Qt::Key_Y, true}}},
      {"変換(&C)",
       {{"テキスト→着信音データ(&D)", Qt::CTRL | Qt::Key_D, true},
        {"着信音データ→テキスト(&T)", Qt::CTRL | Qt::Key_T, true},
        {"クリア(&C)", Qt::CTRL | Qt::Key_R, true},
        {"クリップボード自動取り込み(&A)", Qt::Key_F10, true},
        {"-", none, true},
        {"再描画", Qt::Key_F5, true},
        {"-", none, true},
        {"XIT用→着信音データ(&X)", none, true},
        {"順番を逆に(&R)", none, true},
        {"キー入力→着信音データ", none, true},
        {"着信音データ→キー入力", none, true}}},
      {"調整(&A)",
       {{"音程 +", Qt::CTRL | Qt::Key_Insert, true},
        {"音程 -", Qt::CTRL | Qt::Key_Delete, true},
        {"ピッチ *2", Qt::SHIFT | Qt::Key_Insert, true},
        {"ピッチ /2", Qt::SHIFT | Qt::Key_Delete, true}}},
      {"表示(&V)", {{"ピアノロール(&R)", Qt::Key_F6, true}}},
      {"再生(&P)", {}},
      {"ヘルプ(&H)",
       {{"ヘルプの表示(&C)...", Qt::Key_F1, false}, {"-", none, false}, {"バージョン情報(&A)...", none, true}}},
  };
  const QList<QAction*> top = form_->menuBar()->actions();
  // Counts must match exactly, so an extra or missing top-level menu fails here before indexing.
  ASSERT_EQ(top.size(), static_cast<qsizetype>(tree.size()));
  for (size_t m = 0; m < tree.size(); ++m) {
    EXPECT_EQ(top[m]->text(), U(tree[m].caption));
    QMenu* menu = top[m]->menu();
    if (tree[m].items.empty()) {
      EXPECT_EQ(menu, nullptr) << tree[m].caption;
      continue;
    }
    ASSERT_NE(menu, nullptr) << tree[m].caption;
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(tree[m].items.size())) << tree[m].caption;
    for (size_t i = 0; i < tree[m].items.size(); ++i) {
      const Item& want = tree[m].items[i];
      const QAction* item = items[static_cast<qsizetype>(i)];
      const std::string where = std::string(tree[m].caption) + " / " + want.caption;
      // A caption of "-" marks an expected separator. Separators carry no text to compare, but
      // their shortcut and visibility are still checked below.
      EXPECT_EQ(item->isSeparator(), std::strcmp(want.caption, "-") == 0) << where;
      if (!item->isSeparator()) {
        EXPECT_EQ(item->text(), U(want.caption)) << where;
      }
      EXPECT_EQ(item->shortcut(), want.shortcut) << where;
      EXPECT_EQ(item->isVisible(), want.visible) << where;
    }
  }
  // The play action sits on the menu bar itself, so its shortcut is checked here rather than in
  // the tree.
  EXPECT_EQ(ui().mnPlay->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_FALSE(ui().mnHelpDisp->isEnabled());
}

TEST_F(MainWindow, TypedTextBecomesTheNumberedListing) {
  Type(U("ドレミ"));
  Press(Qt::Key_D, Qt::ControlModifier);
  // The numbered listing has a right-aligned number of width three, " : ", then the note with its
  // length mark. An unmarked note is read as ４.
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : レ４\n  3 : ミ４\n"));
  EXPECT_EQ(ui().EditCount->text(), "  3");
  EXPECT_EQ(form_->Melody().NoteCount, 3);
  // At the default tempo of 120, a ４ note gets Length 120.
  EXPECT_EQ(form_->Melody().Length[0], 120);

  // Ctrl+T writes the listing without numbers, and F5 redraws it numbered from the same melody.
  Press(Qt::Key_T, Qt::ControlModifier);  // the plain listing
  EXPECT_EQ(Memo(), U("ド４\nレ４\nミ４\n"));
  Press(Qt::Key_F5);  // numbered again
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : レ４\n  3 : ミ４\n"));
}

TEST_F(MainWindow, TextIsReadWithTheBoxesTempoAndInstrument) {
  ui().ComboBoxTempo->setFocus();
  // Down arrow steps the tempo box from 120 to the next entry, 144.
  QTest::keyClick(ui().ComboBoxTempo, Qt::Key_Down);
  ASSERT_EQ(ui().ComboBoxTempo->currentText(), "144");
  // Each of the four clicks adds one to the instrument, 1 → 5, and the record follows at once.
  for (int i = 0; i < 4; ++i) QTest::mouseClick(ui().UpDownMidi->upButton(), Qt::LeftButton);
  EXPECT_EQ(ui().EditMidi->text(), "5");
  EXPECT_EQ(form_->Melody().Instrument, 5);

  Type(U("ド８レ"));
  Press(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(form_->Melody().Tempo, 144);
  EXPECT_EQ(form_->Melody().Instrument, 5);
  // At tempo 144, ド８ gets 288 and the unmarked レ gets 144. An eighth note's Length is twice a
  // quarter's, and a quarter's equals the tempo.
  EXPECT_EQ(form_->Melody().Length[0], 288);
  EXPECT_EQ(form_->Melody().Length[1], 144);
  EXPECT_EQ(Memo(), U("  1 : ド８\n  2 : レ４\n"));
}

TEST_F(MainWindow, InstrumentSpinnerStaysWithinItsRange) {
  // Down at 1 stays at 1.
  QTest::mouseClick(ui().UpDownMidi->downButton(), Qt::LeftButton);
  EXPECT_EQ(ui().EditMidi->text(), "1");
  EXPECT_EQ(form_->Melody().Instrument, 1);
  ui().Melody.Instrument = 127;
  form_->ShowMelody(false);
  EXPECT_EQ(ui().EditMidi->text(), "127");
  ui().UpDownMidi->setFocus();
  QTest::keyClick(ui().UpDownMidi, Qt::Key_Up);
  // From 127, two ups stop at 128. The record follows the box to 128.
  QTest::keyClick(ui().UpDownMidi, Qt::Key_Up);
  EXPECT_EQ(ui().EditMidi->text(), "128");
  EXPECT_EQ(form_->Melody().Instrument, 128);
  // An instrument from elsewhere outside the range: the spinner shows its nearest end.
  ui().Melody.Instrument = 300;
  form_->ShowMelody(false);
  EXPECT_EQ(ui().EditMidi->text(), "128");
}

// Changing the tempo multiplies each note's Length by new/old, here 144/120 = 1.2: 120→144, 30→36,
// 100→120, 50→60. Going back divides again, 144→120.
TEST_F(MainWindow, TempoSwitchRescalesTheLengths) {
  MelodyRecord& r = ui().Melody;
  r.NoteCount = 4;
  const int32_t lengths[] = {120, 30, 100, 50};
  for (int i = 0; i < 4; ++i) r.Pitch[i] = 28, r.Length[i] = lengths[i];
  r.Length[4] = 77;  // beyond the notes: never touched
  form_->ShowMelody(false);

  ui().ComboBoxTempo->setFocus();
  QTest::keyClick(ui().ComboBoxTempo, Qt::Key_Down);
  EXPECT_EQ(r.Tempo, 144);
  // Only the first NoteCount entries are scaled; slot 4 stays 77.
  EXPECT_EQ(std::vector<int32_t>(r.Length, r.Length + 5), (std::vector<int32_t>{144, 36, 120, 60, 77}));
  // At 144, the listing reads 144 as ４, 36 as 全, 120 as ３ and 60 as 全.
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : ド全\n  3 : ド３\n  4 : ド全\n"));

  QTest::keyClick(ui().ComboBoxTempo, Qt::Key_Up);
  EXPECT_EQ(r.Tempo, 120);
  EXPECT_EQ(std::vector<int32_t>(r.Length, r.Length + 5), (std::vector<int32_t>{120, 30, 100, 50, 77}));
  // Showing the record's tempo in the box is no change of tempo.
  r.Tempo = 144;
  form_->ShowMelody(false);
  EXPECT_EQ(ui().ComboBoxTempo->currentText(), "144");
  EXPECT_EQ(r.Length[0], 120);
}

TEST_F(MainWindow, ClearEmptiesEverything) {
  // Save writes the test melody to a file in the temporary folder. Ctrl+O then opens it through
  // the scripted file dialog.
  const QString path = Save("song.mld");
  dialogs.files.push_back(path);
  Press(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(ui().EditFile->text(), "song.mld");

  // Ctrl+R clears the text, resets the tempo and instrument to their defaults, forgets the file
  // and disables 上書き保存. It asks nothing here, because the opened melody is unchanged.
  Press(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(Memo(), "");
  EXPECT_EQ(ui().ComboBoxTempo->currentText(), "120");
  EXPECT_EQ(ui().EditMidi->text(), "1");
  EXPECT_EQ(ui().EditCount->text(), "  0");
  EXPECT_EQ(ui().EditFile->text(), "");
  EXPECT_EQ(ui().CurrentFileName, "");
  EXPECT_EQ(ApplicationTitle(), U(kMainCaption));
  EXPECT_FALSE(ui().mnSave->isEnabled());
  EXPECT_EQ(form_->Melody().NoteCount, 0);
  // After clear, the first pitch slot reads -1.
  EXPECT_EQ(form_->Melody().Pitch[0], -1);
}


TEST_F(MainWindow, OpenShowsTheFileAndSaveWritesIt) {
  const QString path = Save("song.mld");
  // The typed text is not converted. The open that follows replaces the text area with the file's
  // listing without asking anything (shown stays empty).
  Type(U("ドレミ"));

  dialogs.files.push_back(path);
  Press(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_FALSE(dialogs.asked[0].save);
  // The filter is in Windows style: a caption with half-width katakana, a pipe, then the pattern.
  EXPECT_EQ(dialogs.asked[0].options.filter, U("着信音ﾌｧｲﾙ(*.MLD)|*.MLD"));
  EXPECT_EQ(ui().CurrentFileName, path);
  // The title becomes the caption, " - " and the full path, and the window title matches it.
  EXPECT_EQ(ApplicationTitle(), U("Rivu着信音ファイル変換 - ") + path);
  EXPECT_EQ(form_->windowTitle(), ApplicationTitle());
  EXPECT_EQ(ui().EditFile->text(), "song.mld");
  EXPECT_TRUE(ui().mnSave->isEnabled());
  // The test melody lists as ド４ and the rest ●８, with tempo 144 and instrument 5.
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : ●８\n"));
  EXPECT_EQ(ui().ComboBoxTempo->currentText(), "144");
  EXPECT_EQ(ui().EditMidi->text(), "5");
  EXPECT_EQ(ui().EditCount->text(), "  2");
  EXPECT_TRUE(dialogs.shown.empty());

  // Transpose and save over the file: the file is the record, byte for byte.
  Press(Qt::Key_Insert, Qt::ControlModifier);
  // Ctrl+Insert raised the first pitch by one, to 29. Ctrl+S then overwrote the open file with the
  // record's bytes, without a file dialog.
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(form_->Melody().Pitch[0], 29);
  EXPECT_EQ(ReadFile(path), MldBytes(form_->Melody()));

  // Save as a name without an extension: ".mld" is added.
  dialogs.files.push_back(Path("copy"));
  Press(Qt::Key_A, Qt::ControlModifier);
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_TRUE(dialogs.asked[1].save);
  EXPECT_EQ(dialogs.asked[1].options.defaultExtension, "mld");
  EXPECT_EQ(dialogs.asked[1].options.filter, U("着信音ﾌｧｲﾙ(*.MLD)|*.MLD"));
  // The scripted dialog returned "copy". The window itself appended ".mld" and made copy.mld the
  // current file.
  EXPECT_EQ(ui().CurrentFileName, Path("copy.mld"));
  EXPECT_EQ(ui().EditFile->text(), "copy.mld");
  EXPECT_EQ(ApplicationTitle(), U("Rivu着信音ファイル変換 - ") + Path("copy.mld"));
  EXPECT_EQ(ReadFile(Path("copy.mld")), MldBytes(form_->Melody()));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindow, CancelledDialogsChangeNothing) {
  Type(U("ドレ"));
  Press(Qt::Key_D, Qt::ControlModifier);
  const QString before = Memo();
  // The open below asks first about the converted, unsaved melody. This answer lets it go on to
  // the file dialog, which is then cancelled.
  dialogs.answers.push_back(MsgResult::No);  // the converted melody may go
  Press(Qt::Key_O, Qt::ControlModifier);  // no scripted file: cancelled
  Press(Qt::Key_A, Qt::ControlModifier);
  // Two file dialogs were asked for, the open and the Save As, and both were cancelled. Neither
  // changed the text or the file state.
  EXPECT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(Memo(), before);
  EXPECT_EQ(ui().CurrentFileName, "");
  EXPECT_EQ(ApplicationTitle(), U(kMainCaption));
  EXPECT_FALSE(ui().mnSave->isEnabled());
  // Save without a file does nothing (its shortcut is off with the item).
  Press(Qt::Key_S, Qt::ControlModifier);
  // The slot is called directly as well. This shows that without a file it writes nothing on its
  // own, not merely that its disabled shortcut does not fire.
  ui().mnSaveClick();
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

// A file that cannot be read is refused with a message naming it and why, and changes
// nothing: a later Ctrl+S still goes to the file that was open.
TEST_F(MainWindow, AFileThatCannotBeReadIsRefusedAndChangesNothing) {
  // good.mld is opened and then transposed, so the melody differs from the file on disk. Each
  // refusal below therefore follows an unsaved-changes question.
  const QString good = Save("good.mld");
  dialogs.files.push_back(good);
  Press(Qt::Key_O, Qt::ControlModifier);
  Press(Qt::Key_Insert, Qt::ControlModifier);  // changed, not saved
  const QByteArray melody = MldBytes(form_->Melody());
  const QString listing = Memo();
  const QString title = ApplicationTitle();

  // A named pipe with a .mld name, refused as not a regular file.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.mld")).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkpath(Path("folder.mld")));
  // 1043 zero bytes, refused as not a melody file.
  WriteFile(Path("short.mld"), std::string(1043, '\0'));
  const struct {
    const char* name;
    const char* cause;
  } cases[] = {
      {"nosuch.mld", "ファイルが見つかりません"},
      {"pipe.mld", "通常のファイルではありません"},
      {"folder.mld", "フォルダーです"},
      {"short.mld", "着信音ファイルではありません"},
  };
  for (const auto& c : cases) {
    // Cleared on each pass so that index 1 is this case's error. Index 0 is the unsaved-changes
    // question, answered No.
    dialogs.shown.clear();
    dialogs.answers.push_back(MsgResult::No);  // unsaved changes: go on
    dialogs.files.push_back(Path(c.name));
    Press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.shown.size(), 2u) << c.name;
    const QString text = dialogs.shown[1].text;
    EXPECT_TRUE(text.contains(U("「") + U(c.name) + U("」を開けませんでした"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U(c.cause))) << text.toStdString();
    EXPECT_EQ(dialogs.shown[1].icon, MsgIcon::Error);
    EXPECT_EQ(ui().CurrentFileName, good) << c.name;
    EXPECT_EQ(ApplicationTitle(), title) << c.name;
    EXPECT_EQ(ui().EditFile->text(), "good.mld") << c.name;
    EXPECT_EQ(Memo(), listing) << c.name;
    EXPECT_EQ(MldBytes(form_->Melody()), melody) << c.name;
  }
  // The current file survived every refused open, so Ctrl+S still writes the changed melody to
  // good.mld.
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ReadFile(good), melody);
}

TEST_F(MainWindow, ADamagedMelodyFileIsRefusedAndChangesNothing) {
  const QString good = Path("good.mld");
  MelodyRecord song = TestMelody();
  ASSERT_TRUE(SaveMelodyFile(song, good.toStdString()).ok());
  dialogs.files.push_back(good);
  Press(Qt::Key_O, Qt::ControlModifier);
  const QString title = ApplicationTitle();
  const QString listing = Memo();

  // Each count is outside the allowed range: one above 128, negative, and the largest int32. The
  // file is rewritten with only NoteCount spoiled.
  for (const int32_t count : {129, -1, 0x7FFFFFFF}) {
    MelodyRecord bad = TestMelody();
    bad.NoteCount = count;
    const QString path = Path("bad.mld");
    WriteFile(path, MelodyFileBytes(bad));
    dialogs.shown.clear();
    dialogs.files.push_back(path);
    Press(Qt::Key_O, Qt::ControlModifier);
    // Only one message appears, the error: the melody is unchanged since good.mld was opened, so
    // nothing is asked first.
    ASSERT_EQ(dialogs.shown.size(), 1u) << count;
    EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(dialogs.shown[0].title, title);
    EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(dialogs.shown[0].text.contains(U("着信音ファイルではありません"))) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(ui().CurrentFileName, good);
    EXPECT_EQ(ApplicationTitle(), title);
    EXPECT_EQ(ui().EditFile->text(), "good.mld");
    EXPECT_EQ(Memo(), listing);
    // The record must match the loaded song byte for byte.
    EXPECT_EQ(std::memcmp(&form_->Melody(), &song, sizeof song), 0);
  }
}

TEST_F(MainWindow, ARefusedAdjustmentShowsItsMessageAndLeavesTheText) {
  struct Case {
    const char* text;      // converted first
    Qt::Key key;
    Qt::KeyboardModifier modifier;
    const char* message;
  };
  // Each text converts to a note already at a limit: highest pitch, lowest pitch, shortest or
  // longest length. The key then asks to go beyond that limit.
  const Case cases[] = {
      {"シ▲", Qt::Key_Insert, Qt::ControlModifier, "これ以上高くできません"},
      {"ド▼", Qt::Key_Delete, Qt::ControlModifier, "これ以上低くできません"},
      {"ド１６", Qt::Key_Insert, Qt::ShiftModifier, "これ以上速くできません"},
      {"ド全", Qt::Key_Delete, Qt::ShiftModifier, "これ以上遅くできません"},
  };
  for (const Case& c : cases) {
    ui().Memo->clear();
    Type(U(c.text));
    Press(Qt::Key_D, Qt::ControlModifier);
    const MelodyRecord before = form_->Melody();
    // The text area is replaced with unrelated text after converting. A refused adjustment must
    // not rewrite it with a listing.
    ui().Memo->clear();
    Type(U("メモ"));
    dialogs.shown.clear();
    Press(c.key, c.modifier);
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.text;
    EXPECT_EQ(dialogs.shown[0].text, U(c.message));
    EXPECT_EQ(dialogs.shown[0].title, ApplicationTitle());
    EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(Memo(), U("メモ")) << c.text;
    // The whole record is compared as raw bytes against the copy taken before the key.
    EXPECT_EQ(std::memcmp(&form_->Melody(), &before, sizeof before), 0) << c.text;
  }
}

TEST_F(MainWindow, AdjustmentKeysWinOverTheTextAreasOwn) {
  Type(U("ド８レ"));
  Press(Qt::Key_D, Qt::ControlModifier);
  // The clipboard is primed, and a selection made, so that a copy, paste or cut by the text area
  // would show up.
  QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
  ui().Memo->selectAll();

  // In a plain text editor, Ctrl+Insert copies, Shift+Insert pastes, Shift+Delete cuts and
  // Ctrl+Delete deletes a word. Each of these must run the window's adjustment instead.
  Press(Qt::Key_Insert, Qt::ControlModifier);  // not copy: 音程 +
  EXPECT_EQ(Memo(), U("  1 : ド＃８\n  2 : レ＃４\n"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "on the clipboard");

  ui().Memo->selectAll();
  Press(Qt::Key_Insert, Qt::ShiftModifier);  // not paste: ピッチ *2
  // Pitch *2 doubles each length mark: ８→１６ and ４→８. Pitch /2 halves them back.
  EXPECT_EQ(Memo(), U("  1 : ド＃１６\n  2 : レ＃８\n"));

  ui().Memo->selectAll();
  Press(Qt::Key_Delete, Qt::ShiftModifier);  // not cut: ピッチ /2
  EXPECT_EQ(Memo(), U("  1 : ド＃８\n  2 : レ＃４\n"));
  // The clipboard still holds the primed text, so neither a copy nor a cut took place.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "on the clipboard");

  Press(Qt::Key_Delete, Qt::ControlModifier);  // not delete-word: 音程 -
  EXPECT_EQ(Memo(), U("  1 : ド８\n  2 : レ４\n"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindow, ReverseAndKeySequences) {
  Type(U("ド８レミ"));
  Press(Qt::Key_D, Qt::ControlModifier);
  ui().mnReverse->trigger();
  // The order of the three notes is reversed, each keeping its own length.
  EXPECT_EQ(Memo(), U("  1 : ミ４\n  2 : レ４\n  3 : ド８\n"));

  ui().mnMldToKey->trigger();
  // The listing in key notation: 1 for ド with "*" on the eighth note. There is no trailing
  // newline.
  EXPECT_EQ(Memo(), U("  1 : 3\n  2 : 2\n  3 : 1*"));
  EXPECT_EQ(ui().EditCount->text(), "  3");  // the panel keeps its values

  ui().Memo->clear();
  Type(U("1 1* 0# 33"));
  ui().mnKeyToMld->trigger();
  // The four tokens give four notes: "1" → ド４, "1*" → ド８, "0#" → rest ●２, "33" → ミ▼４.
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : ド８\n  3 : ●２\n  4 : ミ▼４\n"));
  EXPECT_EQ(ui().EditCount->text(), "  4");
}

TEST_F(MainWindow, MinimisingAndRestoringPlayTheSoundEvents) {
  form_->setWindowState(Qt::WindowMinimized);
  // Minimising plays "Minimize" and restoring plays "RestoreUp". Maximising plays nothing, so the
  // count stays at 2.
  EXPECT_EQ(sounds.played, QStringList{"Minimize"});
  form_->setWindowState(Qt::WindowNoState);
  EXPECT_EQ(sounds.played, (QStringList{"Minimize", "RestoreUp"}));
  form_->setWindowState(Qt::WindowMaximized);
  EXPECT_EQ(sounds.played.size(), 2);
}

TEST_F(MainWindow, AboutBoxShowsTheProgram) {
  bool seen = false;
  // A zero-delay timer runs once the about box's modal loop is running, so the checks and the OK
  // click happen inside it. If no TAboutBox is the active modal widget, `seen` stays false and the
  // test fails.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = true;
    EXPECT_EQ(box->windowTitle(), U("バージョン情報"));
    EXPECT_EQ(box->size(), QSize(298, 213));
    EXPECT_EQ(box->ProductName->text(), U("着信音ファイル変換"));
    EXPECT_EQ(box->Comments->text(), U("（データリンクキットRivu用）"));
    EXPECT_EQ(box->Version->text(), "Version 1.9");
    EXPECT_FALSE(box->ProgramIconLabel->pixmap().isNull());
    EXPECT_TRUE(box->OKButton->isDefault());
    QTest::mouseClick(box->OKButton, Qt::LeftButton);
  });
  ui().mnAbout->trigger();
  EXPECT_TRUE(seen);
  // After OK the box is hidden but kept, because ui().AboutBox is still a valid pointer.
  EXPECT_FALSE(ui().AboutBox->isVisible());
}

TEST_F(MainWindow, ExitClosesTheWindow) {
  ui().mnExit->trigger();
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(MainWindow, CtrlPTwiceStartsAndStopsPlayback) {
  Type(U("ドレミ"));
  Press(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(ui().mnPlay->text(), U("再生(&P)"));

  Press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(ui().mnPlay->text(), U("停止(&P)"));
  // Play opens the player and then plays. The MIDI bytes it got must equal the MIDI file made from
  // the record.
  EXPECT_EQ(player.calls, (QStringList{"open", "play"}));
  EXPECT_EQ(player.midi(), MidiFileBytes(form_->Melody()));

  // Pressed again at once: stop. The caption waits for the player's notice.
  Press(Qt::Key_P, Qt::ControlModifier);
  // The stop request alone does not change the caption. Only after processEvents delivers the
  // player's stopped notice does it go back to 再生.
  EXPECT_EQ(ui().mnPlay->text(), U("停止(&P)"));
  QCoreApplication::processEvents();
  EXPECT_EQ(ui().mnPlay->text(), U("再生(&P)"));
  EXPECT_EQ(player.calls, (QStringList{"open", "play", "stop", "close"}));
  EXPECT_TRUE(dialogs.shown.empty());
  // Not in play-only mode: the window stays.
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(MainWindow, ADeviceThatDoesNotOpenIsReportedAndNothingPlays) {
  // The scripted player fails on open. Only "open" is recorded, nothing is played, and the error
  // text comes from MediaErrorText for that code.
  player.openFailure = ScriptedMediaPlayer::Failure{kMediaNoSoundFont, {}};
  Press(Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, MediaErrorText(kMediaNoSoundFont));
  EXPECT_EQ(dialogs.shown[0].title, ApplicationTitle());
  EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
  EXPECT_EQ(ui().mnPlay->text(), U("再生(&P)"));
  EXPECT_EQ(player.calls, QStringList{"open"});
}

// What a feature file uses: items in the menus, one signal after every refresh, and an
// untitled melody.
TEST_F(MainWindow, FeaturesAddItemsHearChangesAndSetUntitledMelodies) {
  int runs = 0;
  QAction* import = form_->AddCommand(WindowMenu::File, U("インポート..."), Qt::CTRL | Qt::Key_I, [&] { ++runs; });
  QAction* roll = form_->AddCommand(WindowMenu::View, U("ピアノロール"), {}, [] {});
  QAction* howTo = form_->AddCommand(WindowMenu::Help, U("使い方"), {}, [] {});
  const QList<QAction*> file = form_->Menu(WindowMenu::File)->actions();
  // An added File command goes right after the OMD-import item.
  EXPECT_EQ(file.indexOf(import), file.indexOf(ui().mnInOnPut) + 1);
  const QList<QAction*> help = form_->Menu(WindowMenu::Help)->actions();
  // The Help command goes two places above バージョン情報, that is above the hidden separator.
  EXPECT_EQ(help.indexOf(howTo), help.indexOf(ui().mnAbout) - 2);  // above the hidden separator
  const QList<QAction*> top = form_->menuBar()->actions();
  // The View menu stands immediately before the play action on the menu bar, and `roll` is
  // appended last in it.
  EXPECT_EQ(top.indexOf(form_->Menu(WindowMenu::View)->menuAction()), top.indexOf(ui().mnPlay) - 1);
  EXPECT_EQ(form_->Menu(WindowMenu::View)->actions().last(), roll);
  Press(Qt::Key_I, Qt::ControlModifier);  // from the text area, before its own keys
  EXPECT_EQ(runs, 1);

  int changes = 0;
  QObject::connect(form_.get(), &TFormMain::melodyChanged, [&] { ++changes; });
  QStringList files;
  QObject::connect(form_.get(), &TFormMain::currentFileChanged, [&](const QString& f) { files << f; });
  Type(U("ドレ"));
  Press(Qt::Key_D, Qt::ControlModifier);
  Press(Qt::Key_Insert, Qt::ControlModifier);
  // melodyChanged fired once for the conversion and once for the transposition.
  EXPECT_EQ(changes, 2);

  const QString path = Save("a.mld");
  // The open below asks first about the converted melody, which has no file. This answer lets it
  // go on.
  dialogs.answers.push_back(MsgResult::No);  // the converted melody may go
  ASSERT_TRUE(form_->OpenMelodyFile(path));
  form_->SetMelodyUntitled(test::Melody(144, {{30, 36}}), U("imported.MLD"));
  // The open and SetMelodyUntitled each fire melodyChanged once more, 2 → 4. currentFileChanged
  // reports the path and then "" when the untitled melody replaces it.
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(files, (QStringList{path, ""}));
  EXPECT_EQ(form_->CurrentFile(), "");
  EXPECT_FALSE(ui().mnSave->isEnabled());
  EXPECT_EQ(ui().EditFile->text(), "imported.MLD");
  EXPECT_EQ(ui().ComboBoxTempo->currentText(), "144");
  EXPECT_EQ(form_->Melody().NoteCount, 1);
}

TEST_F(MainWindow, DialogsAreMadeWhenFirstOpenedAndKept) {
  // All three dialogs are absent until they are first needed.
  EXPECT_EQ(ui().AboutBox, nullptr);
  EXPECT_EQ(ui().FormHtml, nullptr);
  EXPECT_EQ(ui().ToOnPutDlg, nullptr);
  RunDialog(ui().formHtml(), [&] { Press(Qt::Key_H, Qt::ControlModifier); },
            [&] { test::Control<QPushButton>(*ui().FormHtml, "ButtonCancel")->click(); });
  TFormHtml* first = ui().FormHtml;
  ASSERT_NE(first, nullptr);
  // The dialog is owned by the main window and only hidden on cancel. The second Ctrl+H reuses the
  // same object.
  EXPECT_EQ(first->parent(), form_.get());
  EXPECT_FALSE(first->isVisible());
  RunDialog(*first, [&] { Press(Qt::Key_H, Qt::ControlModifier); },
            [&] { test::Control<QPushButton>(*first, "ButtonCancel")->click(); });
  EXPECT_EQ(ui().FormHtml, first);
}

TEST_F(MainWindow, CtrlHWritesThePageOfTheMelodyAndTheNameBox) {
  // The default Save writes the test melody, here under a Japanese name. Opening it gives the name
  // that the page can include.
  const QString song = Save("曲.mld");
  dialogs.files.push_back(song);
  ui().mnOpen->trigger();
  ASSERT_EQ(ui().EditFile->text(), U("曲.mld"));

  // The page is saved as "page". The written file is page.html, which shows the window adds the
  // extension.
  dialogs.files.push_back(Path("page"));
  TFormHtml& html = ui().formHtml();
  const int result = RunDialog(
      html, [&] { Press(Qt::Key_H, Qt::ControlModifier); }, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &html);
        // Checking CheckBoxFName matches settings.FileName = true below. The expected page carries
        // the file name encoded with test::Sj.
        test::Control<QCheckBox>(html, "CheckBoxFName")->setChecked(true);
        test::Control<QPushButton>(html, "ButtonOK")->click();
      });
  EXPECT_EQ(result, QDialog::Accepted);
  THtmlSettings settings;
  settings.FileName = true;
  EXPECT_EQ(ReadFile(Path("page.html")).toStdString(), HtmlDocument(TestMelody(), test::Sj("曲.mld"), settings));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(html.isVisible());
}

TEST_F(MainWindow, ToOnFillsTheTitleFromTheCurrentFileAndWritesTheLine) {
  // The title box is filled from the file name with only its last extension removed: "my.song.mld"
  // gives "my.song".
  const QString song = Save("my.song.mld");
  dialogs.files.push_back(song);
  ui().mnOpen->trigger();

  dialogs.files.push_back(Path("songs"));
  TToOnPutDlg& dlg = ui().toOnPutDlg();
  QString titleShown;
  const int result = RunDialog(
      dlg, [&] { ui().mnToOn->trigger(); }, [&] {
        titleShown = test::Control<QLineEdit>(dlg, "EditName")->text();
        test::Control<QLineEdit>(dlg, "EditArtist")->setText(U("誰か"));
        test::Control<QPushButton>(dlg, "OKBtn")->click();
      });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(titleShown, "my.song");
  // The output "songs" is written as songs.OMD. The line holds an empty first field, the artist
  // typed in the dialog, and the title from the file name.
  EXPECT_EQ(ReadFile(Path("songs.OMD")).toStdString(),
            OmdLine(TestMelody(), {"", test::Sj("誰か"), "my.song"}));

  // After clear there is no file: the title box is emptied.
  ui().mnClear->trigger();
  RunDialog(
      dlg, [&] { ui().mnToOn->trigger(); }, [&] {
        titleShown = test::Control<QLineEdit>(dlg, "EditName")->text();
        test::Control<QPushButton>(dlg, "CancelBtn")->click();
      });
  EXPECT_EQ(titleShown, "");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindow, XitTextBecomesTheNumberedListing) {
  // The record's instrument is set to 9 before the XIT conversion. After it, the panel shows
  // instrument 1 and tempo 120.
  ui().Melody.Instrument = 9;
  Type("c4d4e8 C-_-");
  ui().mnXIT->trigger();
  // Five notes come from the XIT text; the listing and the count box agree.
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : レ４\n  3 : ミ２\n  4 : ド▲８\n  5 : ●８\n"));
  EXPECT_EQ(ui().EditCount->text(), "  5");
  EXPECT_EQ(ui().EditMidi->text(), "1");
  EXPECT_EQ(ui().ComboBoxTempo->currentText(), "120");
}

TEST_F(MainWindow, AnXitNumberTooLargeIsReportedAndChangesNothing) {
  Type(U("ドレミ"));
  ui().mnToData->trigger();
  const QByteArray before = MldBytes(form_->Melody());
  // 99999999999 does not fit a 32-bit integer. The message quotes the number, and both the melody
  // and the text stay as they were.
  ui().Memo->setPlainText("c4 d99999999999");
  ui().mnXIT->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, U("数 '99999999999' が大きすぎます"));
  EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
  EXPECT_EQ(MldBytes(form_->Melody()), before);
  EXPECT_EQ(Memo(), "c4 d99999999999");
}

TEST_F(MainWindow, ASongPickedFromAnOmdFileBecomesTheMelody) {
  // A file was open before: the song must not be saved over it.
  const QString before = Save("before.mld");
  ASSERT_TRUE(form_->OpenMelodyFile(before));
  // The OMD file is written in CP932. ButtonRead loads its one song, the first row is selected,
  // and OK accepts it.
  WriteFile(Path("songs.omd"), Utf8ToCp932("AFMML1.00,81,ポップス,artist,title,T144O4C4O4C+8R16\r\n"));
  dialogs.files.push_back(Path("songs.omd"));
  const int result = RunDialog(ui().inOnPut(), [&] { ui().mnInOnPut->trigger(); }, [&] {
    ui().inOnPut().ButtonRead->click();
    ui().inOnPut().ListView1->setCurrentIndex(ui().inOnPut().Songs->index(0, 0));
    ui().inOnPut().ButtonOK->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // The song is named from its artist and title plus ".MLD". It has no file, so 上書き保存 is off and
  // before.mld is not overwritten.
  EXPECT_EQ(ui().EditFile->text(), "artist title.MLD");
  EXPECT_EQ(ui().CurrentFileName, "");
  EXPECT_FALSE(ui().mnSave->isEnabled());
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : ド＃８\n  3 : ●１６\n"));
  EXPECT_EQ(ui().ComboBoxTempo->currentText(), "144");
  // The song's T144 sets the tempo, so its first quarter note gets Length 144.
  EXPECT_EQ(form_->Melody().Length[0], 144);
  EXPECT_EQ(ApplicationTitle(), U(kMainCaption));

  Press(Qt::Key_S, Qt::ControlModifier);  // off: nothing is written
  EXPECT_EQ(ReadFile(before), MldBytes(TestMelody()));
  Press(Qt::Key_A, Qt::ControlModifier);  // Save As offers the song's name
  // Save As starts at the song's name rather than at the file that was open before.
  EXPECT_EQ(dialogs.asked.back().options.initialPath, "artist title.MLD");
}

TEST_F(MainWindow, SaveAsAsksBeforeReplacingAFile) {
  const QString taken = Path("taken.mld");
  WriteFile(taken, "keep");
  Type(U("ドレ"));
  Press(Qt::Key_D, Qt::ControlModifier);
  // The first pass answers No, which leaves "keep" on disk and no current file. The second answers
  // Yes, which writes the record and makes taken.mld the current file.
  for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    dialogs.shown.clear();
    dialogs.files.push_back(taken);
    dialogs.answers.push_back(answer);
    Press(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, U("「taken.mld」は既にあります。\n置き換えますか？"));
    EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::YesNo);
    const bool replaced = answer == MsgResult::Yes;
    EXPECT_EQ(ReadFile(taken), replaced ? MldBytes(form_->Melody()) : QByteArray("keep"));
    EXPECT_EQ(ui().CurrentFileName, replaced ? taken : QString());
  }
}

// Every command that changes the melody or rewrites the text area is one undo step: undo
// brings back the melody and the text as they were, typed text included; redo goes
// forward again.
TEST_F(MainWindow, UndoAndRedoEveryCommand) {
  // Makes a command that left-clicks the given button, used for the instrument spinner.
  const auto click = [](QAbstractButton* b) { return [b] { QTest::mouseClick(b, Qt::LeftButton); }; };
  const struct {
    const char* name;
    std::function<void()> run;
  } commands[] = {
      {"Ctrl+D", [&] { Press(Qt::Key_D, Qt::ControlModifier); }},
      {"Ctrl+T", [&] { Press(Qt::Key_T, Qt::ControlModifier); }},
      {"F5", [&] { Press(Qt::Key_F5); }},
      {"Ctrl+Insert", [&] { Press(Qt::Key_Insert, Qt::ControlModifier); }},
      {"Ctrl+Delete", [&] { Press(Qt::Key_Delete, Qt::ControlModifier); }},
      {"Shift+Insert", [&] { Press(Qt::Key_Insert, Qt::ShiftModifier); }},
      {"Shift+Delete", [&] { Press(Qt::Key_Delete, Qt::ShiftModifier); }},
      {"reverse", [&] { ui().mnReverse->trigger(); }},
      {"XIT", [&] { ui().mnXIT->trigger(); }},
      {"keys to melody", [&] { ui().mnKeyToMld->trigger(); }},
      {"melody to keys", [&] { ui().mnMldToKey->trigger(); }},
      {"tempo", [&] { ui().ComboBoxTempo->setCurrentIndex(1); }},
      {"instrument", click(ui().UpDownMidi->upButton())},
      {"clear", [&] { Press(Qt::Key_R, Qt::ControlModifier); }},
  };
  // Each pass starts from the same state: "ドレミ" converted to three notes, then "c4 ソ" typed on top
  // without being converted. Undo must bring back both the melody and that typed text.
  for (const auto& c : commands) {
    ui().Memo->setPlainText(U("ドレミ"));
    ui().mnToData->trigger();
    Type(U("c4 ソ"));  // typed, not converted
    const QByteArray melody = MldBytes(form_->Melody());
    const QString text = Memo();
    // The answer is used by clear's unsaved-changes question.
    dialogs.answers.push_back(MsgResult::No);  // clear: the melody may go
    c.run();
    const QByteArray melodyAfter = MldBytes(form_->Melody());
    const QString textAfter = Memo();
    // A command that changed nothing would make the undo checks below prove nothing, so that case
    // stops here.
    ASSERT_TRUE(melodyAfter != melody || textAfter != text) << c.name;
    ASSERT_TRUE(ui().mnUndo->isEnabled()) << c.name;

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MldBytes(form_->Melody()), melody) << c.name;
    EXPECT_EQ(Memo(), text) << c.name;
    // The count box returns to the three notes converted at the start of the pass.
    EXPECT_EQ(ui().EditCount->text(), "  3") << c.name;
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(MldBytes(form_->Melody()), melodyAfter) << c.name;
    EXPECT_EQ(Memo(), textAfter) << c.name;
    // After one undo and one redo, there is nothing further to redo.
    EXPECT_FALSE(ui().mnRedo->isEnabled()) << c.name;
  }
}

TEST_F(MainWindow, UndoingAnOpenBringsBackTheFileBefore) {
  const QString a = Save("a.mld", test::Melody(120, {{30, 120}})), b = Save("b.mld");
  ASSERT_TRUE(form_->OpenMelodyFile(a));
  Press(Qt::Key_Insert, Qt::ControlModifier);
  // The answer to the unsaved-changes question before opening b, since a was transposed.
  dialogs.answers.push_back(MsgResult::No);
  ASSERT_TRUE(form_->OpenMelodyFile(b));
  // Undoing the open of b restores a as the current file, together with the transposed melody,
  // pitch 31.
  Press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ui().CurrentFileName, a);
  EXPECT_EQ(ui().EditFile->text(), "a.mld");
  EXPECT_EQ(form_->Melody().Pitch[0], 31);
  Press(Qt::Key_Z, Qt::ControlModifier);  // the transposition: the file stays
  EXPECT_EQ(ui().CurrentFileName, a);
  EXPECT_EQ(form_->Melody().Pitch[0], 30);
  // Undoing the first open goes back to the empty start: no file, no notes, nothing left to undo.
  Press(Qt::Key_Z, Qt::ControlModifier);  // the first open: no file, as at the start
  EXPECT_EQ(ui().CurrentFileName, "");
  EXPECT_FALSE(ui().mnSave->isEnabled());
  EXPECT_EQ(form_->Melody().NoteCount, 0);
  EXPECT_FALSE(ui().mnUndo->isEnabled());
}

// Closing, clearing and opening another file ask first when the melody has changed since
// it was opened or saved: save (to its file, or under a name), discard, or cancel.
TEST_F(MainWindow, UnsavedChangesAreAskedAbout) {
  const QString saved = Path("song.mld");
  const struct {
    const char* name;
    std::function<bool()> act;  // true when the window went on with it
  } actions[] = {
      {"close", [&] { return form_->close(); }},
      {"clear", [&] { ui().mnClear->trigger(); return ui().CurrentFileName.isEmpty(); }},
      {"open", [&] {
         dialogs.files.push_back(Path("other.mld"));
         ui().mnOpen->trigger();
         // The open only goes on if it asked for a file, which uses up the queued name.
         return dialogs.files.empty();
       }},
      // A song read, an import, a dropped text file: each replaces the melody this way.
      {"read melody", [&] { return form_->SetMelodyUntitled(test::Melody(144, {{28, 120}}), U("x.MLD")); }},
  };
  Save("other.mld");
  // Every action is tried with each of the three answers. Each pass rewrites song.mld, reopens it
  // and transposes it, so there is always one change to ask about.
  for (const auto& a : actions) {
    for (const MsgResult answer : {MsgResult::Cancel, MsgResult::No, MsgResult::Yes}) {
      const std::string where = std::string(a.name) + " " + std::to_string(static_cast<int>(answer));
      MelodyRecord start = test::Melody(120, {{30, 120}});
      ASSERT_TRUE(SaveMelodyFile(start, saved.toStdString()).ok());
      dialogs.answers.push_back(MsgResult::No);  // whatever came before may go
      ASSERT_TRUE(form_->OpenMelodyFile(saved));
      ui().mnTonePlus->trigger();
      const QByteArray changed = MldBytes(form_->Melody());
      // Shown again because a close on the pass before may have hidden the window.
      form_->show();
      dialogs.shown.clear();
      dialogs.files.clear();
      // Replaces the queue, so the single question gets exactly this answer.
      dialogs.answers = {answer};
      const bool went = a.act();
      ASSERT_EQ(dialogs.shown.size(), 1u) << where;
      EXPECT_EQ(dialogs.shown[0].text, U("「song.mld」の変更はまだ保存されていません。保存しますか？")) << where;
      EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::YesNoCancel) << where;
      EXPECT_EQ(went, answer != MsgResult::Cancel) << where;
      // Only Yes writes the changed melody to song.mld; Cancel and No leave the saved start on
      // disk.
      EXPECT_EQ(ReadFile(saved), answer == MsgResult::Yes ? changed : MldBytes(start)) << where;
    }
  }
  // Nothing changed: nothing asked.
  dialogs.shown.clear();
  form_->show();
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(dialogs.shown.empty());
}

// Undo brings back what the window knows of the file and of the text area too: an undone
// open leaves nothing to ask about when the file before is as on disk, and typed text that
// undo brings back is still text typed and not converted.
TEST_F(MainWindow, UndoBringsBackWhatWasSavedAndWhatWasTyped) {
  const QString a = Save("a.mld", test::Melody(120, {{30, 120}})), b = Save("b.mld");
  ASSERT_TRUE(form_->OpenMelodyFile(a));
  ASSERT_TRUE(form_->OpenMelodyFile(b));
  Press(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(ui().CurrentFileName, a);
  // a on disk is as the undo brought it back, so closing asks nothing.
  EXPECT_TRUE(form_->close());
  EXPECT_TRUE(dialogs.shown.empty());
  form_->show();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));  // for the shortcuts

  Type(U("ソラシ"));
  // Clearing typed text that was not converted asks nothing; the undo restores it.
  Press(Qt::Key_R, Qt::ControlModifier);  // クリア: the typed text can be undone
  ASSERT_TRUE(dialogs.shown.empty());
  Press(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(Memo().startsWith(U("ソラシ"))) << Memo().toStdString();
  dialogs.answers.push_back(MsgResult::No);
  // The restored text still counts as unconverted input. Closing asks about it, and the No answer
  // keeps the window open.
  EXPECT_FALSE(form_->close());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, U("テキストエリアに変換していない入力があります。破棄して終了しますか？"));
}

// A number typed into the instrument box counts for the next command even while the box
// keeps the focus: it is saved, and closing asks about it.
TEST_F(MainWindow, ATypedInstrumentCountsForTheNextCommand) {
  const QString a = Save("a.mld", test::Melody(120, {{30, 120}}));
  ASSERT_TRUE(form_->OpenMelodyFile(a));
  QLineEdit* box = ui().EditMidi;
  // Types into the instrument box after selecting its contents, so the number replaces what was
  // there. The focus stays in the box.
  const auto typeInBox = [box](const char* number) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(number));
  };
  typeInBox("41");
  // Ctrl+S is sent to the box itself. The saved file already carries 41, so the typed number was
  // taken without the box losing the focus.
  QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
  MelodyRecord saved = ZeroMelody();
  ASSERT_TRUE(LoadMelodyFile(saved, a.toStdString()).ok());
  EXPECT_EQ(saved.Instrument, 41);
  EXPECT_EQ(form_->Melody().Instrument, 41);

  // Typing 7 changes the melody. Closing then asks about unsaved changes, and Cancel keeps the
  // window open with instrument 7.
  typeInBox("7");
  dialogs.answers.push_back(MsgResult::Cancel);
  EXPECT_FALSE(form_->close());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, U("「a.mld」の変更はまだ保存されていません。保存しますか？"));
  EXPECT_EQ(form_->Melody().Instrument, 7);
}

TEST_F(MainWindow, ClosingWithTextNotYetConvertedAsks) {
  Type(U("ドレミ"));
  // No to discarding the unconverted input keeps the window open. Yes lets it close.
  dialogs.answers.push_back(MsgResult::No);
  EXPECT_FALSE(form_->close());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, U("テキストエリアに変換していない入力があります。破棄して終了しますか？"));
  dialogs.answers.push_back(MsgResult::Yes);
  EXPECT_TRUE(form_->close());
}

// An untitled melody is saved under a name when the answer is to save.
TEST_F(MainWindow, SavingAnUntitledMelodyBeforeClosingAsksForAName) {
  Type(U("ドレミ"));
  Press(Qt::Key_D, Qt::ControlModifier);
  // Yes means save. The melody has no file and no name is queued, so the save dialog is cancelled
  // and the close is refused.
  dialogs.answers.push_back(MsgResult::Yes);
  EXPECT_FALSE(form_->close());  // the file dialog was cancelled: still open
  dialogs.answers.push_back(MsgResult::Yes);
  // The second Yes comes with the name "new", so new.mld is written and the close goes ahead.
  dialogs.files.push_back(Path("new"));
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(ReadFile(Path("new.mld")), MldBytes(form_->Melody()));
}

// A conversion that finds nothing keeps the text and the melody and says why; one that
// cannot take everything says what it left out.
TEST_F(MainWindow, AConversionSaysWhatItCouldNotRead) {
  QString many;
  // 130 notes, two more than the melody can hold.
  for (int i = 0; i < 130; ++i) many += U("ド");
  const struct {
    QString typed;
    std::optional<MsgResult> answer;
    const char* says;
    int notes;  // 1: the melody before, kept
    bool textKept;
  } cases[] = {
      {U("ﾄﾞﾚﾐ"), {}, "半角カナの音名は読めません", 1, true},
      {U("c4d4e8"), {}, "「XIT用→着信音データ」で読めます", 1, true},
      {U("あいう"), {}, "音符が見つかりませんでした", 1, true},
      {U("どれみ"), MsgResult::No, "ひらがなをカタカナとして読みますか", 1, true},
      {U("どれみ"), MsgResult::Yes, "ひらがなをカタカナとして読みますか", 3, false},
      {many, {}, "129 音目から先の 2 音は入りませんでした", 128, false},
      {U("ド▲▲▲レ"), {}, "音域外の音が 1 個あります", 2, false},
  };
  for (const auto& c : cases) {
    // Each case starts from a one-note melody ("ソ"). A conversion that is refused leaves that
    // note, which is why `notes` is 1.
    ui().Memo->setPlainText(U("ソ"));
    ui().mnToData->trigger();
    ui().Memo->setPlainText(c.typed);
    dialogs.shown.clear();
    dialogs.answers.clear();
    // Only the hiragana cases ask a question; the other cases have no answer queued.
    if (c.answer) dialogs.answers.push_back(*c.answer);
    ui().mnToData->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.typed.toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains(U(c.says))) << dialogs.shown[0].text.toStdString();
    // With 130 notes, 128 are taken and the message counts the 2 from note 129 on. With ド▲▲▲レ, two
    // notes are taken and one is reported out of range.
    EXPECT_EQ(form_->Melody().NoteCount, c.notes) << c.typed.toStdString();
    EXPECT_EQ(Memo() == c.typed, c.textKept) << c.typed.toStdString();
  }
}

// The keypad and XIT commands likewise keep text that gives them no notes, and say which
// notation they expect.
TEST_F(MainWindow, KeyAndXitConversionsThatFindNothingKeepTheText) {
  const struct {
    QAction* command;
    QString typed;
    const char* says;
  } cases[] = {
      {ui().mnKeyToMld, U("ドレミ"), "キー入力が見つかりませんでした"},
      {ui().mnKeyToMld, U("abc"), "１～７"},
      {ui().mnXIT, U("ドレミ"), "XIT用の音符が見つかりませんでした"},
      {ui().mnXIT, U("123"), "c d e f g a b"},
  };
  for (const auto& c : cases) {
    // As in the test before, a one-note melody is made first. A command that finds nothing must
    // keep that note and leave the text as typed.
    ui().Memo->setPlainText(U("ソ"));
    ui().mnToData->trigger();
    ui().Memo->setPlainText(c.typed);
    dialogs.shown.clear();
    c.command->trigger();
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.typed.toStdString();
    // Each message names what was not found, or shows the notation the command reads: the digits
    // １～７ for keys, and c d e f g a b for XIT.
    EXPECT_TRUE(dialogs.shown[0].text.contains(U(c.says))) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(form_->Melody().NoteCount, 1) << c.typed.toStdString();
    EXPECT_EQ(Memo(), c.typed);
  }
}

}  // namespace
}  // namespace vorivuv
