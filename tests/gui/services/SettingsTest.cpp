#include "services/Settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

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
  QString file() const { return folder.path() + QStringLiteral("/VB and VBA Program Settings/veravidid.conf"); }
  // "shell" as the file holds it, read without our class.
  std::optional<QString> shell() const {
    QSettings raw(file(), QSettings::IniFormat);
    if (!raw.contains(QStringLiteral("Macro/shell"))) return std::nullopt;
    return raw.value(QStringLiteral("Macro/shell")).toString();
  }
  void setShell(const QString& value) const {
    QDir().mkpath(QFileInfo(file()).absolutePath());
    QSettings raw(file(), QSettings::IniFormat);
    raw.setValue(QStringLiteral("Macro/shell"), value);
  }

  QTemporaryDir folder;
};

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
    QFile::remove(file());
    if (c.before) setShell(*c.before);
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

TEST_F(SettingsTest, HandOffStopsWhenTheClipboardCannotBeUsed) {
  ScriptedClipboard clipboard;
  clipboard.locked = true;
  setShell(QStringLiteral("WAIT"));
  EXPECT_THROW(HandOffToCompanion(clipboard, "x"), EClipboard);
  EXPECT_FALSE(clipboard.keptAfterExit);
  EXPECT_EQ(shell(), QStringLiteral("WAIT"));
}

TEST(Startup, HelpFileBesideTheProgramAndNoArgumentsButOurs) {
  test::QtTestApp();  // started with its own name only
  RegisterHelpFile();
  EXPECT_EQ(HelpFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/VORIVUV.hlp"));
  EXPECT_TRUE(ProgramArguments().empty());
}

}  // namespace
}  // namespace vorivuv
