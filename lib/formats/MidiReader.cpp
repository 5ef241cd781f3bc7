#include "formats/MidiReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "formats/MidiSkyline.h"
#include "formats/SmfEvents.h"

namespace vorivuv {

namespace {

constexpr uint32_t kDefaultMicrosPerQuarter = 500000;

// First walk: counts the tracks and finds the line, the first track with a note on the chosen
// channel (any without a choice) and, in it, the channel of its first note: the earliest note
// that sounds for a tick at least, the first in the file of those starting together. Until
// that note is found no note has sounded, so only the notes struck at one tick are followed.
class LineFinder : public SmfVisitor {
 public:
  explicit LineFinder(const MidiChoice& choice) : choice_(choice) {}

  int tracks = 0;
  int track = 0;    // the line's track, 0 when none has notes
  int channel = 0;  // its channel, 0..15

  void TrackStart(int t) override {
    tracks = t;
    tick_ = 0;
    active_ = track == 0 && (!choice_.track || *choice_.track == t);
  }
  void NoteOn(int64_t tick, int ch, int key) override {
    if (!Wanted(ch)) return;
    At(tick);
    const int slot = ch * 128 + key;
    ++struckAt_[static_cast<size_t>(slot)];
    struck_.push_back(static_cast<uint16_t>(slot));
  }
  void NoteOff(int64_t tick, int ch, int key) override {
    if (!Wanted(ch)) return;
    At(tick);
    const auto slot = static_cast<size_t>(ch * 128 + key);
    if (ended_[slot] < struckAt_[slot]) ++ended_[slot];  // the key's oldest note ends: it never sounded
  }
  void TrackEnd(int64_t tick) override {
    if (active_) Settle(tick != tick_);  // notes struck as the track ends never sound
    active_ = false;
  }

 private:
  bool Wanted(int ch) const { return active_ && (!choice_.channel || *choice_.channel - 1 == ch); }

  void At(int64_t tick) {
    if (tick != tick_) Settle(true);
    tick_ = tick;
  }

  // Decides the notes struck at tick_: the first of them still sounding after it is the
  // line's first note. Of a key's notes struck at one tick, those ended at it are the first.
  void Settle(bool mayFind) {
    for (const uint16_t slot : struck_) {
      if (!mayFind || track != 0) break;
      if (seen_[slot]++ == ended_[slot]) {
        track = tracks;
        channel = slot / 128;
      }
    }
    for (const uint16_t slot : struck_) struckAt_[slot] = ended_[slot] = seen_[slot] = 0;
    struck_.clear();
    if (track != 0) active_ = false;
  }

  const MidiChoice& choice_;
  bool active_ = false;
  int64_t tick_ = 0;
  // By channel and key: the notes struck at tick_, those of them ended, and those Settle has
  // passed.
  std::array<int64_t, 16 * 128> struckAt_{}, ended_{}, seen_{};
  std::vector<uint16_t> struck_;  // the keys struck at tick_, in file order
};

// Where a line's read stopped for want of notes.
ReadError NoNotes(const MidiChoice& choice, int tracks) {
  ReadError error;
  if (choice.track && (*choice.track < 1 || *choice.track > tracks)) {
    error.problem = ImportProblem::MidiNoSuchTrack;
    error.numbers = {*choice.track, tracks};
  } else if (choice.track && choice.channel) {
    error.problem = ImportProblem::MidiTrackChannelNoNotes;
    error.numbers = {*choice.track, *choice.channel};
  } else if (choice.track) {
    error.problem = ImportProblem::MidiTrackNoNotes;
    error.numbers = {*choice.track};
  } else if (choice.channel) {
    error.problem = ImportProblem::MidiChannelNoNotes;
    error.numbers = {*choice.channel};
  } else {
    error.problem = ImportProblem::MidiNoNotes;
  }
  return error;
}

// The tick of the next sixteenth at or after `t`.
int64_t CeilToSixteenth(int64_t t, int64_t tpq) { return ((t * 4 + tpq - 1) / tpq * tpq + 3) / 4; }

// Where a note sounding from `start` to `end` is taken to end when nothing follows it
// closely: at the shortest whole, half, quarter, eighth or sixteenth note that is at least
// its sounding and less than a third longer, or else at the next sixteenth.
int64_t HeldEnd(int64_t start, int64_t end, int64_t tpq) {
  const int64_t sounding4 = 4 * (end - start);  // the sounding in sixteenths, times tpq
  for (const int64_t sixteenths : {1, 2, 4, 8, 16}) {
    if (sixteenths * tpq >= sounding4 && 3 * sixteenths * tpq < 4 * sounding4 + 3 * tpq) {
      return start + (sixteenths * tpq + 3) / 4;
    }
  }
  return CeilToSixteenth(end, tpq);
}

// Players let a note sound for less than its length. A silence after a note that is shorter
// than a sixteenth or at most a quarter of the note's sounding is closed (the note is held
// to the next one); otherwise the note is held as HeldEnd says, never past the next note.
int64_t HoldEnd(const LinePiece& n, int64_t next, int64_t tpq) {
  const int64_t gap = next - n.end;
  if (4 * gap < tpq || 4 * gap <= n.end - n.start) return next;
  return std::min(next, HeldEnd(n.start, n.end, tpq));
}

// Second walk: the line's notes, made one line (MidiSkyline), held (HoldEnd) and kept as the
// fit can take them (KeepNote); and the first program change on the line's channel, in its
// own track if it has one.
class LineReader : public SmfVisitor {
 public:
  LineReader(int track, int channel, int64_t tpq, TimedMelody& m)
      : track_(track), channel_(channel), tpq_(tpq), m_(m), skyline_(tpq, [this](const LinePiece& p) { Add(p); }) {}

