/*
 * Tests a media player that turns MIDI bytes into sound, using the fluid player with its "file"
 * driver so every run leaves a WAV file to inspect, and a scripted player for the notice rules.
 * Each test sets the MIDI and voice, opens, plays, stops or closes, and checks the mode, error
 * code and text after each step. The two helpers pump the Qt event loop to catch the player's
 * notified signal, either waiting for one notice or counting the queued ones. The written WAV is
 * then decoded to check when sound starts, how loud it is, and which tone it holds.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "formats/MidiFile.h"
#include "melody/FileIO.h"
#include "services/FluidMediaPlayer.h"
#include "sound/BuzzerVoice.h"
#include "sound/SoundFontSearch.h"
#include "support/AudioCheck.h"
#include "support/ScriptedMediaPlayer.h"
#include "support/TestUtil.h"
#include "support/QtTestApp.h"
#include "support/TempDir.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;

// Runs the event loop until the player's next notice, or until the time is up.
std::optional<MediaNotice> WaitForNotice(MediaPlayer& player, int timeoutMs) {
  QEventLoop loop;
  std::optional<MediaNotice> got;
  // The loop is the connection's context, and the timer below shares it, so whichever fires first
  // ends exec; the explicit disconnect keeps later notices from reaching the local `got` once this
  // returns.
  const auto connection = QObject::connect(&player, &MediaPlayer::notified, &loop, [&](MediaNotice n) {
    got = n;
    loop.quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(connection);
  return got;
}

// Notices already queued, counted.
int PendingNotices(MediaPlayer& player) {
  int count = 0;
  const auto connection = QObject::connect(&player, &MediaPlayer::notified, [&] { ++count; });
  // Only notices delivered during this single pass are counted; a notice still to be posted after
  // it is missed.
  QCoreApplication::processEvents();
  QObject::disconnect(connection);
  return count;
}

// Four eighth notes: 180 ticks of lead-in, then the last event 3 * 24 + 21 ticks later.
const MelodyRecord kFourEighths = test::Melody(120, {{28, 240}, {30, 240}, {32, 240}, {33, 240}});
const double kLeadIn = test::SecondsOfTicks(180);
// 3 * 24 + 21 = 93 ticks, the span from the first note to the last event; the real-time bounds and
// the WAV checks below measure against it.
const double kMelody = test::SecondsOfTicks(3 * 24 + 21);

class MediaPlayerTest : public test::TempDir {
 protected:
  void SetUp() override {
    test::QtTestApp();
    TempDir::SetUp();
  }
  // The first field is the named SoundFont, empty here; the fourth is the variable name that
  // SoundFont errors quote in parentheses, as the open-failure cases show.
  FluidMediaPlayer::Options ToFile(const char* wav) const { return {"", "file", Path(wav), "VORIVUV_SOUNDFONT", {}}; }
  // An undecodable file gives an empty Wav, so the checks on it fail instead of crashing.
  test::Wav Written(const char* wav) const { return test::DecodeWav(ReadAll(Path(wav))).value_or(test::Wav{}); }
};

TEST_F(MediaPlayerTest, PlaysAMelodyFromItsFirstNoteToTheEndAndSendsTheNotice) {
  if (FindSoundFont(StandardSoundFonts()).empty()) GTEST_SKIP() << "no General MIDI SoundFont is installed";
  FluidMediaPlayer player(ToFile("out.wav"));
  player.preload();
  player.setMidi(MidiFileBytes(kFourEighths));
  // Wait and notify each cover only the next command, so wait applies to open and notify is set
  // again right before play.
  player.setWait(true);
  ASSERT_TRUE(player.open()) << player.errorMessage().toStdString();
  EXPECT_EQ(player.mode(), MediaMode::Stopped);
  player.setNotify(true);
  QElapsedTimer clock;
  clock.start();
  player.play();
  EXPECT_EQ(player.error(), 0);
  EXPECT_EQ(player.mode(), MediaMode::Playing);

  const auto notice = WaitForNotice(player, 10000);
  const double elapsed = static_cast<double>(clock.elapsed()) / 1000.0;
  ASSERT_EQ(notice, MediaNotice::Successful);
  EXPECT_EQ(player.mode(), MediaMode::Stopped);
  // In real time: not before the melody's last event, and soon after it.
  EXPECT_GE(elapsed, kMelody - 0.05);
  EXPECT_LE(elapsed, kMelody + 3.0);  // the last notes ring out for up to a second
  player.close();
  EXPECT_EQ(player.mode(), MediaMode::NotReady);

  // The file's silent lead-in is not waited for: the first note sounds at once.
  const test::Wav wav = Written("out.wav");
  const double first = wav.FirstSoundAt(0.001);
  EXPECT_GE(first, 0.0);
  // Sound before half the lead-in shows that the 180 silent ticks were skipped.
  EXPECT_LT(first, kLeadIn / 2);
  EXPECT_GT(wav.Rms(first, first + kMelody), 0.01);
  // The file cannot be much longer than the real playing time, which shows it was written as the
  // melody played.
  EXPECT_LE(wav.Seconds(), elapsed + 0.5);
}

TEST_F(MediaPlayerTest, StopEndsPlayingAndPlayingAgainStartsFromTheFirstNote) {
  FluidMediaPlayer player(ToFile("out.wav"));
  // The buzzer needs no SoundFont, so this test runs without the skip above.
  player.setVoice(PlayVoice::Buzzer);
  player.setMidi(MidiFileBytes(test::Melody(120, {{28, 30}, {30, 30}})));
  ASSERT_TRUE(player.open());
  player.setNotify(true);
  player.play();
  QElapsedTimer clock;
  clock.start();
  // No notice within 300 ms means the first note is still playing; stoppedAt marks the stop in
  // file time relative to the first sound.
  EXPECT_FALSE(WaitForNotice(player, 300));
  const double stoppedAt = static_cast<double>(clock.elapsed()) / 1000.0;
  player.stop();
  EXPECT_EQ(player.mode(), MediaMode::Stopped);
  EXPECT_EQ(WaitForNotice(player, 1000), MediaNotice::Aborted);
  EXPECT_LT(clock.elapsed(), 1500);
  // Nothing further arrives, and the device can play again from the start.
  EXPECT_FALSE(WaitForNotice(player, 300));
  const double playedAgainAt = static_cast<double>(clock.elapsed()) / 1000.0;
  // Set again, because the earlier notify was spent on the first play.
  player.setNotify(true);
  player.play();
  EXPECT_EQ(player.error(), 0);
  EXPECT_EQ(player.mode(), MediaMode::Playing);
  EXPECT_FALSE(WaitForNotice(player, 300));
  player.close();
  EXPECT_EQ(PendingNotices(player), 1);  // the second play, cut short by close

  // The buzzer's C5 both times: sound, a pause while stopped, sound again.
  const test::Wav wav = Written("out.wav");
  const double first = wav.FirstSoundAt(0.001);
  EXPECT_LT(first, 0.2);
  // 4 * level / pi is the fundamental's amplitude for a square wave of amplitude kBuzzerLevel.
  EXPECT_NEAR(test::ToneAmplitude(wav, KeyFrequency(72), first + 0.05, first + 0.25), 4 * kBuzzerLevel / 3.14159,
              0.03);
  // The margins of 0.1 s and 0.05 s keep the fading first note and the restart out of the silent
  // window.
  EXPECT_LT(wav.Rms(first + stoppedAt + 0.1, first + playedAgainAt - 0.05), 1e-3);
  // The file still sounds near its end because close cut the second play short.
  EXPECT_GT(wav.Rms(wav.Seconds() - 0.2, wav.Seconds() - 0.05), 0.1);
}

TEST_F(MediaPlayerTest, WithoutASoundFontTheBuzzerPlaysWithARemark) {
  FluidMediaPlayer::Options options = ToFile("out.wav");
  // The only standard SoundFont does not exist, so open falls back to the buzzer.
  options.standardSoundFonts = std::vector<std::string>{Path("none.sf2")};
  FluidMediaPlayer player(options);
  QSignalSpy remarks(&player, &MediaPlayer::remark);
  player.setMidi(MidiFileBytes(kFourEighths));
  ASSERT_TRUE(player.open()) << player.errorMessage().toStdString();
  // No event loop has run, so the remark must have been emitted during open itself.
  ASSERT_EQ(remarks.count(), 1);
  EXPECT_EQ(remarks[0][0].toString(), QString::fromStdString(BuzzerFallbackNotice()));
  player.setNotify(true);
  player.play();
  EXPECT_EQ(WaitForNotice(player, 10000), MediaNotice::Successful);
  player.close();
  const test::Wav wav = Written("out.wav");
  const double first = wav.FirstSoundAt(0.001);
  EXPECT_GT(test::ToneAmplitude(wav, KeyFrequency(72), first + 0.01, first + 0.2), 0.3);
}

TEST_F(MediaPlayerTest, OpenFailuresCarryTheirCodeAndText) {
  const std::string midi = MidiFileBytes(test::Melody(120, {{28, 120}}));
  const struct {
    const char* what;
    std::string midi;
    FluidMediaPlayer::Options options;
    int code;
    QString text;
  } cases[] = {
      {"not MIDI", "not MIDI", ToFile("a.wav"), kMediaNotMidi, QStringLiteral("MIDIファイルではありません")},
      {"named SoundFont missing", midi, {Path("none.sf2"), "file", Path("a.wav"), "VORIVUV_SOUNDFONT", {}}, kMediaNoSoundFont,
       QStringLiteral("音色ファイル(SoundFont)が見つかりません: ") + QString::fromStdString(Path("none.sf2")) +
           QStringLiteral(" (VORIVUV_SOUNDFONT)")},
      {"named file no SoundFont", midi, {VORIVUV_SOURCE_DIR "/README.md", "file", Path("a.wav"), "VORIVUV_SOUNDFONT", {}},
       kMediaBadSoundFont, QStringLiteral("音色ファイル(SoundFont)を読み込めません: " VORIVUV_SOURCE_DIR "/README.md")},
      {"no output", midi, {"", "file", Path("no/such/folder/a.wav"), "", {}}, kMediaNoAudioOutput,
       QStringLiteral("音声を出力できません")},
      {"file driver without a file", midi, {"", "file", "", "", {}}, kMediaNoAudioOutput,
       QStringLiteral("VORIVUV_AUDIO_DRIVER=file には書き込むファイル名(VORIVUV_AUDIO_FILE)が必要です")},
  };
  // For each case, a failed open leaves the player NotReady, and a later play reports
  // kMediaNotOpen instead of the open error.
  for (const auto& c : cases) {
    FluidMediaPlayer player(c.options);
    player.setMidi(c.midi);
    EXPECT_FALSE(player.open()) << c.what;
    EXPECT_EQ(player.error(), c.code) << c.what;
    EXPECT_EQ(player.errorMessage(), c.text) << c.what;
    EXPECT_EQ(player.mode(), MediaMode::NotReady) << c.what;
    player.play();
    EXPECT_EQ(player.error(), kMediaNotOpen) << c.what;
  }
  // None of the failed opens wrote a file under this name in the working directory.
  EXPECT_FALSE(fs::exists("vorivuv.wav"));
  // A code with no text of its own gets the generic unknown-error text.
  EXPECT_EQ(MediaErrorText(12345), QStringLiteral("原因不明のエラー"));
}

TEST_F(MediaPlayerTest, WaitAndNotifyApplyToTheNextCommandOnly) {
  ScriptedMediaPlayer player;
  player.setNotify(true);
  ASSERT_TRUE(player.open());
  EXPECT_EQ(PendingNotices(player), 1);  // open's own notice, delivered later
  player.play();                          // without notify
  // Ends the play that ran without notify, so nothing is queued.
  player.finishPlaying();
  EXPECT_EQ(PendingNotices(player), 0);
  player.setNotify(true);
  player.play();
  EXPECT_EQ(PendingNotices(player), 0);  // held until playing ends
  player.stop();
  EXPECT_EQ(PendingNotices(player), 1);
  // The recorded calls are only the commands; finishPlaying is not among them.
  EXPECT_EQ(player.calls, QStringList({"open", "play", "play", "stop"}));
}

}  // namespace
}  // namespace vorivuv
