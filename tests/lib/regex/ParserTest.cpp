// The front end: tokens, every syntax error with its position, the trees patterns parse
// to, the splitting of overlapping ranges, and the automata of small patterns.
#include <gtest/gtest.h>

#include "regex/REDFA.h"
#include "regex/REParser.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Sj;

// Parses a pattern that must be valid, since Parse throws ERegExpParser on a bad one, and returns
// the tree as text: a leaf is its hex code or lo-hi range, () is the empty pattern, and cat, or
// and star are the inner nodes.
std::string TreeOf(const std::string& pattern) {
  TREParser parser(pattern);
  parser.Parse();
  return parser.Tree().Dump();
}

// Like TreeOf, but returns only the leaf ranges, space-separated in the order DumpRanges lists
// them; the split cases below compare against that order.
std::string RangesOf(const std::string& pattern) {
  TREParser parser(pattern);
  parser.Parse();
  return parser.Tree().DumpRanges();
}

// ErrorPos counts bytes from 1. For a bad double-byte code it points at the lead byte ("ab\x82"
// gives 3). Otherwise it lies just past the token being read, so an error at the end is the length
// plus one ("[a-z" gives 5).
struct ErrorCase {
  std::string pattern;
  const char* message;
  uint16_t pos;
};

TEST(RegexParser, EveryErrorWithItsPosition) {
  // Octal escapes must fit in 16 bits: \777777 is 0x3FFFF and \400000 is 0x20000, so both fail,
  // while \177777 is 0xFFFF and parses.
  const std::vector<ErrorCase> cases = {
      {"\x82", "不正な２バイト文字コードです。", 1},
      {"ab\x82", "不正な２バイト文字コードです。", 3},
      {"[a\x82", "不正な２バイト文字コードです。", 3},
      {"\\\x82", "不正な２バイト文字コードです。", 2},
      {"\\", "\"\\\"の次には文字が必要です。", 2},
      {"ab\\", "\"\\\"の次には文字が必要です。", 4},
      {"[\\", "\"\\\"の次には文字が必要です。", 3},
      {"\\xZ", "不正な１６進数コード表記です。", 4},
      {"\\x", "不正な１６進数コード表記です。", 3},
      {"\\x" + Sj("あ"), "不正な１６進数コード表記です。", 5},
      {"\\777777", "不正な８進数コード表記です。", 8},
      {"[\\400000]", "不正な８進数コード表記です。", 9},
      {"[", "右ブラケット\"]\"が必要です", 2},
      {"[^", "右ブラケット\"]\"が必要です", 3},
      {"[a", "右ブラケット\"]\"が必要です", 3},
      {"[a-", "右ブラケット\"]\"が必要です", 4},
      {"[a-z", "右ブラケット\"]\"が必要です", 5},
      {"x[ab", "右ブラケット\"]\"が必要です", 5},
      {"[z-a]", "不正なキャラクタ範囲です", 5},
      {"[b-\\x61]", "不正なキャラクタ範囲です", 8},
      {"[a-\\]]", "不正なキャラクタ範囲です", 6},
      {"[]", "不正なキャラクタクラス指定です。", 3},
      {"[]a]", "不正なキャラクタクラス指定です。", 3},
      {"[^]", "不正なキャラクタクラス指定です。", 4},
      {"(a", "右(閉じ)括弧が必要です", 3},
      {"((a)", "右(閉じ)括弧が必要です", 5},
      {"(", "右(閉じ)括弧が必要です", 2},
      {"a**", "普通の文字、または左括弧\"(\"が必要です", 4},
      {"*a", "普通の文字、または左括弧\"(\"が必要です", 2},
      {"+", "普通の文字、または左括弧\"(\"が必要です", 2},
      {"?", "普通の文字、または左括弧\"(\"が必要です", 2},
      {"a]", "普通の文字、または左括弧\"(\"が必要です", 3},
      {"a|*", "普通の文字、または左括弧\"(\"が必要です", 4},
      {"a)", "正規表現に余分な文字があります", 3},
      {"())", "正規表現に余分な文字があります", 4},
  };
  for (const ErrorCase& c : cases) {
    TREParser parser(c.pattern);
    try {
      parser.Parse();
      // Reaching this line means the pattern parsed, so the case fails rather than passing
      // silently.
      ADD_FAILURE() << "no error for " << c.pattern;
    } catch (const ERegExpParser& e) {
      EXPECT_STREQ(e.what(), c.message) << c.pattern;
      EXPECT_EQ(e.ErrorPos, c.pos) << c.pattern;
    }
  }
}

