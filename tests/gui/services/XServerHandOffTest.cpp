// The hand-off on a real X server with no clipboard manager: the program puts the listing
// on the clipboard and ends, and another program still reads it afterwards. The tests
// start an Xvfb of their own; the program is xserver_handoff_child, which plays the
// window program's end.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "notations/KatakanaText.h"
#include "melody/MelodyRecord.h"
#include "x11/XClipboard.h"
#include "support/CompanionSettings.h"
#include "support/TestUtil.h"
#include "support/QtTestApp.h"
#include "support/XvfbServer.h"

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

// Runs the program that hands off and ends; its exit status, -1 when it crashed or hung.
int RunProgramThatHandsOff(const QString& display, const QString& settingsFolder) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("VORIVUV_TEST_SETTINGS"), settingsFolder);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QStringLiteral(VORIVUV_HANDOFF_CHILD_PATH), {});
  const std::string listing = Listing();
  child.write(listing.data(), static_cast<qint64>(listing.size()));
  child.closeWriteChannel();
  if (!child.waitForFinished(60000)) {
    child.kill();
    child.waitForFinished();
    return -1;
  }
  return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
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
    test::QtTestApp();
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

  xcb_window_t ClipboardOwner() { return SelectionOwner(connection, InternAtom(connection, "CLIPBOARD")); }
  bool WindowExists(xcb_window_t window) {
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    std::free(reply);
    return reply != nullptr;
  }

  test::XvfbServer xvfb;
  QString display;
  QTemporaryDir settings;
  xcb_connection_t* connection = nullptr;
};

TEST_F(XServerTest, TheListingOutlivesTheProgram) {
  // The companion waits.
  test::SetCompanionShell(settings.path(), QStringLiteral("wait"));
  ASSERT_FALSE(ClipboardManagerPresent(connection));

  ASSERT_EQ(RunProgramThatHandsOff(display, settings.path()), 0);

  // The program has ended; another program reads exactly the listing, as UTF-8.
  bool ok = false;
  const QByteArray read = ReadClipboardWithXclip(display, ok);
  ASSERT_TRUE(ok);
  const std::string expected = Cp932ToUtf8(Listing());
  ASSERT_NE(expected.find("\r\n"), std::string::npos);
  EXPECT_EQ(read.toStdString(), expected);
  EXPECT_EQ(test::CompanionShell(settings.path()), QStringLiteral("true"));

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

// A clipboard manager as desktops run one: it owns CLIPBOARD_MANAGER and, asked to
// SAVE_TARGETS, fetches the clipboard's text from its owner before it answers. It keeps
// what it saved for the test to look at; it does not serve it.
class ClipboardManager {
 public:
  explicit ClipboardManager(const QString& display) : connection_(xcb_connect(display.toLatin1().constData(), nullptr)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t managerSelection = Atom("CLIPBOARD_MANAGER");
    xcb_set_selection_owner(connection_, window_, managerSelection, XCB_CURRENT_TIME);
    // A round trip on this connection: once it returns the server has taken the ownership,
    // so the test's and the program's own connections see the manager (a flush alone left
    // a race with their first question).
    owns_ = SelectionOwner(connection_, managerSelection) == window_;
    thread_ = std::thread([this] { run(); });
  }
  ~ClipboardManager() {
    stop_ = true;
    thread_.join();
    xcb_disconnect(connection_);
  }
  bool owns() const { return owns_; }
  // The text it was given, once the save has been answered.
  std::optional<std::string> saved() {
    std::lock_guard<std::mutex> lock(mutex_);
    return saved_;
  }

 private:
  xcb_atom_t Atom(const char* name) { return InternAtom(connection_, name); }

  void run() {
    const xcb_atom_t saveTargets = Atom("SAVE_TARGETS");
    const xcb_atom_t property = Atom("VORIVUV_SAVED");
    std::optional<xcb_selection_request_event_t> asked;
    while (!stop_) {
      xcb_generic_event_t* event = xcb_poll_for_event(connection_);
      if (event == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      const uint8_t type = event->response_type & 0x7F;
      if (type == XCB_SELECTION_REQUEST) {
        const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
        if (request->target == saveTargets) {
          asked = *request;
          xcb_convert_selection(connection_, window_, Atom("CLIPBOARD"), Atom("UTF8_STRING"), property, request->time);
          xcb_flush(connection_);
        }
      } else if (type == XCB_SELECTION_NOTIFY && asked) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> value(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 1, window_, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                    1 << 20),
                                   nullptr),
            &std::free);
        if (value) {
          std::lock_guard<std::mutex> lock(mutex_);
          saved_ = std::string(static_cast<const char*>(xcb_get_property_value(value.get())),
                               static_cast<size_t>(xcb_get_property_value_length(value.get())));
        }
        xcb_selection_notify_event_t done{};
        done.response_type = XCB_SELECTION_NOTIFY;
        done.time = asked->time;
        done.requestor = asked->requestor;
        done.selection = asked->selection;
        done.target = asked->target;
        done.property = asked->property;
        xcb_send_event(connection_, 0, asked->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&done));
        xcb_flush(connection_);
        asked.reset();
      }
      std::free(event);
    }
  }

  xcb_connection_t* connection_;
  xcb_window_t window_ = 0;
  bool owns_ = false;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::optional<std::string> saved_;
};

TEST_F(XServerTest, AClipboardManagerSavesTheListingAndNoKeeperIsLeft) {
  std::optional<std::string> saved;
  {
    ClipboardManager manager(display);
    ASSERT_TRUE(manager.owns());
    ASSERT_TRUE(ClipboardManagerPresent(connection));
    ASSERT_EQ(RunProgramThatHandsOff(display, settings.path()), 0);
    saved = manager.saved();
  }
  EXPECT_EQ(saved, Cp932ToUtf8(Listing()));
  EXPECT_EQ(ClipboardOwner(), XCB_WINDOW_NONE);  // the program has gone and nothing of ours serves
}

}  // namespace
}  // namespace vorivuv
