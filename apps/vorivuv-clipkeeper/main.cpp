// vorivuv-clipkeeper: keeps a text on the X11 clipboard after the program that put it there
// has ended, as xclip does. The text (UTF-8) comes on standard input. The process takes the
// clipboard, then leaves a detached copy of itself serving it and exits with status 0, so
// whoever started it knows the text is on the clipboard once it has ended. The copy ends
// when another program takes the clipboard or the display goes away.
// Exit status: 0 the text is being served, 1 no display or the clipboard could not be taken.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "x11/XClipboard.h"

int main() {
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(STDIN_FILENO, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  if (n < 0) return 1;

  vorivuv::XClipboardOwner owner;
  if (!owner.connect(nullptr) || !owner.take(std::move(text))) {
    std::fputs("vorivuv-clipkeeper: cannot take the clipboard\n", stderr);
    return 1;
  }

  // From here on only the copy talks to the display; this process leaves without a word
  // to the server, so the connection they share stays open.
  const pid_t pid = fork();
  if (pid < 0) return 1;
  if (pid > 0) _exit(0);
  setsid();
  // Out of the folder we were started in, so that it can be unmounted; failing is harmless.
  if (chdir("/") != 0) {
  }
  const int devNull = open("/dev/null", O_RDWR);
  if (devNull >= 0) {
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    if (devNull > STDERR_FILENO) close(devNull);
  }
  return owner.serveUntilLost() ? 0 : 1;
}
