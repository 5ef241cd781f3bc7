/*
 * Tests MidiToMld, which reads Standard MIDI File bytes into a melody record. It picks one track
 * and channel, folds what it finds into a single line of notes, and reports each change it made.
 * Input files are built from delta times and raw event bytes by SmfFile, Ev and TempoEv, so every
 * case shows the exact events read. The cases cover format 0 and 1 files, running status,
 * overlapping notes, tempo changes, and files the player itself writes. Malformed files must fail
 * with a given problem, byte offset and numbers.
 */
#include "formats/MidiReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/MidiFile.h"
#include "support/ImportTestUtil.h"
#include "support/SmfBuilder.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Ev;
using test::Melody;
using test::SmfFile;
using test::TempoEv;
using Notes = std::vector<test::Note>;

// Shorthand so expected note lists read as {R, length}.
constexpr int32_t R = kRest;
// Key 72 reads back as pitch 28, so D5, E5 and G5 appear as 30, 32 and 35 in the expected notes.
constexpr int kC5 = 72, kD5 = 74, kE5 = 76, kG5 = 79;  // ド, レ, ミ, ソ

// One file to read: choice selects the track and channel, and the other fields are what the record
// and the report must hold afterwards.
struct MidiCase {
  std::string name;
  std::string file;
  MidiChoice choice;
  int32_t tempo, instrument;
  Notes notes;
  std::vector<FitNotice> notices;
};

// Quarter C, eighth D, quarter rest, half E at 96 ticks a quarter, each sounding a little
// shorter than its length as players write them.
std::vector<std::string> SimpleLine(bool runningStatus) {
  // At 96 ticks a quarter the onsets fall at 0, 96 and 240, and the offs at 90, 140 and 420. D
  // sounds 44 of its 48 ticks, the gap from 144 to 240 is the quarter rest, and E's 180 of 192
  // ticks still reads as a half.
  if (!runningStatus) {
    return {Ev(0, {0x90, kC5, 100}), Ev(90, {0x80, kC5, 64}), Ev(6, {0x90, kD5, 100}), Ev(44, {0x80, kD5, 64}),
            Ev(100, {0x90, kE5, 100}), Ev(180, {0x80, kE5, 0}), test::EndOfTrack()};
  }
  // Note on with velocity 0 as the note off, all under one status byte.
  return {Ev(0, {0x90, kC5, 100}), Ev(90, {kC5, 0}), Ev(6, {kD5, 100}), Ev(44, {kD5, 0}),
          Ev(100, {kE5, 100}), Ev(180, {kE5, 0}), test::EndOfTrack()};
}

// ド▲ down to ド, quarters at 480 ticks a quarter, each sounding 20 ticks into the next as
// a legato player plays them; the last one a little short.
std::vector<std::string> LegatoDown() {
  // Keys 84 down to 72, which read back as pitches 40 down to 28.
  const int keys[] = {84, 83, 81, 79, 77, 76, 74, 72};
  std::vector<std::string> events = {Ev(0, {0x90, keys[0], 90})};
  // Onsets fall every 480 ticks. The first comes 480 after the start, and each later one comes 460
  // after the previous off, which came 20 after its own onset. So each note overlaps the next by
  // 20 ticks.
  for (int i = 1; i < 8; ++i) {
    events.push_back(Ev(i == 1 ? 480 : 460, {0x90, keys[i], 90}));
    events.push_back(Ev(20, {0x80, keys[i - 1], 0}));
  }
  // The last note ends 470 ticks after its onset, 10 short of a quarter.
  events.push_back(Ev(450, {0x80, keys[7], 0}));
  return events;
}

