// The component around the automata: the cache of compiled patterns, what a failed write
// leaves behind, the dictionary flags, the preprocessor's rewriting and the built-in
// fuzzy-character dictionary.
#include <gtest/gtest.h>

#include "regex/FuzzyCharDic.h"
#include "regex/RegExpSrc.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Sj;

// Bundles the three outputs of TAWKStr::Match into one value, so a single EXPECT_EQ compares all
// of them through the defaulted equality.
struct Found {
  int32_t result, start, length;
  bool operator==(const Found&) const = default;
};
// Lets gtest print a Found in a failure message as {result, start, length}.
std::ostream& operator<<(std::ostream& os, const Found& f) {
  return os << "{" << f.result << ", " << f.start << ", " << f.length << "}";
}

// Starts every field at -1, so an output that Match leaves unwritten shows up as -1. Here the
// result equals the 1-based byte start of the match, or 0 when nothing matches.
Found MatchOf(const TAWKStr& awk, const std::string& text) {
  Found f{-1, -1, -1};
  f.result = awk.Match(text, f.start, f.length);
  return f;
}

// A new component already holds the empty pattern, compiled once, with the CRLF separator and both
// dictionaries off.
TEST(RegexComponent, StartsWithTheEmptyPattern) {
  TAWKStr awk;
  EXPECT_EQ(awk.RegExp(), "");
  EXPECT_EQ(awk.LineSeparator(), mcls_CRLF);
  EXPECT_FALSE(awk.UseFuzzyCharDic());
  EXPECT_FALSE(awk.UseSynonymDic());
  EXPECT_EQ(awk.CompileCount(), 1);
  EXPECT_EQ(awk.CachedPatterns(), std::vector<std::string>{""});
  // The empty pattern matches at byte 1 with length 0, even in an empty text.
  EXPECT_EQ(MatchOf(awk, "xyz"), (Found{1, 1, 0}));
  EXPECT_EQ(MatchOf(awk, ""), (Found{1, 1, 0}));
}

TEST(RegexComponent, ACachedPatternIsNotCompiledAgain) {
  TAWKStr awk;
  awk.SetRegExp("^[0-9]+");
  awk.SetRegExp("^[0-9]+");
  // The second identical write is a cache hit, so the count is 2: the empty pattern plus
  // "^[0-9]+".
  EXPECT_EQ(awk.CompileCount(), 2);
  // The OMD reader switches between its two patterns on every line.
  for (int line = 0; line < 10; ++line) {
    awk.SetRegExp("^[^(T120)|(T144)]");
    // The negated class holds T, so a line that begins with T120 is refused.
    EXPECT_EQ(MatchOf(awk, "T120O4C4"), (Found{0, 0, 0}));
    awk.SetRegExp("[^abcdefgABCDEFGrRoO1234568\\+]");
    // The '.' at byte 5 is the first character outside the listed set.
    EXPECT_EQ(MatchOf(awk, "O4C4.O4D4"), (Found{5, 5, 1}));
  }
  // Ten rounds of switching compile each of the two patterns only once: 2 + 2 = 4.
  EXPECT_EQ(awk.CompileCount(), 4);
  EXPECT_EQ(awk.RegExp(), "[^abcdefgABCDEFGrRoO1234568\\+]");
  // The empty pattern always sits at entry 0, so selecting it changes the current index without a
  // compile.
  awk.SetRegExp("");  // entry 0
  EXPECT_EQ(awk.CurrentIndex(), 0);
  EXPECT_EQ(awk.CompileCount(), 4);
}

// Gives distinct literal patterns p1, p2, … so each cache entry can be told apart and matched.
std::string Nth(int i) { return "p" + std::to_string(i); }

