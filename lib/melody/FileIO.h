// Whole-file reads and writes for the melody files and exports: the one writer every
// save goes through. A replacing write goes to a temporary file beside the target and is
// renamed into place, so a failure (full disk, read-only folder, interrupted program)
// never leaves the old file half-overwritten; the new file keeps the old one's owner,
// group and permission bits, less set-user-ID and set-group-ID. A symbolic link is
// followed and its target replaced; a device, FIFO or /dev/stdout is written where it
// is. A temporary file left by a run that was killed is removed by the next save into
// that folder. Results are errno values: 0 is success; EISDIR for a folder, ENOENT for
// a missing folder, ENOTDIR for a file where a folder should be.
#pragma once

#include <cerrno>
#include <string>
#include <string_view>

namespace vorivuv {

// Reads at most `limit` bytes from the start of the file into `out`.
int ReadFileBytes(const std::string& path, std::string& out, size_t limit = static_cast<size_t>(-1));

// What ReadRegularFile returns for a file that is neither a regular file nor a folder.
inline constexpr int kNotRegularFile = ENODEV;

// As ReadFileBytes, where a read must never wait (the window; a look at a file to add to):
// only a regular file is read. A folder is refused with EISDIR, a FIFO, device or socket
// with kNotRegularFile, all without opening them to read (opening a FIFO waits for a
// writer, a device may never end).
int ReadRegularFile(const std::string& path, std::string& out, size_t limit);

// How a replacing write may make its temporary file.
struct WriteMethods {
  bool unnamedFiles = true;  // O_TMPFILE where the folder's file system has it (not FAT)
};

// Replaces the file's content with `bytes` (temporary file, then rename).
int WriteFileReplacing(const std::string& path, std::string_view bytes, WriteMethods methods = {});

// Adds `bytes` to the end of the file (the file a link names), creating it when it does
// not exist.
int AppendToFile(const std::string& path, std::string_view bytes);

// The text shown for an I/O error (UTF-8), in the words of the desktop's Japanese: "ファイルが
// 見つかりません", "ファイルへのアクセスが拒否されました" (a folder too), "ディスクがいっぱいです",
// a name too long, a device error, a file in use, too many open files or links; any other
// error as "ファイルを読み書きできません (" and the system's description ")".
std::string IoErrorText(int error);

}  // namespace vorivuv
