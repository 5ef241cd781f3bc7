// The catalogue fields of an .OMD song line (genre, artist, title) as its reader reads
// them back: fields are split at "," and lines at CR or LF, with no quoting, so a field
// holding one of those, a tab or another control character, or ending in a lone lead
// byte, would come back different or break the line. Such a field is refused, never
// written; the window may offer full-width commas instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorivuv {

// The first character of a Shift-JIS field the reader would not give back, as UTF-8
// text for a message ("','", "U+0009", "U+FFFD" for a lone lead byte at the end);
// nullopt when the field is safe.
std::optional<std::string> OmdFieldFault(std::string_view cp932);

// The field with every "," replaced by the full-width "，" (81 43).
std::string OmdFieldWithFullWidthCommas(std::string_view cp932);

}  // namespace vorivuv
