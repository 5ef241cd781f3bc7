/*
 * Checks how OMD song lines are read and turned into melodies. OmdField splits a Shift-JIS line
 * into comma fields, ReadOmdSong picks out a song's fields and marks notes it cannot convert, and
 * OmdLines and OmdLineReader split text or a stream into lines. OmdToMld turns notes text into a
 * MelodyRecord, and a random round trip expects lines written by OmdLine to read back to the same
 * notes and tempo.
 */
#include "formats/OmdReader.h"
#include "formats/OmdStream.h"
#include "formats/OmdWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestUtil.h"
#include "melody/Sjis.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::Sj;

using Notes = std::vector<test::Note>;

// Fields count from 1, and each field stops at the next comma. Asking past the last field, or for
// the empty field after a trailing comma, gives an empty string.
TEST(OmdFields, SplitByWholeCharacters) {
  const std::string line = Sj("AFMML1.00,81,ポップス,artist,title,T120O4C4O4C+8R16");
  EXPECT_EQ(OmdField(line, 1), "AFMML1.00");
  EXPECT_EQ(OmdField(line, 2), "81");
  EXPECT_EQ(OmdField(line, 3), Sj("ポップス"));
  EXPECT_EQ(OmdField(line, 6), "T120O4C4O4C+8R16");
  EXPECT_EQ(OmdField(line, 7), "");
  EXPECT_EQ(OmdField("", 1), "");
  EXPECT_EQ(OmdField("a,b,", 3), "");
  EXPECT_EQ(OmdField("a,b,c,d,e,f,g", 6), "f");
  // 82 2C would be a comma if bytes were read one by one; here 82 2C is no character,
  // but a lead byte followed by "," keeps the comma inside it.
  EXPECT_EQ(OmdField(std::string("x\x82,y,z", 6), 2), "z");
}

struct SongCase {
  std::string notes;
  bool marked;
};

// Each case is checked directly with IsUnconvertible and again through a whole line, so the two
// must agree. An empty notes field and a bare tempo stay unmarked, while a missing or lower-case
// T, a dot, a length of 7 or 9, an L command or a trailing space are marked.
TEST(OmdSongTests, MarkWhatCannotBeConverted) {
  const std::vector<SongCase> cases = {
      {"T120O4C4O4C+8R16", false},
      {"T144o4c4", false},
      {"", false},
      {"O4C4", true},
      {"t144O4C4", true},
      {"T120O4C4.O4D4", true},
      {"T120O4C7", true},
      {"T120O4C9", true},
      {"T120L8C", true},
      {"T120", false},
      {"(120C4", false},
      {"(anything", true},
      {"4", false},
      {"T120O4C4 ", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsUnconvertible(c.notes), c.marked) << c.notes;
    const OmdSong song = ReadOmdSong("AFMML1.00,81,g,a,t," + c.notes);
    EXPECT_EQ(song.marked(), c.marked) << c.notes;
    // A marked song keeps its notes text behind kUnconvertibleMark, and an unmarked one keeps it
    // exactly as read.
    EXPECT_EQ(song.notes, c.marked ? std::string(kUnconvertibleMark) + c.notes : c.notes);
  }
}

TEST(OmdSongTests, ATitleWithACommaShiftsTheFields) {
  // With the title A,B the comma splits it: field 5 is A and field 6 is B. So B is read as the
  // notes and marked, and T120O4C4 falls into field 7.
  const OmdSong song = ReadOmdSong("AFMML1.00,81,,,A,B,T120O4C4");
  EXPECT_EQ(song.title, "A");
  EXPECT_TRUE(song.marked());
  EXPECT_EQ(song.notes, std::string(kUnconvertibleMark) + "B");
  const OmdSong empty = ReadOmdSong("");
  EXPECT_EQ(empty.title, "");
  EXPECT_FALSE(empty.marked());
  EXPECT_EQ(OmdMelodyName(ReadOmdSong("AFMML1.00,81,x,artist,title,T120")), "artist title.MLD");
}

