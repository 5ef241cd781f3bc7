// The piano roll of a melody as a picture file, PNG or SVG, drawn with cairo from the
// layout the window draws too (formats/PianoRollLayout.h): one pixel of the layout is one
// pixel of the PNG and one unit of the SVG.
#pragma once

#include <optional>
#include <string>

#include "formats/PianoRollLayout.h"
#include "formats/PianoRollPaint.h"

namespace vorivuv {

enum class PictureFormat { Png, Svg };

// The file's bytes, or nullopt when cairo cannot make the picture (out of memory, a size
// it does not take).
std::optional<std::string> PianoRollPicture(const PianoRollLayout& layout, PictureFormat format,
                                            const RollHighlight& highlight = {});

}  // namespace vorivuv
