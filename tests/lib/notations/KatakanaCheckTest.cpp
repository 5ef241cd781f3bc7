/*
 * Checks the katakana text tools: after TextToMelody fills a reset record, CheckKatakana counts
 * note names, names the record dropped and names past the range; HiraganaToKatakana converts kana;
 * WhyNoNotes says why a text gives no notes. Texts pass through Sj.
 */
#include "notations/KatakanaCheck.h"

#include <gtest/gtest.h>

#include "notations/KatakanaText.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Sj;

TEST(KatakanaCheck, CountsWhatTheMelodyCouldNotTake) {
  std::string long130;
  // 130 names where the record holds 128 notes, so two are dropped.
  for (int i = 0; i < 130; ++i) long130 += Sj("ド");
  const struct {
    std::string text;
    int noteNames, dropped, outOfRange;
  } cases[] = {
      {Sj("ドレミ"), 3, 0, 0},
      {long130, 130, 2, 0},
      {Sj("ド▲▲▲レ"), 2, 0, 1},  // three octaves up: past the named range
      {Sj("ﾌｧ・ソ"), 3, 0, 0},
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    MelodyRecord r = ZeroMelody();
    ResetMelody(r);
    TextToMelody(r, c.text);
    const KatakanaCheck check = CheckKatakana(c.text, r);
    EXPECT_EQ(check.noteNames, c.noteNames) << c.text;
    EXPECT_EQ(check.dropped, c.dropped) << c.text;
    EXPECT_EQ(check.outOfRange, c.outOfRange) << c.text;
  }
}

TEST(KatakanaCheck, HiraganaBecomesKatakana) {
  EXPECT_EQ(HiraganaToKatakana(Sj("どれみふぁそらし ぁむん・ド")), Sj("ドレミファソラシ ァムン・ド"));
  // A lone lead byte with no trail byte is returned as it is, not read past the end.
  EXPECT_EQ(HiraganaToKatakana(std::string("\x82", 1)), std::string("\x82", 1));  // a lone lead byte at the end
}

// Latin note spellings count as Latin with or without spaces, and mixed kana and full-width digits
// fall under Other.
TEST(KatakanaCheck, SaysWhyATextGivesNoNotes) {
  const struct {
    std::string text;
    NoNotesReason why;
  } cases[] = {
      {Sj("どれみ"), NoNotesReason::Hiragana},
      {Sj("ﾄﾞﾚﾐ"), NoNotesReason::HalfWidthKana},
      {"c4d4e8", NoNotesReason::Latin},
      {"do re mi", NoNotesReason::Latin},
      {Sj("あいう１２３"), NoNotesReason::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(WhyNoNotes(c.text), c.why) << c.text;
}

}  // namespace
}  // namespace vorivuv
