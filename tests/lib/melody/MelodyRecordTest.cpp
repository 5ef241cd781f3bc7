/*
 * Checks the melody record and its fixed 1044-byte file image: saving writes exact bytes, loading
 * round-trips them and refuses short images or bad note counts while leaving the record as it was,
 * and the tempo helpers convert lengths between nominal values and stored codes at tempos 144 and
 * 200. Records come from test::Melody, ZeroMelody and ResetMelody and are compared through the
 * images MelodyToBytes makes.
 */
#include "melody/MelodyRecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/TestUtil.h"
#include "melody/FileIO.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;
using test::Melody;

// Copies the record's file image into a byte vector, so records can be compared, or checked
// unchanged, byte for byte.
std::vector<unsigned char> Bytes(const MelodyRecord& r) {
  const auto image = MelodyToBytes(r);
  return {image.begin(), image.end()};
}

// Joins the parts in order, so an expected image can be written field by field.
std::vector<unsigned char> Concat(std::initializer_list<std::vector<unsigned char>> parts) {
  std::vector<unsigned char> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// n bytes of 0xFF, the filling of note slots the image does not use.
std::vector<unsigned char> Ff(size_t n) { return std::vector<unsigned char>(n, 0xFF); }

using MldFile = test::TempDir;

TEST_F(MldFile, SavingAFreshRecordWritesTheDefaultImage) {
  MelodyRecord r = ZeroMelody();
  ResetMelody(r);
  ASSERT_TRUE(SaveMelodyFile(r, Path("a.mld")).ok());
  const std::string bytes = ReadAll(Path("a.mld"));
  // The layout is eight header bytes, then instrument, tempo and note count as little-endian
  // 32-bit values, then 128 pitches and 128 lengths of four bytes each: 8 + 12 + 1024 = 1044. A
  // reset record has instrument 1, tempo 0x78 (120) and no notes, so both arrays are all 0xFF.
  const auto expected = Concat({{0x4D, 0x44, 0x4C, 0x30, 0x30, 0x30, 0x31, 0x62},
                                {1, 0, 0, 0},
                                {0x78, 0, 0, 0},
                                {0, 0, 0, 0},
                                Ff(1024)});
  ASSERT_EQ(bytes.size(), 1044u);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), expected);
  EXPECT_EQ(std::string(r.Magic, 4), "MDL0");
  EXPECT_EQ(std::string(r.FormatId, 4), "001b");
}

TEST_F(MldFile, OneQuarterDoAtTempo144WithInstrument5) {
  MelodyRecord r = Melody(144, {{28, 144}}, 5);
  ASSERT_TRUE(SaveMelodyFile(r, Path("b.mld")).ok());
  const std::string bytes = ReadAll(Path("b.mld"));
  // Pitch 28 (0x1C) and length 144 (0x90) fill the first slot of each 512-byte array; the other
  // 127 slots of each stay 0xFF.
  const auto expected = Concat({{0x4D, 0x44, 0x4C, 0x30, 0x30, 0x30, 0x31, 0x62},
                                {5, 0, 0, 0},
                                {0x90, 0, 0, 0},
                                {1, 0, 0, 0},
                                {0x1C, 0, 0, 0},
                                Ff(508),
                                {0x90, 0, 0, 0},
                                Ff(508)});
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), expected);
}

TEST_F(MldFile, LoadRoundTripsEveryByteIncludingSlotsPastTheCount) {
  MelodyRecord r = Melody(200, {{28, 30}, {-1, 77}}, 9);
  r.Pitch[100] = 1234;  // past NoteCount: kept as it is
  ASSERT_TRUE(SaveMelodyFile(r, Path("c.mld")).ok());
  // Loading into a zeroed record shows every byte comes from the file and none from what the
  // record held before.
  MelodyRecord back = ZeroMelody();
  ASSERT_TRUE(LoadMelodyFile(back, Path("c.mld")).ok());
  EXPECT_EQ(Bytes(back), Bytes(r));
}

