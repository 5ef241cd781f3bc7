#include "melody/TimedNotes.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace vorivuv {

namespace {

class Fitter {
 public:
  Fitter(MelodyRecord& work, FitReport& report) : r_(work), report_(report) {}

  // Puts a note (or rest) of `sixteenths` into the record as pieces; one that finds no
  // slot for a piece is counted as (partly) left out.
  void put(bool rest, int32_t pitch, int64_t sixteenths) {
    bool first = true;
    int pieces = 0;
    while (sixteenths > 0) {
      if (n_ >= kMaxNotes) {
        ++report_.cut;
        return;
      }
      const NoteValue& v = LargestNoteValue(sixteenths);
      r_.Pitch[n_] = first ? pitch : kRest;
      r_.Length[n_] = LengthToRecord(r_, v.nominal);
      ++n_;
      ++pieces;
      sixteenths -= v.sixteenths;
      first = false;
    }
    if (!rest && pieces > 1) ++report_.split;
  }

  int count() const { return n_; }

 private:
  MelodyRecord& r_;
  FitReport& report_;
  int n_ = 0;
};

// The nearer of 120 and 144 to a tempo in quarter notes per minute.
int32_t NearestTempo(double bpm) { return bpm < 132 ? 120 : 144; }

}  // namespace

const NoteValue& LargestNoteValue(int64_t sixteenths) {
  for (const NoteValue& v : kNoteValues) {
    if (v.sixteenths <= sixteenths) return v;
  }
  return kNoteValues[std::size(kNoteValues) - 1];
}

int32_t FoldPitch(int32_t pitch) {
  const int64_t p = pitch;  // wide: a damaged record may hold any 32-bit value
  if (p < kLowestPitch) return static_cast<int32_t>(p + 12 * ((kLowestPitch - p + 11) / 12));
  if (p > kHighestPitch) return static_cast<int32_t>(p - 12 * ((p - kHighestPitch + 11) / 12));
  return pitch;
}

bool KeepNote(TimedMelody& m, const TimedNote& note) {
  if (m.notes.size() >= static_cast<size_t>(kMaxNotes)) {
    ++m.notesLeftOut;
    return false;
  }
  m.notes.push_back(note);
  return true;
}

void FitMelody(MelodyRecord& r, const TimedMelody& m, FitReport& report) {
  MelodyRecord work = r;
  ClearNotes(work);
  work.Tempo = NearestTempo(m.bpm);
  if (m.instrument != 0) work.Instrument = m.instrument;
  const double rounded = std::round(m.bpm);
  report.sourceTempo = rounded >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                      : static_cast<int32_t>(rounded);
  report.tempo = work.Tempo;

  const int64_t tpq = m.ticksPerQuarter;
  // The nearest sixteenth of a tick, half way rounding up.
  auto grid = [tpq](int64_t t) { return (8 * t + tpq) / (2 * tpq); };
  auto onGrid = [tpq](int64_t t) { return (4 * t) % tpq == 0; };

  Fitter fit(work, report);
  int64_t cursor = 0;
  bool first = true;
  for (const TimedNote& note : m.notes) {
    int64_t s = grid(note.start);
    int64_t e = grid(note.end);
    if (first) cursor = s;
    first = false;
    if (s > cursor) fit.put(true, kRest, s - cursor);
    bool moved = false;
    if (s < cursor) {
      // Later, whole: a note that keeps its rounded end would lose what the one before gained.
      e += cursor - s;
      s = cursor;
      moved = true;
    }
    if (e <= s) e = s + 1, moved = true;
    if (moved || !onGrid(note.start) || !onGrid(note.end)) ++report.rounded;
    int32_t pitch = kRest;
    if (!note.rest) {
      pitch = FoldPitch(note.pitch);
      if (pitch != note.pitch) ++report.folded;
    }
    fit.put(note.rest, pitch, e - s);
    cursor = e;
  }
  report.cut += m.notesLeftOut;
  work.NoteCount = fit.count();
  r = work;
}

std::vector<FitNotice> FitNotices(const FitReport& rep) {
  std::vector<FitNotice> notices;
  if (rep.sourceTempo != rep.tempo) notices.push_back({FitChange::Tempo, {rep.sourceTempo, rep.tempo}});
  const std::pair<FitChange, int> counts[] = {
      {FitChange::TempoChanges, rep.tempoChanges}, {FitChange::Overlapped, rep.overlapped},
      {FitChange::TiesIgnored, rep.tiesIgnored},   {FitChange::Rounded, rep.rounded},
      {FitChange::Split, rep.split},               {FitChange::Folded, rep.folded},
      {FitChange::Cut, rep.cut}};
  for (const auto& [change, count] : counts) {
    if (count > 0) notices.push_back({change, {count}});
  }
  return notices;
}

int SixteenthsOf(const MelodyRecord& r, int32_t code) {
  const int32_t nominal = LengthFromRecord(r, code);
  for (const NoteValue& v : kNoteValues) {
    if (nominal == v.nominal) return static_cast<int>(v.sixteenths);
  }
  if (nominal <= 0) return 4;
  // Nearest on a logarithmic scale: the value whose ratio to this one is closest to 1.
  const double wanted = 480.0 / nominal;
  int best = 1;
  for (const NoteValue& v : kNoteValues) {
    if (std::fabs(std::log2(wanted / static_cast<double>(v.sixteenths))) <
        std::fabs(std::log2(wanted / best)))
      best = static_cast<int>(v.sixteenths);
  }
  return best;
}

}  // namespace vorivuv
