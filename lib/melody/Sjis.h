// Shift-JIS (code page 932) text: the lead-byte test every scanner steps by, conversion
// to and from UTF-8 at the program's edges (iconv's CP932, so that ～ 81 60, － 81 7C and
// the NEC and IBM extensions map the way Windows maps them), and the full-width mapping
// of the listings.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace vorivuv {

// A byte 0x81..0x9F or 0xE0..0xFC leads a two-byte character.
constexpr bool IsSjisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Byte length of the character at `pos`: 2 for a lead byte, else 1. A lead byte at the
// very end counts as 2, so stepping by it ends the scan.
inline size_t SjisCharLength(std::string_view text, size_t pos) {
  return IsSjisLeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1;
}

// The position of the first character from `from` (a character start) that is the single
// byte c, or text.size(). c must be no trail-byte value (below 0x40): the byte is found with
// memchr, and a c right after a lead byte belongs to that character. From a character start
// the lead-byte values right before a hit pair up, so an odd run of them means the hit is
// swallowed.
inline size_t FindSjisSingleByte(std::string_view text, size_t from, char c) {
  while (from < text.size()) {
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    if (hit == nullptr) break;
    const auto x = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
    size_t run = 0;
    while (x - run > from && IsSjisLeadByte(static_cast<unsigned char>(text[x - run - 1]))) ++run;
    if (run % 2 == 0) return x;
    from = x + 1;
  }
  return text.size();
}

// The tolerant readers' rule for a character that is no token: it is skipped as a whole
// character, and ends the note being read unless it is a half- or full-width space.
// Advances `pos`; returns true when the character keeps the after-a-note state.
inline bool SkipOtherCharacter(std::string_view text, size_t& pos) {
  const auto b = static_cast<unsigned char>(text[pos]);
  if (IsSjisLeadByte(b)) {
    const bool fullWidthSpace = pos + 1 < text.size() && b == 0x81 && static_cast<unsigned char>(text[pos + 1]) == 0x40;
    pos += 2;
    return fullWidthSpace;
  }
  pos += 1;
  return b == 0x20;
}

// True when the C library's iconv converts between CP932 and UTF-8. Without it the
// conversions below hand back their input (and the strict one fails); the programs
// check this first and stop with a message.
bool HasCp932Converter();

// The name iconv knows the code page by ("CP932"); a test sets another to stand for a C
// library without it.
void SetCp932CharsetName(const char* name);

// CP932 bytes to UTF-8. Bytes that are no CP932 character become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// UTF-8 to CP932 bytes. Characters CP932 cannot hold become "?" (or fail with nullopt
// when `strict` is set, as does malformed UTF-8).
std::optional<std::string> Utf8ToCp932(std::string_view utf8, bool strict);
std::string Utf8ToCp932(std::string_view utf8);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// The first character of well-formed UTF-8 text that CP932 does not have, quoted for a
// message ("'😀'"); nullopt when CP932 has them all.
std::optional<std::string> FirstCharacterWithoutCp932(std::string_view utf8);

// Text from outside (a file, a drop) as CP932: UTF-8 with its byte-order mark, or any
// well-formed UTF-8, is converted; anything else is taken as CP932 already.
std::string IncomingTextToCp932(std::string_view bytes);

// Bytes that are UTF-8 or CP932 (a file name, a title) as UTF-8 for showing.
std::string ShownAsUtf8(std::string_view bytes);

// Half-width ASCII characters (0x20..0x7E) replaced by their full-width CP932 forms; all
// other characters are kept as they are. Digits 0-9 become ０-９ (82 4F .. 82 58).
std::string ToFullWidth(std::string_view s);

}  // namespace vorivuv
