/*
 * Checks the OMD writer: the exact bytes OmdLine writes for a record and its song fields, the name
 * OmdPitchText gives any pitch, and the append, replace and errno results of WriteOmdFile.
 */
#include "formats/OmdWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::Sj;

TEST(OmdLine, WritesTheExampleSongByteForByte) {
  // ド quarter, ド＃ eighth, a sixteenth rest, シ▲ half; title "ABC".
  const MelodyRecord r = Melody(120, {{28, 120}, {29, 240}, {-1, 480}, {51, 60}});
  // At tempo 120 each length digit is the stored length divided by 30: 120 gives 4, 240 gives 8,
  // 480 gives 16 and 60 gives 2.
  EXPECT_EQ(OmdLine(r, {"", "", "ABC"}), "AFMML1.00,81,,,ABC,T120O4C4O4C+8R16O5B2\r\n");
}

TEST(OmdLine, WritesFieldsAsTypedAndLengthsForTheTempo) {
  struct Case {
    const char* what;
    MelodyRecord record;
    TOmdSong song;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"a ',' in the title is written as is", Melody(120, {{28, 120}}), {Sj("ポップス"), Sj("誰か"), "A,B"},
       Sj("AFMML1.00,81,ポップス,誰か,A,B,T120O4C4\r\n")},
      {"tempo 144: the stored 144 is a quarter", Melody(144, {{28, 144}, {40, 36}, {-1, 576}}), {"", "", "x"},
       "AFMML1.00,81,,,x,T144O4C4O5C1R16\r\n"},
      {"no notes: the line ends with the tempo", Melody(120, {}), {"g", "a", "t"}, "AFMML1.00,81,g,a,t,T120\r\n"},
      {"a length that is no note value is written as the division gives", Melody(120, {{28, 90}, {28, 20}}),
       {"", "", ""}, "AFMML1.00,81,,,,T120O4C3O4C0\r\n"},
  };
  // At tempo 144 the divisor is 36, so 144, 36 and 576 become 4, 1 and 16. At tempo 120 the
  // lengths 90 and 20 give 3 and 0 by truncating division.
  for (const Case& c : cases) EXPECT_EQ(OmdLine(c.record, c.song), c.line) << c.what;
}

TEST(OmdPitchText, NamesEveryPitchWithoutLeavingTheNameTable) {
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {-1, "R"},       {16, "O3C"},     {17, "O3C+"},   {27, "O3B"},   {28, "O4C"},  {29, "O4C+"},
      {39, "O4B"},     {40, "O5C"},     {50, "O5A+"},   {51, "O5B"},
      // Outside the named range: the same octave rule while the octave is one digit.
      {11, "O2G"},     {15, "O2B"},     {52, "O6C"},    {0, "O1G+"},   {-2, "O1F+"}, {-20, "O0C"},
      {99, "O9B"},     {-21, "R"},      {100, "R"},     {INT32_MIN, "R"}, {INT32_MAX, "R"}};
  // Every case fits octave (pitch + 20) / 12 and note (pitch + 20) % 12; for example 11 gives 31,
  // so octave 2, note 7, G. A pitch whose octave would fall outside 0 to 9 is written R.
  for (const auto& [pitch, text] : cases) EXPECT_EQ(OmdPitchText(pitch), text) << pitch;
}

using OmdFile = test::TempDir;

TEST_F(OmdFile, ReplacesOrAppends) {
  const MelodyRecord r = Melody(120, {{28, 120}});
  const std::string line = "AFMML1.00,81,,,a,T120O4C4\r\n";
  const std::string path = Path("songs.OMD");

  ASSERT_EQ(WriteOmdFile(path, r, {"", "", "a"}, OmdWriteMode::Append), 0);  // creates the file
  EXPECT_EQ(ReadAll(path), line);
  ASSERT_EQ(WriteOmdFile(path, r, {"", "", "a"}, OmdWriteMode::Append), 0);
  EXPECT_EQ(ReadAll(path), line + line);
  ASSERT_EQ(WriteFileReplacing(path, "first line without an end"), 0);
  ASSERT_EQ(WriteOmdFile(path, r, {"", "", "a"}, OmdWriteMode::Append), 0);
  EXPECT_EQ(ReadAll(path), "first line without an end" + line);  // no line break is added before it
  // Replace drops all the earlier content, leaving one line.
  ASSERT_EQ(WriteOmdFile(path, r, {"", "", "a"}, OmdWriteMode::Replace), 0);
  EXPECT_EQ(ReadAll(path), line);
}

TEST_F(OmdFile, ReportsAFailureAsItsError) {
  const MelodyRecord r = Melody(120, {{28, 120}});
  for (const OmdWriteMode mode : {OmdWriteMode::Replace, OmdWriteMode::Append}) {
    // Failures come back as errno values in both modes: a missing folder gives ENOENT, and a path
    // naming the folder itself gives EISDIR.
    EXPECT_EQ(WriteOmdFile(Path("missing/songs.OMD"), r, {}, mode), ENOENT);
    EXPECT_EQ(WriteOmdFile(dir_.string(), r, {}, mode), EISDIR);
  }
}

}  // namespace
}  // namespace vorivuv
