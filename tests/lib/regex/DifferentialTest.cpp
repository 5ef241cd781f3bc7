// The engine against a small backtracking matcher written here from the definition of a
// match, over random short patterns and texts on an alphabet chosen to catch mistakes in
// character boundaries (double-byte characters whose trail byte is an 'A', a backslash, an
// LF or a lead-byte value)
// and in line handling (CR, LF).
//
// The reference works on the pattern's syntax tree and on the language the pattern
// stands for, where a ^ at the start stands for a line-head symbol H and a $ at the end
// for a line-tail symbol T:
//   full(w)   w is a word of the language;
//   prefix(w) some word of the language begins with w.
// A run from position p reads text characters as long as the characters read so far stay
// a prefix; it ends at the last position where they were a full word, or, when the run
// stops at the end of the text or at a line separator and the characters read followed by
// T are a word, right there. From these runs the search is put together exactly as the
// engine's documentation describes it: at the start (with H), at every character, after
// every LF (with H), and at the very end (T alone).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "regex/RegExpSrc.h"

namespace vorivuv {
namespace {

constexpr uint32_t H = 0x1FFFD;  // the line-head symbol, unlike any character code
constexpr uint32_t T = 0x1FFFE;  // the line-tail symbol

struct Range {
  uint32_t lo, hi;
};

struct Node {
  enum Kind { Chars, Head, Tail, Cat, Alt, Star, Plus, Opt, Empty } kind;
  std::vector<Range> set;  // Chars
  std::shared_ptr<Node> a, b;
  bool anchor = false;  // Head, Tail: an anchor rather than the character ^ or $
};
using P = std::shared_ptr<Node>;

P Make(Node::Kind k, P a = nullptr, P b = nullptr) {
  auto n = std::make_shared<Node>();
  n->kind = k;
  n->a = std::move(a);
  n->b = std::move(b);
  return n;
}

// The characters of the alphabet: pattern text, code, and text bytes.
struct Letter {
  std::string pattern;
  uint32_t code;
  std::string text;
};
const std::vector<Letter>& Letters() {
  static const std::vector<Letter> letters = {
      {"a", 'a', "a"},
      {"A", 'A', "A"},
      {"\\\\", '\\', "\\"},
      {"\x83\x5C", 0x835C, "\x83\x5C"},  // ソ
      {"\x95\x5C", 0x955C, "\x95\x5C"},  // 表
      {"\x83\x41", 0x8341, "\x83\x41"},  // ア
      {"\x83\n", 0x830A, "\x83\n"},  // a trail byte that is an LF
      {"\x81\x81", 0x8181, "\x81\x81"},  // ＝: a trail byte that is a lead-byte value
      {"\\r", 13, "\r"},
      {"\\n", 10, "\n"},
  };
  return letters;
}

const std::vector<Range> kAnyChar = {{1, 9}, {11, 12}, {14, 0xFCFC}};

std::vector<Range> Subtract(std::vector<Range> from, const std::vector<Range>& cut) {
  for (const Range& c : cut) {
    std::vector<Range> next;
    for (const Range& r : from) {
      if (r.hi < c.lo || r.lo > c.hi) {
        next.push_back(r);
        continue;
      }
      if (r.lo < c.lo) next.push_back({r.lo, c.lo - 1});
      if (c.hi < r.hi) next.push_back({c.hi + 1, r.hi});
    }
    from = next;
  }
  return from;
}

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // A random tree and its pattern text.
  P Tree(int depth, std::string& text) {
    const int pick = Below(depth <= 0 ? 10 : 19);
    if (pick < 5) {
      const Letter& l = Letters()[static_cast<size_t>(Below(static_cast<int>(Letters().size())))];
      text += l.pattern;
      auto n = Make(Node::Chars);
      n->set = {{l.code, l.code}};
      return n;
    }
    switch (pick) {
      case 5: text += "."; { auto n = Make(Node::Chars); n->set = kAnyChar; return n; }
      case 6: return Class(text);
      case 7: text += "^"; return Make(Node::Head);
      case 8: text += "$"; return Make(Node::Tail);
      case 9: text += "()"; return Make(Node::Empty);
      default: break;
    }
    text += "(";
    P n;
    if (pick <= 12) {
      P a = Tree(depth - 1, text);
      P b = Tree(depth - 1, text);
      n = Make(Node::Cat, a, b);
    } else if (pick <= 14) {
      P a = Tree(depth - 1, text);
      text += "|";
      P b = Tree(depth - 1, text);
      n = Make(Node::Alt, a, b);
    } else {
      P a = Tree(depth - 1, text);
      const Node::Kind k = pick <= 16 ? Node::Star : pick == 17 ? Node::Plus : Node::Opt;
      text += ")";
      text += k == Node::Star ? "*" : k == Node::Plus ? "+" : "?";
      return Make(k, a);
    }
    text += ")";
    return n;
  }

