// Standard MIDI Files (format 0 and 1) to melody: one monophonic line from one track and
// channel.
//
// The file is walked event by event (formats/SmfEvents.h), a few times over, and only the
// line is kept: time and memory grow with the file only as far as walking it does. The line
// comes from the chosen track (counted from 1 in file order) and channel (1..16); without a
// choice, the first track with notes and, in it, the channel of its first note. Where notes
// overlap, the highest sounds (formats/MidiSkyline.h). Players let a note sound for less than
// its length: a silence after a note that is shorter than a sixteenth, or at most a quarter
// of the note's sounding, is closed (the note is held to the next); any other note is held to
// the shortest note value at or above its sounding and less than a third longer, or else to
// the next sixteenth, never past the next note. Silence before the first note is left out.
// The tempo in force at the first note gives the melody's tempo (later changes are reported,
// counted track by track), the first program change on the channel its instrument (1 when
// there is none). The notes are then fitted onto the record by the rules of
// melody/TimedNotes.h: sixteenths at the file's resolution, nearer tempo, splits, octave
// folds, each reported; notes past what 128 can hold are only counted.
#pragma once

#include <optional>
#include <string_view>

#include "melody/MelodyRecord.h"
#include "melody/TimedNotes.h"

namespace vorivuv {

struct MidiChoice {
  std::optional<int> track;    // 1-based
  std::optional<int> channel;  // 1..16
};

// Rebuilds notes, count, tempo and instrument of `r` from the file's bytes. A file that
// cannot be read (not a MIDI file, cut short, format 2, SMPTE time, no notes on the chosen
// track and channel) leaves the record as it was; the error names the byte offset.
ImportResult MidiToMld(MelodyRecord& r, std::string_view file, const MidiChoice& choice = {});

}  // namespace vorivuv
