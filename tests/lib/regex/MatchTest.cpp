// Matching through the component: leftmost-longest matches, anchors under both line
// separators, double-byte characters, zero bytes and lone lead bytes, and the program's
// own patterns.
#include <gtest/gtest.h>

#include "regex/REMatcher.h"
#include "regex/RegExpSrc.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Sj;

// Text with embedded zero bytes: every byte of the literal but its terminator.
template <size_t N>
std::string Bytes(const char (&s)[N]) {
  return std::string(s, N - 1);
}

struct MatchCase {
  std::string pattern, text;
  TMatchCORE_LineSeparator separator;
  int32_t start, length;  // 0, 0: no match
};

void Check(const std::vector<MatchCase>& cases) {
  TAWKStr awk;
  for (const MatchCase& c : cases) {
    awk.SetLineSeparator(c.separator);
    awk.SetRegExp(c.pattern);
    int32_t start = -1, length = -1;
    const int32_t result = awk.Match(c.text, start, length);
    const std::string where = "pattern '" + c.pattern + "' text '" + c.text + "' separator " +
                              std::to_string(static_cast<int>(c.separator));
    EXPECT_EQ(result, c.start) << where;
    EXPECT_EQ(start, c.start) << where;
    EXPECT_EQ(length, c.length) << where;
  }
}

constexpr auto CRLF = mcls_CRLF;
constexpr auto LF = mcls_LF;

TEST(RegexMatch, ProgramPatterns) {
  const std::string xit = "^[0-9]+";
  const std::string omd1 = "^[^(T120)|(T144)]";
  const std::string omd2 = "[^abcdefgABCDEFGrRoO1234568\\+]";
  Check({
      {xit, "12abc", CRLF, 1, 2},
      {xit, "abc", CRLF, 0, 0},
      {xit, "x12", CRLF, 0, 0},
      {xit, "x\n34", CRLF, 3, 2},
      {xit, "x\r34", CRLF, 0, 0},  // a line head only ever follows LF
      {xit, "", CRLF, 0, 0},
      {xit, "x\x83\n34", CRLF, 0, 0},          // 83 0A is one character, not an LF
      {xit, "\x83\x83\n34", CRLF, 4, 2},      // 83 83, then a real LF
      {xit, "\x83\x83\x83\n34", CRLF, 0, 0},  // 83 83, 83 0A
      {omd1, "T120O4C4", CRLF, 0, 0},
      {omd1, "T144O4C4", CRLF, 0, 0},
      {omd1, "O4C4", CRLF, 1, 1},
      {omd1, "t144O4C4", CRLF, 1, 1},
      {omd1, "X...", CRLF, 1, 1},
      {omd1, Sj("あT120"), CRLF, 1, 2},
      {omd1, "", CRLF, 0, 0},
      {omd2, "cd+", CRLF, 0, 0},
      {omd2, "cd9", CRLF, 3, 1},
      {omd2, "c\r\n", CRLF, 0, 0},  // CR and LF are never in a negated class
      {omd2, "O4C4.O4D4", CRLF, 5, 1},
      {omd2, "O4C7", CRLF, 4, 1},
      {omd2, "o4c4O5B+16R2", CRLF, 0, 0},
      {omd2, "O4C4" + Sj("ド"), CRLF, 5, 2},
  });
  // Every single byte against the second pattern: only the listed characters, code 0, CR
  // and LF are refused.
  TAWKStr awk;
  awk.SetRegExp(omd2);
  for (int b = 1; b < 256; ++b) {
    if (REIsLeadByte(static_cast<uint8_t>(b))) continue;
    const bool listed = std::string("abcdefgABCDEFGrRoO1234568+").find(static_cast<char>(b)) != std::string::npos;
    int32_t start = 0, length = 0;
    awk.Match(std::string(1, static_cast<char>(b)), start, length);
    EXPECT_EQ(start, (listed || b == 10 || b == 13) ? 0 : 1) << b;
  }
}

