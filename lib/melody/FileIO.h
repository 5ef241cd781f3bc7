// Whole-file reads and writes for the melody files and exports. A replacing write goes
// to a temporary file beside the target and is renamed into place, so a failure (full
// disk, read-only folder, interrupted program) never leaves the old file half-overwritten.
// Results are errno values: 0 is success.
#pragma once

#include <string>
#include <string_view>

namespace vorivuv {

// Reads at most `limit` bytes from the start of the file into `out`.
int ReadFileBytes(const std::string& path, std::string& out, size_t limit = static_cast<size_t>(-1));

// Replaces the file's content with `bytes` (temporary file, then rename).
int WriteFileReplacing(const std::string& path, std::string_view bytes);

// Adds `bytes` to the end of the file, creating it when it does not exist.
int AppendToFile(const std::string& path, std::string_view bytes);

// The text shown for an I/O error (UTF-8): "ファイルが見つかりません",
// "ファイルへのアクセスが拒否されました", "ディスクがいっぱいです", or a plain description.
std::string IoErrorText(int error);

}  // namespace vorivuv
