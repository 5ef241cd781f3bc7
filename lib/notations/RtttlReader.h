// RTTTL ringtones ("name:d=4,o=5,b=125:8e6,8p,c#.6,...") to melody.
//
// A ringtone is its name, the defaults and the notes, separated by ":". Defaults are
// d (duration 1, 2, 4, 8, 16, 32 or 64; 4 when missing), o (octave 0..9; 6 when missing)
// and b (quarter notes a minute; 63 when missing); l and s, which some phones add, are
// read and ignored. A note is [duration] letter [#] [.] [octave] [.]: the letters c d e f
// g a b (h is b), p a pause; "#" raises it a semitone, "." makes it half as long again.
// Octave 5 is the melody's middle octave (c5 is ド, 28). Letters are read in any case,
// blanks between the parts are ignored. The notes are fitted onto the record by the rules
// of melody/TimedNotes.h, which reports what could not be held as written.
//
// A file holds one ringtone a line; blank lines are skipped. The song number picks one,
// counted from 1.
#pragma once

#include <string_view>

#include "melody/MelodyRecord.h"
#include "melody/TimedNotes.h"

namespace vorivuv {

// The number of ringtones in the text (its lines that are not blank).
int RtttlSongCount(std::string_view text);

// Rebuilds notes, count and tempo of `r` from ringtone `song` of the text; the instrument
// is kept. A malformed ringtone leaves the record as it was and names the line and column.
// `name`, when given, receives the ringtone's name (Shift-JIS, blanks trimmed).
ImportResult RtttlToMld(MelodyRecord& r, std::string_view text, int song = 1, std::string* name = nullptr);

}  // namespace vorivuv