TEST(RegexMatch, LeftmostLongest) {
  Check({
      {"(a|ab)(c|bcd)", "abcd", CRLF, 1, 4},
      {"a*", "bbb", CRLF, 1, 0},
      {"", "abc", CRLF, 1, 0},
      {"", "", CRLF, 1, 0},
      {"b+", "abbbc", CRLF, 2, 3},
      {"x|xy|xyz", "wxyz", CRLF, 2, 3},
      {"a(b|c)*d", "abcbdx abd", CRLF, 1, 5},
      {"[^a]", Sj("あ"), CRLF, 1, 2},
      {".", "\r\nx", CRLF, 3, 1},
      {"a.c", "a\nc abc", CRLF, 5, 3},
      {"a?^b", "^b", CRLF, 1, 2},  // a ^ after an item is the character
      {"a?^b", "b", CRLF, 0, 0},
      {"(^a)+", "aa", CRLF, 1, 1},   // only the first copy is an anchor
      {"(^a)+", "a^a", CRLF, 1, 3},
      {"a$b", "a$b", CRLF, 1, 3},
      {"\\^\\$", "x^$", CRLF, 2, 2},
  });
}

TEST(RegexMatch, AnchorsUnderBothSeparators) {
  Check({
      {"$", "abc", CRLF, 4, 0},
      {"$", "ab\r\ncd", CRLF, 3, 0},
      {"$", "ab\r\ncd", LF, 4, 0},
      {"$", "", CRLF, 1, 0},
      {"^", "abc", CRLF, 1, 0},
      {"^", "", LF, 1, 0},
      {"a$", "a\r\n", CRLF, 1, 1},
      {"a$", "a\r\n", LF, 0, 0},
      {"a$", "a\nb", CRLF, 0, 0},
      {"a$", "a\nb", LF, 1, 1},
      {"b$", "ab", CRLF, 2, 1},
      {"b$", "ab", LF, 2, 1},
      {"^b", "a\r\nb", CRLF, 4, 1},
      {"^b", "a\r\nb", LF, 4, 1},
      {"^b", "a\rb", LF, 0, 0},
      {"^$", "ab\n\ncd", LF, 4, 0},
      {"^$", "ab\r\n\r\ncd", CRLF, 5, 0},
      {"^a|b$", "xb\r", CRLF, 2, 1},
      {"^ab|a", "ab", CRLF, 1, 2},
      // The run from the 'a' follows the CR into the second alternative and stops at X,
      // where no line-tail transition exists; no other start matches.
      {"a$|a\\rbc", "a\rbX", CRLF, 0, 0},
      {"a$|a\\rbc", "a\rbc", CRLF, 1, 4},
  });
}

TEST(RegexMatch, LongRunsBeforeTheMatch) {
  // Runs of characters that cannot start a match, of every length around the eight-byte
  // stride the search steps by, with a double-byte character whose trail byte is a 'x'
  // somewhere inside: only the real 'x' or 'y' after the run matches.
  TAWKStr awk;
  awk.SetRegExp("x|y");
  for (size_t k = 0; k < 20; ++k) {
    for (size_t m = 0; m < 20; ++m) {
      const std::string text = std::string(k, 'a') + "\x88x" + std::string(m, 'b') + "y";
      int32_t start = -1, length = -1;
      awk.Match(text, start, length);
      ASSERT_EQ(start, static_cast<int32_t>(k + m + 3)) << k << " " << m;
      ASSERT_EQ(length, 1);
    }
  }
}

// The anchors are labelled with codes the owner chooses; any two unused codes must do.
class OtherAnchorCodes : public TMatchCORE {
 protected:
  REChar GetLineHeadWChar() const override { return 0xFFF0; }
  REChar GetLineTailWChar() const override { return 0xFFF1; }
};

