#include "regex/REMatcher.h"

#include <cstring>

namespace vorivuv {

namespace {

// One run of the matcher over one text with one DFA. Positions are byte offsets; the text
// is [0, n) and its end reads as code 0, for which no state has a transition.
struct Runner {
  const TREMatchTables& tb;
  const uint8_t* t;
  size_t n;
  uint8_t separator;
  bool hasLHead, hasLTail;
  int32_t initial;

  // The class of the character at p (p < n) and its width. A lead byte that ends the text
  // alone is read as a character of its own byte value.
  uint32_t ClassAt(size_t p, size_t& width) const {
    const uint8_t b = t[p];
    if (RELeadByteTable[b] && p + 1 < n) {
      width = 2;
      return tb.TrailClass[tb.LeadRow[b] + t[p + 1]];
    }
    width = 1;
    return tb.SingleClass[b];
  }

  size_t NextStart(size_t p) const { return p + (RELeadByteTable[t[p]] && p + 1 < n ? 2 : 1); }

  // Steps over start positions the skip table rules out; returns n when none is left.
  // p is the start of a character.
  size_t Skip(const std::array<uint8_t, 256>& skip, int32_t stop, size_t p) const {
    if (stop == 256) return n;
    if (stop >= 0) return FindCharacter(static_cast<uint8_t>(stop), p);
    const uint8_t* s = skip.data();
    for (;;) {
      // Runs of single-byte characters are stepped over eight bytes at a time with one test:
      // the entries are 0, 1 or 2, so their AND is 1 exactly when all eight are 1.
      while (p + 8 <= n && (s[t[p]] & s[t[p + 1]] & s[t[p + 2]] & s[t[p + 3]] & s[t[p + 4]] & s[t[p + 5]] &
                            s[t[p + 6]] & s[t[p + 7]]) == 1) {
        p += 8;
      }
      while (p < n && s[t[p]] == 1) ++p;
      if (p >= n) return n;
      if (skip[t[p]] == 0) return p;
      p += 2;
    }
  }

  // The first character from p that is the single byte c (no lead byte), or n.
  size_t FindCharacter(uint8_t c, size_t p) const {
    while (p < n) {
      const void* hit = std::memchr(t + p, c, n - p);
      if (hit == nullptr) return n;
      const auto x = static_cast<size_t>(static_cast<const uint8_t*>(hit) - t);
      // x starts a character unless it is the trail byte of one: from a character start
      // the lead-byte values right before it pair up, so an odd run means a trail byte.
      size_t run = 0;
      while (x - run > p && RELeadByteTable[t[x - run - 1]]) ++run;
      if (run % 2 == 0) return x;
      p = x + 1;
    }
    return n;
  }

  // The end of the longest match from p in state s, or -1. Without the line-tail test the
  // run simply records the last accepting position; with it, a run that stops at the end
  // of the text or at a line separator, in a state that a line-tail anchor leaves, ends
  // there (the separator itself is never part of the match).
  template <bool kTail>
  int64_t Longest(size_t p, int32_t s) const {
    if (s < 0) return -1;
    int64_t result = -1;
    const int32_t* next = tb.Next.data();
    const uint8_t* accepting = tb.Accepting.data();
    const size_t classes = tb.ClassCount;
    for (;;) {
      if (accepting[s]) result = static_cast<int64_t>(p);
      if (p >= n) {
        if (kTail && tb.TailOK[static_cast<size_t>(s)]) return static_cast<int64_t>(p);
        return result;
      }
      size_t width = 1;
      const uint32_t k = ClassAt(p, width);
      const int32_t to = next[static_cast<size_t>(s) * classes + k];
      if (to < 0) {
        if (kTail && width == 1 && t[p] == separator && tb.TailOK[static_cast<size_t>(s)]) {
          return static_cast<int64_t>(p);
        }
        return result;
      }
      s = to;
      p += width;
    }
  }

  int64_t LongestFrom(size_t p, int32_t s) const { return Longest<true>(p, s); }

  int64_t LongestAtLineHead(size_t p) const {
    if (!hasLHead) return LongestFrom(p, initial);
    const int64_t e1 = LongestFrom(p, tb.HeadNext[static_cast<size_t>(initial)]);
    if (e1 < 0) return -1;
    const int64_t e2 = LongestFrom(p, initial);
    return e2 >= e1 ? e2 : e1;
  }

  TREMatch FindPlain() const {
    if (tb.Accepting[static_cast<size_t>(initial)]) {
      return {true, 0, static_cast<size_t>(Longest<false>(0, initial))};  // the empty string counts
    }
    for (size_t p = Skip(tb.PlainSkip, tb.PlainStop, 0); p < n; p = Skip(tb.PlainSkip, tb.PlainStop, NextStart(p))) {
      const int64_t e = Longest<false>(p, initial);
      if (e >= 0) return {true, p, static_cast<size_t>(e)};
    }
    return {};
  }

  TREMatch FindAnchored() const {
    const int64_t first = LongestAtLineHead(0);
    if (first >= 0) return {true, 0, static_cast<size_t>(first)};
    const size_t which = separator == 10 ? 1 : 0;
    const auto& skip = tb.AnchoredSkip[which];
    const int32_t stop = tb.AnchoredStop[which];
    for (size_t p = Skip(skip, stop, 0); p < n; p = Skip(skip, stop, NextStart(p))) {
      const int64_t e = LongestFrom(p, initial);
      if (e >= 0) return {true, p, static_cast<size_t>(e)};
      if (t[p] == 10 && hasLHead) {
        const int64_t h = LongestAtLineHead(p + 1);
        if (h >= 0) return {true, p + 1, static_cast<size_t>(h)};
      }
    }
    if (hasLTail && tb.TailOK[static_cast<size_t>(initial)]) return {true, n, n};
    return {};
  }
};

Runner MakeRunner(const TRE_DFA& dfa, std::string_view text, TMatchCORE_LineSeparator separator) {
  const size_t n = REZeroTerminatedLength(text);
  return Runner{dfa.Tables(), reinterpret_cast<const uint8_t*>(text.data()), n,
                static_cast<uint8_t>(separator == mcls_LF ? 10 : 13), dfa.HasLHead(), dfa.HasLTail(),
                dfa.InitialState()};
}

}  // namespace

TREMatch TMatchCORE::FindPlain(std::string_view text) const {
  return MakeRunner(CurrentDFA(), text, FLineSeparator).FindPlain();
}

TREMatch TMatchCORE::FindAnchored(std::string_view text) const {
  return MakeRunner(CurrentDFA(), text, FLineSeparator).FindAnchored();
}

}  // namespace vorivuv
