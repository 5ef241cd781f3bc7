#include "formats/MidiFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "melody/FileIO.h"
#include "support/TempDir.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;

// "4D 54 68 64" to its bytes.
std::string Hex(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  unsigned value = 0;
  while (in >> std::hex >> value) out.push_back(static_cast<char>(value));
  return out;
}

std::string VarLen(uint32_t value) {
  std::string out;
  AppendVarLen(out, value);
  return out;
}

TEST(MidiVarLen, WritesSevenBitGroupsMostSignificantFirst) {
  const struct {
    uint32_t value;
    const char* bytes;
  } cases[] = {
      {0, "00"},          {0x7F, "7F"},          {0x80, "81 00"},       {168, "81 28"},
      {180, "81 34"},     {0x3FFF, "FF 7F"},     {0x4000, "81 80 00"},  {0x1FFFFF, "FF FF 7F"},
      {0x200000, "81 80 80 00"},                 {0x0FFFFFFF, "FF FF FF 7F"},
      {0x10000000, "FF FF FF 7F"},  // beyond four bytes: the largest value that fits
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VarLen(c.value), Hex(c.bytes)) << c.value;
    unsigned char raw[4];
    EXPECT_EQ(static_cast<size_t>(VarLenQuantity(c.value, raw)), Hex(c.bytes).size()) << c.value;
  }
}

TEST(MidiBigEndian, WritesTheLowBytesMostSignificantFirst) {
  std::string out;
  AppendBigEndian(out, 500000, 3);
  AppendBigEndian(out, 0x1F, 4);
  AppendBigEndian(out, 0x12340030, 2);
  EXPECT_EQ(out, Hex("07 A1 20  00 00 00 1F  00 30"));
}

TEST(MidiFile, OneQuarterNoteAtTempo120) {
  const MelodyRecord r = Melody(120, {{28, 120}}, 1);
  EXPECT_EQ(MidiFileBytes(r),
            Hex("4D 54 68 64 00 00 00 06 00 00 00 01 00 30 4D 54 72 6B 00 00 00 1F 00 FF 51 03 07 A1 20 00 F0 "
                "05 7E 7F 09 01 F7 81 34 C0 00 00 90 48 64 2A 80 48 64 00 FF 2F 00"));
}

TEST(MidiFile, RestWholeAndHalfAtTempo144) {
  const MelodyRecord r = Melody(144, {{-1, 144}, {30, 36}, {32, 72}}, 5);
  const std::string events = Hex("30 90 4A 64 81 28 80 4A 64 18 90 4C 64 54 80 4C 64");
  EXPECT_EQ(MidiNoteEvents(r), events);
  const std::string file = MidiFileBytes(r);
  ASSERT_EQ(file.size(), 45 + events.size());
  EXPECT_EQ(file.substr(18, 4), Hex("00 00 00 28"));  // track length
  EXPECT_EQ(file.substr(26, 3), Hex("06 5B 9A"));     // 416666 microseconds a quarter
  EXPECT_EQ(file.substr(40, 1), Hex("04"));           // program of instrument 5
  EXPECT_EQ(file.substr(41, events.size()), events);
  EXPECT_EQ(file.substr(file.size() - 4), Hex("00 FF 2F 00"));
}

TEST(MidiFile, NoSoundingNoteGivesTheBare45ByteFile) {
  const MelodyRecord empty = Melody(120, {});
  const std::string bytes = MidiFileBytes(empty);
  ASSERT_EQ(bytes.size(), 45u);
  EXPECT_EQ(bytes.substr(18, 4), Hex("00 00 00 17"));
  EXPECT_EQ(bytes.substr(41), Hex("00 FF 2F 00"));

  // Rests only, and notes whose key lies outside MIDI's 0..127, write nothing more.
  for (const MelodyRecord& r : {Melody(120, {{-1, 30}, {-1, 480}, {-1, 120}}),
                                Melody(120, {{84, 120}, {-45, 120}, {1000000, 120}, {INT32_MIN, 30}})}) {
    EXPECT_EQ(MidiFileBytes(r), bytes);
  }
}

TEST(MidiFile, KeysAtTheEdgesOfTheMidiRangeSound) {
  EXPECT_EQ(MidiNoteEvents(Melody(120, {{-44, 480}, {83, 480}})),
            Hex("00 90 00 64 0A 80 00 64  02 90 7F 64 0A 80 7F 64"));
  EXPECT_EQ(MidiKey(28), 72);
  EXPECT_EQ(MidiKey(-1), -1);
}