TEST(RegexMatch, AnchorsWorkWithTheOwnersAnchorCodes) {
  struct Case {
    std::string pattern, text;
    int32_t start, length;
  };
  const std::vector<Case> cases = {
      {"^a", "a", 1, 1},  {"^a", "b\na", 3, 1}, {"^a", "ba", 0, 0},
      {"a$", "a", 1, 1},  {"a$", "a\rb", 1, 1}, {"a$", "ab", 0, 0},
      {"^$", "", 1, 0},
  };
  OtherAnchorCodes core;
  for (const Case& c : cases) {
    core.SetRegExp(c.pattern);
    const TREMatch m = core.FindAnchored(c.text);
    EXPECT_EQ(m.Found ? static_cast<int32_t>(m.Start + 1) : 0, c.start) << c.pattern << " on " << c.text;
    EXPECT_EQ(static_cast<int32_t>(m.End - m.Start), c.length) << c.pattern << " on " << c.text;
  }
}

TEST(RegexMatch, DoubleByteCharactersAreWholeUnits) {
  const std::string so = Sj("ソ");   // 83 5C: its trail byte is a backslash
  const std::string hyo = Sj("表");  // 95 5C
  const std::string a = Sj("ア");    // 83 41: its trail byte is an 'A'
  Check({
      {"\\\\", so + "\\", CRLF, 3, 1},
      {"\\\\", so + hyo, CRLF, 0, 0},
      {"A", a + "A", CRLF, 3, 1},
      {"A", a, CRLF, 0, 0},
      {so, "a" + so, CRLF, 2, 2},
      {hyo + "+", "x" + hyo + hyo + so, CRLF, 2, 4},
      {"[" + so + "-" + hyo + "]+", a + so + Sj("漢") + "x", CRLF, 3, 4},
      {".", so, CRLF, 1, 2},
      {"[^\\\\]", so, CRLF, 1, 2},
      {"\\x835C", "\\" + so, CRLF, 2, 2},
      {Sj("あ") + "$", Sj("いあ") + "\r\n", CRLF, 3, 2},
      {"^" + Sj("い"), "x\n" + Sj("い"), CRLF, 3, 2},
  });
}

TEST(RegexMatch, ZeroBytesAndLoneLeadBytes) {
  Check({
      // The text ends at its first zero byte.
      {"b", Bytes("a\0b"), CRLF, 0, 0},
      {"$", Bytes("ab\0cd"), CRLF, 3, 0},
      {"a+", Bytes("aa\0aaaa"), CRLF, 1, 2},
      {"", Bytes("\0x"), CRLF, 1, 0},
      // A lead byte that ends the text is a character of its own and never takes the
      // terminating zero as its trail byte.
      {"a.", "a\x83", CRLF, 1, 2},
      {"[^a]", "a\x83", CRLF, 2, 1},
      {"a", "\x83", CRLF, 0, 0},
      {"$", "a\x83", CRLF, 3, 0},
      {"x", "\x83x", CRLF, 0, 0},  // 83 78 is one character
      {"\\x83", "ab\x83", CRLF, 3, 1},
      {"\\x83", Bytes("ab\x83\0a"), CRLF, 3, 1},
      // A pattern character of code 0 never matches: the end of the text is not a character.
      {"a\\x0", "a", CRLF, 0, 0},
      {"a\\0?", "a", CRLF, 1, 1},
      {"a\\0*b", "ab", CRLF, 1, 2},
      {"[^\\x01-\\xFFFF]", "abc", CRLF, 0, 0},
      {"[^\\x01-\\xFFFF]", "", CRLF, 0, 0},
      {"a|[^\\x01-\\xFFFF]", "xa", CRLF, 2, 1},
      // The one-code range 0xFFFF is the label of an empty transition.
      {"a\\xFFFFb", "xab", CRLF, 2, 2},
  });
  // A view without any bytes, not even a buffer.
  TAWKStr awk;
  int32_t start = -1, length = -1;
  EXPECT_EQ(awk.Match(std::string_view(), start, length), 1);
  EXPECT_EQ(length, 0);
  awk.SetRegExp("^[0-9]+");
  EXPECT_EQ(awk.Match(std::string_view(), start, length), 0);
  EXPECT_EQ(awk.Match("x\n12", start, length), 3);
  awk.SetRegExp("$");
  EXPECT_EQ(awk.Match(std::string_view("12").substr(2), start, length), 1);
}

}  // namespace
}  // namespace vorivuv
