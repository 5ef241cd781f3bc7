// Start-up: from exec of the window program to its window being mapped on the X display,
// against the bare Qt window built beside it (bare_window: menu bar, text area, status
// line), alternately, several times. Run it on a display, e.g.
//
//   xvfb-run -a build/bench/sound/startup_bench [RUNS]
//
// The window program plays into a file here (nothing sounds) and keeps its settings in a
// scratch folder.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "bench/BenchUtil.h"

using namespace bench;

namespace fs = std::filesystem;

namespace {

// Starts `program` and returns the seconds until a top-level window of it is mapped
// (the first MapNotify on the root window that is not an override-redirect popup); -1
// when none comes within 30 s. The program is then ended.
double TimeToMapped(xcb_connection_t* x, const std::string& program) {
  xcb_flush(x);
  const double start = Now();
  const pid_t pid = Start({program});
  double mapped = -1;
  const int fd = xcb_get_file_descriptor(x);
  while (mapped < 0 && Now() - start < 30) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (!map->override_redirect && mapped < 0) mapped = Now() - start;
      }
      std::free(event);
    }
    if (mapped >= 0) break;
    fd_set read;
    FD_ZERO(&read);
    FD_SET(fd, &read);
    timeval wait{0, 2000};
    ::select(fd + 1, &read, nullptr, nullptr, &wait);
  }
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  // Events of the ending program are dropped before the next run.
  xcb_flush(x);
  while (xcb_generic_event_t* event = xcb_poll_for_event(x)) std::free(event);
  return mapped;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 9;
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "startup_bench: no X display (run it under xvfb-run -a)\n");
    return 2;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);

  const fs::path dir = fs::temp_directory_path() / ("vorivuv-startup-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::setenv("VORIVUV_AUDIO_DRIVER", "file", 1);
  ::setenv("VORIVUV_AUDIO_FILE", (dir / "out.wav").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  ::setenv("XDG_CACHE_HOME", dir.c_str(), 1);

  std::vector<double> ours, bare;
  TimeToMapped(x, VORIVUV_PROGRAM_PATH);  // warm the file cache for both
  TimeToMapped(x, BARE_WINDOW_PATH);
  for (int i = 0; i < runs; ++i) {
    ours.push_back(TimeToMapped(x, VORIVUV_PROGRAM_PATH));
    bare.push_back(TimeToMapped(x, BARE_WINDOW_PATH));
  }
  std::printf("exec -> window mapped, medians of %d runs: vorivuv %.0f ms, bare Qt window %.0f ms, ratio %.2f\n", runs,
              1000 * Median(ours), 1000 * Median(bare), Median(ours) / Median(bare));
  xcb_disconnect(x);
  fs::remove_all(dir);
  return 0;
}
