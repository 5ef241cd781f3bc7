// --to png and --to svg: the melody's piano roll as a picture file, titled with --title,
// or else with INPUT's file name without its extension (none for standard input).
#pragma once

#include <optional>
#include <string>

#include "melody/MelodyRecord.h"
#include "picture/PianoRollPicture.h"

namespace vorivuv::cli {

// The title above the roll, UTF-8. Arguments arrive as the terminal's UTF-8; a file name
// that is not UTF-8 is taken as Shift-JIS.
std::string PictureTitle(const std::optional<std::string>& title, const std::string& input);

// The picture's bytes, or nullopt when it cannot be drawn.
std::optional<std::string> PianoRollFileBytes(const MelodyRecord& r, const std::string& title, PictureFormat format);

}  // namespace vorivuv::cli
