/*
 * Turns the codes that readers, the fitter and the audio renderer report into translated
 * sentences. Each code picks a template from a switch. Fmt then fills the template's %s places in
 * order, from ErrorArguments or NoticeArguments, so a template and its argument list must agree in
 * count. ReadErrorText puts the place before the problem's words: line and column when the reader
 * counted lines, else a byte offset, else nothing. A code outside a switch yields an empty
 * template.
 */
#include "vorivuv-conv/ConvProblems.h"

#include "sound/AudioRender.h"
#include "vorivuv-conv/Catalogue.h"
#include "vorivuv-conv/ConvInput.h"

namespace vorivuv::cli {

namespace {

using P = ImportProblem;

// The text of each problem; its %s are the arguments of ErrorArguments, in order.
const char* ProblemWords(ImportProblem problem) {
  switch (problem) {
    case P::None: return "";
    case P::RtttlForm: return Tr("not in the form of an RTTTL ringtone (name:d=4,o=5,b=120:notes,...)");
    case P::RtttlDefaultForm: return Tr("'%s' is not of the form d=, o=, b=");
    case P::RtttlDefaultNumber: return Tr("the value of '%s' is not a number");
    case P::RtttlDuration: return Tr("'%s': d is one of 1, 2, 4, 8, 16, 32, 64");
    case P::RtttlOctave: return Tr("'%s': o is 0 to 9");
    case P::RtttlBeats: return Tr("'%s': b is 1 to 999");
    case P::RtttlUnknownDefault: return Tr("'%s' is none of d, o, b");
    case P::RtttlEmptyNote: return Tr("no note between ',' and ','");
    case P::RtttlNoteLength: return Tr("'%s': a length is one of 1, 2, 4, 8, 16, 32, 64");
    case P::RtttlNotANote: return Tr("'%s' is not an RTTTL note");
    case P::RtttlNoteEnd: return Tr("'%s' cannot follow an RTTTL note");
    case P::RtttlNoRingtone: return Tr("there is no RTTTL ringtone");
    // Two %s, in this order: the ringtone asked for, then what the text holds. ErrorArguments must
    // supply both.
    case P::RtttlNoSuchRingtone: return Tr("there is no ringtone %s (the text has %s)");
    case P::MmlTempo: return Tr("'%s': t takes a number from 1 to 999");
    case P::MmlOctave: return Tr("'%s': o takes a number from 0 to 9");
    case P::MmlOctaveTooFar: return Tr("'%s' takes the octave too far");
    case P::MmlVolume: return Tr("'%s': v takes a number");
    case P::MmlDefaultLength: return Tr("'%s': l takes a number from 1 to 64");
    case P::MmlLength: return Tr("'%s': a length is a number from 1 to 64");
    case P::MmlTieFirst: return Tr("no note before '&'");
    case P::MmlTieLast: return Tr("no note after '&'");
    case P::MmlNotACommand: return Tr("'%s' is not an MML command");
    case P::MidiNotMidi: return Tr("not a MIDI file (it does not begin with MThd)");
    case P::MidiHeaderShort: return Tr("the length of MThd is less than 6");
    case P::MidiHeaderCut: return Tr("MThd is cut short");
    case P::MidiFormat: return Tr("MIDI files of format %s cannot be read (formats 0 and 1 can)");
    case P::MidiSmpte: return Tr("MIDI files timed in SMPTE frames cannot be read");
    case P::MidiZeroDivision: return Tr("the ticks per quarter note are 0");
    case P::MidiChunkHeaderCut: return Tr("a chunk header is cut short");
    case P::MidiChunkCut: return Tr("a chunk is cut short");
    case P::MidiNoTracks: return Tr("there is no track (MTrk)");
    case P::MidiNumberCut: return Tr("a number is cut short");
    case P::MidiNumberTooLong: return Tr("a number is longer than 4 bytes");
    case P::MidiEventCut: return Tr("an event is cut short");
    case P::MidiMetaEventCut: return Tr("a meta event is cut short");
    case P::MidiNoStatus: return Tr("an event has no status");
    case P::MidiDataHigh: return Tr("a data byte is 80 (hexadecimal) or more");
    case P::MidiNotAnEvent: return Tr("%s is not an event of a MIDI file");
    case P::MidiNoSuchTrack: return Tr("there is no track %s (the file has %s)");
    case P::MidiNoNotes: return Tr("the MIDI file has no notes");
    case P::MidiTrackNoNotes: return Tr("track %s has no notes");
    case P::MidiChannelNoNotes: return Tr("channel %s has no notes");
    case P::MidiTrackChannelNoNotes: return Tr("track %s has no notes on channel %s");
  }
  // Reached only for a value outside the listed enumerators, such as one cast from a number; the
  // problem then has no words.
  return "";
}

// NoticeArguments fills these templates, e.g. Tempo takes the old and then the new tempo: "tempo
// 131 became 120 (...)".
const char* NoticeWords(FitChange change) {
  switch (change) {
    case FitChange::Tempo: return Tr("tempo %s became %s (the notes keep their proportions)");
    case FitChange::TempoChanges: return Tr("later tempo changes, not followed (the first tempo holds): %s");
    case FitChange::Overlapped: return Tr("overlapping notes keep the highest; notes shortened or left out: %s");
    case FitChange::TiesIgnored: return Tr("'&' between notes of different pitch, read as separate notes: %s");
    case FitChange::Rounded: return Tr("notes and rests fitted to sixteenth notes: %s");
    case FitChange::Split:
      return Tr("notes of a length that is no whole, half, quarter, eighth or sixteenth note, split into a note "
                "and rests: %s");
    case FitChange::Folded: return Tr("notes outside the melody's range, moved by octaves into it: %s");
    case FitChange::Cut: return Tr("notes and rests (or parts of them) past the 128th, left out: %s");
  }
  return "";
}

// Why a reader stopped, without where: "'q' is not an RTTTL note".
std::string ImportProblemText(const ReadError& error) {
  ReadError shown = error;  // the characters at fault, without control characters for the terminal
  // Only the piece is cleaned, on a copy, so the caller's error keeps its raw bytes while the
  // quoted characters cannot act on the terminal.
  shown.piece = Printable(error.piece);
  // The %s places are filled from the cleaned copy, so a quoted piece such as 'q' shows the
  // cleaned characters.
  return Fmt(ProblemWords(error.problem), ErrorArguments(shown));
}

}  // namespace

// The result follows the input's name, so every form starts with a colon.
std::string ReadErrorText(const ReadError& error) {
  const std::string what = ImportProblemText(error);
  if (error.line > 0) return ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " + what;
  // Binary readers give a byte offset instead: byte 14 gives ": byte 14: what" through a
  // translated template.
  if (error.byte) return ": " + Fmt(Tr("byte %s: %s"), {std::to_string(*error.byte), what});
  return ": " + what;
}

// The change picks the template and NoticeArguments fills it; a change outside the switch gives an
// empty text.
std::string FitNoticeText(const FitNotice& notice) { return Fmt(NoticeWords(notice.change), NoticeArguments(notice)); }

// Each failure carries its own details: TooLong the computed seconds, FormatUnavailable the
// library's text and the format, EncoderFailed the format.
std::string RenderErrorText(const RenderError& error) {
  switch (error.problem) {
    case RenderProblem::None: return {};
    case RenderProblem::NotMidi: return Tr("not a MIDI file");
    case RenderProblem::TooLong:
      // Both numbers go through std::to_string; the limit shown is kMaxRenderSeconds itself.
      return Fmt(Tr("the audio would last %s seconds, more than the %s that are written at most: nothing was written"),
                 {std::to_string(error.seconds), std::to_string(kMaxRenderSeconds)});
    case RenderProblem::FormatUnavailable:
      return Fmt(Tr("this libsndfile (%s) cannot write %s"), {error.library, AudioFormatName(error.format)});
    case RenderProblem::EncoderFailed: return Fmt(Tr("the %s encoder failed"), {AudioFormatName(error.format)});
  }
  return {};
}

}  // namespace vorivuv::cli
