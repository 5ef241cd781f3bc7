// When each note of a melody plays in its MIDI file (formats/MidiFile.h): the tick every
// slot starts at, counted from the start of the file and so including the lead-in, and
// the time a tick lasts at the melody's tempo. Playback follows the melody with it.
//
// A slot lasts its full length (sounding and silent part) whether it is a note or a rest;
// a length that is none of the five note values takes no time, as in the file.
#pragma once

#include <cstdint>
#include <vector>

#include "melody/MelodyRecord.h"

namespace vorivuv {

struct SlotTiming {
  uint32_t startTick;    // when the slot begins
  uint32_t soundingEnd;  // when its note is released; startTick for a rest
  uint32_t endTick;      // when the next slot begins
  bool sounds;           // a note-on starts the slot (not a rest)
};

// One entry per slot of the first NoteCount; a note whose key is outside MIDI's range is
// timed as the rest the file makes of it.
std::vector<SlotTiming> MidiSlotTimings(const MelodyRecord& r);

// Milliseconds per tick at the record's tempo: 500000 µs a quarter at 120, 416666 µs at
// any other tempo, 48 ticks a quarter.
double MidiTickMs(const MelodyRecord& r);

// The tick of the melody's first note-on, where a player that skips the silence before
// it starts to sound; the end of the lead-in when nothing sounds.
uint32_t FirstNoteTick(const std::vector<SlotTiming>& timings);

// The slot playing `ms` milliseconds after the file began, or -1 before the first and
// after the last (a slot of no time never plays).
int SlotPlayingAt(const std::vector<SlotTiming>& timings, double tickMs, double ms);

// How many slots have begun `ms` milliseconds after the file began (all of them once the
// last has ended; a slot of no time begins with the next).
int SlotsBegunAt(const std::vector<SlotTiming>& timings, double tickMs, double ms);

}  // namespace vorivuv
