#include "melody/FileIO.h"

#include "melody/WriteTarget.h"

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

// Reads at most `limit` bytes from an open descriptor into `out`, and closes it.
int ReadAndClose(int fd, std::string& out, size_t limit) {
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

}  // namespace

int ReadFileBytes(const std::string& path, std::string& out, size_t limit) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  return ReadAndClose(fd, out, limit);
}

int ReadRegularFile(const std::string& path, std::string& out, size_t limit) {
  out.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return kNotRegularFile;
  // Not waiting even when the name was replaced by a FIFO since: O_NONBLOCK opens one at
  // once, and the descriptor is looked at again.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
    ::close(fd);
    return error;
  }
  return ReadAndClose(fd, out, limit);
}

namespace {

// A temporary name beside the target, short whatever the target's name: a name of the
// longest length the file system allows must still be saved. It carries the process
// number, so that a later run can tell the file of a run that was killed.
std::string TempName(const std::string& path, const std::string& unique) {
  return FolderOf(path) + "/" + TemporaryPrefix() + unique + ".tmp";
}

// The bytes, synced, with the owner, group and mode the finished file is to have. A
// file system without owners or permission bits (FAT) keeps what it has.
int FillFile(int fd, std::string_view bytes, const WriteTarget& target, mode_t mode) {
  int error = WriteAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (error != 0) return error;
  if (target.exists && (target.st.st_uid != ::geteuid() || target.st.st_gid != ::getegid())) {
    (void)::fchown(fd, target.st.st_uid, target.st.st_gid);
  }
  (void)::fchmod(fd, mode);
  return 0;
}

// A file without a name in the target's folder (O_TMPFILE): should the program be
// killed while writing, nothing is left behind. Once written it gets a temporary name
// beside the target, for the rename. Returns false, having left nothing, when the file
// system offers no such files or the name cannot be given (no /proc); `error` is then 0.
bool WriteUnnamed(const WriteTarget& target, std::string_view bytes, mode_t mode, int& error) {
  error = 0;
#ifdef O_TMPFILE
  const std::string& path = target.path;
  const int fd = ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  error = FillFile(fd, bytes, target, mode);
  if (error != 0) {
    ::close(fd);
    return true;
  }
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  std::string temp;
  bool named = false;
  for (unsigned attempt = 0; attempt < 100 && !named; ++attempt) {
    temp = TempName(path, std::to_string(attempt));
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      named = true;
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (::close(fd) != 0 && named) error = errno;
  if (!named) return false;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return true;
#else
  (void)target;
  (void)bytes;
  (void)mode;
  return false;
#endif
}

// Writes to a file that stays where it is: a device, a FIFO, or the end of a file.
int WriteThrough(const std::string& path, int flags, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | flags, 0666);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int WriteFileReplacing(const std::string& path, std::string_view bytes, WriteMethods methods) {
  WriteTarget target;
  if (const int error = FindWriteTarget(path, target); error != 0) return error;
  if (target.kind == WriteTarget::Kind::Descriptor) return WriteAll(target.fd, bytes);
  if (target.kind == WriteTarget::Kind::InPlace) return WriteThrough(target.path, 0, bytes);
  // Only a file we may write is replaced: the rename needs the folder's permission alone,
  // and would otherwise go round the file's own.
  if (target.exists && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return errno;

  // Keep the permissions of a file we replace, but not its set-user-ID and set-group-ID
  // bits; new files get the usual 0666 & ~umask.
  mode_t mode = 0666;
  if (target.exists) {
    mode = target.st.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID};
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  RemoveStaleTemporaries(FolderOf(target.path));

  if (int error = 0; methods.unnamedFiles && WriteUnnamed(target, bytes, mode, error)) return error;

  // Where unnamed files are not to be had: a named temporary file, removed on failure.
  std::string temp = TempName(target.path, "XXXXXX");
  temp.erase(temp.size() - 4);  // mkstemp wants the X's last
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return errno;
  int error = FillFile(fd, bytes, target, mode);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), target.path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

int AppendToFile(const std::string& path, std::string_view bytes) {
  WriteTarget target;
  if (const int error = FindWriteTarget(path, target); error != 0) return error;
  if (target.kind == WriteTarget::Kind::Descriptor) return WriteAll(target.fd, bytes);
  return WriteThrough(target.path, O_CREAT | O_APPEND, bytes);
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
    case ENAMETOOLONG:
      return "ファイル名が長すぎます";
    case EIO:
      return "I/O デバイス エラーのため、読み書きできませんでした";
    case EBUSY:
    case ETXTBSY:
      return "別のプロセスが使用中のため、このファイルにアクセスできません";
    case EMFILE:
    case ENFILE:
      return "開いているファイルが多すぎます";
    case ELOOP:
      return "シンボリック リンクが多すぎます";
    default:
      return std::string("ファイルを読み書きできません (") + std::strerror(error) + ")";
  }
}

}  // namespace vorivuv
