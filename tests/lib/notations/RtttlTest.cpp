#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notations/RtttlReader.h"
#include "notations/RtttlWriter.h"
#include "support/ImportTestUtil.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::Sj;

constexpr int32_t R = kRest;
using P = ImportProblem;

ImportResult ReadFirst(MelodyRecord& r, std::string_view text) { return RtttlToMld(r, text); }

// The reader as ExpectReads calls it: the first ringtone of the text, which must read.
void ReadRtttl(MelodyRecord& r, std::string_view text) {
  const ImportResult result = ReadFirst(r, text);
  EXPECT_TRUE(result.ok) << text << ": " << testing::PrintToString(result.error);
}

TEST(RtttlToMld, WellKnownRingtonesNoteByNote) {
  test::ExpectReads(ReadRtttl, {
      // Tárrega's Gran Vals, as phones have played it since 1994; b=225 is nearer 144.
      {"Nokia:d=4,o=5,b=225:8e6,8d6,f#,g#,8c#6,8b,d,e,8b,8a,c#,e,2a", 144,
       {{44, 288}, {42, 288}, {34, 144}, {36, 144}, {41, 288}, {39, 288}, {30, 144}, {32, 144}, {39, 288},
        {37, 288}, {29, 144}, {32, 144}, {37, 72}}},
      // Beethoven, Für Elise: a 32nd rest first (a sixteenth here, moving the rest along
      // the grid by its own length), then a dotted quarter split into a quarter and a rest.
      {"FurElise:d=8,o=5,b=125:32p,e6,d#6,e6,d#6,e6,b,d6,c6,4a.", 120,
       {{R, 480}, {44, 240}, {43, 240}, {44, 240}, {43, 240}, {44, 240}, {39, 240}, {42, 240}, {40, 240},
        {37, 120}, {R, 240}}},
      // Joplin, The Entertainer: a dotted half at the end.
      {"Entertainer:d=4,o=5,b=140:8d,8d#,8e,c6,8e,c6,8e,2c.6", 144,
       {{30, 288}, {31, 288}, {32, 288}, {40, 144}, {32, 288}, {40, 144}, {32, 288}, {40, 72}, {R, 144}}},
      {"Twinkle:d=4,o=5,b=120:c,c,g,g,a,a,2g,f,f,e,e,d,d,2c", 120,
       {{28, 120}, {28, 120}, {35, 120}, {35, 120}, {37, 120}, {37, 120}, {35, 60}, {33, 120}, {33, 120},
        {32, 120}, {32, 120}, {30, 120}, {30, 120}, {28, 60}}},
      // Spellings of the same things.
      {"x:d=4,o=5,b=120:c#.6,c#6.,16p,1h", 120, {{41, 120}, {R, 240}, {41, 120}, {R, 240}, {R, 480}, {39, 30}}},
      {"X:D=8,O=4,B=120:C,4D#", 120, {{16, 240}, {19, 120}}},
      {" x : d = 4 , o = 5 , b = 120 : c , d , ", 120, {{28, 120}, {30, 120}}},
      {"x:l=15,s=1,d=2,b=120,o=5:c", 120, {{28, 60}}},
      {"x::c", 120, {{40, 120}}},  // missing defaults: d=4, o=6, b=63
      {"x::", 120, {}},
      // Out of the melody's range: folded by octaves; a 64th becomes a sixteenth.
      {"x:d=4,o=7,b=120:c,b", 120, {{40, 120}, {51, 120}}},
      {"x:d=4,o=5,b=120:c0,64c,32d,32e", 120, {{16, 120}, {28, 480}, {30, 480}, {32, 480}}},
      // Short rests between notes, as ringtones separate repeated notes: a 32nd rest
      // stretched to a sixteenth moves the next note later whole, not half of it.
      {"x:d=4,o=5,b=120:8e,32p,8e,32p,8e,32p,8e", 120,
       {{32, 240}, {R, 480}, {32, 240}, {R, 480}, {32, 240}, {R, 480}, {32, 240}}},
  });
}

