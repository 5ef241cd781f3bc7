// --to png and --to svg: the title of the piano-roll picture, --title, or else INPUT's
// file name without its extension (none for standard input).
#pragma once

#include <optional>
#include <string>

namespace vorivuv::cli {

// The title above the roll, UTF-8. Arguments arrive as the terminal's UTF-8; a file name
// that is not UTF-8 is taken as Shift-JIS.
std::string PictureTitle(const std::optional<std::string>& title, const std::string& input);

}  // namespace vorivuv::cli
