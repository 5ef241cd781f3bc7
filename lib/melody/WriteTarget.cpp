/*
 * Works out where a write to a path should land by following the path one hop at a time. A name
 * for an open descriptor becomes that descriptor, a symbolic link is replaced by its target, and a
 * missing file is accepted when its folder exists; anything else is classified by its lstat
 * result. The temporary-file prefix carries the process id, which lets RemoveStaleTemporaries tell
 * when the run that made a file has ended.
 */
#include "melody/WriteTarget.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <string_view>

namespace vorivuv {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path

// The descriptor a path names, or -1.
int DescriptorNamed(std::string_view path) {
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  // Examples: "/dev/fd/12" gives 12, while "/dev/fd/3x" and "/dev/fd/" give -1, because every byte
  // after the prefix must be consumed as digits.
  for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!path.starts_with(prefix)) continue;
    const std::string_view digits = path.substr(prefix.size());
    int fd = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return fd;
  }
  return -1;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

int FindWriteTarget(const std::string& path, WriteTarget& target) {
  target = WriteTarget{};
  std::string current = path;
  // hop runs from 0 to kMaxLinks, so up to 40 links are followed; a path still naming a link after
  // that returns ELOOP.
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    // This is checked on every hop, so a link pointing at /dev/stdout also resolves to descriptor
    // 1.
    if (const int fd = DescriptorNamed(current); fd >= 0) {
      target.kind = WriteTarget::Kind::Descriptor;
      target.fd = fd;
      target.path = current;
      return 0;
    }
    struct stat st {};
    // lstat rather than stat, so a link is seen here and followed by hand, leaving target.path at
    // the final file.
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      // Nothing there yet: the file is made, if its folder exists.
      struct stat folder {};
      // ENOENT from here means the folder is missing; a file in a folder's place has already
      // failed lstat with ENOTDIR.
      if (::stat(FolderOf(current).c_str(), &folder) != 0) return errno;
      if (!S_ISDIR(folder.st_mode)) return ENOTDIR;
      target.path = current;
      return 0;
    }
    if (S_ISLNK(st.st_mode)) {
      char buffer[PATH_MAX];
      const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer);
      if (n < 0) return errno;
      const std::string link(buffer, static_cast<size_t>(n));
      // A relative link is taken from the link's own folder: link /x/out to "song.mld" becomes
      // /x/song.mld.
      current = link.starts_with('/') ? link : FolderOf(current) + "/" + link;
      continue;
    }
    if (S_ISDIR(st.st_mode)) return EISDIR;
    // Anything not regular and not a folder, such as a device, FIFO or socket, is opened and
    // written where it is.
    target.kind = S_ISREG(st.st_mode) ? WriteTarget::Kind::Replace : WriteTarget::Kind::InPlace;
    target.path = current;
    target.exists = true;
    target.st = st;
    return 0;
  }
  return ELOOP;
}

std::string TemporaryPrefix() { return ".vorivuv-" + std::to_string(::getpid()) + "-"; }

void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string_view prefix = ".vorivuv-";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = name.substr(prefix.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    // Only names of the form ".vorivuv-<positive pid>-<more>" are considered, for example
    // ".vorivuv-4321-a" gives pid 4321.
    if (ec != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != '-' || pid <= 0) {
      continue;
    }
    // Signal 0 only probes the process; EPERM means it exists under another user, so only ESRCH
    // lets the file go.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // that run is still going
    const std::string path = folder + "/" + std::string(name);
    struct stat st {};
    // lstat, so a link with the prefix is never followed, and only regular files owned by the
    // effective user are removed.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

}  // namespace vorivuv
