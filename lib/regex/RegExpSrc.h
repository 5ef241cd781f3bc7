// The pattern component the rest of the program sees: takes a pattern (written to RegExp)
// and a text, and gives where the leftmost-longest match lies, 1-based, as AWK's match
// function does. TRegularExpression keeps the compiled patterns (a cache of 30 entries,
// entry 0 the empty pattern), TMatchCORE adds the line separator and the match loops,
// TAWKStr chooses the loop the pattern needs and is what forms own.
// Patterns and texts are Shift-JIS bytes; error messages are UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "regex/FuzzyCharDic.h"
#include "regex/REBase.h"
#include "regex/REDFA.h"
#include "regex/REPreProcessor.h"

namespace vorivuv {

class TRegularExpression {
 public:
  TRegularExpression();
  virtual ~TRegularExpression() = default;
  TRegularExpression(const TRegularExpression&) = delete;
  TRegularExpression& operator=(const TRegularExpression&) = delete;

  // The pattern as last written successfully, unprocessed; empty at creation.
  std::string RegExp() const { return FRegExp; }
  // Selects the pattern for the following matches, compiling it unless it is cached.
  // Raises ERegExpParser for a malformed pattern (see WriteRegExp for what is left selected).
  void SetRegExp(const std::string& pattern) { WriteRegExp(pattern); }

  // For tests: how many patterns this component has compiled, and what the cache holds.
  int32_t CompileCount() const { return compileCount_; }
  std::vector<std::string> CachedPatterns() const;
  int32_t CurrentIndex() const { return FCurrentIndex; }
  const TRE_DFA& CurrentDFA() const { return *DFACache[static_cast<size_t>(FCurrentIndex)].DFA; }

  static constexpr int32_t DFACacheSize = 30;

 protected:
  // Builds the DFA of entry FCurrentIndex from its text; on failure drops the entry,
  // selects entry 0 and lets the error through.
  virtual void Compile(const std::string& text);
  // Preprocesses, finds or compiles the pattern and stores it. A failure after the
  // preprocessing leaves entry 0 (the empty pattern) selected and RegExp empty; a failure
  // of the preprocessing itself leaves the previous pattern in force.
  virtual void WriteRegExp(const std::string& value);
  virtual REChar GetLineHeadWChar() const { return LineHeadWChar; }
  virtual REChar GetLineTailWChar() const { return LineTailWChar; }

  struct TDFACacheEntry {
    std::string Text;  // the processed pattern
    std::unique_ptr<TRE_DFA> DFA;
  };

  std::string FRegExp;
  std::vector<TDFACacheEntry> DFACache;  // entry 0: the empty pattern; then newest compiled first
  int32_t FCurrentIndex = 0;
  TREPreProcessor PreProcessor;

 private:
  int32_t compileCount_ = 0;
};

enum TMatchCORE_LineSeparator : uint8_t { mcls_CRLF = 0, mcls_LF = 1 };

// A match: the bytes [Start, End) of the text.
struct TREMatch {
  bool Found = false;
  size_t Start = 0, End = 0;
};

class TMatchCORE : public TRegularExpression {
 public:
  TMatchCORE();

  TMatchCORE_LineSeparator LineSeparator() const { return FLineSeparator; }
  void SetLineSeparator(TMatchCORE_LineSeparator value) { FLineSeparator = value; }

  // The match loops, on the DFA of the selected pattern. The text ends at its first zero
  // byte. FindPlain serves patterns without anchors, FindAnchored those with ^ or $.
  TREMatch FindPlain(std::string_view text) const;
  TREMatch FindAnchored(std::string_view text) const;

 protected:
  TMatchCORE_LineSeparator FLineSeparator = mcls_CRLF;
};

class TAWKStr : public TMatchCORE {
 public:
  // LineSeparator mcls_CRLF, both dictionary flags off, the shared FuzzyCharDic attached.
  TAWKStr();

  bool UseFuzzyCharDic() const { return PreProcessor.UseFuzzyCharDic; }
  void SetUseFuzzyCharDic(bool value);  // then writes RegExp again
  bool UseSynonymDic() const { return PreProcessor.UseSynonymDic; }
  void SetUseSynonymDic(bool value);    // then writes RegExp again

  // Finds the leftmost-longest match in s (up to its first zero byte). On a match RStart
  // is the 1-based index of its first byte and RLength its length in bytes (0 for an empty
  // match); otherwise both are 0. Returns RStart.
  int32_t Match(const std::string& s, int32_t& RStart, int32_t& RLength) const;
  int32_t Match(std::string_view s, int32_t& RStart, int32_t& RLength) const;
  int32_t Match(const char* s, int32_t& RStart, int32_t& RLength) const {
    return Match(std::string_view(s), RStart, RLength);
  }

 protected:
  void WriteRegExp(const std::string& value) override;

 private:
  bool anchored_ = false;  // FindAnchored selected instead of FindPlain
};

}  // namespace vorivuv