TEST(OmdLines, EveryLineCountsEvenEmptyOnes) {
  // Here \r\n, \n and \r each end one line, giving a, an empty line, b, c and d; a final break
  // adds no empty line.
  EXPECT_EQ(OmdLines("a\r\n\r\nb\nc\rd").size(), 5u);
  EXPECT_EQ(OmdLines("a\r\n").size(), 1u);
  EXPECT_EQ(OmdLines("").size(), 0u);
}

TEST(OmdLineReader, StreamsTheLinesOmdLinesGives) {
  // A line break split across two reads of the stream's buffer is still one break.
  const std::string longLine(64 * 1024 - 1, 'x');
  const std::vector<std::string> texts = {
      "", "a", "a\n", "a\r\n", "\n", "\r\r\n\n", "a\r\n\r\nb\nc\rd", "a\n\rb\r",
      longLine + "\r\nb", longLine + "y\r\nb", longLine + "\r", longLine + "xy",
  };
  for (const std::string& text : texts) {
    std::vector<std::string> expected;
    for (const std::string_view line : OmdLines(text)) expected.emplace_back(line);
    std::istringstream in(text);
    OmdLineReader reader(in);
    std::vector<std::string> read;
    for (std::string line; reader.Next(line);) read.push_back(line);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(read, expected) << text.size() << " bytes";
  }
}

// A line exactly at the limit passes, as abcd with limit 4 shows. The first longer line stops
// reading, so xy after abcde is never given and LinesRead counts only the lines before it.
TEST(OmdLineReader, StopsAtALineLongerThanItsLimit) {
  // limit, text, lines given before it stops, stopped for length
  const struct {
    size_t limit;
    std::string text;
    std::vector<std::string> lines;
    bool tooLong;
  } cases[] = {
      {4, "abcd\r\nef", {"abcd", "ef"}, false},
      {4, "ab\nabcde\nxy", {"ab"}, true},
      {4, "abcdefgh", {}, true},
      {kOmdMaxLine, std::string(kOmdMaxLine + 70 * 1024, 'x'), {}, true},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    OmdLineReader reader(in, c.limit);
    std::vector<std::string> read;
    for (std::string line; reader.Next(line);) read.push_back(line);
    EXPECT_EQ(read, c.lines) << c.text.substr(0, 20);
    EXPECT_EQ(reader.TooLong(), c.tooLong) << c.text.substr(0, 20);
    EXPECT_EQ(reader.LinesRead(), c.lines.size());
  }
}

struct ConvertCase {
  std::string notes;
  int32_t tempo;  // the tempo after conversion (the record starts at 120)
  Notes expected;
};

TEST(OmdToMld, ConvertsNoteText) {
  // Q is the stored length of a quarter at tempo 120 and R is the rest pitch. Stored lengths grow
  // as notes get shorter, so an eighth is 240 and a sixteenth 480.
  const int Q = 120, R = -1;
  const std::vector<ConvertCase> cases = {
      {"T120O4C4O4C+8R16", 120, {{28, Q}, {29, 240}, {R, 480}}},
      {"T144o4c4", 144, {{28, 144}}},
      {"", 120, {}},
      {"O3C O5B", 120, {{16, Q}, {51, Q}}},
      {"C44+", 120, {{28, Q}}},
      {"C3", 120, {{28, Q}}},
      {"C+4", 120, {{29, Q}}},
      {"C4+", 120, {{29, Q}}},
      {"C 8", 120, {{28, 240}}},
      {"C116", 120, {{28, 30}}},
      {"C16", 120, {{28, 480}}},
      // Our choices: pitches are kept inside the named range by whole octaves; a sharp
      // does nothing on a rest or above シ▲.
      {"O2G", 120, {{23, Q}}},
      {"O8C", 120, {{40, Q}}},
      {"O5B+", 120, {{51, Q}}},
      {"R+", 120, {{R, Q}}},
  };
  // O2G, which OmdPitchText names 11, comes up one octave to 23. O8C comes down by whole octaves
  // to 40, the pitch of O5C.
  for (const auto& c : cases) {
    // Each case starts from tempo 120 with instrument 7, so the tempo must come from the text
    // while the instrument is kept.
    MelodyRecord r = Melody(120, {}, 7);
    const OmdResult result = OmdToMld(r, c.notes);
    EXPECT_TRUE(result.ok) << c.notes;
    EXPECT_EQ(test::Notes(r), c.expected) << c.notes;
    EXPECT_EQ(r.Tempo, c.tempo) << c.notes;
    EXPECT_EQ(r.Instrument, 7);
  }
}

