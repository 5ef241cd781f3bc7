/*
 * Tests the clipboard service against Qt's system clipboard: CP932 bytes set through QtClipboard
 * arrive as Unicode and come back unchanged, and its changed signal counts outside changes as well
 * as its own. Free functions are covered too: the after-exit keeper, RunDetachedWithInput's exit
 * status, input and timeout, and pasting from a scripted clipboard that may hold no text or be
 * locked.
 */
#include "services/Clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QPlainTextEdit>

#include "services/ClipboardKeeper.h"
#include "support/ScriptedClipboard.h"
#include "support/TestUtil.h"
#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

using test::Sj;

class QtClipboardTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so this line must stay above `system`:
  // QGuiApplication::clipboard() needs the application to exist.
  QApplication& app = test::QtTestApp();  // before the clipboard
  QClipboard& system = *QGuiApplication::clipboard();
};

TEST_F(QtClipboardTest, TextCrossesBetweenCp932AndUnicode) {
  QtClipboard clipboard;
  clipboard.setText(Sj("ド＃\r\nレ～"));
  EXPECT_EQ(system.text(), QStringLiteral("ド＃\r\nレ～"));
  EXPECT_TRUE(clipboard.hasText());
  EXPECT_EQ(clipboard.getText(), Sj("ド＃\r\nレ～"));

  // What CP932 cannot hold arrives as "?".
  system.setText(QStringLiteral("ミ😀"));
  EXPECT_EQ(clipboard.getText(), Sj("ミ?"));

  // After empty() the clipboard reports no text, and getText() gives an empty string.
  clipboard.empty();
  EXPECT_FALSE(clipboard.hasText());
  EXPECT_EQ(clipboard.getText(), "");
}

TEST_F(QtClipboardTest, EveryChangeIsNoticed) {
  QtClipboard clipboard;
  int notices = 0;
  QObject::connect(&clipboard, &Clipboard::changed, [&notices] { ++notices; });
  system.setText(QStringLiteral("elsewhere"));
  clipboard.setText("x");
  clipboard.empty();
  // Three notices: the change made straight on the system clipboard is counted like the two made
  // through QtClipboard.
  EXPECT_EQ(notices, 3);
}

TEST_F(QtClipboardTest, NothingToKeepWhereThePlatformKeepsIt) {
  // Offscreen, like Windows and macOS, needs nobody to serve the clipboard after exit.
  EXPECT_EQ(KeepClipboardTextAfterExit("x", QStringLiteral("/nonexistent")), KeepOutcome::NotNeeded);
}

TEST(Clipboard, ErrorText) {
  EXPECT_STREQ(EClipboard().what(), "クリップボードを開くことができません");
}

TEST(Clipboard, RunDetachedReportsTheExitStatusAndFeedsInput) {
  EXPECT_TRUE(RunDetachedWithInput(QStringLiteral("/bin/sh"), {"-c", "test \"$(cat)\" = abc"}, "abc", 5000));
  EXPECT_FALSE(RunDetachedWithInput(QStringLiteral("/bin/sh"), {"-c", "test \"$(cat)\" = abc"}, "abd", 5000));
  // A program that cannot start also gives false, the same as a non-zero exit.
  EXPECT_FALSE(RunDetachedWithInput(QStringLiteral("/nonexistent/keeper"), {}, "abc", 5000));
  // A child that never ends is given up on, not waited for.
  EXPECT_FALSE(RunDetachedWithInput(QStringLiteral("/bin/sleep"), {"30"}, "", 200));
}

TEST(Clipboard, PasteReplacesTheSelectionAndIgnoresNoText) {
  test::QtTestApp();
  ScriptedClipboard clipboard;
  QPlainTextEdit memo(QStringLiteral("ドレミ"));
  QTextCursor cursor = memo.textCursor();
  // Positions 1 to 2 select only レ, the middle character, so a paste replaces that one alone.
  cursor.setPosition(1);
  cursor.setPosition(2, QTextCursor::KeepAnchor);
  memo.setTextCursor(cursor);

  PasteIntoTextArea(clipboard, memo);  // no text: nothing
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("ドレミ"));
  clipboard.content = Sj("ファ");
  clipboard.locked = true;
  PasteIntoTextArea(clipboard, memo);  // unusable: nothing, and no error
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("ドレミ"));
  clipboard.locked = false;
  PasteIntoTextArea(clipboard, memo);
  // Only the selection is replaced: ド + ファ + ミ.
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("ドファミ"));
}

}  // namespace
}  // namespace vorivuv