TEST(RtttlToMld, TempoAndWhatCouldNotBeHeldAreReported) {
  test::ExpectNotices(ReadFirst, {
      {"a:d=4,o=5,b=120:c", 120, {}},
      {"a:d=4,o=5,b=144:c", 144, {}},
      {"a:d=4,o=5,b=131:c", 120, {{FitChange::Tempo, {131, 120}}}},
      {"a:d=4,o=5,b=132:c", 144, {{FitChange::Tempo, {132, 144}}}},
      {"a::c", 120, {{FitChange::Tempo, {63, 120}}}},
      {"a:d=4,o=5,b=120:32c,c.,c7,4p.",
       120,
       {{FitChange::Rounded, {4}}, {FitChange::Split, {1}}, {FitChange::Folded, {1}}}},
  });
}

TEST(RtttlToMld, MalformedRingtonesNameLineAndColumnAndKeepTheMelody) {
  test::ExpectReadErrors(ReadFirst, {
      {"melody", 1, 7, P::RtttlForm},
      {"x:d=4,o=5 c", 1, 2, P::RtttlForm},
      {"x:d=5,o=5,b=120:c", 1, 5, P::RtttlDuration, "d=5"},
      {"x:d=4,q=5:c", 1, 7, P::RtttlUnknownDefault, "q"},
      {"x:o=12:c", 1, 5, P::RtttlOctave, "o=12"},
      {"x:b=0:c", 1, 5, P::RtttlBeats, "b=0"},
      {"x:d:c", 1, 3, P::RtttlDefaultForm, "d"},
      {"x:b=fast:c", 1, 5, P::RtttlDefaultNumber, "b=fast"},
      {"x::c,z,d", 1, 6, P::RtttlNotANote, "z"},
      {"x::c,,d", 1, 6, P::RtttlEmptyNote},
      {"x::3c", 1, 4, P::RtttlNoteLength, "3"},
      {"x::c9x", 1, 6, P::RtttlNoteEnd, "x"},
      {"x::cド", 1, 5, P::RtttlNoteEnd, "ド"},
      {" \n", 0, 0, P::RtttlNoRingtone},
  });
  // Which ringtone: errors count lines in the whole file; a song past the last is named.
  test::ExpectReadErrors([](MelodyRecord& r, std::string_view text) { return RtttlToMld(r, text, 2); }, {
      {"a::c\r\n\r\nb::c,q", 3, 6, P::RtttlNotANote, "q"},
      {"a::c\n", 0, 0, P::RtttlNoSuchRingtone, "", {2, 1}},
  });
}

TEST(RtttlToMld, PicksOneRingtoneOfManyAndGivesItsName) {
  const std::string text = "one:d=4,o=5,b=120:c\r\n\r\n  \r\n two :d=4,o=5,b=120:d\r\nthree::e";
  EXPECT_EQ(RtttlSongCount(text), 3);
  MelodyRecord r = Melody(120, {});
  std::string name;
  ASSERT_TRUE(RtttlToMld(r, text, 2, &name).ok);
  EXPECT_EQ(name, "two");
  EXPECT_EQ(test::Notes(r), (std::vector<test::Note>{{30, 120}}));
}

TEST(MldToRtttl, WritesDefaultsAndLeavesOutWhatEqualsThem) {
  EXPECT_EQ(MldToRtttl(Melody(120, {{28, 120}, {30, 120}, {32, 240}, {R, 120}, {40, 60}, {17, 480}}), "tune"),
            "tune:d=4,o=5,b=120:c,d,8e,p,2c6,16c#4\r\n");
  EXPECT_EQ(MldToRtttl(Melody(144, {{44, 288}, {42, 288}, {34, 144}}), " Nok:ia,x "), "Nokiax:d=8,o=6,b=144:e,d,4f#5\r\n");
  EXPECT_EQ(MldToRtttl(Melody(120, {}), ""), "melody:d=4,o=5,b=120:\r\n");
}

TEST(MldToRtttl, ReadsBackToTheSameMelody) {
  test::ExpectRoundTrips([](const MelodyRecord& m) { return MldToRtttl(m, "x"); }, ReadFirst,
                         {
                             Melody(120, {{16, 30}, {51, 60}, {R, 120}, {29, 240}, {50, 480}, {R, 30}}),
                             Melody(144, {{27, 576}, {28, 576}, {39, 36}, {R, 72}, {40, 144}, {44, 288}}),
                             Melody(120, {}),
                         });
}

}  // namespace
}  // namespace vorivuv
