/*
 * Keeps clipboard text alive after the program exits on Linux desktops. KeepClipboardTextAfterExit
 * picks a route by Qt platform name. On X11 it relies on a running clipboard manager, or else
 * starts the keeper program. On Wayland it tries wl-copy, then the keeper through XWayland when
 * DISPLAY is set. Both helpers start through RunDetachedWithInput, which spawns the program in its
 * own session, feeds the text to its standard input over a socket, and waits a bounded time for it
 * to exit.
 */
#include "services/ClipboardKeeper.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QThread>
#include <vector>

#include <QtGui/qguiapplication_platform.h>

#include "x11/XClipboard.h"

extern char** environ;

namespace vorivuv {

namespace {

// One budget in milliseconds, shared by sending the text and waiting for the helper to exit.
constexpr int KeeperTimeoutMs = 5000;

bool RunKeeper(const QString& keeperPath, const QByteArray& utf8) {
  // An empty path, meaning no keeper was found, counts as failure and spawns nothing.
  return !keeperPath.isEmpty() && RunDetachedWithInput(keeperPath, {}, utf8, KeeperTimeoutMs);
}

bool X11ClipboardManagerPresent() {
  // nativeInterface gives null when the application is not running on xcb.
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr && ClipboardManagerPresent(x11->connection());
}

// Sends all of `input` before the deadline; false when the reader went away or stalled.
bool SendAll(int fd, const QByteArray& input, const QElapsedTimer& clock, int timeoutMs) {
  qsizetype sent = 0;
  while (sent < input.size()) {
    // The remaining time is recomputed each round from the shared clock, so partial writes cannot
    // stretch the total: for example, 4800 ms elapsed of 5000 leaves poll 200 ms.
    const int left = timeoutMs - static_cast<int>(clock.elapsed());
    pollfd p{fd, POLLOUT, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) return false;
    // A socket rather than a pipe: MSG_NOSIGNAL spares us SIGPIPE when the reader has died.
    const ssize_t n = send(fd, input.constData() + sent, static_cast<size_t>(input.size() - sent), MSG_NOSIGNAL);
    if (n < 0) return false;
    // send may write less than asked; the loop resumes from the new offset.
    sent += n;
  }
  return true;
}

}  // namespace

bool RunDetachedWithInput(const QString& program, const QStringList& args, const QByteArray& input, int timeoutMs) {
  int fds[2];
  // SOCK_CLOEXEC keeps both ends out of anything else this process runs; the child gets fds[1]
  // only through the dup2 onto stdin.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // Whoever started us may wait for the end of pipes we hold; the child must not hold them.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // With SETSIGDEF and an empty SETSIGMASK, the child starts with these signals at their default
  // action and nothing blocked, whatever this process has set.
  for (const int sig : {SIGPIPE, SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGCHLD}) sigaddset(&defaults, sig);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  // SETSID puts the child in a new session, so signals aimed at this program's terminal or process
  // group do not reach it.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  const QByteArray path = QFile::encodeName(program);
  std::vector<QByteArray> argBytes;
  argBytes.push_back(path);
  for (const QString& a : args) argBytes.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  // argv points into argBytes, which must stay alive until posix_spawn has returned.
  for (QByteArray& a : argBytes) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawn(&pid, path.constData(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // Once the parent drops its copy, the child holds the only other end, so send fails when the
  // child exits instead of waiting for buffer space.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return false;
  }

  QElapsedTimer clock;
  clock.start();
  SendAll(fds[0], input, clock, timeoutMs);
  // Closing the parent's end is what the child reads as end of file on stdin.
  close(fds[0]);  // end of input

  int status = 0;
  while (true) {
    // Checks every 5 ms without blocking. Only exit status 0 succeeds, and a child still running
    // at the deadline is killed and reaped.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    if (clock.elapsed() >= timeoutMs) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return false;
    }
    QThread::msleep(5);
  }
}

QString DefaultClipboardKeeperPath() {
  const QString folder = QCoreApplication::applicationDirPath();
  // Tries the keeper beside the executable, then at the relative folder VORIVUV_KEEPER_FROM_BIN
  // under it, then on PATH; the result is empty if none is found.
  for (const QString& candidate : {folder + QStringLiteral("/vorivuv-clipkeeper"),
                                   folder + QStringLiteral("/" VORIVUV_KEEPER_FROM_BIN "/vorivuv-clipkeeper")}) {
    if (QFileInfo(candidate).isExecutable()) return QFileInfo(candidate).absoluteFilePath();
  }
  return QStandardPaths::findExecutable(QStringLiteral("vorivuv-clipkeeper"));
}

KeepOutcome KeepClipboardTextAfterExit(const QByteArray& utf8, const QString& keeperPath) {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) {
    // A running manager takes the content over when the program ends, so nothing is spawned.
    if (X11ClipboardManagerPresent()) return KeepOutcome::ClipboardManager;
    return RunKeeper(keeperPath, utf8) ? KeepOutcome::Served : KeepOutcome::Failed;
  }
  if (platform.startsWith(QLatin1String("wayland"))) {
    const QString wlCopy = QStandardPaths::findExecutable(QStringLiteral("wl-copy"));
    if (!wlCopy.isEmpty() &&
        RunDetachedWithInput(wlCopy, {QStringLiteral("--type"), QStringLiteral("text/plain;charset=utf-8")}, utf8,
                             KeeperTimeoutMs)) {
      return KeepOutcome::Served;
    }
    // XWayland hands the X clipboard on to Wayland programs.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && RunKeeper(keeperPath, utf8)) return KeepOutcome::Served;
    return KeepOutcome::Failed;
  }
  // Any other platform reports NotNeeded without starting anything.
  return KeepOutcome::NotNeeded;
}

}  // namespace vorivuv