// Appends tail to a copy of head, which puts tempo, program or controller events ahead of a line.
std::vector<std::string> With(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(MidiToMld, ReadsOneLineNoteByNote) {
  const Notes simple = {{28, 120}, {30, 240}, {R, 120}, {32, 60}};
  const Notes simple144 = {{28, 144}, {30, 288}, {R, 144}, {32, 72}};
  const std::string tempoMap144 = TempoEv(0, 416666);
  // Program byte 5 gives instrument 6 and 40 gives 41. Tempo 416666 reads as 144, where a 96-tick
  // quarter becomes 144 and an eighth 288. --channel 2 picks status nibble 1. In the --track 3
  // case, key 36 is folded up into range as pitch 16.
  const std::vector<MidiCase> cases = {
      {"type 0", SmfFile(0, 96, {With({TempoEv(0, 500000), Ev(0, {0xC0, 5})}, SimpleLine(false))}), {}, 120, 6,
       simple, {}},
      {"running status", SmfFile(0, 96, {SimpleLine(true)}), {}, 120, 1, simple, {}},
      {"lead-in left out", SmfFile(0, 96, {With({Ev(384, {0xB0, 7, 100})}, SimpleLine(true))}), {}, 120, 1, simple, {}},
      {"type 1, the first track with notes",
       SmfFile(1, 96,
               {{tempoMap144, test::EndOfTrack()},
                With({Ev(0, {0xC1, 40}), Ev(0, {0xFF, 0x03, 1, 'x'})},
                     {Ev(0, {0x91, kG5, 90}), Ev(96, {0x81, kG5, 0}), test::EndOfTrack()}),
                With({Ev(0, {0xC9, 0})}, {Ev(0, {0x99, 36, 90}), Ev(48, {0x89, 36, 0}), test::EndOfTrack()})}),
       {}, 144, 41, {{35, 144}}, {}},
      {"type 1, --track 3",
       SmfFile(1, 96,
               {{tempoMap144, test::EndOfTrack()}, {Ev(0, {0x91, kG5, 90}), Ev(96, {0x81, kG5, 0})},
                {Ev(0, {0x99, 36, 90}), Ev(48, {0x89, 36, 0}), test::EndOfTrack()}}),
       {3, std::nullopt}, 144, 1, {{16, 288}}, {{FitChange::Folded, {1}}}},
      {"type 0, --channel 2 of two channels",
       SmfFile(0, 96,
               {{Ev(0, {0xC1, 7}), Ev(0, {0x90, kC5, 90}), Ev(0, {0x91, kE5, 90}), Ev(96, {0x80, kC5, 0}),
                 Ev(0, {0x81, kE5, 0}), Ev(0, {0x91, kD5, 90}), Ev(48, {0x81, kD5, 0})}}),
       {std::nullopt, 2}, 120, 8, {{32, 120}, {30, 240}}, {}},
      {"overlaps keep the highest note",
       SmfFile(0, 96,
               {{Ev(0, {0x90, kC5, 90}), Ev(0, {0x90, kE5, 90}), Ev(0, {0x90, kG5, 90}),  // a chord
                 Ev(96, {0x80, kC5, 0}), Ev(0, {0x80, kE5, 0}), Ev(0, {0x80, kG5, 0}),
                 Ev(0, {0x90, kE5, 90}),                           // E held for a half ...
                 Ev(48, {0x90, kC5, 90}), Ev(48, {0x80, kC5, 0}),  // ... a lower C under it, left out
                 Ev(0, {0x90, kG5, 90}),                           // ... a higher G cuts it short
                 Ev(96, {0x80, kE5, 0}), Ev(0, {0x80, kG5, 0})}}),
       {}, 120, 1, {{35, 120}, {32, 120}, {35, 120}},
       {{FitChange::Overlapped, {4}}}},
      {"a legato line whose notes overlap a little keeps every note",
       SmfFile(0, 480, {LegatoDown()}), {}, 120, 1,
       {{40, 120}, {39, 120}, {37, 120}, {35, 120}, {33, 120}, {32, 120}, {30, 120}, {28, 120}},
       {{FitChange::Overlapped, {7}}, {FitChange::Rounded, {8}}}},
      {"a note struck with a higher one stays out, and a cut note does not come back",
       SmfFile(0, 96,
               {{Ev(0, {0x90, 48, 90}), Ev(0, {0x90, kG5, 90}),    // a bass under the melody's G
                 Ev(80, {0x80, kG5, 0}), Ev(16, {0x90, kE5, 90}),  // E with the bass still sounding
                 Ev(80, {0x80, kE5, 0}), Ev(16, {0x90, 60, 90}),   // a long C4 ...
                 Ev(96, {0x90, kD5, 90}), Ev(80, {0x80, kD5, 0}),  // ... cut by D
                 Ev(208, {0x80, 60, 0}), Ev(0, {0x80, 48, 0})}}),
       {}, 120, 1, {{35, 120}, {32, 120}, {16, 120}, {30, 120}},
       {{FitChange::Overlapped, {2}}}},
      {"tempo changes and notes off the grid",
       SmfFile(0, 96,
               {{TempoEv(0, 600000), Ev(5, {0x90, kC5, 90}), Ev(90, {0x80, kC5, 0}), TempoEv(0, 400000),
                 Ev(1, {0x90, kD5, 90}), Ev(96, {0x80, kD5, 0}), TempoEv(0, 300000)}}),
       {}, 120, 1, {{28, 120}, {30, 120}},
       {{FitChange::Tempo, {100, 120}}, {FitChange::TempoChanges, {1}}, {FitChange::Rounded, {1}}}},
      {"sysex, unknown chunks and a note never switched off",
       SmfFile(0, 480, {{Ev(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}), Ev(0, {0x90, kC5, 90}),
                         Ev(1920, {0xFF, 0x2F, 0x00})}}) +
           "XFIH" + std::string("\0\0\0\2ab", 6),
       {}, 120, 1, {{28, 30}}, {}},
  };
  for (const MidiCase& c : cases) {
    // The record starts with another tempo, a stray note and instrument 77, so each check shows
    // that field was overwritten.
    MelodyRecord r = Melody(c.tempo == 120 ? 144 : 120, {{40, 40}}, 77);
    const ImportResult result = MidiToMld(r, c.file, c.choice);
    ASSERT_TRUE(result.ok) << c.name << ": " << static_cast<int>(result.error.problem);
    EXPECT_EQ(test::Notes(r), c.notes) << c.name;
    EXPECT_EQ(r.Tempo, c.tempo) << c.name;
    EXPECT_EQ(r.Instrument, c.instrument) << c.name;
    EXPECT_EQ(FitNotices(result.report), c.notices) << c.name;
    // Slots past the new count must be rests, so the {40, 40} left from before has to be cleared.
    for (int i = r.NoteCount; i < kMaxNotes; ++i) ASSERT_EQ(r.Pitch[i], R) << c.name;
  }
}

