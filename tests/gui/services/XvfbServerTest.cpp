// The X server the window tests drive the program on: a window the window manager places
// must not keep the server to itself (twm's default is to wait for a person to place a new
// window, holding the server grabbed until then, so every other request waits for ever).
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vorivuv {
namespace {

// Whether `window` is shown, asked on `connection`; nullopt when the server has not answered
// within `ms`.
std::optional<bool> ViewableWithin(xcb_connection_t* connection, xcb_window_t window, int ms) {
  const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(connection, window);
  xcb_flush(connection);
  pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
  if (poll(&fd, 1, ms) <= 0) return std::nullopt;
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(connection, cookie, nullptr);
  const bool viewable = reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(reply);
  return viewable;
}

// Waits up to five seconds for a window manager to take the screen: some program redirects
// what the root window's children ask for.
bool WindowManagerRunning(xcb_connection_t* connection) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  for (int i = 0; i < 50; ++i) {
    xcb_get_window_attributes_reply_t* root =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, screen->root), nullptr);
    const bool taken = root != nullptr && (root->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    std::free(root);
    if (taken) return true;
    poll(nullptr, 0, 100);
  }
  return false;
}

TEST(XvfbServer, AWindowThePlacerPlacesLeavesTheServerFree) {
  test::XvfbServer server;
  std::string why;
  const QString display = server.start(why);
  if (display.isEmpty()) GTEST_SKIP() << why;
  if (!server.startWindowManager()) GTEST_SKIP() << "no window manager (twm) installed";
  const std::string name = display.toStdString();

  // A plain top-level window with no position of its own, as a dialog without a parent is.
  xcb_connection_t* program = xcb_connect(name.c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(program), 0);
  ASSERT_TRUE(WindowManagerRunning(program));
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(program)).data;
  const xcb_window_t window = xcb_generate_id(program);
  xcb_create_window(program, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 200, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  xcb_map_window(program, window);
  xcb_flush(program);

  // The window manager shows it, and the server answers another program all the while.
  xcb_connection_t* other = xcb_connect(name.c_str(), nullptr);
  ASSERT_EQ(xcb_connection_has_error(other), 0);
  std::optional<bool> viewable = false;
  for (int i = 0; i < 50 && viewable == false; ++i) {
    viewable = ViewableWithin(other, window, 1000);
    if (viewable == false) poll(nullptr, 0, 100);
  }
  EXPECT_EQ(viewable, true) << (viewable ? "the window was never shown" : "the server stopped answering");
  xcb_disconnect(other);
  xcb_disconnect(program);
}

}  // namespace
}  // namespace vorivuv
