#include "melody/Sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorivuv {
namespace {

TEST(Sjis, LeadBytes) {
  for (int b = 0; b < 256; ++b) {
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(IsSjisLeadByte(static_cast<unsigned char>(b)), lead) << b;
  }
}

TEST(Sjis, FindsASingleByteOnlyWhereACharacterStarts) {
  struct Case {
    std::string text;
    size_t from, found;
  };
  const std::vector<Case> cases = {
      {"a,b", 0, 1},         {"abc", 0, 3},
      {"\x82\x82,", 0, 2},    // 82 82 is one character; the comma follows it
      {"\x82\x82\x82,", 0, 4},  // the third 82 takes the comma in: none found
      {"\x82\x82\x82,,", 0, 4},
      {"\x81\x40\x82,x,", 0, 5},  // 40 ends 81 40; 82 takes the first comma
      {"x\x82,y,z", 0, 4},    {"x\x82,y,z", 5, 6},
      {"\x82\x82\x82,", 1, 3},  // from a character start at 1: 82 82, then the comma
  };
  for (const Case& c : cases) EXPECT_EQ(FindSjisSingleByte(c.text, c.from, ','), c.found) << c.text << " " << c.from;
}

TEST(Sjis, WindowsMappingsRoundTrip) {
  // ～ (81 60) and － (81 7C) map as Windows maps them; ① is an NEC extension, ⅰ an IBM one.
  const std::string sjis("\x81\x60\x81\x7C\x87\x40\xFA\x40\x83\x68", 10);
  const std::string utf8 = Cp932ToUtf8(sjis);
  EXPECT_EQ(utf8, "\xEF\xBD\x9E\xEF\xBC\x8D①ⅰド");
  EXPECT_EQ(Utf8ToCp932(utf8), sjis);
}

TEST(Sjis, BadInputIsReplacedNotFatal) {
  EXPECT_EQ(Cp932ToUtf8(std::string("a\x83", 2)), "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");
  EXPECT_FALSE(Utf8ToCp932("a😀b", true).has_value());
  EXPECT_FALSE(Utf8ToCp932("\xC3", true).has_value());
  EXPECT_TRUE(IsValidUtf8("ドレミ"));
  EXPECT_FALSE(IsValidUtf8("\x83\x68"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a UTF-16 surrogate
}

TEST(Sjis, FullWidthDigitsAndLetters) {
  EXPECT_EQ(ToFullWidth("0123456789"), std::string("\x82\x4F\x82\x50\x82\x51\x82\x52\x82\x53\x82\x54\x82\x55\x82\x56\x82\x57\x82\x58"));
  EXPECT_EQ(Cp932ToUtf8(ToFullWidth("16 A-z")), "１６　Ａ－ｚ");
  EXPECT_EQ(ToFullWidth(std::string("\x83\x68", 2)), std::string("\x83\x68", 2));  // already double-byte
}

TEST(Sjis, SkippingKeepsTheStateOnlyForSpaces) {
  const std::string text = std::string("\x81\x40 x\x82\x53", 6);
  size_t pos = 0;
  EXPECT_TRUE(SkipOtherCharacter(text, pos));
  EXPECT_EQ(pos, 2u);
  EXPECT_TRUE(SkipOtherCharacter(text, pos));
  EXPECT_FALSE(SkipOtherCharacter(text, pos));
  EXPECT_FALSE(SkipOtherCharacter(text, pos));
  EXPECT_EQ(pos, 6u);
}

TEST(Sjis, TextFromOutsideAndNamesForShowing) {
  const struct {
    std::string bytes;
    std::string cp932;  // IncomingTextToCp932
    std::string shown;  // ShownAsUtf8
  } cases[] = {
      {"abc", "abc", "abc"},
      {"\xE3\x83\x89", "\x83\x68", "\xE3\x83\x89"},                  // ド in UTF-8
      {"\xEF\xBB\xBF\xE3\x83\x89", "\x83\x68", "\xEF\xBB\xBF\xE3\x83\x89"},  // with its mark
      {"\x83\x68", "\x83\x68", "\xE3\x83\x89"},                      // ド in CP932
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IncomingTextToCp932(c.bytes), c.cp932) << c.bytes;
    EXPECT_EQ(ShownAsUtf8(c.bytes), c.shown) << c.bytes;
  }
}

// A C library whose iconv has no CP932 (stood for by a name it does not know): the text
// helpers pass the bytes on and a strict conversion fails, but nothing fails hard.
TEST(Sjis, WithoutACp932ConverterTheHelpersDoNotFailHard) {
  SetCp932CharsetName("NO-SUCH-CODE-PAGE");
  EXPECT_FALSE(HasCp932Converter());
  EXPECT_EQ(Cp932ToUtf8("abc"), "abc");
  EXPECT_EQ(Utf8ToCp932("abc"), "abc");
  EXPECT_FALSE(Utf8ToCp932("abc", true));
  SetCp932CharsetName("CP932");
  EXPECT_TRUE(HasCp932Converter());
}

}  // namespace
}  // namespace vorivuv