// 20000 empty tracks come before the only one with notes. The default choice must find it, and
// {20001, 3} must reach it by number, channel 3 being status nibble 2. Program 12 gives instrument
// 13.
TEST(MidiToMld, FindsTheNotesAfterManyEmptyTracks) {
  std::vector<std::vector<std::string>> tracks(20000, std::vector<std::string>{test::EndOfTrack()});
  tracks.push_back({Ev(0, {0xC2, 12}), Ev(0, {0x92, kD5, 90}), Ev(96, {0x82, kD5, 0})});
  const std::string file = SmfFile(1, 96, tracks);
  for (const MidiChoice& choice : {MidiChoice{}, MidiChoice{20001, 3}}) {
    MelodyRecord r = Melody(120, {{40, 40}});
    const ImportResult result = MidiToMld(r, file, choice);
    ASSERT_TRUE(result.ok) << static_cast<int>(result.error.problem);
    EXPECT_EQ(test::Notes(r), (Notes{{30, 120}}));
    EXPECT_EQ(r.Instrument, 13);
  }
}

// What MidiFileBytes writes must read back with the same notes, tempo and instrument and with no
// notices, two rests in a row included.
TEST(MidiToMld, ReadsBackTheFilesThePlayerPlays) {
  const std::vector<MelodyRecord> melodies = {
      Melody(120, {{28, 120}, {R, 120}, {30, 30}, {51, 480}, {16, 240}, {R, 60}, {R, 480}, {33, 60}}, 5),
      Melody(144, {{27, 576}, {28, 576}, {39, 36}, {R, 72}, {40, 144}, {44, 288}}, 128),
  };
  for (const MelodyRecord& m : melodies) {
    MelodyRecord back = Melody(120, {});
    const ImportResult result = MidiToMld(back, MidiFileBytes(m));
    ASSERT_TRUE(result.ok) << static_cast<int>(result.error.problem);
    EXPECT_EQ(test::Notes(back), test::Notes(m));
    EXPECT_EQ(back.Tempo, m.Tempo);
    EXPECT_EQ(back.Instrument, m.Instrument);
    EXPECT_TRUE(FitNotices(result.report).empty());
  }
}

