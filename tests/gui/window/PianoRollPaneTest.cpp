// The piano roll in the main window: shown or hidden from the 表示 menu and remembered,
// redrawn after every command, selection shared with the listing, notes sounded on a
// click, and the note playing followed.
#include "window/PianoRollPane.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTextBlock>

#include "formats/MidiFile.h"
#include "services/Settings.h"
#include "support/MainWindowAccess.h"
#include "support/TestUtil.h"
#include "support/WindowTest.h"
#include "widgets/PianoRollView.h"
#include "window/MainWindow.h"
#include "window/PlayControl.h"

namespace vorivuv {
namespace {

class PianoRollPane : public test::WindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SetSettingsFolder(dir_.path());
    Open();
  }

  void Open(std::vector<std::string> args = {}) {
    form_.reset();
    form_ = std::make_unique<TFormMain>(dialogs, sounds, clipboard, player, std::move(args));
    form_->PlayControl().SetEndProgram([] {});
    if (form_->PlayOnlyWindowShown()) return;
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  // Katakana text converted as テキスト→着信音データ does.
  void Convert(const char* utf8) {
    ui().Memo->setPlainText(QString::fromUtf8(utf8));
    ui().mnToData->trigger();
  }

  TPianoRollPane& pane() const { return *form_->findChild<TPianoRollPane*>(); }
  TPianoRollView& view() const { return pane().View(); }
  MainWindowTestAccess ui() const { return MainWindowTestAccess(*form_); }
  int CursorLine() const { return ui().Memo->textCursor().blockNumber(); }

  // A click in the middle of the note of `slot`.
  void ClickNote(int slot) {
    const RollRect b = RollNoteBox(view().Roll(), slot);
    ASSERT_GT(b.w, 0) << slot;
    QTest::mouseClick(view().widget(), Qt::LeftButton, {}, QPoint(b.x + b.w / 2, b.y + b.h / 2));
  }

  ScriptedDialogs dialogs;
  RecordingSoundEvents sounds;
  ScriptedClipboard clipboard;
  ScriptedMediaPlayer player;
  std::unique_ptr<TFormMain> form_;
};

TEST_F(PianoRollPane, ShowsBesideTheListingAndRemembersWhenHidden) {
  // Shown the first time: the window is wider by the roll, the listing keeps its size.
  EXPECT_TRUE(pane().Shown());
  EXPECT_TRUE(pane().ViewItem()->isChecked());
  EXPECT_EQ(pane().ViewItem()->text(), QStringLiteral("ピアノロール(&R)"));
  EXPECT_GT(form_->width(), 348 + 400);
  EXPECT_GE(form_->height(), view().Roll().height);
  EXPECT_GE(view().mapTo(form_.get(), QPoint(0, 0)).x(), ui().Memo->width());

  // Back to the start width: 348, or what the menu bar needs when that is more.
  const int start = test::WidthForMenuBar(*form_, 348);
  pane().ViewItem()->trigger();  // hide
  EXPECT_FALSE(pane().Shown());
  EXPECT_EQ(form_->width(), start);
  Open();
  EXPECT_FALSE(pane().Shown());
  EXPECT_FALSE(pane().ViewItem()->isChecked());
  EXPECT_EQ(form_->size(), QSize(start, 375));

  QTest::keyClick(ui().Memo, Qt::Key_F6);  // show again, from the keyboard
  EXPECT_TRUE(pane().Shown());
  EXPECT_TRUE(PianoRollShownSetting());
}

// Hidden, the roll gives its width back down to the start width, but no narrower than the
// menu bar needs: the 表示 menu and the others added to the original's five stay in view
// instead of going behind the menu bar's ">>" button.
TEST_F(PianoRollPane, HiddenItLeavesEveryMenuInView) {
  form_->Menu(WindowMenu::Sound);  // the window program's eighth menu
  pane().SetShown(false);
  QCoreApplication::processEvents();
  QMenuBar* bar = form_->menuBar();
  for (QAction* menu : bar->actions()) {
    const QRect item = bar->actionGeometry(menu);
    EXPECT_FALSE(item.isEmpty()) << menu->text().toStdString();
    EXPECT_LE(item.right(), bar->width()) << menu->text().toStdString();
  }
  EXPECT_GE(form_->width(), 348);
  EXPECT_LE(form_->width(), bar->sizeHint().width() + 40);
}

TEST_F(PianoRollPane, RedrawsAfterEveryCommandThatChangesTheMelody) {
  auto pitches = [&] {
    std::vector<int32_t> out;
    for (const RollNote& n : view().Roll().notes) out.push_back(n.pitch);
    return out;
  };
  Convert("ドレ・ミ");
  EXPECT_EQ(pitches(), (std::vector<int32_t>{28, 30, 32}));
  ui().mnTonePlus->trigger();
  EXPECT_EQ(pitches(), (std::vector<int32_t>{29, 31, 33}));
  ui().mnReverse->trigger();
  EXPECT_EQ(pitches(), (std::vector<int32_t>{33, 31, 29}));
  ui().ComboBoxTempo->setCurrentIndex(1);
  EXPECT_EQ(view().Roll().labels.back().text, "テンポ 144");
  dialogs.answers.push_back(MsgResult::No);  // the unsaved melody may go
  ui().mnClear->trigger();
  EXPECT_TRUE(pitches().empty());
}

TEST_F(PianoRollPane, AClickSoundsTheNoteAndSelectsItsLine) {
  Convert("ド４レ８・ミ２");  // the third slot is a rest
  ClickNote(3);
  EXPECT_EQ(view().Selected(), 3);
  EXPECT_EQ(CursorLine(), 3);
  EXPECT_EQ(ui().Memo->textCursor().selectedText(), QStringLiteral("  4 : ミ２"));
  // The note alone, at the melody's tempo with its instrument.
  EXPECT_EQ(player.calls, (QStringList{"open", "play"}));
  EXPECT_EQ(player.midi(), MidiFileBytes(test::Melody(120, {{32, 60}})));
  EXPECT_EQ(ui().mnPlay->text(), PlayCaption());  // not the melody playing
  // The device is closed once the note has ended.
  player.finishPlaying();
  QTRY_COMPARE_WITH_TIMEOUT(player.calls, (QStringList{"open", "play", "close"}), 2000);

  // A line of the listing selects its note; a rest's line or other text selects none.
  const struct {
    int line;
    const char* typed;
    int selected;
  } moves[] = {{0, "", 0}, {1, "", 1}, {2, "", -1}, {3, "", 3}, {1, "x", -1}};
  for (const auto& m : moves) {
    ui().Memo->setTextCursor(QTextCursor(ui().Memo->document()->findBlockByNumber(m.line)));
    ui().Memo->insertPlainText(QString::fromUtf8(m.typed));
    EXPECT_EQ(view().Selected(), m.selected) << m.line << m.typed;
  }
}

TEST_F(PianoRollPane, KeysMoveTheSelectionAndSoundIt) {
  Convert("ド・レミ");  // the cursor stands on the first line: its note is selected
  view().setFocus();
  const struct {
    Qt::Key key;
    int selected;
  } steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Right, 3}, {Qt::Key_Right, 3},
               {Qt::Key_Home, 0},  {Qt::Key_End, 3},   {Qt::Key_Left, 2}};
  for (const auto& s : steps) {
    QTest::keyClick(&view(), s.key);
    EXPECT_EQ(view().Selected(), s.selected) << s.key;
    EXPECT_EQ(CursorLine(), s.selected) << s.key;
  }
  EXPECT_TRUE(player.calls.isEmpty());
  QTest::keyClick(&view(), Qt::Key_Space);
  EXPECT_EQ(player.calls, (QStringList{"open", "play"}));
}

