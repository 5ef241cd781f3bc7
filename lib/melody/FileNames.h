// The parts of a file name, read byte by byte: "/" ends a folder, the last "." starts the
// extension. Right for Shift-JIS and UTF-8 names alike, since neither byte is ever part
// of a multi-byte character in them.
#pragma once

#include <string>
#include <string_view>

namespace vorivuv {

// Everything before the last ".", or the whole name when it has none. Folders are not
// looked at: "/a.b/c" gives "/a".
std::string WithoutExtension(std::string_view name);

// The file's own name (after the last "/") without its extension: "/home/u/曲.mld" gives
// "曲".
std::string FileTitle(std::string_view path);

}  // namespace vorivuv
