#include "services/SoundEvents.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

namespace vorivuv {
namespace {

// Puts a stand-in canberra-gtk-play (a script writing its arguments to a file) first on
// PATH, or takes every player away, for the length of a test.
class DesktopSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    oldPath_ = qgetenv("PATH");
  }
  void TearDown() override { qputenv("PATH", oldPath_); }

  void InstallPlayer() {
    const QString script = dir_.filePath("canberra-gtk-play");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(log()).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", dir_.path().toUtf8() + ":" + oldPath_);
  }
  QString log() const { return dir_.filePath("played.log"); }
  // The log once it holds `lines` lines, or after five seconds whatever it holds: the
  // player runs detached.
  QString waitForLog(int lines) const {
    for (int i = 0; i < 100 && logText().count(QLatin1Char('\n')) < lines; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return logText();
  }
  QString logText() const {
    QFile f(log());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QTemporaryDir dir_;
  QByteArray oldPath_;
};

TEST_F(DesktopSounds, PlaysTheThemeSoundThroughCanberra) {
  InstallPlayer();
  DesktopSoundEvents sounds;
  sounds.play("Minimize");
  EXPECT_EQ(waitForLog(1), "--id window-minimized --description Minimize\n");
  sounds.play("RestoreUp");
  EXPECT_EQ(waitForLog(2),
            "--id window-minimized --description Minimize\n--id window-unminimized --description RestoreUp\n");
}

TEST_F(DesktopSounds, IsSilentWithoutAPlayerOrForAnUnknownEvent) {
  InstallPlayer();
  DesktopSoundEvents sounds;
  sounds.play("SystemExit");
  qputenv("PATH", dir_.filePath("nothing-here").toUtf8());
  sounds.play("Minimize");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(logText(), "");
}

}  // namespace
}  // namespace vorivuv
