#include "window/ClipCapture.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <array>
#include <vector>

#include "support/ScriptedClipboard.h"
#include "support/TestUtil.h"
#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

using test::Sj;

// A chain with other viewers in it: joining returns `previousFirst`, and everything the
// capture passes on is recorded.
class ScriptedChain final : public ViewerChain {
 public:
  ViewerHandle previousFirst = 0;
  ClipboardViewer* member = nullptr;
  std::vector<ViewerHandle> left;  // the NextViewer given on each leave
  std::vector<ViewerHandle> passedChanged;
  std::vector<std::array<ViewerHandle, 3>> passedChain;

  ViewerHandle join(ClipboardViewer& viewer) override {
    member = &viewer;
    viewer.clipboardChanged();
    return previousFirst;
  }
  void leave(ClipboardViewer&, ViewerHandle next) override {
    member = nullptr;
    left.push_back(next);
  }
  void passClipboardChanged(ViewerHandle to) override { passedChanged.push_back(to); }
  void passChainChanged(ViewerHandle to, ViewerHandle removed, ViewerHandle following) override {
    passedChain.push_back({to, removed, following});
  }
};

class ClipCaptureTest : public ::testing::Test {
 protected:
  TClipCaptureWindow window() {
    return {[this](bool on) { checks.push_back(on); }, [this](const QString& c) { caption = c; },
            [this] { PasteIntoTextArea(clipboard, memo); }};
  }
  std::string memoText() const { return Utf8ToCp932(memo.toPlainText().toStdString()); }

  QApplication& app = test::QtTestApp();  // before any widget
  ScriptedClipboard clipboard;
  QPlainTextEdit memo;
  std::vector<bool> checks;
  QString caption;
};

TEST_F(ClipCaptureTest, OnPastesNothingThenEachCopyAtTheCaret) {
  QtViewerChain chain(clipboard);
  TClipCapture capture(clipboard, chain, window());
  memo.setPlainText(QStringLiteral("ドミ"));
  clipboard.content = Sj("ソラ");

  capture.mnClipClick();
  EXPECT_TRUE(capture.checked());
  EXPECT_EQ(checks, std::vector<bool>{true});
  EXPECT_EQ(caption, QStringLiteral("Rivu着信音ファイル変換(クリップボード自動取り込み)"));
  EXPECT_FALSE(clipboard.content.has_value());  // emptied before joining
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("ドミ"));

  // A copy elsewhere goes in at the caret, replacing the selection.
  QTextCursor cursor = memo.textCursor();
  cursor.setPosition(1);
  cursor.setPosition(2, QTextCursor::KeepAnchor);  // selects ミ
  memo.setTextCursor(cursor);
  clipboard.copyElsewhere(Sj("レ\r\nファ"));
  EXPECT_EQ(memoText(), Sj("ドレ\nファ"));
  clipboard.copyElsewhere(Sj("シ"));
  EXPECT_EQ(memoText(), Sj("ドレ\nファシ"));

  capture.mnClipClick();
  EXPECT_FALSE(capture.checked());
  EXPECT_EQ(checks, (std::vector<bool>{true, false}));
  EXPECT_EQ(caption, QStringLiteral("Rivu着信音ファイル変換"));
  clipboard.copyElsewhere(Sj("ド"));
  EXPECT_EQ(memoText(), Sj("ドレ\nファシ"));
}

TEST_F(ClipCaptureTest, ALockedClipboardIsNeitherEmptiedNorReported) {
  QtViewerChain chain(clipboard);
  TClipCapture capture(clipboard, chain, window());
  clipboard.content = Sj("ソ");
  clipboard.locked = true;
  capture.mnClipClick();  // must not throw
  EXPECT_TRUE(capture.checked());
  EXPECT_EQ(clipboard.writes, 0);
  EXPECT_TRUE(memo.toPlainText().isEmpty());
  // Once the clipboard is free again the next copy is pasted.
  clipboard.locked = false;
  clipboard.copyElsewhere(Sj("ラ"));
  EXPECT_EQ(memoText(), Sj("ラ"));
}

TEST_F(ClipCaptureTest, EndingTheWindowStopsPastingEvenWithNoViewerBehind) {
  QtViewerChain chain(clipboard);
  TClipCapture capture(clipboard, chain, window());
  capture.mnClipClick();
  ASSERT_EQ(capture.NextViewer(), 0u);
  capture.formDestroy();
  clipboard.setText(Sj("ド\r\n"));  // the hand-off's own text
  EXPECT_TRUE(memo.toPlainText().isEmpty());
}

TEST_F(ClipCaptureTest, ChainRules) {
  ScriptedChain chain;
  chain.previousFirst = 7;
  TClipCapture capture(clipboard, chain, window());
  capture.mnClipClick();
  EXPECT_EQ(capture.NextViewer(), 7u);
  EXPECT_EQ(chain.passedChanged, std::vector<ViewerHandle>{0});  // the joining notice came before the link

  capture.clipboardChanged();
  EXPECT_EQ(chain.passedChanged.back(), 7u);

  // Another viewer leaves: our link changes only when it was our next one; the notice
  // goes on, unchanged, to the next viewer as it now is.
  capture.chainChanged(3, 4);
  EXPECT_EQ(capture.NextViewer(), 7u);
  capture.chainChanged(7, 9);
  EXPECT_EQ(capture.NextViewer(), 9u);
  EXPECT_EQ(chain.passedChain, (std::vector<std::array<ViewerHandle, 3>>{{7, 3, 4}, {9, 7, 9}}));

  capture.mnClipClick();
  EXPECT_EQ(chain.left, std::vector<ViewerHandle>{9});
  EXPECT_EQ(capture.NextViewer(), 0u);
  capture.formDestroy();  // off already: the chain is not left twice
  EXPECT_EQ(chain.left.size(), 1u);
}

TEST_F(ClipCaptureTest, EndingWhileOnLeavesWithTheNextViewer) {
  ScriptedChain chain;
  chain.previousFirst = 12;
  {
    TClipCapture capture(clipboard, chain, window());
    capture.mnClipClick();
    capture.formDestroy();
    EXPECT_EQ(capture.NextViewer(), 0u);
  }
  EXPECT_EQ(chain.left, std::vector<ViewerHandle>{12});
  EXPECT_EQ(chain.member, nullptr);
}

}  // namespace
}  // namespace vorivuv
