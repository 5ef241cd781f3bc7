#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notations/MmlReader.h"
#include "notations/MmlWriter.h"
#include "support/ImportTestUtil.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::Sj;

constexpr int32_t R = kRest, W = 30, H = 60, Q = 120, E = 240, S = 480;
using P = ImportProblem;

void ReadMml(MelodyRecord& r, std::string_view text) {
  const ImportResult result = MmlToMld(r, text);
  EXPECT_TRUE(result.ok) << text << ": " << testing::PrintToString(result.error);
}

TEST(MmlToMld, ReadsTheCommonDialect) {
  test::ExpectReads(ReadMml, {
      {"", 120, {}},
      {"t120 o4 l8 cdefg", 120, {{28, E}, {30, E}, {32, E}, {33, E}, {35, E}}},
      {"cdefgab>c", 120, {{28, Q}, {30, Q}, {32, Q}, {33, Q}, {35, Q}, {37, Q}, {39, Q}, {40, Q}}},
      {"o5c<c<c<c", 120, {{40, Q}, {28, Q}, {16, Q}, {16, Q}}},  // o2 is folded up
      {"c+ d# e- b+", 120, {{29, Q}, {31, Q}, {31, Q}, {40, Q}}},
      {"c1 c2 c4 c8 c16 r2", 120, {{28, W}, {28, H}, {28, Q}, {28, E}, {28, S}, {R, H}}},
      {"c4. r8. l2 c.", 120, {{28, Q}, {R, E}, {R, E}, {R, S}, {28, H}, {R, Q}}},
      {"c2..", 120, {{28, H}, {R, Q}, {R, E}}},
      {"c4&c4 c8&c16 r4&r4", 120, {{28, H}, {28, E}, {R, S}, {R, H}}},
      {"c4&d4", 120, {{28, Q}, {30, Q}}},
      {"v15 C V8 D\r\n  E", 120, {{28, Q}, {30, Q}, {32, Q}}},
      {"t144 l16 o5 ccdd", 144, {{40, 576}, {40, 576}, {42, 576}, {42, 576}}},
      {"c32c32c32c32", 120, {{28, S}, {28, S}, {28, S}, {28, S}}},
      {"l4 c3 c6 c12", 120, {{28, Q}, {R, S}, {28, E}, {R, S}, {28, S}}},  // triplets to the grid
  });
}

TEST(MmlToMld, TempoAndWhatCouldNotBeHeldAreReported) {
  test::ExpectNotices(MmlToMld, {
      {"t120 c", 120, {}},
      {"t144 c", 144, {}},
      {"t150 c t150 d", 144, {{FitChange::Tempo, {150, 144}}}},
      // Changes of the tempo in force: a t that repeats it is none, one that goes back is.
      {"t100 c t120 d t120 e", 120,
       {{FitChange::Tempo, {100, 120}}, {FitChange::TempoChanges, {1}}}},
      {"t120 c t150 d t120 e", 120, {{FitChange::TempoChanges, {2}}}},
      {"c&d e&f", 120, {{FitChange::TiesIgnored, {2}}}},
      {"o6c o0c", 120, {{FitChange::Folded, {2}}}},
      // Past the 128th note: two notes left out; then a dotted quarter that keeps its
      // quarter in the last slot and loses its rest.
      {"l16 " + std::string(130, 'c'), 120, {{FitChange::Cut, {2}}}},
      {"l16 " + std::string(127, 'c') + "c4.", 120, {{FitChange::Cut, {1}}}},
      // Ties at and after the 128th note: one continues the last note kept, one a note
      // already left out (no second cut), one between pitches is a note of its own.
      {"l16 " + std::string(127, 'c') + "c&c d", 120, {{FitChange::Cut, {1}}}},
      {"l16 " + std::string(10000, 'c') + "&c", 120, {{FitChange::Cut, {9872}}}},
      {"l16 " + std::string(130, 'c') + "&d", 120, {{FitChange::TiesIgnored, {1}}, {FitChange::Cut, {3}}}},
  });
}

TEST(MmlToMld, MalformedTextNamesLineAndColumnAndKeepsTheMelody) {
  test::ExpectReadErrors(MmlToMld, {
      {"cxd", 1, 2, P::MmlNotACommand, "x"},
      {"c ド", 1, 3, P::MmlNotACommand, "ド"},
      {"c\r\n  @1", 2, 3, P::MmlNotACommand, "@"},
      {"c\n\nq", 3, 1, P::MmlNotACommand, "q"},
      {"t c", 1, 1, P::MmlTempo, "t"},
      {"t0 c", 1, 1, P::MmlTempo, "t0"},
      {"o12c", 1, 1, P::MmlOctave, "o12"},
      {"l c", 1, 1, P::MmlDefaultLength, "l"},
      {"c65", 1, 2, P::MmlLength, "65"},
      {"r0", 1, 2, P::MmlLength, "0"},
      {"v c", 1, 1, P::MmlVolume, "v"},
      {"&c", 1, 1, P::MmlTieFirst},
      {"c&", 1, 3, P::MmlTieLast},
      {std::string(27, '>') + "c", 1, 27, P::MmlOctaveTooFar, ">"},
  });
}

TEST(MldToMml, WritesTheCommonestLengthAndEveryOctaveChange) {
  EXPECT_EQ(MldToMml(Melody(144, {{28, 144}, {41, 288}, {R, 144}, {16, 576}, {17, 144}})),
            "t144 l4 o4co5c+8ro3c16c+\r\n");
  EXPECT_EQ(MldToMml(Melody(120, {{28, 240}, {30, 240}})), "t120 l8 o4cd\r\n");
  EXPECT_EQ(MldToMml(Melody(120, {})), "t120 l4 \r\n");
}

TEST(MldToMml, ReadsBackToTheSameMelody) {
  test::ExpectRoundTrips(MldToMml, MmlToMld,
                         {
                             Melody(120, {{16, W}, {51, H}, {R, Q}, {29, E}, {50, S}, {R, W}}),
                             Melody(144, {{27, 576}, {28, 576}, {39, 36}, {R, 72}, {40, 144}, {44, 288}}),
                             Melody(120, {}),
                         });
}

}  // namespace
}  // namespace vorivuv