TEST(MidiFile, RestsDelayTheNextNoteAndAddUp) {
  // A quarter rest before the first note: the first delta is 48 ticks (30).
  EXPECT_EQ(MidiNoteEvents(Melody(120, {{-1, 120}, {28, 120}})).substr(0, 1), Hex("30"));
  // Sixteenth note (silence 2) + quarter rest (48) + eighth rest (24) = 74 ticks (4A).
  EXPECT_EQ(MidiNoteEvents(Melody(120, {{28, 480}, {-1, 120}, {-1, 240}, {30, 480}})),
            Hex("00 90 48 64 0A 80 48 64  4A 90 4A 64 0A 80 4A 64"));
  // An out-of-range key is a rest of its length: 2 + 48 ticks (32).
  EXPECT_EQ(MidiNoteEvents(Melody(120, {{28, 480}, {200, 120}, {30, 480}})).substr(8, 1), Hex("32"));
}

TEST(MidiFile, TrailingRestsDoNotLengthenTheFile) {
  EXPECT_EQ(MidiFileBytes(Melody(120, {{28, 30}, {-1, 30}, {-1, 120}})), MidiFileBytes(Melody(120, {{28, 30}})));
}

TEST(MidiFile, ProgramByteFollowsTheInstrument) {
  const struct {
    int32_t instrument;
    unsigned char program;
  } cases[] = {{1, 0x00}, {5, 0x04}, {128, 0x7F},
               // Out of range (a damaged file): wrapped into a data byte, never a status byte.
               {0, 0x7F}, {129, 0x00}, {INT32_MIN, 0x7F}};
  for (const auto& c : cases) {
    const std::string bytes = MidiFileBytes(Melody(120, {}, c.instrument));
    EXPECT_EQ(static_cast<unsigned char>(bytes[39]), 0xC0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[40]), c.program) << c.instrument;
  }
}

TEST(MidiFile, AnyTempoOtherThan120Is416666) {
  for (const int32_t tempo : {144, 0, 121, -120}) {
    EXPECT_EQ(MidiFileBytes(Melody(tempo, {})).substr(26, 3), Hex("06 5B 9A")) << tempo;
  }
  EXPECT_EQ(MidiFileBytes(Melody(120, {})).substr(26, 3), Hex("07 A1 20"));
}

TEST(MidiFile, LengthOutsideTheTableGivesAZeroLengthNoteWithoutSilence) {
  // Length 100 at tempo 120, then a sixteenth note: note on and off at once, no delay.
  EXPECT_EQ(MidiNoteEvents(Melody(120, {{28, 100}, {30, 480}})),
            Hex("00 90 48 64 00 80 48 64  00 90 4A 64 0A 80 4A 64"));
  // A rest of such a length adds nothing.
  EXPECT_EQ(MidiNoteEvents(Melody(120, {{-1, 100}, {28, 480}})).substr(0, 1), Hex("00"));
  // At tempo 144 the code is scaled first: 120 * 120 / 144 = 100 is not in the table.
  EXPECT_EQ(MidiNoteEvents(Melody(144, {{28, 120}})), Hex("00 90 48 64 00 80 48 64"));
}

TEST(MidiFile, NoteCountIsKeptWithinTheRecord) {
  MelodyRecord full = Melody(120, {});
  for (int i = 0; i < kMaxNotes; ++i) {
    full.Pitch[i] = 28;
    full.Length[i] = kWhole;
  }
  full.NoteCount = kMaxNotes;
  const std::string all = MidiFileBytes(full);
  // Each whole note: delay (1 byte), note on (3), 168 (2 bytes), note off (3).
  EXPECT_EQ(all.size(), 45u + 128u * 9u);
  full.NoteCount = 100000;
  EXPECT_EQ(MidiFileBytes(full), all);
  full.NoteCount = -3;
  EXPECT_EQ(MidiFileBytes(full).size(), 45u);
}

using MidiFileWrite = test::TempDir;

TEST_F(MidiFileWrite, WriteMidiFileReplacesTheFile) {
  const std::string path = Path("Play.mid");
  const MelodyRecord first = Melody(120, {{28, 120}, {30, 240}});
  const MelodyRecord second = Melody(144, {{32, 36}});
  WriteMidiFile(first, path);
  WriteMidiFile(second, path);
  EXPECT_EQ(ReadAll(path), MidiFileBytes(second));
  // A path that cannot be written is not an error the writer reports.
  WriteMidiFile(first, Path("missing/Play.mid"));
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

}  // namespace
}  // namespace vorivuv
