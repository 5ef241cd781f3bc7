/*
 * Lays the melody's slots on the MIDI tick clock. It then answers which slot sounds at a given
 * time in milliseconds, or how many slots have begun by then.
 */
#include "formats/MelodyTiming.h"

#include "formats/MidiFile.h"

namespace vorivuv {

std::vector<SlotTiming> MidiSlotTimings(const MelodyRecord& r) {
  std::vector<SlotTiming> out;
  uint32_t tick = kMidiLeadInTicks;
  const int count = NotesInUse(r);
  for (int i = 0; i < count; ++i) {
    const MidiTicks ticks = TicksOfLength(LengthFromRecord(r, r.Length[i]));
    const bool sounds = MidiKey(r.Pitch[i]) >= 0;
    // A note's sounding and silent ticks add up to a rest's for every note value.
    out.push_back({tick, sounds ? tick + ticks.Sounding : tick, tick + ticks.Rest, sounds});
    tick += ticks.Rest;
  }
  return out;
}

double MidiTickMs(const MelodyRecord& r) {
  // Microseconds per quarter over ticks per quarter gives microseconds per tick; dividing by 1000
  // gives milliseconds.
  return static_cast<double>(MidiMicrosPerQuarter(r)) / kMidiTicksPerQuarter / 1000.0;
}

uint32_t FirstNoteTick(const std::vector<SlotTiming>& timings) {
  for (const SlotTiming& t : timings) {
    if (t.sounds) return t.startTick;
  }
  // An empty or all-rest melody starts at the end of the lead-in.
  return kMidiLeadInTicks;
}

int SlotPlayingAt(const std::vector<SlotTiming>& timings, double tickMs, double ms) {
  const double tick = ms / tickMs;
  for (size_t i = 0; i < timings.size(); ++i) {
    // Slots are half-open, so at a shared boundary tick the later slot wins.
    if (tick >= timings[i].startTick && tick < timings[i].endTick) return static_cast<int>(i);
  }
  return -1;
}

int SlotsBegunAt(const std::vector<SlotTiming>& timings, double tickMs, double ms) {
  const double tick = ms / tickMs;
  int begun = 0;
  for (const SlotTiming& t : timings) {
    if (tick >= t.startTick) ++begun;
  }
  return begun;
}

}  // namespace vorivuv
