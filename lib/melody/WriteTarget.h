// Where a write to a path lands, as a Unix user expects: a name for an open descriptor
// (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N) is that descriptor; symbolic
// links are followed to the file they name; a device, FIFO or socket is written where
// it is; a regular file, or a missing one in an existing folder, is replaced. Also the
// clean-up of temporary files that a run killed while saving left beside its target.
#pragma once

#include <sys/stat.h>

#include <string>

namespace vorivuv {

struct WriteTarget {
  enum class Kind {
    Descriptor,  // write to `fd`, which the process already has open
    InPlace,     // open `path` and write to it (a device, FIFO or socket)
    Replace,     // a regular file at `path`, or none yet (`exists` false)
  };
  Kind kind = Kind::Replace;
  int fd = -1;
  std::string path;   // the links followed
  bool exists = false;
  struct stat st {};  // of the existing file
};

// Finds where a write to `path` lands; 0, or the errno of why it cannot: EISDIR for a
// folder, ENOENT for a missing folder, ENOTDIR for a file where a folder should be,
// ELOOP for links that never end.
int FindWriteTarget(const std::string& path, WriteTarget& target);

// The folder a path names its file in ("." for a bare name).
std::string FolderOf(const std::string& path);

// The prefix of every temporary file the writer makes: ".vorivuv-PID-".
std::string TemporaryPrefix();

// Removes the temporary files in `folder` (".vorivuv-PID-...") whose process has ended
// and that belong to this user; anything else is left alone.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace vorivuv
