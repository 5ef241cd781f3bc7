/*
 * Checks the melody edits: TonePlus and ToneMinus move every pitch by one, PitchDown doubles and
 * PitchUp halves every stored length, and ReverseNotes reverses the note order. Each edit either
 * changes every note or returns a refusal and leaves the record unchanged byte for byte. None of
 * them touches the tempo, the instrument, the note count or the slots past the notes.
 */
#include "melody/Adjustments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::Note;
using test::Notes;

using Adjust = std::function<AdjustRefusal(MelodyRecord&)>;

struct AdjustCase {
  const char* what;
  Adjust adjust;
  MelodyRecord before;
  AdjustRefusal refusal;
  std::vector<Note> after;  // the notes afterwards (unchanged when refused)
};

// Marks the slots beyond the notes and the header fields, so a test sees that an edit
// never touches them.
MelodyRecord WithSentinels(MelodyRecord r) {
  // An edit that writes past NoteCount changes these 60s and 1000s and fails the slot checks.
  for (int i = r.NoteCount; i < kMaxNotes; ++i) {
    r.Pitch[i] = 60;
    r.Length[i] = 1000;
  }
  return r;
}

// At tempo 120, PitchDown refuses once any length is 480, and PitchUp refuses once any is 30. At
// tempo 144 the limits are 400 and 37, so 399 doubles to 798 and 38 halves to 19. Halving
// truncates, so 75 becomes 37.
TEST(Adjust, ChangesEveryNoteOrRefusesAndChangesNothing) {
  // Refusal is all or nothing. One pitch at 51 or above refuses TonePlus for the whole melody, and
  // one at 16 or below refuses ToneMinus. A pitch outside 16 to 51 may still move toward that
  // range, as 4 up and 63 down show.
  const std::vector<AdjustCase> cases = {
      // Transposition: 51 is the ceiling, 16 the floor; rests are neither tested nor moved.
      {"up to シ▲", TonePlus, Melody(120, {{50, 120}, {-1, 60}, {16, 240}}), AdjustRefusal::None,
       {{51, 120}, {-1, 60}, {17, 240}}},
      {"up from シ▲", TonePlus, Melody(120, {{28, 120}, {51, 120}}), AdjustRefusal::TooHigh,
       {{28, 120}, {51, 120}}},
      {"down from シ▲", ToneMinus, Melody(120, {{28, 120}, {51, 120}}), AdjustRefusal::None,
       {{27, 120}, {50, 120}}},
      {"down from ド▼", ToneMinus, Melody(120, {{16, 120}, {40, 120}}), AdjustRefusal::TooLow,
       {{16, 120}, {40, 120}}},
      {"up from ド▼", TonePlus, Melody(120, {{16, 120}, {40, 120}}), AdjustRefusal::None,
       {{17, 120}, {41, 120}}},
      {"rests only, up", TonePlus, Melody(120, {{-1, 120}, {-1, 30}}), AdjustRefusal::None,
       {{-1, 120}, {-1, 30}}},
      {"rests only, down", ToneMinus, Melody(120, {{-1, 120}, {-1, 30}}), AdjustRefusal::None,
       {{-1, 120}, {-1, 30}}},
      {"below the range, down", ToneMinus, Melody(120, {{4, 120}}), AdjustRefusal::TooLow, {{4, 120}}},
      {"below the range, up", TonePlus, Melody(120, {{4, 120}}), AdjustRefusal::None, {{5, 120}}},
      {"above the range, up", TonePlus, Melody(120, {{63, 120}}), AdjustRefusal::TooHigh, {{63, 120}}},
      {"above the range, down", ToneMinus, Melody(120, {{63, 120}}), AdjustRefusal::None, {{62, 120}}},
      // Speed at tempo 120: codes move one step along 30 60 120 240 480.
      {"faster at 120", PitchDown, Melody(120, {{28, 120}, {30, 240}}), AdjustRefusal::None,
       {{28, 240}, {30, 480}}},
      {"faster than a sixteenth at 120", PitchDown, Melody(120, {{28, 240}, {30, 480}}),
       AdjustRefusal::TooFast, {{28, 240}, {30, 480}}},
      {"slower at 120", PitchUp, Melody(120, {{28, 120}, {30, 60}}), AdjustRefusal::None, {{28, 60}, {30, 30}}},
      {"slower than a whole at 120", PitchUp, Melody(120, {{28, 60}, {30, 30}}), AdjustRefusal::TooSlow,
       {{28, 60}, {30, 30}}},
      // At tempo 144 the tests scale the codes: 400 counts as a sixteenth, 37 as a whole.
      {"faster at 144", PitchDown, Melody(144, {{28, 144}, {30, 288}}), AdjustRefusal::None,
       {{28, 288}, {30, 576}}},
      {"400 at 144 is a sixteenth", PitchDown, Melody(144, {{28, 400}}), AdjustRefusal::TooFast, {{28, 400}}},
      {"399 at 144 is not", PitchDown, Melody(144, {{28, 399}}), AdjustRefusal::None, {{28, 798}}},
      {"slower at 144", PitchUp, Melody(144, {{28, 72}, {30, 144}}), AdjustRefusal::None, {{28, 36}, {30, 72}}},
      {"slower than a whole at 144", PitchUp, Melody(144, {{28, 36}, {30, 72}}), AdjustRefusal::TooSlow,
       {{28, 36}, {30, 72}}},
      {"37 at 144 is a whole note", PitchUp, Melody(144, {{28, 37}}), AdjustRefusal::TooSlow, {{28, 37}}},
      {"38 at 144 is not", PitchUp, Melody(144, {{28, 38}}), AdjustRefusal::None, {{28, 19}}},
      {"halving truncates", PitchUp, Melody(120, {{28, 75}}), AdjustRefusal::None, {{28, 37}}},
      // Reversal: pitch and length travel together.
      {"reverse", [](MelodyRecord& r) { ReverseNotes(r); return AdjustRefusal::None; },
       Melody(120, {{28, 120}, {30, 240}, {32, 480}}), AdjustRefusal::None, {{32, 480}, {30, 240}, {28, 120}}},
      {"reverse one note", [](MelodyRecord& r) { ReverseNotes(r); return AdjustRefusal::None; },
       Melody(144, {{40, 72}}), AdjustRefusal::None, {{40, 72}}},
  };
  for (const auto& c : cases) {
    MelodyRecord r = WithSentinels(c.before);
    // Instrument 9 and the sentinels make any change outside the notes visible.
    r.Instrument = 9;
    const MelodyRecord before = r;
    EXPECT_EQ(c.adjust(r), c.refusal) << c.what;
    EXPECT_EQ(Notes(r), c.after) << c.what;
    EXPECT_EQ(r.Tempo, before.Tempo) << c.what;
    EXPECT_EQ(r.Instrument, 9) << c.what;
    EXPECT_EQ(r.NoteCount, before.NoteCount) << c.what;
    for (int i = r.NoteCount; i < kMaxNotes; ++i) {
      ASSERT_EQ(r.Pitch[i], 60) << c.what << " slot " << i;
      ASSERT_EQ(r.Length[i], 1000) << c.what << " slot " << i;
    }
    // A refusal must leave every byte of the record unchanged, not just the notes.
    if (c.refusal != AdjustRefusal::None) {
      EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << c.what;
    }
  }
}

