/*
 * Tests TPlayControl, which plays a melody record on a scripted media player and keeps a menu
 * action's caption in step with playback. Each test builds the control over the fixture's player,
 * dialogs, action and record, then calls TogglePlay, which starts or stops playback and returns a
 * PlayOutcome. The player's end notice resets the caption and closes the device, and in play-only
 * mode it also calls the end-program callback. The tests pump the event loop before checking a
 * notice's effect. Failures are reported through the scripted dialogs under the application title
 * set in SetUp.
 */
#include "window/PlayControl.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "melody/FileIO.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMediaPlayer.h"
#include "formats/MidiFile.h"
#include "support/TestUtil.h"
#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

class PlayControlTest : public ::testing::Test, protected test::WithQtApp {
 protected:
  void SetUp() override {
    // The failure tests compare each dialog's title against this title.
    SetApplicationTitle(QStringLiteral("Rivu着信音ファイル変換"));
    ASSERT_TRUE(dir_.isValid());
    // Counts requests to end the program, so the tests can show that this happens only in
    // play-only mode.
    control_.SetEndProgram([this] { ++ended_; });
  }
  QStringList Calls(std::initializer_list<const char*> calls) const {
    QStringList list;
    for (const char* c : calls) list << QString::fromUtf8(c);
    return list;
  }

  QTemporaryDir dir_;
  // The control plays whatever this member holds at each start (see the reassignment in the first
  // test), so a test can change the melody between runs.
  MelodyRecord record_ = test::Melody(120, {{28, 120}, {30, 240}});
  ScriptedMediaPlayer player_;
  ScriptedDialogs dialogs_;
  // Starts with an unrelated caption; the first check shows the control replaces it with the play
  // caption when it is constructed.
  QAction item_{QStringLiteral("something else")};
  // Declared after the player, dialogs, action and record it takes, so members initialised in
  // declaration order have all been built before the control.
  TPlayControl control_{player_, dialogs_, &item_, record_};
  int ended_ = 0;
};

TEST_F(PlayControlTest, CaptionFollowsStartStopAndTheNotice) {
  EXPECT_EQ(item_.text(), "再生(&P)");

  EXPECT_EQ(control_.TogglePlay(), PlayOutcome::Started);
  EXPECT_EQ(item_.text(), "停止(&P)");
  EXPECT_EQ(player_.midi(), MidiFileBytes(record_));
  EXPECT_EQ(player_.mode(), MediaMode::Playing);

  // Pressed again: stop. The caption changes only when the notice arrives.
  EXPECT_EQ(control_.TogglePlay(), PlayOutcome::Stopping);
  EXPECT_EQ(item_.text(), "停止(&P)");
  // Delivers the player's stop notice. Only then does the caption go back and the device get
  // closed, leaving it NotReady.
  QCoreApplication::processEvents();
  EXPECT_EQ(item_.text(), "再生(&P)");
  EXPECT_EQ(player_.mode(), MediaMode::NotReady);
  EXPECT_EQ(player_.calls, Calls({"open", "play", "stop", "close"}));

  // A changed melody is written afresh at the next start, and plays to its end.
  record_ = test::Melody(144, {{32, 36}}, 7);
  EXPECT_EQ(control_.TogglePlay(), PlayOutcome::Started);
  EXPECT_EQ(player_.midi(), MidiFileBytes(record_));
  player_.finishPlaying();
  QCoreApplication::processEvents();
  EXPECT_EQ(item_.text(), "再生(&P)");
  // The second run ended by itself, so it has no "stop" call, only the "close" made at the notice.
  EXPECT_EQ(player_.calls, Calls({"open", "play", "stop", "close", "open", "play", "close"}));
  // Not in play-only mode, so the end of playback leaves the program running.
  EXPECT_EQ(ended_, 0);
  EXPECT_TRUE(dialogs_.shown.empty());
}

// The caption only shows the state: a translated or otherwise changed caption does not
// turn a stop into a second start.
TEST_F(PlayControlTest, TheStateDoesNotHangOnTheCaption) {
  ASSERT_EQ(control_.TogglePlay(), PlayOutcome::Started);
  item_.setText(QStringLiteral("Stop"));
  EXPECT_TRUE(control_.Playing());
  EXPECT_EQ(control_.TogglePlay(), PlayOutcome::Stopping);
  QCoreApplication::processEvents();
  EXPECT_FALSE(control_.Playing());
  EXPECT_EQ(player_.calls, Calls({"open", "play", "stop", "close"}));
}

