/*
 * Reads one RTTTL ringtone out of a text of many lines. RtttlToMld picks the song-th non-blank
 * line, and RtttlParser splits that line at its first two colons into name, defaults and notes.
 * Each comma-separated note becomes a TimedNote, laid end to end in ticks. The defaults are parsed
 * before the notes, since each note falls back on duration_ and octave_. The record is changed
 * only by FitMelody after the whole line has parsed, so an error leaves it as it was.
 */
#include "notations/RtttlReader.h"

#include <string>

#include "melody/TextLines.h"
#include "notations/TextScan.h"

namespace vorivuv {

namespace {

using scan::IsDigit;
using scan::Lower;

// Every length comes out whole in these ticks: a 64th is 4 * 96 / 64 = 6.
constexpr int64_t kTicksPerQuarter = 96;  // a dotted 64th is 9 ticks

// A line of the text: [begin, end) without its line break.
struct Line {
  size_t begin, end;
};

// A line holding only half- or full-width blanks counts as blank, because SkipBlanks is bounded by
// the line end.
bool IsBlankLine(std::string_view text, Line line) {
  size_t p = line.begin;
  scan::SkipBlanks(text.substr(0, line.end), p);
  return p >= line.end;
}

// The line a view from ForEachLine is, as offsets into the text.
Line LineAt(std::string_view text, std::string_view line) {
  // Only meaningful for a view that points into `text`; the offset is a pointer difference.
  const auto begin = static_cast<size_t>(line.data() - text.data());
  return {begin, begin + line.size()};
}

bool IsValidDuration(int64_t d) { return d == 1 || d == 2 || d == 4 || d == 8 || d == 16 || d == 32 || d == 64; }

// Semitones above c of a note letter (h is b, as in German), or -1.
int Semitone(char letter) { return letter == 'h' ? 11 : scan::Semitone(letter); }

class RtttlParser {
 public:
  RtttlParser(std::string_view text, Line line) : text_(text), line_(line) {}

  bool parse(TimedMelody& m, std::string& name, ReadError& error) {
    const std::string_view body = text_.substr(0, line_.end);
    const size_t colon1 = body.find(':', line_.begin);
    const size_t colon2 = colon1 == std::string_view::npos ? colon1 : body.find(':', colon1 + 1);
    // With no first colon the error points at the line end; with only one colon, it points at that
    // colon.
    if (colon2 == std::string_view::npos) {
      return fail(error, colon1 == std::string_view::npos ? line_.end : colon1, ImportProblem::RtttlForm);
    }
    size_t nameBegin = line_.begin, nameEnd = colon1;
    scan::SkipBlanks(body, nameBegin);
    while (nameEnd > nameBegin && scan::BlankAt(body, nameEnd - 1) == 1) --nameEnd;
    name = std::string(body.substr(nameBegin, nameEnd - nameBegin));
    if (!defaults(colon1 + 1, colon2, error)) return false;
    m.ticksPerQuarter = kTicksPerQuarter;
    m.bpm = static_cast<double>(bpm_);
    return notes(colon2 + 1, m, error);
  }

 private:
  bool fail(ReadError& error, size_t pos, ImportProblem problem, std::string chars = {}) {
    error = ErrorAt(text_, pos, problem, std::move(chars));
    return false;
  }

  // The characters from `from` to `to`, for an error.
  std::string piece(size_t from, size_t to) const { return scan::Piece(text_, from, to); }

  // The comma-separated items in [from, to), each with the blanks around it trimmed;
  // `item(begin, end, last)`.
  template <typename Item>
  bool items(size_t from, size_t to, Item item) {
    // Cutting the text at `to` keeps find from crossing the closing colon or line end; e.g. " d=4
    // , o=5" gives the items "d=4" and "o=5".
    const std::string_view t = text_.substr(0, to);
    for (size_t p = from;;) {
      size_t end = t.find(',', p);
      const bool last = end == std::string_view::npos;
      if (last) end = to;
      size_t b = p, e = end;
      scan::SkipBlanks(t.substr(0, end), b);
      while (e > b && scan::BlankAt(t, e - 1) == 1) --e;
      if (!item(b, e, last)) return false;
      if (last) return true;
      p = end + 1;
    }
  }

  bool defaults(size_t from, size_t to, ReadError& error) {
    return items(from, to, [&](size_t b, size_t e, bool) {
      // An empty item ("::" or ",,") is passed over; a key given twice keeps its last value.
      if (b == e) return true;
      const char key = Lower(text_[b]);
      size_t p = b + 1;
      scan::SkipBlanks(text_.substr(0, e), p);
      if (p >= e || text_[p] != '=') return fail(error, b, ImportProblem::RtttlDefaultForm, piece(b, e));
      ++p;
      scan::SkipBlanks(text_.substr(0, e), p);
      const size_t valueAt = p;
      const auto value = scan::ReadNumber(text_.substr(0, e), p);
      // ReadNumber takes no sign, so values are never negative; anything left after the digits, as
      // in "4x", fails here.
      if (!value || p != e) return fail(error, valueAt, ImportProblem::RtttlDefaultNumber, piece(b, e));
      switch (key) {
        case 'd':
          if (!IsValidDuration(*value)) return fail(error, valueAt, ImportProblem::RtttlDuration, piece(b, e));
          duration_ = *value;
          return true;
        case 'o':
          if (*value > 9) return fail(error, valueAt, ImportProblem::RtttlOctave, piece(b, e));
          octave_ = *value;
          return true;
        case 'b':
          if (*value < 1 || *value > 999) return fail(error, valueAt, ImportProblem::RtttlBeats, piece(b, e));
          bpm_ = *value;
          return true;
        case 'l':
        case 's':
          return true;  // loops and style: a phone's own settings, not part of the melody
        default:
          return fail(error, b, ImportProblem::RtttlUnknownDefault, piece(b, b + 1));
      }
    });
  }

