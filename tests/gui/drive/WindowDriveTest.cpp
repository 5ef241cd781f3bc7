// The main window driven on a real X server, as a user meets it: Xvfb with a window
// manager when one is installed, real message boxes answered by clicking their buttons,
// keys sent to the window. File dialogs are answered by a script (their look is the
// platform's); everything else is the program's own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <vector>

#include "melody/FileIO.h"
#include "melody/Sjis.h"
#include "services/Dialogs.h"
#include "support/RecordingSoundEvents.h"
#include "support/MainWindowAccess.h"
#include "support/QtTestApp.h"
#include "support/ScriptedClipboard.h"
#include "support/ScriptedMediaPlayer.h"
#include "support/TestMelody.h"
#include "support/UiTestUtil.h"
#include "support/WindowTest.h"
#include "support/XvfbServer.h"

namespace vorivuv {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The X server for the whole program, started before the application exists.
class XDisplay : public ::testing::Environment {
 public:
  void SetUp() override {
    display = server_.start(why);
    if (display.isEmpty()) return;
    windowManager = server_.startWindowManager();
    if (!windowManager) std::fputs("no window manager (twm) installed: the window is driven without one\n", stderr);
    qputenv("DISPLAY", display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  QString display;
  std::string why;
  bool windowManager = false;

 private:
  test::XvfbServer server_;
};
XDisplay* const xDisplay = static_cast<XDisplay*>(::testing::AddGlobalTestEnvironment(new XDisplay));

// Real message boxes; the file dialogs take their answers from a queue.
class DriveDialogs final : public Dialogs {
 public:
  std::deque<QString> files;
  MsgResult messageBox(QWidget* parent, const QString& text, const QString& title, MsgButtons buttons,
                       MsgIcon icon, std::optional<MsgResult> defaultButton = std::nullopt) override {
    return real_.messageBox(parent, text, title, buttons, icon, defaultButton);
  }
  std::optional<QString> openFile(QWidget*, const FileDialogOptions&) override { return next(); }
  std::optional<QString> saveFile(QWidget*, const FileDialogOptions& o) override {
    auto path = next();
    if (path) path = WithDefaultExtension(*path, o.defaultExtension);
    return path;
  }

 private:
  std::optional<QString> next() {
    if (files.empty()) return std::nullopt;
    QString f = files.front();
    files.pop_front();
    return f;
  }
  QtDialogs real_;
};

class WindowDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    if (xDisplay->display.isEmpty()) GTEST_SKIP() << xDisplay->why << ": the X session tests are skipped";
    test::QtTestApp();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(dir_.isValid());
    form_ = std::make_unique<TFormMain>(dialogs_, sounds_, clipboard_, player_);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    AnswerBoxes();
  }
  void TearDown() override {
    if (form_) form_->hide();
  }

  MainWindowTestAccess ui() const { return MainWindowTestAccess(*form_); }
  QString Path(const char* name) const { return dir_.filePath(U(name)); }

  // A key pressed in the text area, once the window is active again (after a dialog the
  // window manager gives the focus back in its own time).
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    ui().Memo->setFocus();
    QTest::keyClick(ui().Memo, key, modifiers);
  }
  void Type(const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(ui().Memo, &commit);
  }

  // Every message box that opens is answered by clicking the next button queued here, and
  // its text kept in `seen_`; a box nobody expected is a failure and is closed.
  void AnswerBoxes() {
    auto* poll = new QTimer(form_.get());
    QObject::connect(poll, &QTimer::timeout, poll, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      seen_.push_back(box->text());
      if (answers_.empty()) {
        ADD_FAILURE() << "an unexpected message: " << box->text().toStdString();
        box->reject();
        return;
      }
      const QMessageBox::StandardButton button = answers_.front();
      answers_.pop_front();
      QTest::mouseClick(box->button(button), Qt::LeftButton);
    });
    poll->start(20);
  }

  std::deque<QMessageBox::StandardButton> answers_;
  std::vector<QString> seen_;
  DriveDialogs dialogs_;
  RecordingSoundEvents sounds_;
  ScriptedClipboard clipboard_;
  ScriptedMediaPlayer player_;
  QTemporaryDir dir_;
  std::unique_ptr<TFormMain> form_;
};

TEST_F(WindowDrive, OpenFailureSongReadSaveAsOverAFileAndUndo) {
  // Open failure: a message naming the file and why; nothing is taken.
  dialogs_.files.push_back(Path("nosuch.mld"));
  answers_.push_back(QMessageBox::Ok);
  Key(Qt::Key_O);
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_TRUE(seen_[0].contains(U("「nosuch.mld」を開けませんでした"))) << seen_[0].toStdString();
  EXPECT_TRUE(seen_[0].contains(U("ファイルが見つかりません"))) << seen_[0].toStdString();
  EXPECT_EQ(ui().CurrentFileName, "");
  EXPECT_FALSE(ui().mnSave->isEnabled());

  // A file opened, then a song read: Ctrl+S is off and the file stays as it was.
  const QString file = Path("a.mld");
  test::WriteFile(file, test::MldBytes(test::TestMelody()).toStdString());
  const QByteArray fileBytes = test::FileBytes(file);
  dialogs_.files.push_back(file);
  Key(Qt::Key_O);
  ASSERT_EQ(ui().CurrentFileName, file);
  {
    QFile omd(Path("songs.omd"));
    ASSERT_TRUE(omd.open(QIODevice::WriteOnly));
    omd.write(Utf8ToCp932("AFMML1.00,81,ポップス,artist,title,T120O4C4D4\r\n").c_str());
  }
  dialogs_.files.push_back(Path("songs.omd"));
  TInOnPut& picker = ui().inOnPut();
  test::RunModal(
      picker,
      [&] {
        ui().mnInOnPut->trigger();
        return picker.result();
      },
      [&] {
        picker.ButtonRead->click();
        picker.ListView1->setCurrentIndex(picker.Songs->index(0, 0));
        picker.ButtonOK->click();
      });
  ASSERT_EQ(form_->Melody().NoteCount, 2);
  EXPECT_FALSE(ui().mnSave->isEnabled());
  Key(Qt::Key_S);
  EXPECT_EQ(test::FileBytes(file), fileBytes);

  // Save As over that file: the question comes, and "no" leaves the file alone.
  dialogs_.files.push_back(file);
  answers_.push_back(QMessageBox::No);
  Key(Qt::Key_A);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1], U("「a.mld」は既にあります。\n置き換えますか？"));
  EXPECT_EQ(test::FileBytes(file), fileBytes);

  // Convert, undo: the text typed before the conversion is back.
  ui().Memo->clear();
  Type(U("ソラシ　まだ"));
  const QString typed = ui().Memo->toPlainText();
  Key(Qt::Key_D);
  EXPECT_EQ(ui().Memo->toPlainText(), U("  1 : ソ４\n  2 : ラ４\n  3 : シ４\n"));
  Key(Qt::Key_Z);
  EXPECT_EQ(ui().Memo->toPlainText(), typed);
  EXPECT_EQ(form_->Melody().NoteCount, 2);
  Key(Qt::Key_Y);
  EXPECT_EQ(form_->Melody().NoteCount, 3);
}

}  // namespace
}  // namespace vorivuv