struct TreeCase {
  std::string pattern;
  std::string tree;
};

TEST(RegexParser, TreesOfPatterns) {
  // '?' becomes a union with the empty pattern, and '+' becomes the atom followed by its star. '.'
  // is every code from 01 to FCFC except 0A and 0D, so it is a union of three ranges.
  const std::vector<TreeCase> cases = {
      {"", "()"},
      {"a", "61"},
      {"abc", "(cat (cat 61 62) 63)"},
      {"a|b|c", "(or (or 61 62) 63)"},
      {"a|", "(or 61 ())"},
      {"|a", "(or () 61)"},
      {"()", "()"},
      {"a()", "(cat 61 ())"},
      {"a*", "(star 61)"},
      {"a?", "(or 61 ())"},
      {"(a*)*", "(star (star 61))"},
      {"^[0-9]+", "(cat ^ (cat 30-39 (star 30-39)))"},
      {"a$", "(cat 61 $)"},
      {".", "(or (or 01-09 0B-0C) 0E-FCFC)"},
      // Escapes: hexadecimal up to four digits, octal up to six, the four letters, and
      // anything else standing for itself.
      {"\\x41", "41"},
      {"\\101", "41"},
      {"A", "41"},
      {"\\x4142", "4142"},
      {"\\x41425", "(cat 4142 35)"},
      {"\\x41G", "(cat 41 47)"},
      {"\\8", "38"},
      {"\\77777", "7FFF"},
      {"\\1777770", "(cat FFFF 30)"},
      {"\\b\\n\\r\\t", "(cat (cat (cat 08 0A) 0D) 09)"},
      {"\\.\\*\\[", "(cat (cat 2E 2A) 5B)"},
      {"\\0", "00"},
      {"\\" + Sj("ソ"), "835C"},
      // Double-byte characters are one unit, whatever their trail byte.
      {Sj("ソ") + "a", "(cat 835C 61)"},
      {Sj("あ") + "-", "(cat 82A0 2D)"},
      {"[" + Sj("ぁ-ん") + "]", "829F-82F1"},
      // Classes: '-' at either end is a member; ranges chain.
      {"[a-]", "(or 61 2D)"},
      {"[-a]", "(or 2D 61)"},
      {"[a-c-e]", "(or (or 61-63 2D) 65)"},
      {"[\\]a]", "(or 5D 61)"},
      {"[(|*.$^]", "(or (or (or (or (or 28 7C) 2A) 2E) 24) 5E)"},
      {"[aa]", "(or 61 61)"},
      {"[\\x41-\\x43]", "41-43"},
      // A negated class is what '.' matches less its members, cut out range by range.
      {"^[^(T120)|(T144)]",
       "(cat ^ (or (or (or (or (or (or (or 0B-0C 01-09) 0E-27) 2A-2F) 55-7B) 7D-FCFC) 33) 35-53))"},
      {"[^a]", "(or (or (or 0B-0C 01-09) 0E-60) 62-FCFC)"},
      {"[^\\x01-\\xFFFF]", "00"},  // nothing is left: a leaf no text character reaches
  };
  for (const TreeCase& c : cases) {
    EXPECT_EQ(TreeOf(c.pattern), c.tree) << c.pattern;
  }
}

