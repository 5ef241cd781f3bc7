/*
 * Tests TFormPlay, the small fixed-size window of play-only mode, and PlayOnlyStart, which starts
 * playback through a TPlayControl and shows that window. Form builds the window over a plain
 * QWidget acting as the main window, from a TPlayOnlyInfo of file name, tempo index, instrument
 * and note count, plus an end callback counted in ended_. PlayOnlyStartTest adds a control on a
 * scripted player, with its own end counter. The two counters show whether the program end came
 * from the window or from the end of playback.
 */
#include "window/PlayWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "widgets/OwnerDrawButton.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMediaPlayer.h"
#include "window/PlayControl.h"
#include "support/TestUtil.h"
#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

class FormPlayTest : public ::testing::Test, protected test::WithQtApp {
 protected:
  void SetUp() override {
    mainWindow_.show();
  }
  // Default info: tempo index 0 and a count with a leading space, which the window shows as given.
  std::unique_ptr<TFormPlay> Form(const TPlayOnlyInfo& info = {"song.MLD", 0, "1", " 12"}) {
    return std::make_unique<TFormPlay>(&mainWindow_, info, [this] { ++ended_; });
  }
  QWidget mainWindow_;
  int ended_ = 0;
};

TEST_F(FormPlayTest, IsLaidOutAsTheSmallPlayWindow) {
  const auto form = Form();
  EXPECT_EQ(form->windowTitle(), "Rivu着信音ファイル変換 再生");
  EXPECT_EQ(form->size(), QSize(299, 98));
  // Equal minimum and maximum sizes keep the window at 299×98 and prevent resizing.
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form->font().pixelSize(), 12);

  const struct {
    QLabel* label;
    const char* text;
    QPoint at;
  } labels[] = {{form->LabelFile, "ﾌｧｲﾙ名", {8, 12}},
                {form->LabelTempo, "テンポ", {8, 34}},
                {form->LabelMidi, "音色", {120, 34}},
                {form->LabelCount, "音数", {216, 34}}};
  for (const auto& l : labels) {
    EXPECT_EQ(l.label->text(), l.text);
    EXPECT_EQ(l.label->pos(), l.at) << l.text;
  }
  const struct {
    QLineEdit* edit;
    int x, y, width;
  } edits[] = {{form->EditFile, 56, 8, 233}, {form->EditTempo, 48, 32, 49},
               {form->EditMidi, 152, 32, 33}, {form->EditCount, 248, 32, 41}};
  for (const auto& e : edits) {
    EXPECT_TRUE(e.edit->isReadOnly());
    EXPECT_EQ(e.edit->pos(), QPoint(e.x, e.y));
    EXPECT_EQ(e.edit->width(), e.width);
  }
  EXPECT_EQ(form->ButtonExit->geometry(), QRect(216, 64, 75, 25));
  EXPECT_EQ(form->ButtonExit->text(), "終了");
  EXPECT_EQ(form->ButtonExit->Sytle(), bsStandard);
  EXPECT_TRUE(form->ButtonExit->isDefault());

  // Tab order: exit button, tempo, file name, instrument, count.
  QWidget* w = form->ButtonExit;
  // Walks the focus chain from the exit button. The loop below skips widgets without tab focus,
  // such as the labels, so each step lands on the next edit in tab order.
  for (QWidget* next : std::initializer_list<QWidget*>{form->EditTempo, form->EditFile, form->EditMidi,
                                                       form->EditCount}) {
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));  // labels take no focus
    EXPECT_EQ(w, next);
  }
}

TEST_F(FormPlayTest, FormCreateCopiesTheStatusPanelAndHidesTheMainWindow) {
  const auto form = Form({"artist title.MLD", 1, "5", "  3"});
  EXPECT_TRUE(mainWindow_.isHidden());
  EXPECT_EQ(form->EditFile->text(), "artist title.MLD");
  EXPECT_EQ(form->EditTempo->text(), "144");
  EXPECT_EQ(form->EditMidi->text(), "5");
  EXPECT_EQ(form->EditCount->text(), "  3");
  // Index 0 gives tempo "120" and index 1 gives "144" (above). The third field is the instrument
  // and does not affect the tempo.
  EXPECT_EQ(Form({"", 0, "128", "0"})->EditTempo->text(), "120");
}

