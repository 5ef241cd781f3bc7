// The hand-off on a real X server with no clipboard manager: the program puts the listing
// on the clipboard and ends, and another program still reads it afterwards. The tests
// start an Xvfb of their own; the program is this test program run again in a mode that
// plays the window program's end (XServerChild.Run).
#include <gtest/gtest.h>

#ifdef VORIVUV_CLIPKEEPER_PATH

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/ConvP207Src.h"
#include "core/MelodySrc.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardKeeper.h"
#include "platform/Settings.h"
#include "platform/Startup.h"
#include "platform/x11/XClipboard.h"
#include "tests/core/TestUtil.h"
#include "tests/platform/QtTestApp.h"

namespace vorivuv {
namespace {

// The plain listing of a melody with sharps, octave marks and lengths: Shift-JIS lines
// ended by CR LF.
std::string Listing() {
  MelodyRecord r = ZeroMelody();
  ResetMelody(r);
  TextToMelody(r, test::Sj("ドレ＃ミ▲８ファ全ソ▼１６"));
  return MelodyToText(r, true);
}

// An X server of the test's own, on a display number it picks itself, reachable only
// through its local socket.
class Xvfb {
 public:
  ~Xvfb() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  // The display name (":N"), or an empty string with the reason in `why`.
  QString start(std::string& why) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
      why = "Xvfb is not installed";
      return {};
    }
    process_.start(program, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    QByteArray number;
    while (!number.contains('\n') && process_.waitForReadyRead(15000)) number += process_.readAllStandardOutput();
    if (!number.contains('\n')) {
      why = "Xvfb did not start";
      return {};
    }
    return QStringLiteral(":") + QString::fromLatin1(number.trimmed());
  }

 private:
  QProcess process_;
};

struct ChildResult {
  int exitCode = -1;
  QByteArray output;
};

ChildResult RunChild(const QString& display, const QString& mode, const QString& settingsFolder) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("VORIVUV_XSERVER_CHILD"), mode);
  env.insert(QStringLiteral("VORIVUV_TEST_SETTINGS"), settingsFolder);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=XServerChild.Run")});
  if (!child.waitForFinished(60000)) {
    child.kill();
    child.waitForFinished();
    return {};
  }
  return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, child.readAllStandardOutput()};
}

QByteArray ReadClipboardWithXclip(const QString& display, bool& ok) {
  QProcess xclip;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  xclip.setProcessEnvironment(env);
  xclip.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
  ok = xclip.waitForFinished(15000) && xclip.exitStatus() == QProcess::NormalExit && xclip.exitCode() == 0;
  return xclip.readAllStandardOutput();
}

class XServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApp();
    std::string why;
    display = xvfb.start(why);
    if (display.isEmpty()) GTEST_SKIP() << why << ": the X server tests are skipped";
    ASSERT_TRUE(settings.isValid());
    connection = xcb_connect(display.toLatin1().constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
  }
  void TearDown() override {
    if (connection != nullptr) xcb_disconnect(connection);
  }

  xcb_window_t ClipboardOwner() {
    const char name[] = "CLIPBOARD";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr), &std::free);
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner ? owner->owner : xcb_window_t{XCB_WINDOW_NONE};
  }
  bool WindowExists(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    std::free(reply);
    return reply != nullptr;
  }

  Xvfb xvfb;
  QString display;
  QTemporaryDir settings;
  xcb_connection_t* connection = nullptr;
};

TEST_F(XServerTest, TheListingOutlivesTheProgram) {
  // The companion waits.
  {
    QSettings raw(settings.path() + QStringLiteral("/VB and VBA Program Settings/veravidid.conf"),
                  QSettings::IniFormat);
    raw.setValue(QStringLiteral("Macro/shell"), QStringLiteral("wait"));
  }
  ASSERT_FALSE(ClipboardManagerPresent(connection));

  const ChildResult child = RunChild(display, QStringLiteral("handoff"), settings.path());
  ASSERT_EQ(child.exitCode, 0);

  // The program has ended; another program reads exactly the listing, as UTF-8.
  bool ok = false;
  const QByteArray read = ReadClipboardWithXclip(display, ok);
  ASSERT_TRUE(ok);
  const std::string expected = Cp932ToUtf8(Listing());
  ASSERT_NE(expected.find("\r\n"), std::string::npos);
  EXPECT_EQ(read.toStdString(), expected);
  QSettings raw(settings.path() + QStringLiteral("/VB and VBA Program Settings/veravidid.conf"), QSettings::IniFormat);
  EXPECT_EQ(raw.value(QStringLiteral("Macro/shell")).toString(), QStringLiteral("true"));

  // The keeper ends once another program takes the clipboard.
  const xcb_window_t keeper = ClipboardOwner();
  ASSERT_NE(keeper, XCB_WINDOW_NONE);
  XClipboardOwner other;
  ASSERT_TRUE(other.connect(display.toLatin1().constData()));
  ASSERT_TRUE(other.take("other"));
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    gone = !WindowExists(keeper);
    if (!gone) QThread::msleep(10);
  }
  EXPECT_TRUE(gone);
}

TEST_F(XServerTest, AClipboardManagerIsLeftToSaveTheText) {
  // A window of ours plays the manager: it owns CLIPBOARD_MANAGER.
  const xcb_window_t manager = xcb_generate_id(connection);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, manager, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const char name[] = "CLIPBOARD_MANAGER";
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr), &std::free);
  xcb_set_selection_owner(connection, manager, atom->atom, XCB_CURRENT_TIME);
  xcb_flush(connection);
  ASSERT_TRUE(ClipboardManagerPresent(connection));

  const ChildResult child = RunChild(display, QStringLiteral("outcome"), settings.path());
  ASSERT_EQ(child.exitCode, 0);
  EXPECT_TRUE(child.output.contains("outcome=" + QByteArray::number(static_cast<int>(KeepOutcome::ClipboardManager))))
      << child.output.toStdString();
  EXPECT_EQ(ClipboardOwner(), XCB_WINDOW_NONE);  // no keeper was left behind
}

// The window program's end, on the X server the test names. Skipped when run as a test.
TEST(XServerChild, Run) {
  const QByteArray mode = qgetenv("VORIVUV_XSERVER_CHILD");
  if (mode.isEmpty()) GTEST_SKIP() << "runs only as the program the X server tests start";
  int argc = 1;
  char name[] = "vorivuv";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  SetSettingsFolder(QString::fromLocal8Bit(qgetenv("VORIVUV_TEST_SETTINGS")));
  QtClipboard clipboard(QStringLiteral(VORIVUV_CLIPKEEPER_PATH));
  if (mode == "handoff") {
    HandOffToCompanion(clipboard, Listing());
  } else {
    clipboard.setText(Listing());
    const KeepOutcome outcome = KeepClipboardTextAfterExit(QByteArray::fromStdString(Cp932ToUtf8(Listing())),
                                                           QStringLiteral(VORIVUV_CLIPKEEPER_PATH));
    std::printf("outcome=%d\n", static_cast<int>(outcome));
    std::fflush(stdout);
    // Our stand-in manager saves nothing: let go of the clipboard rather than have Qt wait
    // for it on the way out.
    clipboard.empty();
  }
}

}  // namespace
}  // namespace vorivuv

#endif