// An empty melody has no note to test, so no edit refuses it, and each edit leaves the record
// unchanged byte for byte.
TEST(Adjust, EmptyMelodyIsNeverRefusedAndStaysEmpty) {
  const std::vector<Adjust> all = {TonePlus, ToneMinus, PitchDown, PitchUp,
                                   [](MelodyRecord& r) { ReverseNotes(r); return AdjustRefusal::None; }};
  for (size_t k = 0; k < all.size(); ++k) {
    MelodyRecord r = WithSentinels(Melody(144, {}));
    const MelodyRecord before = r;
    EXPECT_EQ(all[k](r), AdjustRefusal::None) << k;
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << k;
  }
}

TEST(Adjust, ReversingTwiceRestoresTheMelody) {
  MelodyRecord r = Melody(120, {{28, 120}, {-1, 60}, {44, 480}, {17, 30}});
  const auto original = Notes(r);
  ReverseNotes(r);
  // These four notes are not a palindrome, so the first reversal must change them.
  EXPECT_NE(Notes(r), original);
  ReverseNotes(r);
  EXPECT_EQ(Notes(r), original);
}

TEST(Adjust, RepeatedStepsStopAtTheLimits) {
  // Starting from a quarter note, two steps faster reach a sixteenth and the third is
  // refused; the same from the other side.
  MelodyRecord r = Melody(144, {{28, 144}});
  EXPECT_EQ(PitchDown(r), AdjustRefusal::None);
  EXPECT_EQ(PitchDown(r), AdjustRefusal::None);
  EXPECT_EQ(PitchDown(r), AdjustRefusal::TooFast);
  EXPECT_EQ(r.Length[0], 576);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PitchUp(r), AdjustRefusal::None);
  EXPECT_EQ(PitchUp(r), AdjustRefusal::TooSlow);
  EXPECT_EQ(r.Length[0], 36);
}

TEST(Adjust, AnOutOfRangeNoteCountIsClamped) {
  // NoteCount 1000 is treated as kMaxNotes. Slot 127 holds 30 and becomes 31, and after reversing
  // it holds slot 0's 29, so all 128 slots took part.
  MelodyRecord r = Melody(120, {{28, 120}});
  r.NoteCount = 1000;
  for (int i = 1; i < kMaxNotes; ++i) r.Pitch[i] = 30, r.Length[i] = 120;
  EXPECT_EQ(TonePlus(r), AdjustRefusal::None);
  EXPECT_EQ(r.Pitch[127], 31);
  ReverseNotes(r);
  EXPECT_EQ(r.Pitch[127], 29);
}

TEST(Adjust, RefusalTexts) {
  // Each refusal has its own message, and None gives an empty one.
  EXPECT_EQ(AdjustRefusalText(AdjustRefusal::TooHigh), "これ以上高くできません");
  EXPECT_EQ(AdjustRefusalText(AdjustRefusal::TooLow), "これ以上低くできません");
  EXPECT_EQ(AdjustRefusalText(AdjustRefusal::TooFast), "これ以上速くできません");
  EXPECT_EQ(AdjustRefusalText(AdjustRefusal::TooSlow), "これ以上遅くできません");
  EXPECT_EQ(AdjustRefusalText(AdjustRefusal::None), "");
}

}  // namespace
}  // namespace vorivuv