  bool notes(size_t from, TimedMelody& m, ReadError& error) {
    int64_t at = 0;
    return items(from, line_.end, [&](size_t b, size_t e, bool last) {
      // Nothing after the last comma (or no notes at all) is allowed; nothing between two is not.
      if (b == e) return last || fail(error, b, ImportProblem::RtttlEmptyNote);
      const std::string_view t = text_.substr(0, e);
      size_t p = b;
      int64_t duration = duration_;
      if (const auto d = scan::ReadNumber(t, p)) {
        if (!IsValidDuration(*d)) return fail(error, b, ImportProblem::RtttlNoteLength, piece(b, p));
        duration = *d;
      }
      scan::SkipBlanks(t, p);
      // A note with nothing after its duration, as "8", reads '\0' and fails at the note's start.
      const char letter = p < e ? Lower(text_[p]) : '\0';
      if (letter != 'p' && Semitone(letter) < 0) {
        return fail(error, p < e ? p : b, ImportProblem::RtttlNotANote, piece(b, e));
      }
      ++p;
      int semitone = letter == 'p' ? 0 : Semitone(letter);
      bool dotted = false;
      int64_t octave = octave_;
      scan::SkipBlanks(t, p);
      // "b#" gives semitone 12, the c of the next octave.
      if (p < e && text_[p] == '#') ++semitone, ++p;
      scan::SkipBlanks(t, p);
      if (p < e && text_[p] == '.') dotted = true, ++p;
      scan::SkipBlanks(t, p);
      // The octave is one digit, so "c10" leaves '0' for the end check to reject.
      if (p < e && IsDigit(text_[p])) octave = text_[p] - '0', ++p;
      scan::SkipBlanks(t, p);
      // A dot is taken before or after the octave, but only once.
      if (p < e && text_[p] == '.' && !dotted) dotted = true, ++p;
      scan::SkipBlanks(t, p);
      if (p != e) return fail(error, p, ImportProblem::RtttlNoteEnd, piece(p, e));
      // E.g. duration 8 gives 4 * 96 / 8 = 48 ticks, and dotted 48 + 24 = 72.
      int64_t ticks = 4 * kTicksPerQuarter / duration;
      if (dotted) ticks += ticks / 2;
      TimedNote note;
      note.rest = letter == 'p';
      // Octave 5 puts c at 28; "c#6" gives 28 + 12 + 1 = 41. A pause gets a pitch too, but it is
      // flagged as a rest.
      note.pitch = static_cast<int32_t>(28 + (octave - 5) * 12 + semitone);
      note.start = at;
      note.end = at + ticks;
      at = note.end;
      KeepNote(m, note);
      return true;
    });
  }

  std::string_view text_;
  Line line_;
  // The values used when the defaults leave out d, o or b.
  int64_t duration_ = 4, octave_ = 6, bpm_ = 63;
};

}  // namespace

int RtttlSongCount(std::string_view text) {
  int count = 0;
  ForEachLine(text, [&](std::string_view view) {
    if (!IsBlankLine(text, LineAt(text, view))) ++count;
    return true;
  });
  return count;
}

ImportResult RtttlToMld(MelodyRecord& r, std::string_view text, int song, std::string* name) {
  ImportResult result;
  int seen = 0;
  bool found = false;
  Line chosen{};
  ForEachLine(text, [&](std::string_view view) {
    const Line line = LineAt(text, view);
    // Blank lines return before `seen` is counted; a song of 1 or less takes the first ringtone.
    if (IsBlankLine(text, line) || ++seen < song) return true;
    chosen = line;
    found = true;
    return false;
  });
  if (!found) {
    result.ok = false;
    // A text with no ringtone at all is told apart from a number past the last one; numbers holds
    // the asked and the available count.
    if (seen == 0) {
      result.error.problem = ImportProblem::RtttlNoRingtone;
    } else {
      result.error.problem = ImportProblem::RtttlNoSuchRingtone;
      result.error.numbers = {song, seen};
    }
    return result;
  }
  TimedMelody m;
  std::string songName;
  RtttlParser parser(text, chosen);
  if (!parser.parse(m, songName, result.error)) {
    result.ok = false;
    return result;
  }
  FitMelody(r, m, result.report);
  // `name` is written only after a successful parse.
  if (name) *name = songName;
  return result;
}

}  // namespace vorivuv
