#include "notations/MmlReader.h"

#include <string>

#include "notations/TextScan.h"

namespace vorivuv {

namespace {

using scan::Lower;

constexpr int64_t kTicksPerQuarter = 96;
constexpr int64_t kWholeTicks = 4 * kTicksPerQuarter;
constexpr int64_t kShortest = 64;  // the largest length number

using scan::Semitone;

class MmlParser {
 public:
  explicit MmlParser(std::string_view text) : t_(text) {}

  bool parse(TimedMelody& m, FitReport& report, ReadError& error) {
    m.ticksPerQuarter = kTicksPerQuarter;
    for (;;) {
      scan::SkipBlanks(t_, p_);
      if (p_ >= t_.size()) break;
      const size_t at = p_;
      const char c = Lower(t_[p_++]);
      if (c == 't') {
        const auto n = number(at, 1, 999, ImportProblem::MmlTempo, error);
        if (!n) return false;
        if (!sawNote_) {
          tempo_ = inForce_ = *n;
        } else if (*n != inForce_) {
          ++report.tempoChanges;
          inForce_ = *n;
        }
      } else if (c == 'l') {
        const auto len = length(at, error, true);
        if (!len) return false;
        defaultTicks_ = *len;
      } else if (c == 'o') {
        const auto n = number(at, 0, 9, ImportProblem::MmlOctave, error);
        if (!n) return false;
        octave_ = *n;
      } else if (c == '<' || c == '>') {
        octave_ += c == '>' ? 1 : -1;
        if (octave_ < -20 || octave_ > 30) return fail(error, at, ImportProblem::MmlOctaveTooFar, piece(at, p_));
      } else if (c == 'v') {
        if (!number(at, 0, 999, ImportProblem::MmlVolume, error)) return false;
      } else if (c == '&') {
        if (!sawNote_) return fail(error, at, ImportProblem::MmlTieFirst);
        tie_ = true;
      } else if (c == 'r' || Semitone(c) >= 0) {
        int semitone = c == 'r' ? 0 : Semitone(c);
        while (c != 'r' && p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '#' || t_[p_] == '-')) {
          semitone += t_[p_++] == '-' ? -1 : 1;
        }
        const auto len = length(at, error, false);
        if (!len) return false;
        TimedNote note;
        note.rest = c == 'r';
        note.pitch = static_cast<int32_t>(28 + (octave_ - 4) * 12 + semitone);
        note.start = at_;
        note.end = at_ + *len;
        at_ = note.end;
        sawNote_ = true;
        const bool tied = tie_;
        tie_ = false;
        if (tied) {
          if (last_.rest == note.rest && (note.rest || last_.pitch == note.pitch)) {
            last_.end = note.end;
            if (lastKept_) m.notes.back().end = note.end;  // else it was left out, tie and all
            continue;
          }
          ++report.tiesIgnored;
        }
        last_ = note;
        lastKept_ = KeepNote(m, note);
      } else {
        return fail(error, at, ImportProblem::MmlNotACommand, piece(at, at + SjisCharLength(t_, at)));
      }
    }
    if (tie_) return fail(error, t_.size(), ImportProblem::MmlTieLast);
    m.bpm = static_cast<double>(tempo_);
    return true;
  }

 private:
  bool fail(ReadError& error, size_t pos, ImportProblem problem, std::string chars = {}) {
    error = ErrorAt(t_, pos, problem, std::move(chars));
    return false;
  }

  // The characters from `from` to `to`, for an error.
  std::string piece(size_t from, size_t to) const { return scan::Piece(t_, from, to); }

  // The number after the command at `at`, which must be in low..high; else `problem`.
  std::optional<int64_t> number(size_t at, int64_t low, int64_t high, ImportProblem problem, ReadError& error) {
    const auto n = scan::ReadNumber(t_, p_);
    if (!n || *n < low || *n > high) {
      fail(error, at, problem, piece(at, p_));
      return std::nullopt;
    }
    return n;
  }

  // A length number and dots after a note, a rest or "l", in ticks. Without a number
  // a note takes the default length (dots lengthen it); "l" must have one.
  std::optional<int64_t> length(size_t at, ReadError& error, bool needNumber) {
    int64_t ticks = defaultTicks_;
    const size_t numberAt = p_;
    if (const auto n = scan::ReadNumber(t_, p_)) {
      if (*n < 1 || *n > kShortest) {
        fail(error, numberAt, ImportProblem::MmlLength, piece(numberAt, p_));
        return std::nullopt;
      }
      ticks = (kWholeTicks + *n / 2) / *n;
    } else if (needNumber) {
      fail(error, at, ImportProblem::MmlDefaultLength, piece(at, p_));
      return std::nullopt;
    }
    for (int64_t add = ticks / 2; p_ < t_.size() && t_[p_] == '.'; add /= 2) {
      ticks += add;
      ++p_;
    }
    return ticks;
  }

  std::string_view t_;
  size_t p_ = 0;
  int64_t at_ = 0;  // ticks so far
  int64_t tempo_ = 120, octave_ = 4, defaultTicks_ = kTicksPerQuarter;
  int64_t inForce_ = 120;  // the tempo a later t would change: the first one or the last change
  TimedNote last_;         // the note read last, kept or left out: what a tie continues
  bool lastKept_ = false;  // whether KeepNote kept last_
  bool sawNote_ = false, tie_ = false;
};

}  // namespace

ImportResult MmlToMld(MelodyRecord& r, std::string_view text) {
  ImportResult result;
  TimedMelody m;
  MmlParser parser(text);
  if (!parser.parse(m, result.report, result.error)) {
    result.ok = false;
    result.report = {};
    return result;
  }
  FitMelody(r, m, result.report);
  return result;
}

}  // namespace vorivuv
