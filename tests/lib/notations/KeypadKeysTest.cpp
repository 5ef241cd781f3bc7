#include "notations/KeypadKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::Note;
using test::Notes;
using test::Sj;

TEST(KeyToMld, ReadsKeyPressesTolerantly) {
  test::ExpectReads(KeyToMld, {
      {"", 120, {}},
      {"89 abc ８", 120, {}},
      {"123", 120, {{28, 120}, {30, 120}, {32, 120}}},
      {"1*", 120, {{28, 240}}},
      {"1**", 120, {{28, 480}}},
      {"1#", 120, {{28, 60}}},
      {"1##", 120, {{28, 30}}},
      {"1 *", 120, {{28, 240}}},          // a space keeps the mark attached
      {"1　*", 120, {{28, 240}}},         // so does a full-width one
      {"1\r\n*", 120, {{28, 120}}},       // a line break does not
      {"1x*", 120, {{28, 120}}},
      {"0#", 120, {{-1, 60}}},
      {"00", 120, {{-1, 120}, {-1, 120}}},
      {"1**#", 120, {{28, 480}}},         // a second mark is ignored
      {"*1", 120, {{28, 120}}},           // a mark before any note is ignored
      {"1111111", 120, {{41, 120}, {28, 120}}},   // seven presses split 6 + 1
      {"111111111", 120, {{41, 120}, {16, 120}}}, // nine split 6 + 3
      {"3333", 120, {{44, 120}, {32, 120}}},      // four of "3" split 3 + 1
      {"77777", 120, {{51, 120}, {27, 120}}},
      {"11*1", 120, {{29, 240}, {28, 120}}},
      {"1>1*", 120, {{28, 120}, {28, 240}}},
      {"1", 144, {{28, 144}}},
      {"1* 2# 3**", 144, {{28, 288}, {30, 72}, {32, 576}}},
      {"１２", 120, {}},                  // full-width digits are no keys
  });
}

TEST(KeyToMld, EveryKeyRunReadsAsItsPitch) {
  // The key text the listing writes for each of the 36 pitches reads back as that pitch.
  for (int32_t p = kLowestPitch; p <= kHighestPitch; ++p) {
    MelodyRecord r = Melody(120, {});
    KeyToMld(r, PitchKeys[static_cast<size_t>(p - kLowestPitch)]);
    ASSERT_EQ(Notes(r), (std::vector<Note>{{p, 120}})) << p;
  }
}

TEST(KeyToMld, StopsAtThe128thNote) {
  std::string text;
  for (int i = 0; i < 130; ++i) text += i % 2 == 0 ? "1 " : "2 ";
  text += "*";
  MelodyRecord r = Melody(120, {});
  KeyToMld(r, text);
  ASSERT_EQ(r.NoteCount, 128);
  EXPECT_EQ(r.Pitch[127], 30);
  EXPECT_EQ(r.Length[127], 120);  // the last note kept its default length
  EXPECT_EQ(r.Pitch[0], 28);

  // The 128th note still takes its mark, behind spaces too.
  std::string full;
  for (int i = 0; i < 128; ++i) full += "1 ";
  KeyToMld(r, full + " *");
  ASSERT_EQ(r.NoteCount, 128);
  EXPECT_EQ(r.Length[127], 240);
}

TEST(MldToKey, ListsNumberedKeyLines) {
  struct ListCase {
    const char* what;
    MelodyRecord record;
    std::string listing;
  };
  const std::vector<ListCase> cases = {
      {"empty", Melody(120, {}), ""},
      {"the example", Melody(120, {{28, 120}, {28, 240}, {20, 60}}),
       "  1 : 1>\r\n  2 : 1*\r\n  3 : 33#"},
      {"every mark", Melody(120, {{32, 480}, {33, 240}, {35, 120}, {37, 60}, {39, 30}}),
       "  1 : 3**\r\n  2 : 4*\r\n  3 : 5\r\n  4 : 6#\r\n  5 : 7##"},
      {"tempo 144", Melody(144, {{28, 144}, {30, 36}}), "  1 : 1\r\n  2 : 2##"},
      {"rest after rest", Melody(120, {{-1, 120}, {-1, 120}}), "  1 : 0>\r\n  2 : 0"},
      {"11 then 1", Melody(120, {{29, 120}, {28, 120}}), "  1 : 11\r\n  2 : 1"},
      {"1 then 11", Melody(120, {{28, 120}, {29, 120}}), "  1 : 1>\r\n  2 : 11"},
      {"3 then 333", Melody(120, {{32, 120}, {44, 120}}), "  1 : 3>\r\n  2 : 333"},
      {"out of range pitches", Melody(120, {{15, 120}, {52, 120}, {28, 120}}),
       "  1 : ?\r\n  2 : ?\r\n  3 : 1"},
      {"odd lengths get no mark", Melody(120, {{28, 100}, {28, 90}, {28, 20}}),
       "  1 : 1>\r\n  2 : 1>\r\n  3 : 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(MldToKey(c.record), c.listing) << c.what;
}

TEST(MldToKey, NumbersRunToThreeDigits) {
  MelodyRecord r = Melody(120, {});
  KeyToMld(r, std::string(128, '0'));
  const std::string listing = MldToKey(r);
  EXPECT_TRUE(listing.ends_with("\r\n127 : 0>\r\n128 : 0")) << listing.substr(listing.size() - 40);
  EXPECT_TRUE(listing.starts_with("  1 : 0>\r\n  2 : 0>\r\n"));
}

TEST(MldToKey, ListingWithoutNumbersAndMarkersReadsBack) {
  // The listing is no input for the reader (it would read the numbers as keys), but its
  // key and mark columns are.
  const MelodyRecord r = Melody(144, {{16, 144}, {51, 576}, {-1, 72}, {29, 36}, {33, 288}});
  std::string keys;
  const std::string listing = MldToKey(r);
  for (size_t start = 0; start < listing.size();) {
    size_t end = listing.find("\r\n", start);
    if (end == std::string::npos) end = listing.size();
    std::string line = listing.substr(start + 6, end - start - 6);
    if (line.ends_with(">")) line.pop_back();
    keys += line + " ";
    start = end + 2;
  }
  MelodyRecord back = Melody(144, {});
  KeyToMld(back, keys);
  EXPECT_EQ(Notes(back), Notes(r)) << keys;
}

}  // namespace
}  // namespace vorivuv
