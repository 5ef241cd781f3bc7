// Melodies from notations that time their notes freely (RTTTL, MML, MIDI files), fitted
// onto the record, and the note values the writers of those notations use.
//
// A reader collects its notes as TimedNotes (pitch, start and end in ticks of its own
// resolution) with the tempo it found; FitMelody then puts them into the record by one
// rule for all of them, and reports every change it had to make:
// - tempo: the nearer of 120 and 144 (132 and above is 144); note values keep their
//   proportions, so a quarter stays a quarter;
// - time: starts and ends go to the nearest sixteenth (half way rounds up); a note or rest
//   that would come to nothing gets one sixteenth and what follows moves later;
// - a length that is none of whole, half, quarter, eighth, sixteenth (a dotted note, a
//   note longer than a whole) is split into the largest of those that fit, the first piece
//   sounding the note and the others rests;
// - silence between two notes becomes rests; silence before the first note is left out;
// - a pitch outside ド▼..シ▲ (16..51) is moved by whole octaves into it;
// - what does not fit in 128 notes is left out (a split note may lose its last pieces).
// The caller's record changes only when the fit is made, so a failed read loses nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "melody/ImportProblem.h"
#include "melody/MelodyRecord.h"

namespace vorivuv {

struct TimedNote {
  bool rest = false;
  int32_t pitch = 0;  // the record's semitone numbers (ド 28), any value; ignored for a rest
  int64_t start = 0;  // ticks, non-negative, not before the previous note's end
  int64_t end = 0;    // ticks, not before start
};

struct TimedMelody {
  std::vector<TimedNote> notes;  // in time order, none overlapping; see KeepNote
  int64_t ticksPerQuarter = 48;  // positive
  double bpm = 120;              // quarter notes per minute, positive
  int32_t instrument = 0;        // 1..128, or 0 to keep the record's
  int notesLeftOut = 0;          // notes KeepNote did not keep: each is left out of the fit
};

// Adds a note a reader has read: kept while fewer than kMaxNotes are, otherwise counted in
// notesLeftOut. Every kept note takes at least one of the record's kMaxNotes slots, so a
// note after them could never be fitted; a reader that adds its notes this way holds at
// most kMaxNotes of them however long its text. True when the note was kept.
bool KeepNote(TimedMelody& m, const TimedNote& note);

// What the fit changed, for the notices shown after a read.
struct FitReport {
  int32_t sourceTempo = 120;  // the tempo read, rounded to a whole number
  int32_t tempo = 120;        // the tempo chosen
  int rounded = 0;            // notes and rests moved or stretched onto the sixteenth grid
  int split = 0;              // notes split into a note and rests
  int folded = 0;             // notes moved by octaves into ド▼..シ▲
  int cut = 0;                // notes and rests left out, wholly or in part, after the 128th
  // Noted by the readers themselves:
  int tempoChanges = 0;  // later tempo changes, not followed
  int overlapped = 0;    // notes under a higher one (MIDI), shortened or left out
  int tiesIgnored = 0;   // ties between different pitches (MML), read as two notes
};

struct ImportResult {
  bool ok = true;
  ReadError error;   // when !ok; the record is then exactly as it was
  FitReport report;  // when ok
};

// A pitch moved by whole octaves into 16..51.
int32_t FoldPitch(int32_t pitch);

// Rebuilds notes, count, tempo and (unless 0) instrument of `r` from `m` by the rules
// above, adding to `report` what it changed.
void FitMelody(MelodyRecord& r, const TimedMelody& m, FitReport& report);

// The changes the report holds, one notice for each kind, in the order of FitChange.
std::vector<FitNotice> FitNotices(const FitReport& report);

// --- Note values, for the readers and the writers --------------------------------

// A note value: its length in sixteenths and its nominal length (tempo 120).
struct NoteValue {
  int64_t sixteenths;
  int32_t nominal;
};

// Whole, half, quarter, eighth and sixteenth, largest first.
inline constexpr NoteValue kNoteValues[] = {
    {16, kWhole}, {8, kHalf}, {4, kQuarter}, {2, kEighth}, {1, kSixteenth}};

// The largest note value of at most `sixteenths` (the sixteenth when that is below 2): the
// next piece when a length is split into note values.
const NoteValue& LargestNoteValue(int64_t sixteenths);

// A stored length as sixteenths: 16, 8, 4, 2 or 1, the note value nearest to it (codes that
// are none of the five only come from damaged files).
int SixteenthsOf(const MelodyRecord& r, int32_t code);

}  // namespace vorivuv
