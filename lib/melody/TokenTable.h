// Token tables: every notation keeps its tokens in constant arrays of TMLDConst rows.
// A lookup compares the text at a position with each row in order and takes the first
// row whose bytes match, so longer tokens stand before the shorter tokens they start with.
// TokenIndex gives the same answer trying only the rows that begin with the byte at the
// position, which is what keeps the readers' cost per byte small and fixed.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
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

// The rows of a table (at most 64) grouped by the first and by the second byte of their
// text: a position is compared only with the rows that agree on both.
class TokenIndex {
 public:
  explicit TokenIndex(std::span<const TMLDConst> table) : table_(table) {
    if (table.size() > 64) throw std::length_error("TokenIndex: more than 64 rows");
    for (size_t row = 0; row < table.size(); ++row) {
      const uint64_t bit = uint64_t{1} << row;
      const std::string_view text = table[row].text;
      for (size_t b = 0; b < 256; ++b) {
        if (text.empty() || static_cast<uint8_t>(text[0]) == b) first_[b] |= bit;
        if (text.size() < 2 || static_cast<uint8_t>(text[1]) == b) second_[b] |= bit;
      }
      if (text.size() < 2) shortRows_ |= bit;
    }
  }

  // The row FindToken(table, text, pos) gives.
  int Find(std::string_view text, size_t pos) const {
    if (pos >= text.size()) return FindToken(table_, text, pos);
    uint64_t rows = first_[static_cast<uint8_t>(text[pos])];
    if (rows == 0) return -1;
    rows &= pos + 1 < text.size() ? second_[static_cast<uint8_t>(text[pos + 1])] : shortRows_;
    for (; rows != 0; rows &= rows - 1) {
      const auto row = static_cast<size_t>(std::countr_zero(rows));
      if (StartsWith(text, pos, table_[row].text)) return static_cast<int>(row) + 1;
    }
    return -1;
  }

  // True when some row begins with byte b.
  bool Starts(uint8_t b) const { return first_[b] != 0; }

 private:
  // Tokens are a few bytes long: compared in place rather than through memcmp.
  static bool StartsWith(std::string_view text, size_t pos, std::string_view token) {
    if (text.size() - pos < token.size()) return false;
    for (size_t i = 0; i < token.size(); ++i) {
      if (text[pos + i] != token[i]) return false;
    }
    return true;
  }

  std::span<const TMLDConst> table_;
  std::array<uint64_t, 256> first_{}, second_{};
  uint64_t shortRows_ = 0;  // rows of fewer than two bytes
};

}  // namespace vorivuv