// The cache holds 30 entries including the empty pattern. Hits do not reorder entries, so eviction
// follows compile order, not use order.
TEST(RegexComponent, ThirtyEntriesEvictTheOneCompiledLongestAgo) {
  TAWKStr awk;
  // These 29 writes plus the empty pattern fill all 30 slots.
  for (int i = 1; i <= 29; ++i) awk.SetRegExp(Nth(i));
  ASSERT_EQ(awk.CachedPatterns().size(), 30u);
  // A new entry goes right after the empty pattern, so the oldest compile ends up at the back.
  EXPECT_EQ(awk.CachedPatterns()[1], Nth(29));  // newest first after the empty pattern
  const int32_t compiled = awk.CompileCount();

  awk.SetRegExp(Nth(1));  // a hit: neither moved nor refreshed
  EXPECT_EQ(awk.CompileCount(), compiled);
  EXPECT_EQ(awk.CachedPatterns().back(), Nth(1));

  awk.SetRegExp(Nth(30));  // evicts p1, although it was just used
  EXPECT_EQ(awk.CompileCount(), compiled + 1);
  const std::vector<std::string> cached = awk.CachedPatterns();
  ASSERT_EQ(cached.size(), 30u);
  EXPECT_EQ(cached[0], "");
  EXPECT_EQ(cached[1], Nth(30));
  EXPECT_EQ(cached.back(), Nth(2));

  awk.SetRegExp(Nth(2));  // still there
  EXPECT_EQ(awk.CompileCount(), compiled + 1);
  // p1 re-enters right after the empty pattern. p2 is now the oldest compile and is evicted, which
  // leaves p3 at the back.
  awk.SetRegExp(Nth(1));  // compiled a second time; p2 goes now
  EXPECT_EQ(awk.CompileCount(), compiled + 2);
  EXPECT_EQ(awk.CachedPatterns().back(), Nth(3));
  // p1 is a plain literal, so it is found at byte 2 of "xp1" with length 2.
  EXPECT_EQ(MatchOf(awk, "xp1"), (Found{2, 2, 2}));
}

// A compile error resets the current pattern to the empty one at entry 0 and stores nothing for
// the failed text.
TEST(RegexComponent, AFailedWriteFallsBackToTheEmptyPattern) {
  TAWKStr awk;
  awk.SetRegExp("^abc$");
  try {
    awk.SetRegExp("(a");
    FAIL() << "no error";
  } catch (const ERegExpParser& e) {
    EXPECT_STREQ(e.what(), "右(閉じ)括弧が必要です");
    // ErrorPos 3 is one past the last of the pattern's two characters, counting from 1.
    EXPECT_EQ(e.ErrorPos, 3);
  }
  EXPECT_EQ(awk.RegExp(), "");
  EXPECT_EQ(awk.CurrentIndex(), 0);
  EXPECT_EQ(awk.CachedPatterns(), (std::vector<std::string>{"", "^abc$"}));  // the failure is not cached
  EXPECT_EQ(MatchOf(awk, "xyz"), (Found{1, 1, 0}));
  // The empty pattern is active again, so "abc" yields only the empty match at byte 1, not the
  // earlier ^abc$.
  EXPECT_EQ(MatchOf(awk, "abc"), (Found{1, 1, 0}));

  // With a full cache the failed pattern's eviction stays: one entry fewer.
  for (int i = 1; i <= 29; ++i) awk.SetRegExp(Nth(i));
  // The 29 writes evicted "^abc$" and filled the cache. This write evicts p1 before failing, and
  // its slot stays empty, so 29 entries remain with p2 at the back.
  EXPECT_THROW(awk.SetRegExp("[z-a]"), ERegExpParser);
  EXPECT_EQ(awk.CachedPatterns().size(), 29u);
  EXPECT_EQ(awk.CachedPatterns().back(), Nth(2));
  // The freed slot takes the next compiled pattern as usual.
  awk.SetRegExp("abc");
  EXPECT_EQ(MatchOf(awk, "xabc"), (Found{2, 2, 3}));
}

// An error while the preprocessor rewrites the pattern comes before any cache change, so "b" stays
// current. A compile error, by contrast, falls back to the empty pattern.
TEST(RegexComponent, AFailedPreprocessingKeepsThePreviousPattern) {
  TAWKStr awk;
  awk.SetUseFuzzyCharDic(true);
  awk.SetRegExp("b");
  try {
    awk.SetRegExp("a\\");
    FAIL() << "no error";
  } catch (const ERegExpParser& e) {
    EXPECT_STREQ(e.what(), "\"\\\"の次には文字が必要です。");
    EXPECT_EQ(e.ErrorPos, 3);
  }
  EXPECT_EQ(awk.RegExp(), "b");
  // The fuzzy dictionary is still on, so "b" also matches the upper-case B.
  EXPECT_EQ(MatchOf(awk, "xB"), (Found{2, 2, 1}));
}

