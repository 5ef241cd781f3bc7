// Preprocessor: takes a pattern and gives the pattern to compile. With a dictionary flag on
// it rewrites every run of plain characters outside classes, replacing each dictionary
// word found there by the alternation of all words of its row; with both flags off the
// pattern passes unchanged and is not even scanned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "regex/REScanner.h"

namespace vorivuv {

// A row is a list of words to be treated alike; a dictionary is a list of rows.
using TREDicRow = std::vector<std::string>;
using TREDictionary = std::vector<TREDicRow>;

struct TRETokenRecord {
  TRETokenKind Kind;
  REChar CharLo, CharHi;
  int32_t Start, End;  // scanner positions before and after: the token's text is [Start, End)
};

class TREPreProcessor {
 public:
  explicit TREPreProcessor(std::string_view source = {});

  void SetSource(std::string_view s);
  // Raises ERegExpParser for the scanner's errors when a flag is on.
  const std::string& Process();
  const std::string& ProcessedText() const { return processedText_; }

  // Dictionaries are consulted in the order added; they are not owned.
  void AddSynonymDic(const TREDictionary* d) { synonymDicList_.push_back(d); }
  void AddFuzzyCharDic(const TREDictionary* d) { fuzzyCharDicList_.push_back(d); }
  bool UseFuzzyCharDic() const { return useFuzzyCharDic_; }
  void SetUseFuzzyCharDic(bool value) { useFuzzyCharDic_ = value; }
  bool UseSynonymDic() const { return useSynonymDic_; }
  void SetUseSynonymDic(bool value) { useSynonymDic_ = value; }

 private:
  void ExpandPass(const std::vector<const TREDictionary*>& dictionaries);
  bool FindHit(size_t k, size_t runEnd, const std::vector<const TREDictionary*>& dictionaries, size_t& next);

  std::string source_;
  TREScanner scanner_;
  std::string processedText_;
  std::vector<TRETokenRecord> tokenList_;
  std::string expansion_;
  std::vector<const TREDictionary*> synonymDicList_;
  std::vector<const TREDictionary*> fuzzyCharDicList_;
  bool useFuzzyCharDic_ = false;
  bool useSynonymDic_ = false;
};

}  // namespace vorivuv
