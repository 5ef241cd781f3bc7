// The real program, once: started as "vorivuv /P some.mld" on a virtual X display
// (xvfb-run), with the synthesizer writing into a WAV file instead of a sound card, it
// plays the melody and ends by itself with status 0.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "melody/FileIO.h"
#include "melody/MelodyRecord.h"
#include "sound/SoundFontSearch.h"
#include "support/AudioCheck.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

// How long the program may take before it counts as hung: it is killed from inside the
// virtual display (so xvfb-run still takes its X server down), and the test waits a
// little longer than that.
constexpr int kProgramSeconds = 60;

// Without a display the program says what to run instead, naming itself as it was started
// (an installed program is no build/vorivuv).
TEST(Program, WithoutADisplayItSaysHowToStartItself) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString self = dir.filePath(QStringLiteral("vorivuv"));
  ASSERT_TRUE(QFile::link(QStringLiteral(VORIVUV_PROGRAM_PATH), self));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(self, {});
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_EQ(program.exitCode(), 2);
  const QString said = QString::fromUtf8(program.readAllStandardError());
  EXPECT_TRUE(said.contains(QStringLiteral("xvfb-run -a ") + self)) << said.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("build/"))) << said.toStdString();
}

TEST(Program, PlayOnlyPlaysTheMelodyAndEndsByItself) {
  const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  if (xvfbRun.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the program run is skipped";
  if (FindSoundFont(StandardSoundFonts()).empty()) {
    GTEST_SKIP() << "no General MIDI SoundFont is installed (timgm6mb-soundfont): the program run is skipped";
  }

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Four eighth notes at tempo 120: sound at once (the file's 180-tick lead-in is not
  // waited for) until the last note's end.
  MelodyRecord song = test::Melody(120, {{28, 240}, {30, 240}, {32, 240}, {33, 240}});
  ASSERT_TRUE(SaveMelodyFile(song, dir.filePath(QStringLiteral("some.mld")).toStdString()).ok());
  const double leadIn = test::SecondsOfTicks(180);
  const double end = test::SecondsOfTicks(3 * 24 + 21);
  const QString wavPath = dir.filePath(QStringLiteral("out.wav"));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the X display, as on a desktop
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("VORIVUV_AUDIO_DRIVER"), QStringLiteral("file"));
  env.insert(QStringLiteral("VORIVUV_AUDIO_FILE"), wavPath);
  // Nothing of the tester's: cache and settings go into the test's folder.
  env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));

  QProcess program;
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(dir.path());
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  QElapsedTimer clock;
  clock.start();
  program.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("timeout"), QString::number(kProgramSeconds),
                          QStringLiteral(VORIVUV_PROGRAM_PATH), QStringLiteral("/P"), QStringLiteral("some.mld")});
  ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
  if (!program.waitForFinished((kProgramSeconds + 30) * 1000)) {
    program.kill();
    program.waitForFinished(5000);
    FAIL() << "the program did not end";
  }
  const double elapsed = static_cast<double>(clock.elapsed()) / 1000.0;
  ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
  // 124 would be timeout's: the program hung and was stopped.
  EXPECT_EQ(program.exitCode(), 0);
  // It played in real time before it ended.
  EXPECT_GE(elapsed, end - 0.05);

  std::string bytes;
  ASSERT_EQ(ReadFileBytes(wavPath.toStdString(), bytes), 0) << "no WAV file was written";
  const auto wav = test::DecodeWav(bytes);
  ASSERT_TRUE(wav);
  const double first = wav->FirstSoundAt(0.001);
  EXPECT_GE(first, 0.0);
  EXPECT_LT(first, leadIn / 2);
  EXPECT_GT(wav->Rms(first, first + end), 0.01);
  EXPECT_GE(wav->Seconds(), end - 0.05);
  EXPECT_LE(wav->Seconds(), end + 3.0);
}

}  // namespace
}  // namespace vorivuv