TEST(OmdToMld, TempoAndOctaveMustBeNumbers) {
  // A failure message quotes the text that is not a number, with empty quotes when T or O ends the
  // text, and leaves the record unchanged byte for byte; T12 still converts.
  for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
           {"TABCO4C", "'ABC' は整数ではありません"},
           {"T12", ""},
           {"T", "'' は整数ではありません"},
           {"O4CO", "'' は整数ではありません"},
           {"OXC", "'X' は整数ではありません"}}) {
    MelodyRecord r = Melody(144, {{30, 144}}, 3);
    const MelodyRecord before = r;
    const OmdResult result = OmdToMld(r, text);
    EXPECT_EQ(result.ok, message.empty()) << text;
    EXPECT_EQ(result.message, message) << text;
    if (!result.ok) {
      EXPECT_EQ(MelodyToBytes(r), MelodyToBytes(before)) << text;
    }
  }
}

TEST(OmdToMld, KeepsTheFirst128Notes) {
  std::string text = "T120";
  // 130 eighths are written, but only the first 128 are kept, the last one stored as 240, an
  // eighth at tempo 120.
  for (int i = 0; i < 130; ++i) text += "O4D8";
  MelodyRecord r = Melody(120, {});
  ASSERT_TRUE(OmdToMld(r, text).ok);
  EXPECT_EQ(r.NoteCount, 128);
  EXPECT_EQ(r.Length[127], 240);
}

}  // namespace
}  // namespace vorivuv

namespace vorivuv {
namespace {

TEST(OmdRoundTrip, WrittenLinesListPassAndConvertBack) {
  std::mt19937 random(20261212);
  for (int round = 0; round < 500; ++round) {
    MelodyRecord r = test::Melody(round % 2 == 0 ? 120 : 144, {});
    const int32_t nominal[] = {30, 60, 120, 240, 480};
    // Each melody has 0 to 128 notes. Each note is a pitch from 16 to 51 or a rest, since 15
    // becomes -1, with a length from LengthToRecord for one of five note values.
    r.NoteCount = static_cast<int32_t>(random() % 129);
    for (int i = 0; i < r.NoteCount; ++i) {
      const int32_t p = static_cast<int32_t>(random() % 37) + 15;
      r.Pitch[i] = p == 15 ? -1 : p;
      r.Length[i] = LengthToRecord(r, nominal[random() % 5]);
    }
    const std::string written = OmdLine(r, {test::Sj("ポップス"), "artist", "title"});
    const auto lines = OmdLines(written);
    ASSERT_EQ(lines.size(), 1u);
    const OmdSong song = ReadOmdSong(lines[0]);
    ASSERT_FALSE(song.marked()) << song.notes;
    EXPECT_EQ(song.title, "title");
    EXPECT_EQ(song.artist, "artist");
    EXPECT_EQ(song.genre, test::Sj("ポップス"));
    EXPECT_EQ(song.country, "81");
    // The record read back starts at the other tempo, so only the text can give it the right one.
    MelodyRecord back = test::Melody(round % 2 == 0 ? 144 : 120, {});
    ASSERT_TRUE(OmdToMld(back, song.notes).ok);
    EXPECT_EQ(back.Tempo, r.Tempo);
    EXPECT_EQ(test::Notes(back), test::Notes(r)) << song.notes;
  }
}

}  // namespace
}  // namespace vorivuv