  std::string Text() {
    std::string s;
    const int length = Below(8);
    for (int i = 0; i < length; ++i) s += Letters()[static_cast<size_t>(Below(static_cast<int>(Letters().size())))].text;
    if (Below(8) == 0) s += "\x83";  // a lead byte left alone at the end
    return s;
  }

 private:
  P Class(std::string& text) {
    const bool negated = Below(2) == 0;
    text += negated ? "[^" : "[";
    std::vector<Range> members;
    const int count = 1 + Below(3);
    for (int i = 0; i < count; ++i) {
      const int pick = Below(static_cast<int>(Letters().size()) + 2);
      if (pick == static_cast<int>(Letters().size())) {
        text += "A-a";
        members.push_back({'A', 'a'});
      } else if (pick > static_cast<int>(Letters().size())) {
        text += "\x83\x5C-\x95\x5C";  // ソ-表
        members.push_back({0x835C, 0x955C});
      } else {
        const Letter& l = Letters()[static_cast<size_t>(pick)];
        text += l.pattern;
        members.push_back({l.code, l.code});
      }
    }
    text += "]";
    auto n = Make(Node::Chars);
    n->set = negated ? Subtract(kAnyChar, members) : members;
    return n;
  }

  std::mt19937 rng_;
};

// x+ is x followed by x*, x? is x or nothing; each copy gets its own anchor marks, as the
// engine builds each copy separately.
P Desugar(const P& n) {
  if (!n) return nullptr;
  switch (n->kind) {
    case Node::Plus: return Make(Node::Cat, Desugar(n->a), Make(Node::Star, Desugar(n->a)));
    case Node::Opt: return Make(Node::Alt, Desugar(n->a), Make(Node::Empty));
    default: {
      auto c = std::make_shared<Node>(*n);
      c->a = Desugar(n->a);
      c->b = Desugar(n->b);
      return c;
    }
  }
}

// A ^ is an anchor where nothing can come before it, a $ where nothing can follow it:
// the first (last) item of the pattern, of an alternative, of a group, never inside a
// repetition.
void MarkAnchors(const P& n, bool first, bool last, bool& head, bool& tail) {
  switch (n->kind) {
    case Node::Head: n->anchor = first; head = head || first; break;
    case Node::Tail: n->anchor = last; tail = tail || last; break;
    case Node::Cat: MarkAnchors(n->a, first, false, head, tail); MarkAnchors(n->b, false, last, head, tail); break;
    case Node::Alt: MarkAnchors(n->a, first, last, head, tail); MarkAnchors(n->b, first, last, head, tail); break;
    case Node::Star: MarkAnchors(n->a, false, false, head, tail); break;
    default: break;
  }
}

class Reference {
 public:
  Reference(P root, const std::string& text, uint32_t separator) : root_(std::move(root)), text_(text), sep_(separator) {
    bool h = false, t = false;
    MarkAnchors(root_, true, true, h, t);
    hasHead_ = h;
    hasTail_ = t;
  }

  // (start, length) as the component reports it, 0, 0 for none.
  std::pair<int32_t, int32_t> Find() const {
    const auto [found, s, e] = (hasHead_ || hasTail_) ? FindAnchored() : FindPlain();
    if (!found) return {0, 0};
    return {static_cast<int32_t>(s + 1), static_cast<int32_t>(e - s)};
  }

 private:
  using K = std::function<bool(size_t)>;

  bool Match(const Node* n, const std::vector<uint32_t>& w, bool prefix, size_t i, const K& k) const {
    if (prefix && i == w.size()) return true;  // whatever is left can still be completed
    switch (n->kind) {
      case Node::Chars:
        if (i >= w.size() || w[i] > 0xFFFF) return false;
        for (const Range& r : n->set) {
          if (w[i] >= r.lo && w[i] <= r.hi) return k(i + 1);
        }
        return false;
      case Node::Head: return i < w.size() && w[i] == (n->anchor ? H : '^') && k(i + 1);
      case Node::Tail: return i < w.size() && w[i] == (n->anchor ? T : '$') && k(i + 1);
      case Node::Empty: return k(i);
      case Node::Cat: return Match(n->a.get(), w, prefix, i, [&](size_t j) { return Match(n->b.get(), w, prefix, j, k); });
      case Node::Alt: return Match(n->a.get(), w, prefix, i, k) || Match(n->b.get(), w, prefix, i, k);
      case Node::Star:
        return k(i) || Match(n->a.get(), w, prefix, i, [&](size_t j) { return j > i && Match(n, w, prefix, j, k); });
      default: return false;
    }
  }
  bool Full(const std::vector<uint32_t>& w) const {
    return Match(root_.get(), w, false, 0, [&](size_t j) { return j == w.size(); });
  }
  bool Prefix(const std::vector<uint32_t>& w) const {
    return Match(root_.get(), w, true, 0, [](size_t) { return true; });
  }