TEST_F(MldFile, ShorterThanARecordIsNotARingtoneFile) {
  MelodyRecord source = Melody(120, {{28, 120}});
  const std::string full = MelodyFileBytes(source);
  // Empty, a partial header and one byte short must all fail the same way, whether loaded from
  // bytes or from a file.
  for (const size_t size : {size_t{0}, size_t{12}, kMldFileSize - 1}) {
    MelodyRecord r = Melody(144, {{30, 144}}, 3);
    // r holds a different melody, so any partial load would show up as a changed byte.
    const auto before = Bytes(r);
    const std::string image = full.substr(0, size);
    const MldResult fromBytes = LoadMelodyBytes(r, image);
    EXPECT_EQ(fromBytes.Status, MldStatus::TooShort) << size;
    std::ofstream(Path("short.mld"), std::ios::binary | std::ios::trunc) << image;
    EXPECT_EQ(LoadMelodyFile(r, Path("short.mld")).Status, MldStatus::TooShort) << size;
    EXPECT_EQ(Bytes(r), before) << size;
    EXPECT_NE(DescribeMldResult(fromBytes).find("着信音ファイルではありません"), std::string::npos);
  }
}

// Bytes past 1044 are not read: the 100 trailing 0x05 bytes leave the loaded record equal to its
// source.
TEST_F(MldFile, LongerFileIsReadUpTo1044Bytes) {
  MelodyRecord source = Melody(120, {{28, 120}});
  auto image = MelodyToBytes(source);
  std::string bytes(reinterpret_cast<const char*>(image.data()), image.size());
  bytes += std::string(100, '\x05');
  std::ofstream(Path("long.mld"), std::ios::binary) << bytes;
  MelodyRecord r = ZeroMelody();
  ASSERT_TRUE(LoadMelodyFile(r, Path("long.mld")).ok());
  EXPECT_EQ(Bytes(r), Bytes(source));
}

