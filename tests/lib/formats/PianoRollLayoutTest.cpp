#include "formats/PianoRollLayout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using Lines = std::vector<std::string>;

// The dump's lines that start with one of `kinds`.
Lines DumpLines(const PianoRollLayout& layout, std::initializer_list<std::string> kinds) {
  Lines out;
  std::istringstream in(DumpPianoRollLayout(layout));
  for (std::string line; std::getline(in, line);) {
    for (const std::string& k : kinds) {
      if (line.starts_with(k + " ")) out.push_back(line);
    }
  }
  return out;
}

MelodyRecord Wholes(int count) {
  MelodyRecord r = Melody(120, {});
  for (int i = 0; i < count; ++i) r.Pitch[i] = 16 + i % 36, r.Length[i] = kWhole;
  r.NoteCount = count;
  return r;
}

TEST(PianoRollLayout, PlacesEachNoteByTimeAndPitch) {
  // Rows are 12 pixels from y 36: the band above, シ▲ 51 at 48, ..., ド 28 at 324, ド▼ 16 at
  // 468, the band below at 480. A sixteenth is 6 pixels from x 60; a note leaves its last
  // pixel column free.
  const struct {
    const char* what;
    MelodyRecord record;
    Lines expected;
  } cases[] = {
      {"no notes: three empty bars, wide enough for the title", Melody(120, {}), {"size 356 500"}},
      {"one quarter ド", Melody(120, {{28, kQuarter}}), {"size 356 500", "slot 0 60", "note 0 28 60 325 23 10"}},
      {"rests only: gaps, no notes", Melody(120, {{-1, kWhole}, {-1, kQuarter}}),
       {"size 356 500", "slot 0 60", "slot 1 156"}},
      {"tempo 144: a quarter rest, then a half シ▲ and a sixteenth ド▼",
       Melody(144, {{-1, 144}, {51, 72}, {16, 576}}),
       {"size 356 500", "slot 0 60", "slot 1 84", "slot 2 132", "note 1 51 84 49 47 10", "note 2 16 132 469 5 10"}},
      {"out of range: above in the top band, below in the bottom band, marked",
       Melody(120, {{52, kEighth}, {15, kEighth}, {200, kEighth}, {-5, kEighth}}),
       {"size 356 500", "slot 0 60", "slot 1 72", "slot 2 84", "slot 3 96", "note 0 52 60 37 11 10 out",
        "note 1 15 72 481 11 10 out", "note 2 200 84 37 11 10 out", "note 3 -5 96 481 11 10 out"}},
      {"a length that is no note value takes a sixteenth, marked",
       Melody(120, {{30, 100}, {-1, 7}, {30, kSixteenth}}),
       {"size 356 500", "slot 0 60", "slot 1 66", "slot 2 72", "note 0 30 60 301 5 10 odd", "note 2 30 72 301 5 10"}},
      {"seventeen quarters run into a fifth bar", Melody(120, {{-1, kWhole}, {-1, kWhole}, {-1, kWhole}, {-1, kWhole}, {40, kQuarter}}),
       {"size 548 500", "slot 0 60", "slot 1 156", "slot 2 252", "slot 3 348", "slot 4 444", "note 4 40 444 181 23 10"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DumpLines(LayOutPianoRoll(c.record, ""), {"size", "slot", "note"}), c.expected) << c.what;
  }
}

TEST(PianoRollLayout, HundredTwentyEightWholeNotesMakeOneLongRoll) {
  const PianoRollLayout l = LayOutPianoRoll(Wholes(128), "");
  EXPECT_EQ(l.width, 60 + 128 * 96 + 8);
  ASSERT_EQ(l.notes.size(), 128u);
  EXPECT_EQ(l.notes.back().box, (RollRect{60 + 127 * 96, RollRowTop(16 + 127 % 36) + 1, 95, 10}));
  // A bar line at the start of every whole note, and one closing the last.
  EXPECT_EQ(DumpLines(l, {"line"}).size(), 39u + 128 * 4 + 1);
}

TEST(PianoRollLayout, NamesRowsAndDrawsOctaveLines) {
  const PianoRollLayout l = LayOutPianoRoll(Melody(144, {}), "ソング");
  const Lines labels = DumpLines(l, {"label"});
  for (const char* expected : {
           "label 8 22 14 left title ソング", "label 348 22 12 right tempo テンポ 144",
           "label 56 46 10 right band 範囲外", "label 56 58 10 right name シ▲", "label 56 190 10 right name ド▲",
           "label 56 202 10 right name シ", "label 56 262 10 right name ファ＃", "label 56 478 10 right name ド▼",
           "label 56 490 10 right band 範囲外"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end()) << expected;
  }
  EXPECT_EQ(labels.size(), 2u + 38u);
  // The frame, the range's edges, and the line below each ド.
  Lines octaves;
  for (const std::string& line : DumpLines(l, {"line"})) {
    if (line.ends_with(" octave")) octaves.push_back(line);
  }
  EXPECT_EQ(octaves, (Lines{"line 60 36 348 36 octave", "line 60 48 348 48 octave", "line 60 192 348 192 octave",
                            "line 60 336 348 336 octave", "line 60 480 348 480 octave", "line 60 492 348 492 octave"}));
  // Black keys shaded: ラ＃▲ 50 is the second row of the range.
  EXPECT_EQ(DumpLines(l, {"lane"})[2], "lane 60 60 288 12 black");
  // No title: no title label; any tempo but 120 reads 144.
  MelodyRecord odd = Melody(121, {});
  EXPECT_EQ(DumpLines(LayOutPianoRoll(odd, ""), {"label"})[38], "label 348 22 12 right tempo テンポ 144");
  EXPECT_EQ(DumpLines(LayOutPianoRoll(Melody(120, {}), ""), {"label"}).size(), 1u + 38u);
}

TEST(PianoRollLayout, FindsTheNoteUnderAPoint) {
  const PianoRollLayout l = LayOutPianoRoll(Melody(120, {{28, kQuarter}, {-1, kQuarter}, {30, kQuarter}}), "");
  const struct {
    int x, y, slot;
  } cases[] = {
      {60, 325, 0}, {82, 334, 0},  // the note's corners
      {83, 330, -1},               // the free column after it
      {70, 313, -1},               // the row above
      {100, 330, -1},              // the rest
      {110, 305, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(RollNoteAt(l, c.x, c.y), c.slot) << c.x << "," << c.y;
  EXPECT_EQ(RollNoteBox(l, 2), (RollRect{108, 301, 23, 10}));
  EXPECT_EQ(RollNoteBox(l, 1), RollRect{});
  EXPECT_EQ(RollNoteBox(l, 3), RollRect{});
}

}  // namespace
}  // namespace vorivuv