  int64_t firstStart = -1;  // of the line's first note
  int64_t lastEnd = 0;      // of its last note, held
  int Overlapped() const { return skyline_.Overlapped(); }
  std::optional<int> Program() const { return own_ ? own_ : any_; }

  // The last note, now that nothing follows it.
  void Finish() {
    if (!held_) return;
    Keep(*held_, HeldEnd(held_->start, held_->end, tpq_));
    held_.reset();
  }

  void TrackStart(int t) override { inTrack_ = t == track_; }
  void NoteOn(int64_t tick, int ch, int key) override {
    if (inTrack_ && ch == channel_) skyline_.NoteOn(tick, key);
  }
  void NoteOff(int64_t tick, int ch, int key) override {
    if (inTrack_ && ch == channel_) skyline_.NoteOff(tick, key);
  }
  void Program(int64_t tick, int ch, int program) override {
    if (ch != channel_) return;
    if (inTrack_ && (!own_ || tick < ownTick_)) {
      own_ = program;
      ownTick_ = tick;
    }
    if (!any_ || tick < anyTick_) {
      any_ = program;
      anyTick_ = tick;
    }
  }
  void TrackEnd(int64_t tick) override {
    if (inTrack_) skyline_.End(tick);
    inTrack_ = false;
  }

 private:
  void Add(const LinePiece& p) {
    if (held_) Keep(*held_, HoldEnd(*held_, p.start, tpq_));
    held_ = p;
  }
  void Keep(const LinePiece& p, int64_t end) {
    if (firstStart < 0) firstStart = p.start;
    lastEnd = end;
    KeepNote(m_, {false, static_cast<int32_t>(p.key - 44), p.start, end});
  }

  int track_, channel_;
  int64_t tpq_;
  TimedMelody& m_;
  MidiSkyline skyline_;
  bool inTrack_ = false;
  std::optional<LinePiece> held_;  // the last piece, its end not yet decided
  std::optional<int> own_, any_;
  int64_t ownTick_ = 0, anyTick_ = 0;
};

// Third walk: the tempo in force when the line starts (of changes at one tick, the last in
// the file), which the melody takes.
class TempoAtStart : public SmfVisitor {
 public:
  explicit TempoAtStart(int64_t start) : start_(start) {}
  uint32_t micros = kDefaultMicrosPerQuarter;
  void Tempo(int64_t tick, uint32_t m) override {
    if (tick <= start_ && tick >= tick_) {
      micros = m;
      tick_ = tick;
    }
  }

 private:
  int64_t start_, tick_ = 0;
};

// Fourth walk: the tempo changes after the line starts and before it ends, which are not
// followed. Each track's changes are counted in its own order, from the tempo in force.
class LaterTempos : public SmfVisitor {
 public:
  LaterTempos(int64_t start, int64_t end, uint32_t inForce) : start_(start), end_(end), inForce_(inForce) {}
  int changes = 0;
  void TrackStart(int) override { last_ = inForce_; }
  void Tempo(int64_t tick, uint32_t m) override {
    if (tick > start_ && tick < end_ && m != last_) {
      ++changes;
      last_ = m;
    }
  }

 private:
  int64_t start_, end_;
  uint32_t inForce_, last_ = 0;
};

// A later walk of a file the first walk went through without a fault.
void WalkAgain(std::string_view file, SmfVisitor& visitor) {
  SmfHeader header;
  ReadError error;
  WalkSmf(file, visitor, header, error);
}

}  // namespace

ImportResult MidiToMld(MelodyRecord& r, std::string_view file, const MidiChoice& choice) {
  ImportResult result;
  auto fail = [&result](ReadError error) {
    result.ok = false;
    result.error = std::move(error);
    return result;
  };
  SmfHeader header;
  LineFinder finder(choice);
  if (ReadError error; !WalkSmf(file, finder, header, error)) return fail(std::move(error));
  if (finder.track == 0) return fail(NoNotes(choice, finder.tracks));
  const int64_t tpq = header.ticksPerQuarter;

  TimedMelody m;
  m.ticksPerQuarter = tpq;
  LineReader line(finder.track, finder.channel, tpq, m);
  WalkAgain(file, line);
  line.Finish();
  if (line.firstStart < 0) return fail(NoNotes(choice, finder.tracks));
  result.report.overlapped = line.Overlapped();

  TempoAtStart tempo(line.firstStart);
  WalkAgain(file, tempo);
  LaterTempos later(line.firstStart, line.lastEnd, tempo.micros);
  WalkAgain(file, later);
  result.report.tempoChanges = later.changes;

  m.bpm = 60e6 / tempo.micros;
  m.instrument = line.Program().value_or(0) + 1;
  FitMelody(r, m, result.report);
  return result;
}

}  // namespace vorivuv
