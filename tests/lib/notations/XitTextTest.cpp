#include "notations/XitText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::Sj;

using Notes = std::vector<test::Note>;

struct XitCase {
  std::string text;  // UTF-8 here
  Notes notes;
};

TEST(XitToMld, StepsBecomeNotesAndRests) {
  const int W = 30, H = 60, Q = 120, E = 240, S = 480, R = -1;
  const std::vector<XitCase> cases = {
      {"", {}},
      {"c4d4e8", {{28, Q}, {30, Q}, {32, H}}},
      {"c#2", {{29, E}}},
      {"c##", {{30, S}}},
      {"C-_-", {{40, E}, {R, E}}},
      {"c1", {{28, S}}},
      {"4c", {{28, S}}},
      {"c \r\n8d", {{28, H}, {30, S}}},
      {"ｃ", {}},
      {"c6", {{28, Q}, {R, E}}},
      {"c-----", {{28, Q}, {R, E}}},
      {"c～～～", {{28, Q}}},
      {"c31", {{28, W}, {R, H}, {R, Q}, {R, E}, {R, S}}},
      {"c40", {{28, W}, {R, W}, {R, H}}},
      {"_3", {{R, E}, {R, S}}},
      {"cdefgab", {{28, S}, {30, S}, {32, S}, {33, S}, {35, S}, {37, S}, {39, S}}},
      {"CDEFGAB", {{40, S}, {42, S}, {44, S}, {45, S}, {47, S}, {49, S}, {51, S}}},
      {"c16", {{28, W}}},
      {"c2 3", {{28, Q}}},  // 2 then 3 more: 2 + 2 steps
      // Our choices where the notation is open: "#" on a rest and above シ▲ does nothing,
      // a note of no steps takes no slot.
      {"_#", {{R, S}}},
      {"B#", {{51, S}}},
      {"c0d", {{30, S}}},
      {"c0", {}},
      {"x-#3c", {{28, S}}},
  };
  for (const auto& c : cases) {
    MelodyRecord r = Melody(144, {{28, 144}}, 9);
    const XitResult result = XitToMld(r, Sj(c.text));
    EXPECT_TRUE(result.ok) << c.text;
    EXPECT_EQ(test::Notes(r), c.notes) << c.text;
    EXPECT_EQ(r.Tempo, 120);
    EXPECT_EQ(r.Instrument, 1);
    for (int i = r.NoteCount; i < kMaxNotes; ++i) ASSERT_EQ(r.Pitch[i], -1) << c.text;
  }
}

TEST(XitToMld, StopsAtThe128thSlot) {
  std::string text;
  for (int i = 0; i < 130; ++i) text += "e";
  MelodyRecord r = Melody(120, {});
  ASSERT_TRUE(XitToMld(r, text).ok);
  EXPECT_EQ(r.NoteCount, 128);

  // A long note at the end of a full melody keeps the pieces that fit.
  std::string nearlyFull;
  for (int i = 0; i < 126; ++i) nearlyFull += "e";
  nearlyFull += "c31";
  ASSERT_TRUE(XitToMld(r, nearlyFull).ok);
  ASSERT_EQ(r.NoteCount, 128);
  EXPECT_EQ(r.Pitch[126], 28);
  EXPECT_EQ(r.Length[126], 30);
  EXPECT_EQ(r.Pitch[127], -1);
  EXPECT_EQ(r.Length[127], 60);

  // A huge step count is fine too: the pieces past the last slot are dropped.
  ASSERT_TRUE(XitToMld(r, "c2147483647 2147483647").ok);
  EXPECT_EQ(r.NoteCount, 128);
  EXPECT_EQ(r.Length[0], 30);
}

TEST(XitToMld, ANumberTooLargeChangesNothing) {
  MelodyRecord r = Melody(144, {{28, 144}, {30, 72}}, 9);
  const MelodyRecord before = r;
  // The number is called too large and shown by its first digits only.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"c4 d99999999999 e", "99999999999"},
      {"c2147483648", "2147483648"},
      {"c123456789012345678901234567890", "123456789012…"},
      {"c1234567890123", "123456789012…"},
  };
  for (const auto& [text, shown] : cases) {
    const XitResult result = XitToMld(r, text);
    EXPECT_FALSE(result.ok) << text;
    EXPECT_EQ(result.number, shown);
    EXPECT_EQ(result.message, "数 '" + std::string(shown) + "' が大きすぎます");
    EXPECT_EQ(MelodyToBytes(r), MelodyToBytes(before));
  }
  EXPECT_TRUE(XitToMld(r, "c2147483647").ok);
  EXPECT_FALSE(XitToMld(r, "c2147483648").ok);
  // A full melody whose last note is still open goes on reading: its number counts.
  EXPECT_FALSE(XitToMld(r, std::string(128, 'e') + " 2147483648").ok);
  EXPECT_TRUE(XitToMld(r, std::string(129, 'e') + " 2147483648").ok);  // the 129th letter ends the reading
}

}  // namespace
}  // namespace vorivuv
