#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "melody/FileIO.h"
#include "services/FluidMediaPlayer.h"
#include "support/ScriptedMediaPlayer.h"
#include "formats/MidiFile.h"
#include "sound/MidiSynth.h"
#include "support/WavCheck.h"
#include "support/TestUtil.h"
#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;

// Runs the event loop until the player's next notice, or until the time is up.
std::optional<MediaNotice> WaitForNotice(MediaPlayer& player, int timeoutMs) {
  QEventLoop loop;
  std::optional<MediaNotice> got;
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
  QCoreApplication::processEvents();
  QObject::disconnect(connection);
  return count;
}

class MediaPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::QtTestApp();
    dir_ = fs::temp_directory_path() /
           ("vorivuv-player-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  QString P(const char* name) const { return QString::fromStdString((dir_ / name).string()); }
  FluidMediaPlayer::Options ToFile(const char* wav) const {
    return {SoundFontCandidates(""), "file", P(wav).toStdString()};
  }
  QString WriteMidi(const MelodyRecord& r) const {
    WriteMidiFile(r, P("Play.mid").toStdString());
    return P("Play.mid");
  }
  fs::path dir_;
};

TEST_F(MediaPlayerTest, PlaysAMelodyToTheEndAndSendsTheNotice) {
  // Four eighth notes: the last event at 180 + 3 * 24 + 21 ticks.
  const double leadIn = test::SecondsOfTicks(180);
  const double end = test::SecondsOfTicks(180 + 3 * 24 + 21);
  FluidMediaPlayer player(ToFile("out.wav"));
  player.setFileName(WriteMidi(test::Melody(120, {{28, 240}, {30, 240}, {32, 240}, {33, 240}})));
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
  EXPECT_GE(elapsed, end - 0.05);
  EXPECT_LE(elapsed, end + 3.0);  // the last notes ring out for up to a second
  player.close();
  EXPECT_EQ(player.mode(), MediaMode::NotReady);

  std::string bytes;
  ASSERT_EQ(ReadFileBytes(P("out.wav").toStdString(), bytes), 0);
  const auto wav = test::ParseWav(bytes);
  ASSERT_TRUE(wav);
  EXPECT_NEAR(wav->FirstSoundAt(0.001), leadIn, 0.1);
  EXPECT_LT(wav->Rms(0, leadIn - 0.1), 1e-4);
  EXPECT_GT(wav->Rms(leadIn, end), 0.01);
  EXPECT_GE(wav->Seconds(), end - 0.05);
  EXPECT_LE(wav->Seconds(), elapsed + 0.5);
}

TEST_F(MediaPlayerTest, StopEndsPlayingAndThePlayNoticeFollows) {
  FluidMediaPlayer player(ToFile("out.wav"));
  player.setFileName(WriteMidi(test::Melody(120, {{28, 30}, {30, 30}})));
  ASSERT_TRUE(player.open());
  player.setNotify(true);
  player.play();
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(WaitForNotice(player, 300));
  player.stop();
  EXPECT_EQ(player.mode(), MediaMode::Stopped);
  EXPECT_EQ(WaitForNotice(player, 1000), MediaNotice::Aborted);
  EXPECT_LT(clock.elapsed(), 1500);
  // Nothing further arrives, and the device can play again from the start.
  EXPECT_FALSE(WaitForNotice(player, 100));
  player.setNotify(true);
  player.play();
  EXPECT_EQ(player.error(), 0);
  EXPECT_EQ(player.mode(), MediaMode::Playing);
  player.close();
  EXPECT_EQ(PendingNotices(player), 1);  // the second play, cut short by close
}

TEST_F(MediaPlayerTest, OpenFailuresCarryTheirCodeAndText) {
  ASSERT_EQ(WriteFileReplacing(P("text.mid").toStdString(), "not MIDI"), 0);
  const QString midi = WriteMidi(test::Melody(120, {{28, 120}}));
  const struct {
    const char* what;
    QString file;
    FluidMediaPlayer::Options options;
    int code;
    QString text;
  } cases[] = {
      {"missing file", P("none.mid"), ToFile("a.wav"), kMediaFileUnreadable,
       QStringLiteral("MIDIファイルを読み込めません: ファイルが見つかりません")},
      {"not MIDI", P("text.mid"), ToFile("a.wav"), kMediaNotMidi, QStringLiteral("MIDIファイルではありません")},
      {"no SoundFont", midi, {{P("none.sf2").toStdString()}, "file", P("a.wav").toStdString()}, kMediaNoSoundFont,
       QStringLiteral("音色ファイル(SoundFont)が見つかりません")},
      {"no output", midi, {SoundFontCandidates(""), "file", P("no/such/folder/a.wav").toStdString()},
       kMediaNoAudioOutput, QStringLiteral("音声を出力できません")},
  };
  for (const auto& c : cases) {
    FluidMediaPlayer player(c.options);
    player.setFileName(c.file);
    EXPECT_FALSE(player.open()) << c.what;
    EXPECT_EQ(player.error(), c.code) << c.what;
    EXPECT_EQ(player.errorMessage(), c.text) << c.what;
    EXPECT_EQ(player.mode(), MediaMode::NotReady) << c.what;
    player.play();
    EXPECT_EQ(player.error(), kMediaNotOpen) << c.what;
  }
  EXPECT_EQ(MediaErrorText(12345), QStringLiteral("原因不明のエラー"));
}

TEST_F(MediaPlayerTest, WaitAndNotifyApplyToTheNextCommandOnly) {
  ScriptedMediaPlayer player;
  player.setFileName(QStringLiteral("Play.mid"));
  player.setNotify(true);
  ASSERT_TRUE(player.open());
  EXPECT_EQ(PendingNotices(player), 1);  // open's own notice, delivered later
  player.play();                          // without notify
  player.finishPlaying();
  EXPECT_EQ(PendingNotices(player), 0);
  player.setNotify(true);
  player.play();
  EXPECT_EQ(PendingNotices(player), 0);  // held until playing ends
  player.stop();
  EXPECT_EQ(PendingNotices(player), 1);
  EXPECT_EQ(player.calls, QStringList({"open Play.mid", "play", "play", "stop"}));
}

}  // namespace
}  // namespace vorivuv