// Switching a dictionary flag rewrites the current pattern at once. RegExp still returns the
// source text, while the cache stores the rewritten form.
TEST(RegexComponent, DictionaryFlagsRewriteTheCurrentPattern) {
  TAWKStr awk;
  awk.SetRegExp("a");
  const std::string text = "x" + Sj("ａ");
  // Without the dictionary, "a" does not match the two-byte full-width letter.
  EXPECT_EQ(MatchOf(awk, text), (Found{0, 0, 0}));
  awk.SetUseFuzzyCharDic(true);  // no new write of RegExp needed
  EXPECT_EQ(awk.RegExp(), "a");
  EXPECT_EQ(MatchOf(awk, text), (Found{2, 2, 2}));
  // The cache entry is the expanded text, not "a".
  EXPECT_EQ(awk.CachedPatterns()[1], Sj("(Ａ|ａ|A|a)"));

  awk.SetRegExp(Sj("ガ"));
  EXPECT_EQ(MatchOf(awk, "x" + Sj("ｶﾞ")), (Found{2, 2, 2}));
  awk.SetRegExp(Sj("ｶﾞ"));
  // The half-width pair as a pattern expands to its row, so it matches the two-byte hiragana at
  // byte 3 of the text.
  EXPECT_EQ(MatchOf(awk, Sj("かがみ")), (Found{3, 3, 2}));
  awk.SetRegExp("^[0-9]+");
  // Bracket classes are not expanded, so the full-width digit at the line head fails "^[0-9]+".
  EXPECT_EQ(MatchOf(awk, Sj("１2") + "x"), (Found{0, 0, 0}));  // classes are not rewritten
  awk.SetRegExp("^1+");
  // Each 1 becomes its whole row, so + runs through all three variants: 2 + 2 + 1 = 5 bytes.
  EXPECT_EQ(MatchOf(awk, Sj("１一1") + "x"), (Found{1, 1, 5}));

  awk.SetUseFuzzyCharDic(false);
  // Clearing the flag rewrites the current pattern back to plain "^1+", so the full-width digit at
  // the line head fails.
  EXPECT_EQ(MatchOf(awk, Sj("１一1") + "x"), (Found{0, 0, 0}));
  // No synonym dictionary exists: the flag only re-reads the pattern.
  const int32_t compiled = awk.CompileCount();
  // No synonym dictionary was added, so the rewrite gives back the same text. It is found in the
  // cache, so nothing is compiled.
  awk.SetUseSynonymDic(true);
  EXPECT_TRUE(awk.UseSynonymDic());
  EXPECT_EQ(awk.CompileCount(), compiled);
  EXPECT_EQ(MatchOf(awk, "x11"), (Found{0, 0, 0}));
  EXPECT_EQ(MatchOf(awk, "11x"), (Found{1, 1, 2}));
}

// Builds a fresh preprocessor that uses only the built-in fuzzy dictionary and returns the
// rewritten source. The dictionary is added and enabled before SetSource and Process.
std::string Expand(const std::string& pattern) {
  TREPreProcessor p;
  p.AddFuzzyCharDic(&FuzzyCharDic());
  p.SetUseFuzzyCharDic(true);
  p.SetSource(pattern);
  return p.Process();
}

