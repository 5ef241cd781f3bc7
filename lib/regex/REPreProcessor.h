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

  std::vector<const TREDictionary*> SynonymDicList;   // not owned
  std::vector<const TREDictionary*> FuzzyCharDicList;  // not owned
  bool UseFuzzyCharDic = false;
  bool UseSynonymDic = false;

 private:
  void ExpandPass(const std::vector<const TREDictionary*>& dictionaries);
  bool FindHit(size_t k, size_t runEnd, const std::vector<const TREDictionary*>& dictionaries, size_t& next);

  std::string source_;
  TREScanner scanner_;
  std::string processedText_;
  std::vector<TRETokenRecord> tokenList_;
  std::string expansion_;
};

}  // namespace vorivuv
