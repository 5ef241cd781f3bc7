/*
 * Tests TClipCapture, which toggles clipboard capture through mnClipClick. It reports the checked
 * state and window caption through TClipCaptureWindow callbacks. Turning capture on empties the
 * clipboard, and each later copy is pasted into the memo at the caret. ScriptedClipboard plays the
 * clipboard, copies from other programs (copyElsewhere) and a locked clipboard. Capture must stop
 * when capture is switched off, on formDestroy, or when the object is destroyed while on.
 */
#include "window/ClipCapture.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <vector>

#include "support/ScriptedClipboard.h"
#include "support/TestUtil.h"
#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

using test::Sj;

class ClipCaptureTest : public ::testing::Test {
 protected:
  // The first callback records each checked state in order, the second keeps the latest caption,
  // and the third pastes the clipboard into memo.
  TClipCaptureWindow window() {
    return {[this](bool on) { checks.push_back(on); }, [this](const QString& c) { caption = c; },
            [this] { PasteIntoTextArea(clipboard, memo); }};
  }
  // Converts the memo back to CP932 bytes so it compares directly with Sj(...) values.
  std::string memoText() const { return Utf8ToCp932(memo.toPlainText().toStdString()); }

  // Members are constructed in declaration order, which puts the application ahead of memo.
  QApplication& app = test::QtTestApp();  // before any widget
  ScriptedClipboard clipboard;
  QPlainTextEdit memo;
  std::vector<bool> checks;
  QString caption;
};

TEST_F(ClipCaptureTest, OnPastesNothingThenEachCopyAtTheCaret) {
  TClipCapture capture(clipboard, window());
  memo.setPlainText(QStringLiteral("ドミ"));
  clipboard.content = Sj("ソラ");

  capture.mnClipClick();
  EXPECT_TRUE(capture.checked());
  EXPECT_EQ(checks, std::vector<bool>{true});
  EXPECT_EQ(caption, QStringLiteral("Rivu着信音ファイル変換(クリップボード自動取り込み)"));
  EXPECT_FALSE(clipboard.content.has_value());  // emptied before joining
  // The clipboard's earlier content was cleared, not pasted.
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("ドミ"));

  // A copy elsewhere goes in at the caret, replacing the selection.
  QTextCursor cursor = memo.textCursor();
  cursor.setPosition(1);
  cursor.setPosition(2, QTextCursor::KeepAnchor);  // selects ミ
  memo.setTextCursor(cursor);
  clipboard.copyElsewhere(Sj("レ\r\nファ"));
  // The pasted "\r\n" arrives as "\n", and ミ is replaced by the copy.
  EXPECT_EQ(memoText(), Sj("ドレ\nファ"));
  clipboard.copyElsewhere(Sj("シ"));
  EXPECT_EQ(memoText(), Sj("ドレ\nファシ"));

  capture.mnClipClick();
  EXPECT_FALSE(capture.checked());
  EXPECT_EQ(checks, (std::vector<bool>{true, false}));
  EXPECT_EQ(caption, QStringLiteral("Rivu着信音ファイル変換"));
  clipboard.copyElsewhere(Sj("ド"));
  // Once switched off, a copy is no longer pasted.
  EXPECT_EQ(memoText(), Sj("ドレ\nファシ"));
}

TEST_F(ClipCaptureTest, ALockedClipboardIsNeitherEmptiedNorReported) {
  TClipCapture capture(clipboard, window());
  clipboard.content = Sj("ソ");
  clipboard.locked = true;
  capture.mnClipClick();  // must not throw
  EXPECT_TRUE(capture.checked());
  // With the clipboard locked, capture still turns on but no write reaches the clipboard.
  EXPECT_EQ(clipboard.writes, 0);
  EXPECT_TRUE(memo.toPlainText().isEmpty());
  // Once the clipboard is free again the next copy is pasted.
  clipboard.locked = false;
  clipboard.copyElsewhere(Sj("ラ"));
  EXPECT_EQ(memoText(), Sj("ラ"));
}

TEST_F(ClipCaptureTest, EndingTheWindowStopsPasting) {
  TClipCapture capture(clipboard, window());
  capture.mnClipClick();
  capture.formDestroy();
  // A clipboard change after formDestroy must not reach the memo.
  clipboard.setText(Sj("ド\r\n"));  // the hand-off's own text
  EXPECT_TRUE(memo.toPlainText().isEmpty());
}

TEST_F(ClipCaptureTest, DestroyedWhileOnStopsPasting) {
  {
    TClipCapture capture(clipboard, window());
    capture.mnClipClick();
  }
  clipboard.copyElsewhere(Sj("ド"));
  EXPECT_TRUE(memo.toPlainText().isEmpty());
}

}  // namespace
}  // namespace vorivuv