TEST(RegexPreProcessor, FuzzyExpansion) {
  struct Case {
    std::string pattern, expanded;
  };
  const std::vector<Case> cases = {
      {"a", Sj("(Ａ|ａ|A|a)")},
      {"ab", Sj("(Ａ|ａ|A|a)(Ｂ|ｂ|B|b)")},
      {"[a]", "[a]"},
      {"[^a]", "[^a]"},
      {"[a]b", Sj("[a](Ｂ|ｂ|B|b)")},
      {"\\+", Sj("(\\+|＋)")},
      {"+", "+"},
      {"a+", Sj("(Ａ|ａ|A|a)+")},
      {"\\x41", Sj("(Ａ|ａ|A|a)")},
      {"(x)", Sj("((Ｘ|ｘ|X|x))")},
      {"\\.", Sj("(｡|\\.|。|．)")},
      {".", "."},
      {"\\\\", Sj("(\\\\|￥)")},
      {"\\^\\$", Sj("(\\^|＾)(\\$|＄)")},
      {"9", Sj("(9|９|九|⑨|Ⅸ)")},  // Ⅸ is 87 5C: a trail byte is never escaped
      {Sj("ソ"), Sj("(そ|ソ|ｿ)")},
      {Sj("ー"), Sj("(ー|～|ｰ)")},  // the first of the two rows that hold ー
      {Sj("ｶﾞ"), Sj("(が|ガ|ｶﾞ|か゛|カ゛)")},
      {Sj("ｶx"), Sj("(か|カ|ｶ)(Ｘ|ｘ|X|x)")},
      {"\"", Sj("(\"|”)")},
      {",", Sj("(,|､|、|，)")},
      {" ", Sj("(　| )")},
      {"\\(", Sj("(\\(|（)")},
      {Sj("ヴ"), Sj("(ぶ|ブ|ﾌﾞ|ふ゛|フ゛|ヴ|ウ゛|う゛|ｳﾞ)")},
      {Sj("ウ゛ァ"), Sj("(ば|バ|ﾊﾞ|は゛|ハ゛|ヴァ|う゛ぁ|ウ゛ァ|ｳﾞｧ)")},
      {Sj("漢"), Sj("漢")},
      {"", ""},
  };
  // A literal, even one written as an escape such as \x41, becomes the group of its dictionary
  // row, and metacharacters in a row come out escaped. Classes, unescaped metacharacters and
  // characters with no row are left as written.
  for (const Case& c : cases) EXPECT_EQ(Expand(c.pattern), c.expanded) << c.pattern;

  // The scanner's errors surface already here.
  try {
    // The unclosed bracket is reported at 5, one past the pattern's four characters.
    Expand("ab[c");
    FAIL() << "no error";
  } catch (const ERegExpParser& e) {
    EXPECT_STREQ(e.what(), "右ブラケット\"]\"が必要です");
    EXPECT_EQ(e.ErrorPos, 5);
  }
  // The preprocessor only scans, so an unbalanced group passes through unchanged.
  EXPECT_NO_THROW(Expand("(a"));  // a parser error is left to the parser
}

TEST(RegexPreProcessor, SynonymsFirstThenFuzzyCharacters) {
  const TREDictionary synonyms = {{"a", "x"}, {"ab", "y"}, {Sj("ドレミ"), "do"}};
  TREPreProcessor p;
  p.AddSynonymDic(&synonyms);
  p.AddFuzzyCharDic(&FuzzyCharDic());
  p.SetUseSynonymDic(true);
  p.SetSource("ab");
  // The "a" entry is listed before "ab", so "a" becomes (a|x) and the b stays outside.
  EXPECT_EQ(p.Process(), "(a|x)b");  // the first word that matches wins, not the longest
  p.SetSource(Sj("ミドレミ|c"));
  // A word is replaced wherever it starts: the leading character has no entry, and the following
  // three form the word.
  EXPECT_EQ(p.Process(), Sj("ミ(ドレミ|do)|c"));
  p.SetSource("b");
  EXPECT_EQ(p.Process(), "b");
  p.SetUseFuzzyCharDic(true);
  p.SetSource("ab");
  // The synonym group is built first, and the fuzzy pass then expands each character inside it,
  // including the x.
  EXPECT_EQ(p.Process(), Sj("((Ａ|ａ|A|a)|(Ｘ|ｘ|X|x))(Ｂ|ｂ|B|b)"));
}

