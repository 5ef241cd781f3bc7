#include "sound/MidiTimeline.h"

#include <gtest/gtest.h>

#include "formats/MidiFile.h"
#include "support/SmfBuilder.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

constexpr int kRate = 48000;  // 500 samples a tick at tempo 120 (48 ticks a half second)

using test::SmfFile;
using test::SmfHeader;
using test::TrackChunk;

TEST(MidiTimeline, OurFileGivesTheResetTheInstrumentAndTheNotesOnTheSampleClock) {
  // Lead-in 180 ticks, then a quarter (42 + 6 ticks) and an eighth (21 ticks).
  const auto t = ReadMidiTimeline(MidiFileBytes(test::Melody(120, {{28, 120}, {30, 240}}, 5)), kRate);
  ASSERT_TRUE(t);
  struct Expected {
    uint64_t tick;
    uint8_t status, data1;
  };
  const Expected expected[] = {{0, 0xF0, 0x7E}, {180, 0xC0, 4},  {180, 0x90, 72},
                               {222, 0x80, 72}, {228, 0x90, 74}, {249, 0x80, 74}};
  ASSERT_EQ(t->events.size(), std::size(expected));
  for (size_t i = 0; i < t->events.size(); ++i) {
    const MidiEvent& e = t->events[i];
    EXPECT_EQ(e.frame, expected[i].tick * 500) << i;
    EXPECT_EQ(e.status, expected[i].status) << i;
    EXPECT_EQ(e.status == 0xF0 ? static_cast<uint8_t>(e.sysex[0]) : e.data1, expected[i].data1) << i;
  }
  EXPECT_EQ(t->events[0].sysex, std::string("\x7E\x7F\x09\x01"));  // General MIDI System On, without F7
  EXPECT_EQ(t->FirstNote(), 2u);
  EXPECT_EQ(t->endFrame, 249u * 500);
}

TEST(MidiTimeline, TempoChangesRunningStatusAndTracksMergeInTime) {
  // Track 1: 250000 µs a quarter from tick 48, so later ticks take half as long.
  // Track 2: a note at tick 24 and, in running status, its note-off (velocity 0) at 96.
  const std::string tempo = std::string("\x30\xFF\x51\x03\x03\xD0\x90\x00\xFF\x2F\x00", 11);
  const std::string notes = std::string("\x18\x91\x40\x64\x48\x40\x00\x00\xFF\x2F\x00", 11);
  const auto t = ReadMidiTimeline(SmfFile(1, 48, {{tempo}, {notes}}), kRate);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->events.size(), 2u);
  EXPECT_EQ(t->events[0].frame, 24u * 500);
  EXPECT_TRUE(t->events[0].IsNoteOn());
  EXPECT_EQ(t->events[1].frame, 48u * 500 + 48u * 250);
  EXPECT_EQ(t->events[1].status, 0x91);
  EXPECT_FALSE(t->events[1].IsNoteOn());
}

TEST(MidiTimeline, RefusesWhatIsNoMidiFileOrIsCutShort) {
  const std::string good = MidiFileBytes(test::Melody(120, {{28, 120}}));
  const std::string end = std::string("\x00\xFF\x2F\x00", 4);
  const std::string cases[] = {
      "",
      "not a MIDI file at all",
      good.substr(0, 13),
      good.substr(0, good.size() - 5),                                // cut inside the last event
      SmfFile(2, 48, {{end}}),                                        // format 2
      SmfFile(0, 0, {{end}}),                                         // no division
      SmfHeader(0, 2, 48) + TrackChunk({end}),                        // a track missing
      SmfFile(0, 48, {{std::string("\x00\x40\x40", 3)}}),             // a data byte without status
      SmfFile(0, 48, {{std::string("\x00\xFF\x01\x7F", 4)}}),         // a meta event longer than its track
      SmfFile(0, 48, {{std::string("\xFF\xFF\xFF\xFF\x00", 5)}}),     // a delta of five bytes
  };
  for (const std::string& c : cases) EXPECT_FALSE(ReadMidiTimeline(c, kRate)) << testing::PrintToString(c);
  EXPECT_TRUE(ReadMidiTimeline(good, kRate));
}

}  // namespace
}  // namespace vorivuv
