/*
 * Checks and rewrites the catalogue fields of an .OMD song line by walking the Shift-JIS text one
 * whole character at a time, so a byte inside a double-byte character is never taken for a comma
 * or a control character.
 */
#include "formats/OmdFields.h"

#include <algorithm>
#include <cstdio>

#include "melody/Sjis.h"

namespace vorivuv {

std::optional<std::string> OmdFieldFault(std::string_view cp932) {
  for (size_t pos = 0; pos < cp932.size();) {
    const auto b = static_cast<unsigned char>(cp932[pos]);
    if (IsSjisLeadByte(b)) {
      // A lead byte needs its trail byte (40..FC but 7F), or it stands alone.
      const auto trail = pos + 1 < cp932.size() ? static_cast<unsigned char>(cp932[pos + 1]) : 0;
      // A lead byte in the last position reads a trail of 0 and fails here, as does a lead byte
      // followed by a byte outside 40..FC or by 7F; both give "U+FFFD".
      if (trail < 0x40 || trail > 0xFC || trail == 0x7F) return "U+FFFD";
      pos += 2;
      continue;
    }
    if (b == ',') return "','";
    if (b < 0x20 || b == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "U+%04X", b);
      return std::string(code);
    }
    ++pos;
  }
  return std::nullopt;
}

std::string OmdFieldWithFullWidthCommas(std::string_view cp932) {
  std::string out;
  for (size_t pos = 0; pos < cp932.size();) {
    // The min stops a two-byte length at a lead byte in the last position from running past the
    // end, so that byte is copied on its own.
    const size_t length = std::min(SjisCharLength(cp932, pos), cp932.size() - pos);
    if (length == 1 && cp932[pos] == ',') out += "\x81\x43";
    else out.append(cp932.substr(pos, length));
    pos += length;
  }
  return out;
}

}  // namespace vorivuv
