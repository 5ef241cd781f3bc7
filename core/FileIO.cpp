/*
 * POSIX file helpers that report failure as an errno value, with 0 meaning success. Whole files
 * are read up to a limit, replaced by way of a temporary file, or appended to. IoErrorText maps
 * the common errno values to three Japanese messages, for not found, access denied and disk full.
 */
#include "core/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorivuv {
namespace {

// Writes all of `bytes` to an open descriptor; errno on failure.
int WriteAll(int fd, std::string_view bytes) {
  // Loops over short writes and retries EINTR, so a return of 0 means every byte was written.
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

// At most `limit` bytes are read; a longer file is cut off without error. Opening a directory
// read-only succeeds, hence the explicit EISDIR. After a read error, `out` keeps what was read so
// far.
int ReadFileBytes(const std::string& path, std::string& out, size_t limit) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  char buffer[65536];
  int error = 0;
  while (out.size() < limit) {
    const size_t want = std::min(sizeof buffer, limit - out.size());
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return error;
}

// The bytes go to a temporary file beside `path` that is synced and then renamed over it, so
// `path` holds either the old or the new contents. After any failure the temporary is removed and
// `path` is left untouched.
int WriteFileReplacing(const std::string& path, std::string_view bytes) {
  // Keep the permissions of a file we replace; new files get the usual 0666 & ~umask.
  mode_t mode = 0666;
  struct stat st {};
  const bool existed = ::stat(path.c_str(), &st) == 0;
  if (existed) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    mode = st.st_mode & 07777;
  }

  std::string temp = path + ".XXXXXX";
  // mkstemp creates the file with mode 0600, so the mode must be set explicitly below.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error == 0 && existed && ::fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && !existed) {
    // umask can only be read by setting it, so the old mask is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

int AppendToFile(const std::string& path, std::string_view bytes) {
  // Creates the file if it is missing; unlike WriteFileReplacing it does not fsync.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

std::string IoErrorText(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "ファイルが見つかりません";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return "ファイルへのアクセスが拒否されました";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "ディスクがいっぱいです";
    default:
      // Any other errno falls back to the C library's own message.
      return std::strerror(error);
  }
}

}  // namespace vorivuv