TEST(RegexParser, OverlappingRangesAreSplitIntoDisjointLeaves) {
  // Ranges 61-63 and 62-64 share 62-63, so each is cut into the shared piece and its own rest: 61,
  // 62-63 and 64.
  const std::vector<TreeCase> ranges = {
      {"[a-c]|[b-d]", "61 62-63 64"},    // partial overlap
      {"[a-e]|c", "63 61-62 64-65"},     // one contains the other
      {"[a-c]|[a-e]", "61-63 64-65"},    // same low bound
      {"[a-e]|[c-e]", "63-65 61-62"},    // same high bound
      {"[^(T120)|(T144)]", "0B-0C 01-09 0E-27 2A-2F 55-7B 7D-FCFC 33 35-53"},
      {"[0-9]|[5-7]|6", "36 30-34 38-39 35 37"},
      {".", "0B-0C 01-09 0E-FCFC"},
  };
  for (const TreeCase& c : ranges) EXPECT_EQ(RangesOf(c.pattern), c.tree) << c.pattern;

  // A split leaf turns into a union in place, so every reference to it sees the pieces.
  EXPECT_EQ(TreeOf("[a-c]|[b-d]"), "(or (or 61 62-63) (or 62-63 64))");
  EXPECT_EQ(TreeOf("[a-e]|c"), "(or (or (or 61-62 63) 64-65) 63)");
  EXPECT_EQ(TreeOf("[a-c]|[a-e]"), "(or 61-63 (or 61-63 64-65))");
  EXPECT_EQ(TreeOf("[a-e]|[c-e]"), "(or (or 61-62 63-65) 63-65)");
  // The class under '+' is used twice, in the cat and under the star. When the lone b splits 61-63
  // into 61, 62 and 63, both uses show the same union.
  EXPECT_EQ(TreeOf("[a-c]+|b"), "(or (cat (or (or 61 62) 63) (star (or (or 61 62) 63))) 62)");

  // Whatever the pattern, the leaves end up pairwise disjoint.
  TREParser parser("[\\x20-\\x7E]|[0-9]|[a-z]|[^ab]|.|[5-m]|x");
  parser.Parse();
  const std::vector<std::pair<REChar, REChar>> leaves = parser.Tree().Ranges();
  // Two closed ranges are disjoint exactly when one ends below the other's start; every pair is
  // checked.
  for (size_t i = 0; i < leaves.size(); ++i) {
    for (size_t j = i + 1; j < leaves.size(); ++j) {
      const auto [aLo, aHi] = leaves[i];
      const auto [bLo, bHi] = leaves[j];
      EXPECT_TRUE(aHi < bLo || bHi < aLo) << parser.Tree().DumpRanges();
    }
  }
}

TEST(RegexScanner, TokensOfBothModes) {
  // Inside brackets, an escaped ']' is a plain Char and b-d is one CharRange token; outside them,
  // * + ? . $ ^ are operator tokens. 表 comes back as one Char, 0x955C, although its trail byte is
  // '\'.
  TREScanner s("a[^b-d\\]]|(x)*+?.$^" + Sj("表"));
  struct Expect {
    TRETokenKind kind;
    REChar lo, hi;
  };
  const std::vector<Expect> expected = {
      {retk_Char, 'a', 0},     {retk_LBraNeg, '[', 0}, {retk_CharRange, 'b', 'd'}, {retk_Char, ']', 0},
      {retk_RBra, ']', 0},     {retk_Union, '|', 0},   {retk_LPar, '(', 0},        {retk_Char, 'x', 0},
      {retk_RPar, ')', 0},     {retk_Star, '*', 0},    {retk_Plus, '+', 0},        {retk_QMark, '?', 0},
      {retk_Dot, '.', 0},      {retk_LTail, '$', 0},   {retk_LHead, '^', 0},       {retk_Char, 0x955C, 0},
      {retk_End, 0, 0},
  };
  for (const Expect& e : expected) {
    // ASSERT stops at the first wrong kind, since every later token would be out of step.
    ASSERT_EQ(s.GetToken(), e.kind);
    EXPECT_EQ(s.CharLo(), e.lo);
    if (e.kind == retk_CharRange) {
      EXPECT_EQ(s.CharHi(), e.hi);
    }
  }
  EXPECT_EQ(s.GetToken(), retk_End);  // and stays there
}