TEST_F(FormPlayTest, TheExitButtonHasTheFocusAndEndsTheProgram) {
  const auto form = Form();
  form->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(form->focusWidget(), form->ButtonExit);
  // Escape does nothing; Enter presses the default button.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Sent straight to the form: the window stays open and the end callback is not called.
  QCoreApplication::sendEvent(form.get(), &escape);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(ended_, 0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(form.get(), &enter);
  EXPECT_EQ(ended_, 1);
  form->ButtonExit->click();
  EXPECT_EQ(ended_, 2);
}

TEST_F(FormPlayTest, ClosingTheWindowEndsTheProgram) {
  const auto form = Form();
  form->show();
  // Closing the window by any route calls the end callback once.
  form->close();
  EXPECT_EQ(ended_, 1);
}

class PlayOnlyStartTest : public FormPlayTest {
 protected:
  void SetUp() override {
    FormPlayTest::SetUp();
    // Separate from ended_, so a test can tell the end of playback apart from the window's own
    // exit.
    control_.SetEndProgram([this] { ++controlEnded_; });
  }
  QTemporaryDir dir_;
  MelodyRecord record_ = test::Melody(120, {{28, 120}});
  ScriptedMediaPlayer player_;
  ScriptedDialogs dialogs_;
  QAction item_;
  // Declared after the player, dialogs, action and record, so they exist before the control that
  // takes them.
  TPlayControl control_{player_, dialogs_, &item_, record_};
  int controlEnded_ = 0;
};

TEST_F(PlayOnlyStartTest, PlaysShowsTheWindowAndEndsWithThePlayback) {
  // On success PlayOnlyStart returns the shown window, hides the main window and switches the
  // control to play-only, so playback has already started.
  const auto form = PlayOnlyStart(control_, &mainWindow_, {"a.MLD", 0, "1", "  1"}, [this] { ++ended_; });
  ASSERT_TRUE(form);
  EXPECT_TRUE(control_.PlayOnly());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(mainWindow_.isHidden());
  EXPECT_EQ(item_.text(), "停止(&P)");
  player_.finishPlaying();
  QCoreApplication::processEvents();
  // The end of playback ends the program through the control's callback, not the window's.
  EXPECT_EQ(controlEnded_, 1);
}

TEST_F(PlayOnlyStartTest, AFailedPlayStillShowsTheWindow) {
  // A play error still yields a window; only a failed open returns none.
  player_.playError = 5;
  const auto form = PlayOnlyStart(control_, &mainWindow_, {});
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "MIDI Pley Error: 5");
}

TEST_F(PlayOnlyStartTest, ADeviceThatDoesNotOpenLeavesTheMainWindow) {
  player_.openFailure = ScriptedMediaPlayer::Failure{kMediaNoAudioOutput, {}};
  // A failed open returns no window, keeps the main window visible and leaves the control out of
  // play-only mode.
  EXPECT_FALSE(PlayOnlyStart(control_, &mainWindow_, {}));
  EXPECT_TRUE(mainWindow_.isVisible());
  // The main window works as usual: a later playback's end does not end the program.
  EXPECT_FALSE(control_.PlayOnly());
  player_.openFailure.reset();
  EXPECT_EQ(control_.TogglePlay(), PlayOutcome::Started);
  player_.finishPlaying();
  QCoreApplication::processEvents();
  EXPECT_EQ(item_.text(), "再生(&P)");
  EXPECT_EQ(controlEnded_, 0);
  // Only the open failure produced a dialog; the later successful playback added none.
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "音声を出力できません");
  EXPECT_EQ(dialogs_.shown[0].icon, MsgIcon::Error);
}

}  // namespace
}  // namespace vorivuv