TEST_F(PlayControlTest, OpenFailureGoesToTheGeneralErrorReport) {
  const struct {
    ScriptedMediaPlayer::Failure failure;
    QString shown;
  } cases[] = {
      {{kMediaNoSoundFont, {}}, QStringLiteral("音色ファイル(SoundFont)が見つかりません")},
      {{kMediaFileUnreadable, QStringLiteral("読めません: 理由")}, QStringLiteral("読めません: 理由")},
      {{999, {}}, QStringLiteral("原因不明のエラー")},
  };
  // Dialogs and calls are cleared per case, so each case sees exactly one dialog and one "open".
  // After a failed open the control is not playing, so each TogglePlay tries to start again.
  for (const auto& c : cases) {
    player_.openFailure = c.failure;
    dialogs_.shown.clear();
    player_.calls.clear();
    EXPECT_EQ(control_.TogglePlay(), PlayOutcome::OpenFailed);
    ASSERT_EQ(dialogs_.shown.size(), 1u);
    EXPECT_EQ(dialogs_.shown[0].text, c.shown);
    EXPECT_EQ(dialogs_.shown[0].title, "Rivu着信音ファイル変換");
    EXPECT_EQ(dialogs_.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(dialogs_.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(item_.text(), "再生(&P)");
    EXPECT_EQ(player_.calls, Calls({"open"}));
  }
}

TEST_F(PlayControlTest, PlayFailureShowsItsCodeAndLeavesTheDeviceOpen) {
  // The message carries this code unchanged as its number.
  player_.playError = 263;
  EXPECT_EQ(control_.TogglePlay(), PlayOutcome::PlayFailed);
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, "MIDI Pley Error: 263");
  EXPECT_EQ(dialogs_.shown[0].title, ApplicationTitle());
  EXPECT_EQ(dialogs_.shown[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(item_.text(), "再生(&P)");
  // A failed play leaves the device Stopped rather than closing it: no "close" appears in the
  // calls.
  EXPECT_EQ(player_.mode(), MediaMode::Stopped);

  // The next start opens the device afresh.
  player_.playError = kMediaOk;
  EXPECT_EQ(control_.TogglePlay(), PlayOutcome::Started);
  // The device left open is not reused; the next start calls "open" again.
  EXPECT_EQ(player_.calls, Calls({"open", "play", "open", "play"}));
}

TEST_F(PlayControlTest, NoticesWhileTheDeviceIsNotStoppedAreIgnored) {
  // No device at all.
  player_.sendNotice();
  EXPECT_EQ(item_.text(), "再生(&P)");
  // Playing.
  control_.SetPlayOnly(true);
  ASSERT_EQ(control_.TogglePlay(), PlayOutcome::Started);
  // A notice that arrives while playing changes nothing, not even in play-only mode, where a
  // finishing notice would end the program.
  player_.sendNotice(MediaNotice::Superseded);
  EXPECT_EQ(item_.text(), "停止(&P)");
  EXPECT_EQ(player_.calls, Calls({"open", "play"}));
  EXPECT_EQ(ended_, 0);
}

TEST_F(PlayControlTest, PlayOnlyModeEndsTheProgramAtTheNotice) {
  control_.SetPlayOnly(true);
  ASSERT_EQ(control_.TogglePlay(), PlayOutcome::Started);
  QCoreApplication::processEvents();
  EXPECT_EQ(ended_, 0);
  player_.finishPlaying();
  QCoreApplication::processEvents();
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(item_.text(), "再生(&P)");
  EXPECT_EQ(player_.mode(), MediaMode::NotReady);
}

// The melody goes to the player in memory: no Play.mid is written, and one planted
// where the program used to write it (beside the program, in the cache) is not played.
TEST_F(PlayControlTest, NoPlayFileIsWrittenOrRead) {
  ASSERT_TRUE(dir_.isValid());
  // Points the cache location into the temporary folder, so the planted cache file lands under
  // dir_.
  qputenv("XDG_CACHE_HOME", dir_.path().toUtf8());
  QDir().mkpath(dir_.filePath(QStringLiteral("vorivuv")));
  const QString planted[] = {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Play.mid")),
                             dir_.filePath(QStringLiteral("vorivuv/Play.mid"))};
  const std::string plant = MidiFileBytes(test::Melody(144, {{40, 480}}, 99));
  // The planted melody differs from record_ in tempo and pitch, so a player fed from either file
  // would fail the MIDI comparison below.
  for (const QString& p : planted) ASSERT_EQ(WriteFileReplacing(p.toStdString(), plant), 0);

  EXPECT_EQ(control_.TogglePlay(), PlayOutcome::Started);
  EXPECT_EQ(player_.midi(), MidiFileBytes(record_));
  for (const QString& p : planted) {
    std::string bytes;
    EXPECT_EQ(ReadFileBytes(p.toStdString(), bytes), 0);
    EXPECT_EQ(bytes, plant) << p.toStdString();
    // Removed so that no planted file stays beside the test program.
    QFile::remove(p);
  }
  qunsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace vorivuv