TEST(RegexAutomata, NfaAndDfaOfSmallPatterns) {
  struct Case {
    std::string pattern, nfa, dfa;
  };
  const std::vector<Case> cases = {
      {"a*",
       "0: e>2\n1:\n2: e>1 61>3\n3: e>2\nhead 0 tail 0\n",
       "head 0 tail 0\n0*: 61>1\n1*: 61>1\n"},
      {"^[0-9]+",
       "0: FFFD>2\n1:\n2: 30-39>3\n3: e>4\n4: e>1 30-39>5\n5: e>4\nhead 1 tail 0\n",
       "head 1 tail 0\n0: FFFD>1\n1: 30-39>2\n2*: 30-39>3\n3*: 30-39>3\n"},
      // Only a ^ at the entry and a $ at the exit are anchors; the others are characters.
      {"a^|$b",
       "0: 24>3 61>2\n1:\n2: 5E>1\n3: 62>1\nhead 0 tail 0\n",
       "head 0 tail 0\n0: 24>2 61>1\n1: 5E>3\n2: 62>3\n3*:\n"},
      {"(a|ab)(c|bcd)", "", "head 0 tail 0\n0: 61>1\n1: 62>3 63>2\n2*:\n3: 62>5 63>4\n4*: 64>2\n5: 63>6\n6: 64>2\n"},
  };
  for (const Case& c : cases) {
    TREParser parser(c.pattern);
    parser.Parse();
    // In the dumps, e is an empty move and the leading ^ becomes a move on FFFD. A trailing *
    // marks an accepting DFA state, as states 0 and 1 of a* show.
    TRE_NFA nfa(parser, LineHeadWChar, LineTailWChar);
    nfa.Build();
    // An empty nfa string skips the NFA comparison, so only the DFA of "(a|ab)(c|bcd)" is checked.
    if (!c.nfa.empty()) {
      EXPECT_EQ(nfa.Dump(), c.nfa) << c.pattern;
    }
    TRE_DFA dfa(nfa);
    dfa.Build();
    EXPECT_EQ(dfa.Dump(), c.dfa) << c.pattern;
  }
}

TEST(RegexAutomata, TablesAgreeWithTheSortedTransitions) {
  // The literal '^' overlaps the range of '.': the range with the lower low bound wins.
  const std::vector<std::string> patterns = {"b(.c|^d)", "x[\\x20-\\x7E]|x\\x41|y$|^" + Sj("[ソ-表]"), "[^a]*" + Sj("ア")};
  for (const std::string& pattern : patterns) {
    TREParser parser(pattern);
    parser.Parse();
    TRE_NFA nfa(parser, LineHeadWChar, LineTailWChar);
    nfa.Build();
    TRE_DFA dfa(nfa);
    dfa.Build();
    const TREMatchTables& tb = dfa.Tables();
    for (size_t s = 0; s < static_cast<size_t>(dfa.StateCount()); ++s) {
      // Tries every code below 0x200, then every seventh one. A single byte is looked up through
      // SingleClass; a double-byte code goes through its lead byte's row offset in LeadRow plus
      // the trail byte into TrailClass. Next at that class must equal NextState.
      for (uint32_t code = 1; code < 0x10000; code += (code < 0x200 ? 1 : 7)) {
        const uint32_t k = code < 0x100 ? tb.SingleClass[code] : tb.TrailClass[tb.LeadRow[code >> 8] + (code & 0xFF)];
        // A code whose high byte is no lead byte is no double-byte character, so its row is not
        // compared.
        if (code >= 0x100 && !REIsLeadByte(static_cast<uint8_t>(code >> 8))) continue;
        ASSERT_EQ(tb.Next[s * tb.ClassCount + k], dfa.NextState(static_cast<int32_t>(s), static_cast<REChar>(code)))
            << pattern << " state " << s << " code " << code;
      }
    }
  }
}

}  // namespace
}  // namespace vorivuv
