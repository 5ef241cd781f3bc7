// MML (Music Macro Language) text to melody, in the dialect most MML players share:
//
//   t N      tempo, quarter notes a minute (1..999; 120 when missing)
//   l N      default length: N is 1 whole, 2 half, 4 quarter ... up to 64, dots allowed
//   o N      octave 0..9; o4 is the melody's middle octave (o4 c is ド, 28), the default
//   < >      one octave down, one octave up
//   c d e f g a b   a note; "+" or "#" after it raises it, "-" lowers it, a semitone each;
//            then an optional length N and dots ("c4.", "c.", "c16")
//   r        a rest, with a length like a note
//   &        ties the next note to the one before: the same pitch makes one longer note;
//            a different pitch is read as a separate note, and reported
//   v N      volume: read and ignored
//
// Letters in any case; blanks and line breaks between commands are ignored. A later "t"
// that changes the tempo is reported and not followed (the melody has one tempo). The
// notes are fitted onto the record by the rules of melody/TimedNotes.h.
#pragma once

#include <string_view>

#include "melody/MelodyRecord.h"
#include "melody/TimedNotes.h"

namespace vorivuv {

// Rebuilds notes, count and tempo of `r` from MML text; the instrument is kept. Anything
// that is not MML leaves the record as it was and names the line and column.
ImportResult MmlToMld(MelodyRecord& r, std::string_view text);

}  // namespace vorivuv