// A note that cannot sound says why, as the play command does, instead of staying silent.
TEST_F(PianoRollPane, ANoteThatCannotSoundSaysWhy) {
  Convert("ドレ");
  player.openFailure = ScriptedMediaPlayer::Failure{kMediaNoAudioOutput, {}};
  ClickNote(1);
  EXPECT_EQ(view().Selected(), 1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, MediaErrorText(kMediaNoAudioOutput));
  EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
}

TEST_F(PianoRollPane, FollowsThePlayingNoteUntilStopped) {
  Convert("ド・レ");
  ui().mnPlay->trigger();
  ASSERT_TRUE(pane().Follower().Following());
  // The player starts at the first note.
  EXPECT_EQ(view().Playing(), 0);
  ASSERT_EQ(ui().Memo->extraSelections().size(), 1);
  EXPECT_EQ(ui().Memo->extraSelections()[0].cursor.blockNumber(), 0);
  // A click while the melody plays selects without sounding.
  ClickNote(2);
  EXPECT_EQ(player.calls, (QStringList{"open", "play"}));
  // The quarter rest is heard next: followed in the roll, which has no note to draw
  // apart there, and marked in the listing.
  QTRY_COMPARE_WITH_TIMEOUT(pane().Follower().Slot(), 1, 2000);
  EXPECT_EQ(view().Playing(), 1);
  EXPECT_EQ(ui().Memo->extraSelections()[0].cursor.blockNumber(), 1);

  ui().mnPlay->trigger();  // stop; the player's notice follows
  QTRY_VERIFY_WITH_TIMEOUT(!pane().Follower().Following(), 2000);
  EXPECT_EQ(view().Playing(), -1);
  EXPECT_TRUE(ui().Memo->extraSelections().isEmpty());
}

TEST_F(PianoRollPane, PlayOnlyWindowShowsTheProgress) {
  const QString file = Save("song.mld", test::Melody(144, {{28, 576}, {30, 576}, {32, 576}}));
  Open({"/P", file.toStdString()});
  ASSERT_TRUE(form_->PlayOnlyWindowShown());
  QTRY_VERIFY_WITH_TIMEOUT(pane().PlayProgress() != nullptr, 2000);
  QProgressBar* bar = pane().PlayProgress();
  EXPECT_EQ(bar->parentWidget(), form_->PlayOnlyWindow());
  EXPECT_EQ(bar->maximum(), 3);
  QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 3, 2000);  // three sixteenths: about 0.3 s
  player.finishPlaying();
  QTRY_VERIFY_WITH_TIMEOUT(!pane().Follower().Following(), 2000);
}

}  // namespace
}  // namespace vorivuv
