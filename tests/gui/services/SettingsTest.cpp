#include "services/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "support/CompanionSettings.h"
#include "support/ScriptedClipboard.h"
#include "services/Startup.h"
#include "support/TestUtil.h"
#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

// Before any test runs, settings go to a folder of this program's own, so that no test can
// reach the tester's settings; each test below then takes a fresh folder.
class PrivateSettingsFolder : public ::testing::Environment {
 public:
  void SetUp() override { SetSettingsFolder(folder_.path()); }

 private:
  QTemporaryDir folder_;
};
const auto* const privateSettings = ::testing::AddGlobalTestEnvironment(new PrivateSettingsFolder);

// Every test here keeps its settings in a folder of its own.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    test::QtTestApp();
    SetSettingsFolder(folder.path());
  }
  QString file() const { return test::CompanionSettingsFile(folder.path()); }
  // "shell" as the file holds it, read and written without our class.
  std::optional<QString> shell() const { return test::CompanionShell(folder.path()); }
  void setShell(const std::optional<QString>& value) const { test::SetCompanionShell(folder.path(), value); }

  QTemporaryDir folder;
};

// The program's own settings (recent files, window place, voice, piano roll) are one file,
// in the folder the tests name as well.
TEST_F(SettingsTest, TheProgramsOwnFileIsInTheSettingsFolder) {
  EXPECT_EQ(ProgramSettingsFile(), folder.path() + QStringLiteral("/vorivuv/vorivuv.conf"));
}

TEST_F(SettingsTest, OpeningCreatesTheKeyAndReadsMissingAsTheFallback) {
  ASSERT_FALSE(QFile::exists(file()));
  Settings settings;
  EXPECT_TRUE(QFile::exists(file()));
  EXPECT_EQ(settings.readString(QStringLiteral("Macro"), QStringLiteral("shell"), QString()), QString());
  EXPECT_EQ(settings.readString(QStringLiteral("Macro"), QStringLiteral("shell"), QStringLiteral("d")),
            QStringLiteral("d"));
  settings.writeString(QStringLiteral("Macro"), QStringLiteral("shell"), QStringLiteral("ド"));
  EXPECT_EQ(shell(), QStringLiteral("ド"));
  EXPECT_EQ(Settings().readString(QStringLiteral("Macro"), QStringLiteral("shell"), QString()), QStringLiteral("ド"));
}

TEST_F(SettingsTest, TheCompanionIsSignalledOnlyWhenItWaits) {
  struct Case {
    std::optional<QString> before;
    std::optional<QString> after;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt},  // missing: nothing written
      {QStringLiteral("WAIT"), QStringLiteral("true")},
      {QStringLiteral("wait"), QStringLiteral("true")},
      {QStringLiteral("wAiT"), QStringLiteral("true")},
      {QStringLiteral("true"), QStringLiteral("true")},
      {QStringLiteral(""), QStringLiteral("")},
      {QStringLiteral("WAIT "), QStringLiteral("WAIT ")},
      {QStringLiteral("WAITING"), QStringLiteral("WAITING")},
      {QStringLiteral("ＷＡＩＴ"), QStringLiteral("ＷＡＩＴ")},
  };
  for (const Case& c : cases) {
    setShell(c.before);
    Settings settings;
    SignalCompanion(settings);
    EXPECT_EQ(shell(), c.after) << c.before.value_or(QStringLiteral("(missing)")).toStdString();
  }
}

TEST_F(SettingsTest, HandOffPutsTheListingOnTheClipboardThenSignals) {
  const std::string listing = test::Sj("ド４\r\nレ８\r\n");
  ScriptedClipboard clipboard;
  setShell(QStringLiteral("Wait"));
  HandOffToCompanion(clipboard, listing);
  EXPECT_EQ(clipboard.content, listing);
  EXPECT_TRUE(clipboard.keptAfterExit);
  EXPECT_EQ(shell(), QStringLiteral("true"));
}

// A file nobody may write while it lives: read-only for a user, immutable for root (who
// writes read-only files). False from ok() when the file system cannot do either.
class UnwritableFile {
 public:
  explicit UnwritableFile(const QString& path) : path_(QFile::encodeName(path).toStdString()) {
    if (::geteuid() != 0) {
      ok_ = ::chmod(path_.c_str(), 0444) == 0;
      return;
    }
    ok_ = SetImmutable(true);
  }
  ~UnwritableFile() {
    if (ok_ && ::geteuid() == 0) SetImmutable(false);
  }
  bool ok() const { return ok_; }

 private:
  bool SetImmutable(bool on) const {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }
  std::string path_;
  bool ok_ = false;
};

// The companion waits until "shell" turns "true": a signal that cannot be written is said.
TEST_F(SettingsTest, ASignalThatCannotBeWrittenIsReported) {
  setShell(QStringLiteral("WAIT"));
  const UnwritableFile locked(file());
  if (!locked.ok()) GTEST_SKIP() << "this file system cannot make a file unwritable";
  ScriptedClipboard clipboard;
  try {
    HandOffToCompanion(clipboard, "x");
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    const QString text = QString::fromUtf8(e.what());
    EXPECT_TRUE(text.contains(QStringLiteral("連携プログラムに終了を知らせられませんでした"))) << e.what();
    EXPECT_TRUE(text.contains(file())) << e.what();
  }
  EXPECT_EQ(clipboard.content, "x");  // the listing itself was handed over
  QFile onDisk(file());  // read past QSettings, which keeps the unwritten value in memory
  ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
  EXPECT_TRUE(onDisk.readAll().contains("shell=WAIT"));
}

TEST_F(SettingsTest, HandOffStopsWhenTheClipboardCannotBeUsed) {
  ScriptedClipboard clipboard;
  clipboard.locked = true;
  setShell(QStringLiteral("WAIT"));
  EXPECT_THROW(HandOffToCompanion(clipboard, "x"), EClipboard);
  EXPECT_FALSE(clipboard.keptAfterExit);
  EXPECT_EQ(shell(), QStringLiteral("WAIT"));
}

TEST(Startup, HelpFileBesideTheProgram) {
  test::QtTestApp();
  RegisterHelpFile();
  EXPECT_EQ(HelpFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/VORIVUV.hlp"));
}

TEST(Startup, ArgumentsKeepTheirBytes) {
  char program[] = "vorivuv", sjisName[] = "\x8b\xc8.mld", play[] = "/p";  // 曲.mld in Shift-JIS
  char* argv[] = {program, sjisName, play, nullptr};
  EXPECT_EQ(ProgramArguments(3, argv), (std::vector<std::string>{"\x8b\xc8.mld", "/p"}));
  EXPECT_TRUE(ProgramArguments(1, argv).empty());
}

}  // namespace
}  // namespace vorivuv
