// The pattern component the rest of the program sees: takes a pattern (written to RegExp)
// and a text, and gives where the leftmost-longest match lies, 1-based, as AWK's match
// function does. Compiled patterns are cached (30 entries, entry 0 the empty pattern), so
// switching between a few patterns costs no compiling. The stages behind it (scanner,
// parser, preprocessor, NFA, DFA, match loops) are the engine's own business.
// Patterns and texts are Shift-JIS bytes; error messages (ERegExpParser) are UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "regex/REBase.h"

namespace vorivuv {

class TMatchCORE;
class TRE_DFA;

class TAWKStr {
 public:
  // LineSeparator mcls_CRLF, both dictionary flags off, the shared FuzzyCharDic attached.
  TAWKStr();
  ~TAWKStr();
  TAWKStr(const TAWKStr&) = delete;
  TAWKStr& operator=(const TAWKStr&) = delete;

  // The pattern as last written successfully, unprocessed; empty at creation.
  const std::string& RegExp() const;
  // Selects the pattern for the following matches. Raises ERegExpParser for a malformed
  // pattern: a failed compile leaves the empty pattern selected and RegExp empty, a failed
  // dictionary rewrite leaves the previous pattern in force.
  void SetRegExp(const std::string& pattern);

  TMatchCORE_LineSeparator LineSeparator() const;
  void SetLineSeparator(TMatchCORE_LineSeparator value);
  bool UseFuzzyCharDic() const;
  void SetUseFuzzyCharDic(bool value);  // then writes RegExp again
  bool UseSynonymDic() const;
  void SetUseSynonymDic(bool value);    // then writes RegExp again

  // Finds the leftmost-longest match in s (up to its first zero byte). On a match RStart
  // is the 1-based index of its first byte and RLength its length in bytes (0 for an empty
  // match); otherwise both are 0. Returns RStart.
  int32_t Match(std::string_view s, int32_t& RStart, int32_t& RLength) const;
  int32_t Match(const std::string& s, int32_t& RStart, int32_t& RLength) const {
    return Match(std::string_view(s), RStart, RLength);
  }
  int32_t Match(const char* s, int32_t& RStart, int32_t& RLength) const {
    return Match(std::string_view(s), RStart, RLength);
  }

  // For tests: how many patterns this component has compiled, what the cache holds (the
  // processed patterns, entry 0 first), and which entry is selected.
  int32_t CompileCount() const;
  std::vector<std::string> CachedPatterns() const;
  int32_t CurrentIndex() const;
  // For the fuzzer: the automaton of the selected pattern, to check its tables against.
  const TRE_DFA& CurrentDFA() const;

 private:
  void SelectLoop();

  std::unique_ptr<TMatchCORE> core_;
  bool anchored_ = false;  // FindAnchored selected instead of FindPlain
};

}  // namespace vorivuv