  size_t n() const { return text_.size(); }
  uint32_t CodeAt(size_t q, size_t& width) const {
    const auto b = static_cast<uint8_t>(text_[q]);
    if (REIsLeadByte(b) && q + 1 < n()) {
      width = 2;
      return b * 256u + static_cast<uint8_t>(text_[q + 1]);
    }
    width = 1;
    return b;
  }
  size_t NextStart(size_t p) const {
    size_t w = 1;
    CodeAt(p, w);
    return p + w;
  }

  int64_t LongestFrom(size_t p, bool withHead) const {
    std::vector<uint32_t> w;
    if (withHead) w.push_back(H);
    if (!Prefix(w)) return -1;
    int64_t result = -1;
    size_t q = p;
    for (;;) {
      if (Full(w)) result = static_cast<int64_t>(q);
      auto tailHere = [&] {
        std::vector<uint32_t> wt = w;
        wt.push_back(T);
        return Full(wt);
      };
      if (q == n()) return tailHere() ? static_cast<int64_t>(q) : result;
      size_t width = 1;
      const uint32_t c = CodeAt(q, width);
      w.push_back(c);
      if (!Prefix(w)) {
        w.pop_back();
        return (width == 1 && c == sep_ && tailHere()) ? static_cast<int64_t>(q) : result;
      }
      q += width;
    }
  }

  int64_t LongestAtLineHead(size_t p) const {
    if (!hasHead_) return LongestFrom(p, false);
    const int64_t e1 = LongestFrom(p, true);
    if (e1 < 0) return -1;
    const int64_t e2 = LongestFrom(p, false);
    return e2 >= e1 ? e2 : e1;
  }

  std::tuple<bool, size_t, size_t> FindPlain() const {
    if (n() == 0) return {Full({}), 0, 0};
    for (size_t p = 0; p < n(); p = NextStart(p)) {
      std::vector<uint32_t> w;
      int64_t best = Full(w) ? static_cast<int64_t>(p) : -1;
      for (size_t q = p; q < n();) {
        size_t width = 1;
        w.push_back(CodeAt(q, width));
        q += width;
        if (Full(w)) best = static_cast<int64_t>(q);
      }
      if (best >= 0) return {true, p, static_cast<size_t>(best)};
    }
    return {false, 0, 0};
  }

  std::tuple<bool, size_t, size_t> FindAnchored() const {
    const int64_t first = LongestAtLineHead(0);
    if (first >= 0) return {true, 0, static_cast<size_t>(first)};
    for (size_t p = 0; p < n(); p = NextStart(p)) {
      const int64_t e = LongestFrom(p, false);
      if (e >= 0) return {true, p, static_cast<size_t>(e)};
      if (text_[p] == '\n' && hasHead_) {
        const int64_t h = LongestAtLineHead(p + 1);
        if (h >= 0) return {true, p + 1, static_cast<size_t>(h)};
      }
    }
    if (hasTail_ && Full({T})) return {true, n(), n()};
    return {false, 0, 0};
  }

  P root_;
  std::string text_;
  uint32_t sep_;
  bool hasHead_ = false, hasTail_ = false;
};

std::string Hex(const std::string& s) {
  std::string out;
  for (const char c : s) {
    const auto b = static_cast<uint8_t>(c);
    if (b >= 0x21 && b < 0x7F) {
      out += c;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "<%02X>", b);
      out += buf;
    }
  }
  return out;
}

TEST(RegexDifferential, AgreesWithABacktrackingMatcher) {
  Generator gen(20240611);
  TAWKStr awk;
  int compared = 0, matched = 0, anchored = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string pattern;
    const P tree = gen.Tree(1 + gen.Below(3), pattern);
    awk.SetRegExp(pattern);
    const P reference = Desugar(tree);
    bool head = false, tail = false;
    MarkAnchors(reference, true, true, head, tail);
    if (head || tail) ++anchored;
    for (int t = 0; t < 8; ++t) {
      const std::string text = gen.Text();
      for (const TMatchCORE_LineSeparator sep : {mcls_CRLF, mcls_LF}) {
        awk.SetLineSeparator(sep);
        int32_t start = 0, length = 0;
        awk.Match(text, start, length);
        const auto expected = Reference(reference, text, sep == mcls_LF ? 10 : 13).Find();
        ASSERT_EQ(std::make_pair(start, length), expected)
            << "pattern " << Hex(pattern) << " text " << Hex(text) << " separator " << static_cast<int>(sep);
        ++compared;
        if (start != 0) ++matched;
      }
    }
  }
  // The cases are not all alike: many match, many do not, many are anchored.
  EXPECT_GT(matched, compared / 5);
  EXPECT_LT(matched, compared * 4 / 5);
  EXPECT_GT(anchored, 500);
}

}  // namespace
}  // namespace vorivuv
