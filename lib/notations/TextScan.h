// Small scanning steps the readers share: ASCII letters without regard to
// case, note letters, blanks, bounded whole numbers, and the piece of the text an error names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "melody/Sjis.h"

namespace vorivuv::scan {

inline char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Semitones above c of a note letter c d e f g a b (lower case), or -1.
inline int Semitone(char letter) {
  switch (letter) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
  }
}

// A half-width blank or line break, or the full-width space 81 40; its byte length, or 0.
inline size_t BlankAt(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  const char c = text[pos];
  if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return 1;
  if (text.substr(pos).starts_with("\x81\x40")) return 2;
  return 0;
}

inline void SkipBlanks(std::string_view text, size_t& pos) {
  while (const size_t n = BlankAt(text, pos)) pos += n;
}

// The digits at `pos` as a number (moving past them), kept at `cap` + 1 at most so that
// a long run of digits cannot overflow; nullopt, not moving, when there is no digit.
inline std::optional<int64_t> ReadNumber(std::string_view text, size_t& pos, int64_t cap = 999999) {
  if (pos >= text.size() || !IsDigit(text[pos])) return std::nullopt;
  int64_t value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    value = value * 10 + (text[pos] - '0');
    if (value > cap) value = cap + 1;
    ++pos;
  }
  return value;
}

// The characters from `from` to `to` (whole Shift-JIS characters, at least one; none at
// the end of the text), for naming them in a ReadError.
inline std::string Piece(std::string_view text, size_t from, size_t to) {
  if (from >= text.size()) return {};
  if (to <= from) to = from + SjisCharLength(text, from);
  if (to > text.size()) to = text.size();
  return std::string(text.substr(from, to - from));
}

}  // namespace vorivuv::scan
