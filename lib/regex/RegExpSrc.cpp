/*
 * TAWKStr forwards calls to a TMatchCORE subclass that attaches the fuzzy-character dictionary at
 * construction. After each change that can alter the selected automaton, SelectLoop inspects the
 * selected DFA and picks FindAnchored when it has a ^ or $ anchor, and FindPlain otherwise. Match
 * converts the chosen loop's 0-based half-open span to AWK's 1-based start and length.
 */
#include "regex/RegExpSrc.h"

#include "regex/FuzzyCharDic.h"
#include "regex/REMatcher.h"

namespace vorivuv {

namespace {

// The owner's matcher, with the program's fuzzy-character dictionary attached.
class TAWKCore : public TMatchCORE {
 public:
  TAWKCore() { PreProcessor.AddFuzzyCharDic(&FuzzyCharDic()); }
};

}  // namespace

TAWKStr::TAWKStr() : core_(std::make_unique<TAWKCore>()) {}
TAWKStr::~TAWKStr() = default;

const std::string& TAWKStr::RegExp() const { return core_->RegExp(); }

void TAWKStr::SetRegExp(const std::string& pattern) {
  core_->SetRegExp(pattern);  // when it raises, the selected loop stays as it was
  SelectLoop();
}

void TAWKStr::SelectLoop() {
  const TRE_DFA& dfa = core_->CurrentDFA();
  anchored_ = dfa.HasLHead() || dfa.HasLTail();
}

TMatchCORE_LineSeparator TAWKStr::LineSeparator() const { return core_->LineSeparator(); }
void TAWKStr::SetLineSeparator(TMatchCORE_LineSeparator value) { core_->SetLineSeparator(value); }
bool TAWKStr::UseFuzzyCharDic() const { return core_->UseFuzzyCharDic(); }
bool TAWKStr::UseSynonymDic() const { return core_->UseSynonymDic(); }

void TAWKStr::SetUseFuzzyCharDic(bool value) {
  core_->SetUseFuzzyCharDic(value);
  // The flag can change the processed pattern and so its automaton, so the loop is chosen again.
  SelectLoop();
}

void TAWKStr::SetUseSynonymDic(bool value) {
  core_->SetUseSynonymDic(value);
  SelectLoop();
}

int32_t TAWKStr::Match(std::string_view s, int32_t& RStart, int32_t& RLength) const {
  const TREMatch m = anchored_ ? core_->FindAnchored(s) : core_->FindPlain(s);
  if (!m.Found) {
    RStart = 0;
    RLength = 0;
    return 0;
  }
  // Example: "abc" in "xabc" gives Start 1 and End 4, so RStart 2 and RLength 3. An empty match
  // returns a positive RStart with RLength 0.
  RStart = static_cast<int32_t>(m.Start + 1);
  RLength = static_cast<int32_t>(m.End - m.Start);
  return RStart;
}

int32_t TAWKStr::CompileCount() const { return core_->CompileCount(); }
const TRE_DFA& TAWKStr::CurrentDFA() const { return core_->CurrentDFA(); }
std::vector<std::string> TAWKStr::CachedPatterns() const { return core_->CachedPatterns(); }
int32_t TAWKStr::CurrentIndex() const { return core_->CurrentIndex(); }

}  // namespace vorivuv
