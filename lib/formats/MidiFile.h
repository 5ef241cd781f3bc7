// The melody record as a Standard MIDI File (format 0, one track, 48 ticks per quarter
// note), the file the media player plays.
//
// The file is a fixed template: tempo, General MIDI System On, a lead-in of 180 ticks, a
// program change for the instrument, then one note-on/note-off pair per note. A note
// sounds for seven eighths of its length; rests are folded into the delay before the
// next note, and whatever follows the last note is left out.
#pragma once

#include <cstdint>
#include <string>

#include "melody/MelodyRecord.h"

namespace vorivuv {

inline constexpr int kMidiHeaderSize = 14;      // "MThd" chunk
inline constexpr int kMidiTrackStartSize = 27;  // "MTrk" through the program change
inline constexpr int kMidiEndEventSize = 4;     // end of track
inline constexpr int kMidiOpeningEvents = 19;   // tempo, System On, program change
inline constexpr int kMidiLeadInTicks = 180;
inline constexpr int kMidiTicksPerQuarter = 48;

// The file's tempo as the set-tempo event holds it: microseconds a quarter note, 500000 at
// tempo 120 and 416666 at any other (played as 144).
inline uint32_t MidiMicrosPerQuarter(const MelodyRecord& r) { return r.Tempo == 120 ? 500000 : 416666; }

// Writes `value` as a variable-length quantity (seven bits a byte, most significant group
// first, bit 7 set on every byte but the last) into `out` and returns the byte count, 1 to
// 4. Values of 2^28 and above do not fit in four bytes and are written as 2^28 - 1.
int VarLenQuantity(uint32_t value, unsigned char out[4]);

// Appends the variable-length quantity of `value` to `out`.
void AppendVarLen(std::string& out, uint32_t value);

// Appends the low `n` bytes (2, 3 or 4) of `value`, most significant first.
void AppendBigEndian(std::string& out, uint32_t value, int n);

// Ticks of one length, by its value L on the tempo-120 scale (30 whole .. 480 sixteenth):
// how long a note sounds, how long it is silent after that, and how long a rest lasts.
// Any other L gives zeros.
struct MidiTicks {
  uint32_t Sounding = 0;
  uint32_t Silent = 0;
  uint32_t Rest = 0;
};
MidiTicks TicksOfLength(int32_t lengthValue);

// The MIDI key of a pitch (pitch + 44; ド 28 is key 72), or -1 when the note is a rest:
// pitch -1, or any pitch whose key falls outside 0..127.
int MidiKey(int32_t pitch);

// The note events of the track (everything between the program change and the end event).
std::string MidiNoteEvents(const MelodyRecord& r);

// The whole file, 45 bytes plus the note events.
std::string MidiFileBytes(const MelodyRecord& r);

// Writes the file to `path`, replacing it. A file that cannot be written is left as it was
// and nothing is reported: the media player then finds the old file or none.
void WriteMidiFile(const MelodyRecord& r, const std::string& path);

}  // namespace vorivuv
