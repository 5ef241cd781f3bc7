// libFuzzer target for the pattern engine. An input is: one byte of settings (bit 0
// fuzzy-character dictionary, bit 1 synonym flag, bit 2 LF as the line separator), one
// byte giving the pattern's length, the pattern, and the text. The pattern is compiled and
// matched; the match must lie on character boundaries inside the text, agree with a
// plain walk over the DFA's sorted transitions (which checks the engine's tables), and be
// the same when the cached pattern is written again. The parse tree, NFA and DFA are
// dumped too.
//
// Patterns are capped (length and number of '.'): the eager DFA construction is
// exponential for patterns such as '.*a' followed by many '.', a known cost of the design.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "regex/REMatcher.h"
#include "regex/RegExpSrc.h"

namespace {

using namespace vorivuv;

constexpr size_t kMaxPattern = 32;
constexpr size_t kMaxDots = 6;
constexpr size_t kMaxText = 256;

void Require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "regex_fuzz: %s\n", what);
    std::abort();
  }
}

// The match loops written out directly over TRE_DFA::NextState, character by character.
struct Walk {
  const TRE_DFA& dfa;
  const std::string& t;
  size_t n;
  REChar separator;

  REChar CodeAt(size_t p, size_t& width) const {
    const auto b = static_cast<uint8_t>(t[p]);
    if (REIsLeadByte(b) && p + 1 < n) {
      width = 2;
      return static_cast<REChar>(b * 256 + static_cast<uint8_t>(t[p + 1]));
    }
    width = 1;
    return b;
  }
  int64_t LongestFrom(size_t p, int32_t s, bool tail) const {
    if (s < 0) return -1;
    int64_t result = -1;
    for (;;) {
      if (dfa.Tables().Accepting[static_cast<size_t>(s)] != 0) result = static_cast<int64_t>(p);
      REChar c = 0;
      size_t width = 0;
      if (p < n) c = CodeAt(p, width);
      const int32_t next = c == 0 ? -1 : dfa.NextState(s, c);
      if (next < 0) {
        if (tail && (c == 0 || (width == 1 && c == separator)) && dfa.NextState(s, LineTailWChar) >= 0) {
          return static_cast<int64_t>(p);
        }
        return result;
      }
      s = next;
      p += width;
    }
  }
  int64_t AtLineHead(size_t p) const {
    if (!dfa.HasLHead()) return LongestFrom(p, dfa.InitialState(), true);
    const int64_t e1 = LongestFrom(p, dfa.NextState(dfa.InitialState(), LineHeadWChar), true);
    if (e1 < 0) return -1;
    const int64_t e2 = LongestFrom(p, dfa.InitialState(), true);
    return e2 >= e1 ? e2 : e1;
  }
  size_t NextStart(size_t p) const {
    size_t width = 1;
    CodeAt(p, width);
    return p + width;
  }
  // Returns (start, end) or (-1, -1).
  std::pair<int64_t, int64_t> Find(bool anchored) const {
    if (!anchored) {
      if (n == 0) return dfa.Tables().Accepting[static_cast<size_t>(dfa.InitialState())] != 0 ? std::pair<int64_t, int64_t>{0, 0}
                                                                                         : std::pair<int64_t, int64_t>{-1, -1};
      for (size_t p = 0; p < n; p = NextStart(p)) {
        const int64_t e = LongestFrom(p, dfa.InitialState(), false);
        if (e >= 0) return {static_cast<int64_t>(p), e};
      }
      return {-1, -1};
    }
    const int64_t first = AtLineHead(0);
    if (first >= 0) return {0, first};
    for (size_t p = 0; p < n; p = NextStart(p)) {
      const int64_t e = LongestFrom(p, dfa.InitialState(), true);
      if (e >= 0) return {static_cast<int64_t>(p), e};
      if (t[p] == '\n' && dfa.HasLHead()) {
        const int64_t h = AtLineHead(p + 1);
        if (h >= 0) return {static_cast<int64_t>(p + 1), h};
      }
    }
    if (dfa.HasLTail() && dfa.NextState(dfa.InitialState(), LineTailWChar) >= 0) {
      return {static_cast<int64_t>(n), static_cast<int64_t>(n)};
    }
    return {-1, -1};
  }
};

bool IsCharacterStart(const std::string& t, size_t n, size_t x) {
  for (size_t p = 0; p < n; p += (REIsLeadByte(static_cast<uint8_t>(t[p])) && p + 1 < n) ? 2 : 1) {
    if (p == x) return true;
    if (p > x) return false;
  }
  return x == n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t settings = data[0];
  const size_t patternLength = std::min<size_t>(data[1], size - 2);
  if (patternLength > kMaxPattern) return 0;
  const std::string pattern(reinterpret_cast<const char*>(data + 2), patternLength);
  size_t dots = 0;
  for (const char c : pattern) dots += c == '.' ? 1 : 0;
  if (dots > kMaxDots) return 0;
  const size_t textLength = std::min(size - 2 - patternLength, kMaxText);
  const std::string text(reinterpret_cast<const char*>(data + 2 + patternLength), textLength);

  // The stages on their own, with their dumps.
  try {
    TREParser parser(pattern);
    parser.Parse();
    (void)parser.Tree().Dump();
    (void)parser.Tree().DumpRanges();
    TRE_NFA nfa(parser, LineHeadWChar, LineTailWChar);
    nfa.Build();
    (void)nfa.Dump();
  } catch (const ERegExpParser& e) {
    Require(e.ErrorPos >= 1 && e.ErrorPos <= pattern.size() + 1, "error position inside the pattern");
  }

  TAWKStr awk;
  awk.SetUseFuzzyCharDic((settings & 1) != 0);
  awk.SetUseSynonymDic((settings & 2) != 0);
  awk.SetLineSeparator((settings & 4) != 0 ? mcls_LF : mcls_CRLF);
  int32_t start = -1, length = -1;
  try {
    awk.SetRegExp(pattern);
  } catch (const ERegExpParser&) {
    Require(awk.RegExp().empty(), "a failed write leaves the empty pattern");
    Require(awk.Match(text, start, length) == 1 && start == 1 && length == 0, "the empty pattern matches at 1");
    return 0;
  }
  Require(awk.RegExp() == pattern, "the pattern is stored");
  const int32_t result = awk.Match(text, start, length);
  Require(result == start, "Match returns RStart");

  size_t n = 0;
  while (n < text.size() && text[n] != 0) ++n;
  if (start == 0) {
    Require(length == 0, "no match has no length");
  } else {
    const auto s = static_cast<size_t>(start - 1);
    Require(length >= 0 && s + static_cast<size_t>(length) <= n, "the match lies inside the text");
    Require(IsCharacterStart(text, n, s), "the match starts on a character");
    Require(IsCharacterStart(text, n, s + static_cast<size_t>(length)), "the match ends on a character");
  }

  const TRE_DFA& dfa = awk.CurrentDFA();
  (void)dfa.Dump();
  const Walk walk{dfa, text, n, static_cast<REChar>(awk.LineSeparator() == mcls_LF ? 10 : 13)};
  const auto [ws, we] = walk.Find(dfa.HasLHead() || dfa.HasLTail());
  Require(ws < 0 ? start == 0 : (start == ws + 1 && length == we - ws), "the tables agree with the transitions");

  const int32_t compiled = awk.CompileCount();
  awk.SetRegExp(pattern);
  Require(awk.CompileCount() == compiled, "a cached pattern is not compiled again");
  int32_t start2 = -1, length2 = -1;
  awk.Match(text, start2, length2);
  Require(start2 == start && length2 == length, "the cached pattern matches alike");
  return 0;
}