// The dictionary has 145 rows. Words are stored in the Sj encoding, in the order the rows list
// them.
TEST(RegexFuzzyCharDic, RowsAsStored) {
  const TREDictionary& d = FuzzyCharDic();
  ASSERT_EQ(d.size(), 145u);
  EXPECT_EQ(&d, &FuzzyCharDic());  // one shared dictionary
  // Counts rows from 1 to match the row numbers used below.
  auto row = [&](size_t n) { return d[n - 1]; };
  // Converts readable literals through Sj so that expected rows can be written as text.
  auto words = [](std::initializer_list<const char*> utf8) {
    TREDicRow r;
    for (const char* w : utf8) r.push_back(Sj(w));
    return r;
  };
  EXPECT_EQ(row(1), words({"Ａ", "ａ", "A", "a"}));
  EXPECT_EQ(row(26), words({"Ｚ", "ｚ", "Z", "z"}));
  EXPECT_EQ(row(27), words({"0", "０", "零"}));
  EXPECT_EQ(row(28), words({"1", "１", "一", "①", "Ⅰ", "壱"}));
  EXPECT_EQ(row(36), words({"9", "９", "九", "⑨", "Ⅸ"}));
  EXPECT_EQ(row(37), (TREDicRow{"\x81\x40", " "}));   // the full-width and the plain space
  EXPECT_EQ(row(39), (TREDicRow{"\"", "\x81\x68"}));  // " and ”
  EXPECT_EQ(row(49), words({"ー", "～", "ｰ"}));
  // Pins the exact bytes of one word so that a different encoding of the literal would fail the
  // test.
  EXPECT_EQ(row(49)[1], "\x81\x60");
  EXPECT_EQ(row(50), words({"-", "ー", "－", "～", "ｰ"}));
  EXPECT_EQ(row(50)[2], "\x81\x7C");
  EXPECT_EQ(row(61), words({"\\", "￥"}));
  EXPECT_EQ(row(69), (TREDicRow{",", "\xA4", "\x81\x41", "\x81\x43"}));  // , ､ 、 ，
  EXPECT_EQ(row(72), words({"」", "』", "｣"}));
  EXPECT_EQ(row(73), words({"ん", "ン", "ﾝ"}));
  EXPECT_EQ(row(74), words({"が", "ガ", "ｶﾞ", "か゛", "カ゛"}));
  EXPECT_EQ(row(80), words({"じ", "ジ", "ｼﾞ", "し゛", "シ゛", "ぢ", "ヂ", "ﾁﾞ", "ち゛", "チ゛"}));
  EXPECT_EQ(row(81), words({"ず", "ズ", "ｽﾞ", "す゛", "ス゛", "づ", "ヅ", "ﾂﾞ", "つ゛", "ツ゛"}));
  EXPECT_EQ(row(86), words({"ど", "ド", "ﾄﾞ", "と゛", "ト゛"}));
  EXPECT_EQ(row(89), words({"ぶ", "ブ", "ﾌﾞ", "ふ゛", "フ゛", "ヴ", "ウ゛", "う゛", "ｳﾞ"}));
  EXPECT_EQ(row(92), words({"ぱ", "パ", "ﾊﾟ", "は゜", "ハ゜"}));
  EXPECT_EQ(row(96), words({"ぽ", "ポ", "ﾎﾟ", "ほ゜", "ホ゜"}));
  EXPECT_EQ(row(97), words({"あ", "ア", "ｱ", "ぁ", "ァ", "ｧ"}));
  EXPECT_EQ(row(101), words({"お", "オ", "ｵ", "ぉ", "ォ", "ｫ"}));
  EXPECT_EQ(row(102), words({"か", "カ", "ｶ"}));
  EXPECT_EQ(row(111), words({"そ", "ソ", "ｿ"}));
  EXPECT_EQ(row(114), words({"つ", "ツ", "ﾂ", "っ", "ッ", "ｯ"}));
  EXPECT_EQ(row(132), words({"や", "ヤ", "ﾔ", "ゃ", "ャ", "ｬ"}));
  EXPECT_EQ(row(134), words({"よ", "ヨ", "ﾖ", "ょ", "ョ", "ｮ"}));
  EXPECT_EQ(row(139), words({"ろ", "ロ", "ﾛ"}));
  EXPECT_EQ(row(140), words({"わ", "ワ", "ﾜ", "うぁ", "ウァ", "ｳｧ"}));
  EXPECT_EQ(row(143), words({"を", "ヲ", "ｦ", "うぉ", "ウォ", "ｳｫ"}));
  EXPECT_EQ(row(144), words({"ﾞ", "゛"}));
  EXPECT_EQ(row(145), words({"ﾟ", "゜"}));
  // Checks that no row holds an empty word.
  for (const TREDicRow& r : d) {
    for (const std::string& w : r) EXPECT_FALSE(w.empty());
  }
}

// ReadCommaText splits on commas and on blanks outside quotes and trims the blanks around items.
// It turns a doubled quote inside quotes into one quote and runs an unclosed quote to the end of
// the text. ",," yields an empty item, while a trailing comma and an empty text add none.
TEST(RegexFuzzyCharDic, CommaText) {
  struct Case {
    std::string text;
    TREDicRow items;
  };
  const std::vector<Case> cases = {
      {"a,b", {"a", "b"}},
      {"  a , b  ", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a"}},
      {"a b", {"a", "b"}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"\"\"\",q", {"\"", "q"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"\"open", {"open"}},
      {"", {}},
      {"\x83\x5C,\x95\x5C", {"\x83\x5C", "\x95\x5C"}},
      {"\x82\x2C", {"\x82\x2C"}},  // a trail byte is never a comma
  };
  // Streams the input text so that a failing case names itself.
  for (const Case& c : cases) EXPECT_EQ(ReadCommaText(c.text), c.items) << c.text;
}

}  // namespace
}  // namespace vorivuv