TEST_F(MldFile, NoteCountOutsideTheRecordIsRefusedAndNothingChanges) {
  // -1 is below zero, 129 is one past the 128 slots, and 0x7FFFFFFF is the largest int32_t.
  for (const int32_t count : {-1, 129, 0x7FFFFFFF}) {
    MelodyRecord bad = Melody(120, {{28, 120}});
    bad.NoteCount = count;
    auto image = MelodyToBytes(bad);
    MelodyRecord r = Melody(144, {{30, 144}}, 3);
    const auto before = Bytes(r);
    const MldResult result =
        LoadMelodyBytes(r, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
    EXPECT_EQ(result.Status, MldStatus::BadNoteCount) << count;
    EXPECT_EQ(Bytes(r), before) << count;
    EXPECT_FALSE(DescribeMldResult(result).empty());
  }
}

TEST_F(MldFile, MissingFileLeavesTheRecordAndReportsWhy) {
  MelodyRecord r = Melody(120, {{28, 120}});
  const auto before = Bytes(r);
  const MldResult result = LoadMelodyFile(r, Path("nothing-here.mld"));
  EXPECT_EQ(result.Status, MldStatus::CannotOpen);
  // The same text IoErrorText gives ENOENT, so a failed load reads like any other failed open.
  EXPECT_EQ(DescribeMldResult(result), "ファイルが見つかりません");
  EXPECT_EQ(Bytes(r), before);
}

TEST_F(MldFile, SaveIntoAMissingFolderFails) {
  MelodyRecord r = Melody(120, {});
  const MldResult result = SaveMelodyFile(r, Path("no/such/folder.mld"));
  EXPECT_EQ(result.Status, MldStatus::CannotWrite);
  EXPECT_EQ(DescribeMldResult(result), "ファイルが見つかりません");
}

// One row of the tempo check: the record's tempo, the lengths given to its notes, and the lengths
// expected after CheckMldTempo.
struct TempoCheckCase {
  int32_t tempo;
  std::vector<int32_t> lengths;
  std::vector<int32_t> expected;
};

// Records compare equal exactly when their file images do: a change in any byte tells.
TEST(MelodyRecordEquality, EveryByteCounts) {
  // Flipping the lowest bit of each of the record's own kMldFileSize bytes in turn must break both
  // == and image equality, so the record's storage is taken to be exactly its image.
  MelodyRecord base = ZeroMelody();
  ResetMelody(base);
  for (size_t at = 0; at < kMldFileSize; ++at) {
    MelodyRecord other = base;
    EXPECT_TRUE(other == base);
    reinterpret_cast<unsigned char*>(&other)[at] ^= 0x01;
    EXPECT_FALSE(other == base) << at;
    EXPECT_NE(MelodyToBytes(other), MelodyToBytes(base)) << at;
  }
}

TEST(CheckMldTempo, RescalesAllOrNothing) {
  const std::vector<TempoCheckCase> cases = {
      {144, {30, 120, 144}, {36, 144, 172}},
      {144, {36, 72, 576}, {36, 72, 576}},
      {120, {30, 77, 5}, {30, 77, 5}},
      {200, {30, 60}, {36, 72}},
      {144, {-1, 36}, {-1, 43}},
      {144, {}, {}},
  };
  // At 144 the first row holds 30, a nominal length, so every length is expected at 6/5: 30 to 36,
  // 120 to 144, and 144 to 172.8, cut to 172. The second row holds only codes and stays; at 120
  // nothing changes; -1 stays -1.
  for (const auto& c : cases) {
    MelodyRecord r = Melody(c.tempo, {});
    for (const int32_t len : c.lengths) {
      // Notes are appended by hand so that NoteCount covers exactly these lengths.
      r.Pitch[r.NoteCount] = 28;
      r.Length[r.NoteCount++] = len;
    }
    r.Length[100] = 30;  // past the count: never touched
    CheckMldTempo(r);
    EXPECT_EQ(std::vector<int32_t>(r.Length, r.Length + r.NoteCount), c.expected);
    EXPECT_EQ(r.Length[100], 30);
  }
}

TEST(LengthConversion, FollowsTheTempo) {
  const MelodyRecord t120 = Melody(120, {});
  const MelodyRecord t144 = Melody(144, {});
  const MelodyRecord t200 = Melody(200, {});
  // At tempo 120 both conversions return every value unchanged, -1 and 0 included.
  for (const int32_t v : {-1, 0, 7, 30, 123456}) {
    EXPECT_EQ(LengthToRecord(t120, v), v);
    EXPECT_EQ(LengthFromRecord(t120, v), v);
  }
  // At 144 and 200 a nominal length is stored as 6/5 of it, so these multiples of 30 convert
  // exactly both ways.
  const std::pair<int32_t, int32_t> exact[] = {{30, 36}, {60, 72}, {120, 144}, {240, 288}, {480, 576}};
  for (const auto& [nominal, code] : exact) {
    EXPECT_EQ(LengthToRecord(t144, nominal), code);
    EXPECT_EQ(LengthFromRecord(t144, code), nominal);
    EXPECT_EQ(LengthToRecord(t200, nominal), code);
  }
  // Other values lose on the way: 100 × 5/6 = 83.3 gives 83, and 83 × 6/5 = 99.6 gives 99, not
  // 100; -1 is kept when stored but read back as 0.
  EXPECT_EQ(LengthFromRecord(t144, 100), 83);
  EXPECT_EQ(LengthToRecord(t144, 83), 99);
  EXPECT_EQ(LengthToRecord(t144, -1), -1);
  EXPECT_EQ(LengthFromRecord(t144, -1), 0);
}

TEST(TempoSwitch, RescalesOnlyTheNotesInUse) {
  MelodyRecord r = Melody(120, {{28, 120}, {30, 480}, {32, 100}, {33, 50}, {34, 30}});
  r.Length[10] = 120;
  // Only the five notes in use change: 6/5 going to 144 and 5/6 coming back, so 100 becomes 120,
  // then 100 again, while slot 10 keeps 120.
  SetTempoRescaled(r, 144);
  EXPECT_EQ((std::vector<int32_t>(r.Length, r.Length + 5)), (std::vector<int32_t>{144, 576, 120, 60, 36}));
  EXPECT_EQ(r.Tempo, 144);
  SetTempoRescaled(r, 120);
  EXPECT_EQ((std::vector<int32_t>(r.Length, r.Length + 5)), (std::vector<int32_t>{120, 480, 100, 50, 30}));
  EXPECT_EQ(r.Length[10], 120);
}

TEST(PitchNames, NameTheRangeAndNeverReadPastIt) {
  EXPECT_EQ(Cp932ToUtf8(PitchName(16)), "ド▼");
  EXPECT_EQ(Cp932ToUtf8(PitchName(28)), "ド");
  EXPECT_EQ(Cp932ToUtf8(PitchName(34)), "ファ＃");
  EXPECT_EQ(Cp932ToUtf8(PitchName(51)), "シ▲");
  EXPECT_EQ(Cp932ToUtf8(PitchName(-1)), "●");
  // Only 16 through 51 and -1 have names; values just outside that range and the int32_t extremes
  // must all give the placeholder instead of reading past the table.
  for (const int32_t p : {-2, 0, 15, 52, 63, 0x7FFFFFFF, static_cast<int32_t>(0x80000000)}) {
    EXPECT_EQ(Cp932ToUtf8(PitchName(p)), "？") << p;
  }
}

}  // namespace
}  // namespace vorivuv
