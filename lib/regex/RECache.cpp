#include "regex/RECache.h"

#include "regex/RENFA.h"
#include "regex/REParser.h"

namespace vorivuv {

TRegularExpression::TRegularExpression() {
  DFACache.reserve(DFACacheSize + 1);
  DFACache.push_back({std::string(), nullptr});
  FCurrentIndex = 0;
  Compile(DFACache[0].Text);
}

std::vector<std::string> TRegularExpression::CachedPatterns() const {
  std::vector<std::string> texts;
  for (const TDFACacheEntry& e : DFACache) texts.push_back(e.Text);
  return texts;
}

void TRegularExpression::Compile(const std::string& text) {
  ++compileCount_;
  try {
    TREParser parser(text);
    parser.Parse();
    // The constructor compiles entry 0 before a derived owner exists: the default codes
    // serve the empty pattern, which has no anchors.
    TRE_NFA nfa(parser, GetLineHeadWChar(), GetLineTailWChar());
    nfa.Build();
    auto dfa = std::make_unique<TRE_DFA>(nfa);
    dfa->Build();
    DFACache[static_cast<size_t>(FCurrentIndex)].DFA = std::move(dfa);
  } catch (...) {
    DFACache.erase(DFACache.begin() + FCurrentIndex);
    FCurrentIndex = 0;
    throw;
  }
}

void TRegularExpression::WriteRegExp(const std::string& value) {
  // With both dictionary flags off the pattern is its own processed text.
  std::string_view processed = value;
  if (PreProcessor.UseFuzzyCharDic() || PreProcessor.UseSynonymDic()) {
    PreProcessor.SetSource(value);
    processed = PreProcessor.Process();  // its errors leave the previous pattern selected
  }
  try {
    int32_t found = -1;
    for (size_t i = 0; i < DFACache.size(); ++i) {
      if (DFACache[i].Text == processed) {
        found = static_cast<int32_t>(i);
        break;
      }
    }
    if (found >= 0) {
      FCurrentIndex = found;  // a hit neither moves nor refreshes the entry
    } else {
      if (static_cast<int32_t>(DFACache.size()) >= DFACacheSize) DFACache.pop_back();  // compiled longest ago
      DFACache.insert(DFACache.begin() + 1, {std::string(processed), nullptr});
      FCurrentIndex = 1;
      Compile(DFACache[1].Text);
    }
    if (&value != &FRegExp) FRegExp = value;
  } catch (...) {
    FCurrentIndex = 0;
    FRegExp.clear();
    throw;
  }
}

void TRegularExpression::SetUseFuzzyCharDic(bool value) {
  PreProcessor.SetUseFuzzyCharDic(value);
  WriteRegExp(std::string(FRegExp));
}

void TRegularExpression::SetUseSynonymDic(bool value) {
  PreProcessor.SetUseSynonymDic(value);
  WriteRegExp(std::string(FRegExp));
}

}  // namespace vorivuv
