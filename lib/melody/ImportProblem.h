// What the RTTTL, MML and MIDI readers report, as codes with their arguments and never as
// text: the problem that stopped a read and where, and the changes the fit onto the record
// made (melody/TimedNotes.h). The converter words them in the user's language, the window
// in Japanese; each has one wording per code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuv {

// Why a read stopped. `piece` and `numbers` are the arguments of ReadError, where named.
enum class ImportProblem {
  None,
  // RTTTL
  RtttlForm,            // not "name:defaults:notes"
  RtttlDefaultForm,     // piece: a default that is not key=value
  RtttlDefaultNumber,   // piece: a default whose value is not a number
  RtttlDuration,        // piece: a d= that is none of 1, 2, 4, 8, 16, 32, 64
  RtttlOctave,          // piece: an o= above 9
  RtttlBeats,           // piece: a b= outside 1..999
  RtttlUnknownDefault,  // piece: a key that is none of d, o, b
  RtttlEmptyNote,       // nothing between two commas
  RtttlNoteLength,      // piece: a note's length that is none of 1, 2, 4, 8, 16, 32, 64
  RtttlNotANote,        // piece: the note
  RtttlNoteEnd,         // piece: what follows a note and is no part of one
  RtttlNoRingtone,      // the text holds no ringtone
  RtttlNoSuchRingtone,  // numbers: the ringtone asked for, the ringtones in the text
  // MML
  MmlTempo,          // piece: a t without a number 1..999
  MmlOctave,         // piece: an o without a number 0..9
  MmlOctaveTooFar,   // piece: the < or > that took the octave out of all reach
  MmlVolume,         // piece: a v without a number
  MmlDefaultLength,  // piece: an l without a number 1..64
  MmlLength,         // piece: a length outside 1..64
  MmlTieFirst,       // a & before any note
  MmlTieLast,        // a & with no note after it
  MmlNotACommand,    // piece: the character
  // MIDI files: the first ones name a byte offset
  MidiNotMidi,          // the file does not begin with MThd
  MidiHeaderShort,      // MThd is shorter than 6 bytes
  MidiHeaderCut,        // MThd runs past the end of the file
  MidiFormat,           // numbers: the format, which is not 0 or 1
  MidiSmpte,            // the file is timed in SMPTE frames
  MidiZeroDivision,     // 0 ticks a quarter note
  MidiChunkHeaderCut,   // a chunk's header runs past the end
  MidiChunkCut,         // a chunk runs past the end
  MidiNoTracks,         // no MTrk chunk
  MidiNumberCut,        // a variable-length number runs past its chunk
  MidiNumberTooLong,    // a variable-length number of more than 4 bytes
  MidiEventCut,         // an event runs past its chunk
  MidiMetaEventCut,     // a meta event's type runs past its chunk
  MidiNoStatus,         // an event without a status and no running status
  MidiDataHigh,         // a data byte of 80 (hex) or more
  MidiNotAnEvent,       // numbers: the status byte
  MidiNoSuchTrack,      // numbers: the track asked for, the tracks in the file
  MidiNoNotes,          // the file has no notes
  MidiTrackNoNotes,     // numbers: the track asked for
  MidiChannelNoNotes,   // numbers: the channel asked for
  MidiTrackChannelNoNotes,  // numbers: the track and the channel asked for
};

// A reader's failure: what, where and its arguments.
struct ReadError {
  ImportProblem problem = ImportProblem::None;
  // 1-based line and column (in characters) in a text; 0 when there is no line to name
  // (a binary file, a ringtone that is not there).
  int line = 0;
  int column = 0;
  std::optional<uint64_t> byte;  // the offset in a binary file, where the problem has one
  std::string piece;             // the characters at fault, Shift-JIS as in the text
  std::vector<int64_t> numbers;  // the numbers the problem names, in the order listed above

  bool operator==(const ReadError&) const = default;
};

// What a fit changed; `numbers` of a FitNotice, in order, are given after each.
enum class FitChange {
  Tempo,         // the tempo read, the tempo chosen
  TempoChanges,  // later tempo changes, not followed
  Overlapped,    // notes under a higher one, shortened or left out
  TiesIgnored,   // ties between different pitches, read as two notes
  Rounded,       // notes and rests put onto the sixteenth grid
  Split,         // notes split into a note and rests
  Folded,        // notes moved by octaves into ド▼..シ▲
  Cut,           // notes and rests left out, wholly or in part, after the 128th
};

struct FitNotice {
  FitChange change = FitChange::Tempo;
  std::vector<int64_t> numbers;

  bool operator==(const FitNotice&) const = default;
};

// The arguments of an error as they are shown, for its wording to fill in: the piece
// (UTF-8), when there is one, then the numbers (in decimal; a MIDI status byte in two
// hexadecimal digits, "F4").
std::vector<std::string> ErrorArguments(const ReadError& error);

// The numbers of a notice, in decimal.
std::vector<std::string> NoticeArguments(const FitNotice& notice);

// The error `problem` at byte `pos` of text whose lines end in LF, CR LF or CR, with its
// line and column (the column in Shift-JIS characters).
ReadError ErrorAt(std::string_view text, size_t pos, ImportProblem problem, std::string piece = {});

}  // namespace vorivuv
