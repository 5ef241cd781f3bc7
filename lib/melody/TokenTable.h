// Token tables: every notation keeps its tokens in constant arrays of TMLDConst rows.
// A lookup compares the text at a position with each row in order and takes the first
// row whose bytes match, so longer tokens stand before the shorter tokens they start with.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vorivuv {

struct TMLDConst {
  std::string_view text;  // Shift-JIS bytes of the token
  int32_t value;          // a pitch number, a nominal length value or a pitch offset
};

// Row number (from 1) of the first row whose text equals the bytes of `text` starting at
// byte offset `pos`; -1 when none does. A token that would run past the end never matches.
inline int FindToken(std::span<const TMLDConst> table, std::string_view text, size_t pos) {
  if (pos > text.size()) return -1;
  const std::string_view rest = text.substr(pos);
  for (size_t row = 0; row < table.size(); ++row) {
    if (rest.starts_with(table[row].text)) return static_cast<int>(row) + 1;
  }
  return -1;
}

// The row a FindToken result names (row counted from 1).
inline const TMLDConst& TokenRow(std::span<const TMLDConst> table, int row) {
  return table[static_cast<size_t>(row - 1)];
}

}  // namespace vorivuv
