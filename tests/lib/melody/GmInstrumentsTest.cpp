/*
 * Checks instrument names looked up by number, in Japanese when no language is given and in
 * English on request: sampled numbers give their names, numbers outside 1 to kGmInstrumentCount
 * give empty text, and no two numbers share a name.
 */
#include "melody/GmInstruments.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vorivuv {
namespace {

// 0, 129 and -1 lie just outside the numbered range, so each must give empty text rather than a
// neighbour's name.
TEST(GmInstruments, NamesEachNumberAndNothingOutsideTheRange) {
  const struct {
    int number;
    std::string_view japanese, english;
  } cases[] = {
      {1, "ピアノ", "Acoustic Grand Piano"},   {17, "ドローバーオルガン", "Drawbar Organ"},
      {41, "バイオリン", "Violin"},             {57, "トランペット", "Trumpet"},
      {74, "フルート", "Flute"},                {81, "矩形波リード", "Lead 1 (square)"},
      {108, "琴", "Koto"},                      {128, "銃声", "Gunshot"},
      {0, "", ""},                              {129, "", ""},
      {-1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(GmInstrumentName(c.number), c.japanese);
    EXPECT_EQ(GmInstrumentName(c.number, GmLanguage::English), c.english);
  }
}

TEST(GmInstruments, EveryNumberHasItsOwnNameInBothLanguages) {
  std::set<std::string_view> japanese, english;
  for (int n = 1; n <= kGmInstrumentCount; ++n) {
    EXPECT_FALSE(GmInstrumentName(n).empty()) << n;
    japanese.insert(GmInstrumentName(n));
    english.insert(GmInstrumentName(n, GmLanguage::English));
  }
  // A set keeps one copy of each name, so a size equal to the count means the names are all
  // distinct.
  EXPECT_EQ(japanese.size(), static_cast<size_t>(kGmInstrumentCount));
  EXPECT_EQ(english.size(), static_cast<size_t>(kGmInstrumentCount));
}

}  // namespace
}  // namespace vorivuv
