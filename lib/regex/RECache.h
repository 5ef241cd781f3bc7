// The compiled patterns of one owner: takes a pattern (written to RegExp), preprocesses it
// when a dictionary flag is on, and keeps its DFA in a cache of 30 entries (entry 0 the
// empty pattern, then the newest compiled first; a hit neither moves nor refreshes an
// entry). The anchors are labelled with the codes the owner gives (GetLineHeadWChar,
// GetLineTailWChar).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
  const std::string& RegExp() const { return FRegExp; }
  // Selects the pattern for the following matches, compiling it unless it is cached.
  // Raises ERegExpParser for a malformed pattern. A failure after the preprocessing leaves
  // entry 0 (the empty pattern) selected and RegExp empty; a failure of the preprocessing
  // itself leaves the previous pattern in force.
  void SetRegExp(const std::string& pattern) { WriteRegExp(pattern); }

  bool UseFuzzyCharDic() const { return PreProcessor.UseFuzzyCharDic(); }
  void SetUseFuzzyCharDic(bool value);  // then writes RegExp again
  bool UseSynonymDic() const { return PreProcessor.UseSynonymDic(); }
  void SetUseSynonymDic(bool value);    // then writes RegExp again

  int32_t CompileCount() const { return compileCount_; }
  std::vector<std::string> CachedPatterns() const;
  int32_t CurrentIndex() const { return FCurrentIndex; }
  const TRE_DFA& CurrentDFA() const { return *DFACache[static_cast<size_t>(FCurrentIndex)].DFA; }

  static constexpr int32_t DFACacheSize = 30;

 protected:
  virtual REChar GetLineHeadWChar() const { return LineHeadWChar; }
  virtual REChar GetLineTailWChar() const { return LineTailWChar; }
  TREPreProcessor PreProcessor;

 private:
  // Builds the DFA of entry FCurrentIndex from its text; on failure drops the entry,
  // selects entry 0 and lets the error through.
  void Compile(const std::string& text);
  void WriteRegExp(const std::string& value);

  struct TDFACacheEntry {
    std::string Text;  // the processed pattern
    std::unique_ptr<TRE_DFA> DFA;
  };

  std::string FRegExp;
  std::vector<TDFACacheEntry> DFACache;
  int32_t FCurrentIndex = 0;
  int32_t compileCount_ = 0;
};

}  // namespace vorivuv
