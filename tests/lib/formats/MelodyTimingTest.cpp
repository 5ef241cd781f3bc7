#include "formats/MelodyTiming.h"

#include <gtest/gtest.h>

#include <vector>

#include "formats/MidiFile.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;

struct Event {
  uint32_t tick;
  bool on;
  bool operator==(const Event&) const = default;
};

// The note events of the file, with absolute ticks from the start of the file.
std::vector<Event> FileEvents(const MelodyRecord& r) {
  const std::string bytes = MidiNoteEvents(r);
  std::vector<Event> out;
  uint32_t tick = kMidiLeadInTicks;
  size_t i = 0;
  while (i < bytes.size()) {
    uint32_t delta = 0;
    unsigned char b = 0;
    do {
      b = static_cast<unsigned char>(bytes[i++]);
      delta = (delta << 7) | (b & 0x7F);
    } while (b & 0x80);
    tick += delta;
    out.push_back({tick, static_cast<unsigned char>(bytes[i]) == 0x90});
    i += 3;
  }
  return out;
}

// The same events as the timeline tells them.
std::vector<Event> TimelineEvents(const MelodyRecord& r) {
  std::vector<Event> out;
  const auto timings = MidiSlotTimings(r);
  for (size_t i = 0; i < timings.size(); ++i) {
    EXPECT_EQ(timings[i].sounds, MidiKey(r.Pitch[i]) >= 0) << i;
    if (!timings[i].sounds) continue;
    out.push_back({timings[i].startTick, true});
    out.push_back({timings[i].soundingEnd, false});
  }
  return out;
}

TEST(MelodyTiming, AgreesWithTheFileEventForEvent) {
  MelodyRecord all = Melody(144, {});
  for (int i = 0; i < kMaxNotes; ++i) all.Pitch[i] = i % 5 == 4 ? kRest : 16 + i % 36, all.Length[i] = 36 << (i % 5);
  all.NoteCount = kMaxNotes;
  const MelodyRecord cases[] = {
      Melody(120, {}),
      Melody(120, {{28, kQuarter}}),
      Melody(144, {{-1, 144}, {30, 36}, {32, 72}}),
      Melody(120, {{-1, kWhole}, {-1, kHalf}, {40, kSixteenth}, {-1, kEighth}, {41, kWhole}, {-1, kQuarter}}),
      Melody(120, {{28, 100}, {90, kQuarter}, {29, kEighth}}),  // odd length, a key out of MIDI's range
      all,
  };
  for (const MelodyRecord& r : cases) EXPECT_EQ(TimelineEvents(r), FileEvents(r)) << r.NoteCount << " notes";
}

TEST(MelodyTiming, TimesEverySlotFromTheStartOfTheFile) {
  const MelodyRecord r = Melody(144, {{-1, 144}, {28, 36}, {30, 100}, {31, 576}});
  const auto t = MidiSlotTimings(r);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].startTick, 180u);  // after the lead-in
  EXPECT_EQ(t[0].soundingEnd, 180u);
  EXPECT_EQ(t[0].endTick, 228u);
  EXPECT_EQ(t[1].soundingEnd, 228u + 168u);
  EXPECT_EQ(t[2].startTick, 420u);  // no note value: no time
  EXPECT_EQ(t[2].endTick, 420u);
  EXPECT_EQ(t[3].endTick, 432u);

  EXPECT_EQ(FirstNoteTick(t), 228u);  // past the lead-in and the leading rest
  EXPECT_EQ(FirstNoteTick(MidiSlotTimings(Melody(120, {{-1, kQuarter}}))), 180u);

  EXPECT_NEAR(MidiTickMs(r), 416666.0 / 48 / 1000, 1e-9);
  EXPECT_NEAR(MidiTickMs(Melody(120, {})), 500000.0 / 48 / 1000, 1e-9);

  const double tick = MidiTickMs(r);
  const struct {
    double ticks;
    int slot;
    int begun;  // slots begun by then; the slot of no time begins with the next
  } at[] = {{0, -1, 0},   {179.9, -1, 0}, {180, 0, 1},   {227.9, 0, 1}, {228, 1, 2},
            {419.9, 1, 2}, {420, 3, 4},    {431.9, 3, 4}, {432, -1, 4}};
  for (const auto& a : at) {
    EXPECT_EQ(SlotPlayingAt(t, tick, a.ticks * tick), a.slot) << a.ticks;
    EXPECT_EQ(SlotsBegunAt(t, tick, a.ticks * tick), a.begun) << a.ticks;
  }
}

}  // namespace
}  // namespace vorivuv