TEST(MidiToMld, RefusesWhatItCannotReadAndKeepsTheMelody) {
  const std::string header = SmfFile(0, 96, {});
  const std::string notes = test::TrackChunk({Ev(0, {0x90, kC5, 90}), Ev(96, {0x80, kC5, 0})});
  // byte is where the problem is found, or nullopt for a problem of the whole file, such as no
  // notes or no such track; numbers holds the values the problem names.
  struct Case {
    std::string file;
    MidiChoice choice;
    std::optional<uint64_t> byte;
    ImportProblem problem;
    std::vector<int64_t> numbers = {};
  };
  using P = ImportProblem;
  // SmfFile's header is 14 bytes, so the first chunk starts at 14 and its events at 22. After a
  // one-byte delta, the first status is at 23, and MidiDataHigh points at 25, the third byte of
  // that event.
  const std::vector<Case> cases = {
      {"RIFF....WAVEfmt ", {}, 0, P::MidiNotMidi},
      {"MThd", {}, 4, P::MidiHeaderCut},
      {std::string("MThd\0\0\0\6\0\0\0\1", 12), {}, 4, P::MidiHeaderCut},
      {std::string("MThd\0\0\0\2\0\0\0\0\0\0", 14), {}, 4, P::MidiHeaderShort},
      {std::string("MThd\0\0\0\7\0\0\0\1\0\x60", 14), {}, 4, P::MidiHeaderCut},
      {SmfFile(2, 96, {}), {}, 8, P::MidiFormat, {2}},
      {SmfFile(0, 0xE728, {}), {}, 12, P::MidiSmpte},
      {SmfFile(0, 0, {}), {}, 12, P::MidiZeroDivision},
      {header, {}, 14, P::MidiNoTracks},
      {header + "MTr", {}, 14, P::MidiChunkHeaderCut},
      {header + notes.substr(0, notes.size() - 1), {}, 14, P::MidiChunkCut},
      {header + test::TrackChunk({Ev(0, {kC5, 90})}), {}, 23, P::MidiNoStatus},
      {header + test::TrackChunk({Ev(0, {0x90, kC5})}), {}, 23, P::MidiEventCut},
      {header + test::TrackChunk({Ev(0, {0x90, kC5, 0x90})}), {}, 25, P::MidiDataHigh},
      {header + test::TrackChunk({Ev(0, {0xF4})}), {}, 23, P::MidiNotAnEvent, {0xF4}},
      {header + test::TrackChunk({Ev(0, {0xFF, 0x01, 0x05, 'a'})}), {}, 23, P::MidiEventCut},
      {header + test::TrackChunk({"\x81\x82\x83\x84\x05"}), {}, 22, P::MidiNumberTooLong},
      {header + test::TrackChunk({"\x81"}), {}, 22, P::MidiNumberCut},
      {header + test::TrackChunk({Ev(0, {0xC0, 5})}), {}, std::nullopt, P::MidiNoNotes},
      {header + notes, {2, std::nullopt}, std::nullopt, P::MidiNoSuchTrack, {2, 1}},
      {header + notes, {1, 3}, std::nullopt, P::MidiTrackChannelNoNotes, {1, 3}},
      {header + notes, {std::nullopt, 16}, std::nullopt, P::MidiChannelNoNotes, {16}},
  };
  for (const Case& c : cases) {
    ReadError expected;
    expected.problem = c.problem;
    expected.byte = c.byte;
    expected.numbers = c.numbers;
    // The expected error is printed into the failure message so the failing case can be told
    // apart.
    test::ExpectReadError([&](MelodyRecord& r) { return MidiToMld(r, c.file, c.choice); }, expected,
                          testing::PrintToString(expected));
  }
}

}  // namespace
}  // namespace vorivuv
