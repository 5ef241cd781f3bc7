// Scanner: takes a pattern of Shift-JIS bytes and gives its tokens one at a time, each
// single- or double-byte character read as one unit, escapes decoded, and character
// classes read in their own mode. Errors carry the 1-based byte position they were found at.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "regex/REBase.h"

namespace vorivuv {

enum TRETokenKind : uint8_t {
  retk_Char = 0,       // an ordinary character or an escape (outside and inside classes)
  retk_CharRange = 1,  // 'x-y' inside a class
  retk_Union = 2,      // |
  retk_LPar = 3,       // (
  retk_RPar = 4,       // )
  retk_Star = 5,       // *
  retk_Plus = 6,       // +
  retk_QMark = 7,      // ?
  retk_LBra = 8,       // [
  retk_LBraNeg = 9,    // [^
  retk_RBra = 10,      // ]
  retk_Dot = 11,       // .
  retk_LHead = 12,     // ^
  retk_LTail = 13,     // $
  retk_End = 14,       // end of the pattern
};

class TREScanner {
 public:
  explicit TREScanner(std::string_view source = {});

  // Starts over on a new pattern. A zero byte ends the pattern, as the end of the string does.
  void SetSource(std::string_view s);
  // Reads the next token and sets Kind, CharLo and CharHi. Raises ERegExpParser.
  TRETokenKind GetToken();

  const std::string& Source() const { return source_; }
  int32_t Pos() const { return pos_; }            // 1-based index of the next byte
  TRETokenKind Kind() const { return kind_; }
  REChar CharLo() const { return charLo_; }       // the character, or the low bound of a range
  REChar CharHi() const { return charHi_; }       // the high bound of a range

 private:
  TRETokenKind ScanNormal();
  TRETokenKind ScanClass();
  // The character at Pos (0 at the end, Pos unchanged), advancing over it.
  REChar GetChar();
  // Steps back over the character just read.
  void UnGetChar();
  REChar Escape();
  [[noreturn]] void Fail(const char* message) const;

  std::string source_;
  int32_t pos_ = 1;
  TRETokenKind kind_ = retk_End;
  REChar charLo_ = 0;
  REChar charHi_ = 0;
  bool inClass_ = false;  // between a class opener and its ]
};

}  // namespace vorivuv
