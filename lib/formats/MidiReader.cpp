#include "formats/MidiReader.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace vorivuv {

namespace {

constexpr uint32_t kDefaultMicrosPerQuarter = 500000;

struct MidiNote {
  int track;
  int channel;  // 0..15
  int key;
  int64_t start, end;
};

struct ProgramChange {
  int track, channel;
  int64_t tick;
  int program;
};

struct TempoChange {
  int64_t tick;
  uint32_t microsPerQuarter;
};

struct MidiContent {
  int tracks = 0;
  int64_t ticksPerQuarter = 0;
  std::vector<MidiNote> notes;
  std::vector<ProgramChange> programs;
  std::vector<TempoChange> tempos;
};

class SmfParser {
 public:
  explicit SmfParser(std::string_view file) : f_(file) {}

  bool parse(MidiContent& out, ReadError& error) {
    if (f_.size() < 14 || !f_.starts_with("MThd")) {
      return fail(error, 0, ImportProblem::MidiNotMidi);
    }
    const uint32_t headerLength = be(4, 4);
    if (headerLength < 6) return fail(error, 4, ImportProblem::MidiHeaderShort);
    if (headerLength > f_.size() - 8) return fail(error, 4, ImportProblem::MidiHeaderCut);
    const uint32_t format = be(8, 2);
    const uint32_t division = be(12, 2);
    if (format > 1) return fail(error, 8, ImportProblem::MidiFormat, {format});
    if ((division & 0x8000) != 0) return fail(error, 12, ImportProblem::MidiSmpte);
    if (division == 0) return fail(error, 12, ImportProblem::MidiZeroDivision);
    out.ticksPerQuarter = division;
    size_t p = 8 + size_t{headerLength};
    while (p < f_.size()) {
      if (f_.size() - p < 8) return fail(error, p, ImportProblem::MidiChunkHeaderCut);
      const uint32_t length = be(p + 4, 4);
      if (length > f_.size() - p - 8) return fail(error, p, ImportProblem::MidiChunkCut);
      if (f_.substr(p, 4) == "MTrk") {
        ++out.tracks;
        if (!track(out, p + 8, p + 8 + length, error)) return false;
      }
      p += 8 + size_t{length};
    }
    if (out.tracks == 0) return fail(error, f_.size(), ImportProblem::MidiNoTracks);
    return true;
  }

 private:
  bool fail(ReadError& error, size_t at, ImportProblem problem, std::vector<int64_t> numbers = {}) {
    error = {};
    error.problem = problem;
    error.byte = at;
    error.numbers = std::move(numbers);
    return false;
  }

  uint32_t be(size_t at, int n) const {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = (v << 8) | static_cast<unsigned char>(f_[at + static_cast<size_t>(k)]);
    return v;
  }

  // A variable-length quantity of at most four bytes inside [q, to).
  bool varLen(size_t& q, size_t to, uint32_t& value, ReadError& error) {
    value = 0;
    const size_t at = q;
    for (int k = 0; k < 4; ++k) {
      if (q >= to) return fail(error, at, ImportProblem::MidiNumberCut);
      const auto b = static_cast<unsigned char>(f_[q++]);
      value = (value << 7) | (b & 0x7Fu);
      if ((b & 0x80) == 0) return true;
    }
    return fail(error, at, ImportProblem::MidiNumberTooLong);
  }

  bool track(MidiContent& out, size_t from, size_t to, ReadError& error) {
    std::vector<std::deque<size_t>> open(16 * 128);  // sounding notes by channel and key, oldest first
    int64_t tick = 0;
    unsigned running = 0;
    size_t q = from;
    while (q < to) {
      uint32_t delta = 0;
      if (!varLen(q, to, delta, error)) return false;
      tick += delta;
      if (q >= to) return fail(error, q, ImportProblem::MidiEventCut);
      const size_t at = q;
      unsigned status = static_cast<unsigned char>(f_[q]);
      if (status >= 0x80) {
        ++q;
        running = status < 0xF0 ? status : 0;  // system messages end running status
      } else if (running == 0) {
        return fail(error, at, ImportProblem::MidiNoStatus);
      } else {
        status = running;
      }
      if (status < 0xF0) {
        const size_t n = (status & 0xE0) == 0xC0 ? 1 : 2;
        if (to - q < n) return fail(error, at, ImportProblem::MidiEventCut);
        for (size_t k = 0; k < n; ++k) {
          if ((static_cast<unsigned char>(f_[q + k]) & 0x80) != 0) return fail(error, q + k, ImportProblem::MidiDataHigh);
        }
        const int channel = static_cast<int>(status & 0x0F);
        const int d1 = static_cast<unsigned char>(f_[q]);
        const int d2 = n > 1 ? static_cast<unsigned char>(f_[q + 1]) : 0;
        const unsigned kind = status & 0xF0;
        auto& sounding = open[static_cast<size_t>(channel * 128 + d1)];
        if (kind == 0x90 && d2 > 0) {
          sounding.push_back(out.notes.size());
          out.notes.push_back({out.tracks, channel, d1, tick, tick});
        } else if ((kind == 0x80 || kind == 0x90) && !sounding.empty()) {
          out.notes[sounding.front()].end = tick;
          sounding.pop_front();
        } else if (kind == 0xC0) {
          out.programs.push_back({out.tracks, channel, tick, d1});
        }
        q += n;
      } else if (status == 0xF0 || status == 0xF7 || status == 0xFF) {
        unsigned type = 0;
        if (status == 0xFF) {
          if (q >= to) return fail(error, at, ImportProblem::MidiMetaEventCut);
          type = static_cast<unsigned char>(f_[q++]);
        }
        uint32_t length = 0;
        if (!varLen(q, to, length, error)) return false;
        if (length > to - q) return fail(error, at, ImportProblem::MidiEventCut);
        if (status == 0xFF && type == 0x51 && length == 3) {
          const uint32_t micros = be(q, 3);
          if (micros > 0) out.tempos.push_back({tick, micros});
        }
        q += length;
        if (status == 0xFF && type == 0x2F) break;  // end of track
      } else {
        return fail(error, at, ImportProblem::MidiNotAnEvent, {status});
      }
    }
    // Notes still sounding at the end of the track end there.
    for (const auto& sounding : open) {
      for (const size_t i : sounding) out.notes[i].end = tick;
    }
    return true;
  }

  std::string_view f_;
};

// The notes of the chosen track and channel, or an error naming what is missing.
bool ChooseLine(const MidiContent& content, const MidiChoice& choice, std::vector<MidiNote>& chosen,
                ReadError& error) {
  if (choice.track && (*choice.track < 1 || *choice.track > content.tracks)) {
    error.problem = ImportProblem::MidiNoSuchTrack;
    error.numbers = {*choice.track, content.tracks};
    return false;
  }
  auto wanted = [&](const MidiNote& n, int track) {
    return n.track == track && n.end > n.start && (!choice.channel || n.channel == *choice.channel - 1);
  };
  for (int track = choice.track.value_or(1); track <= (choice.track ? *choice.track : content.tracks); ++track) {
    const MidiNote* first = nullptr;
    for (const MidiNote& n : content.notes) {
      if (wanted(n, track) && (!first || n.start < first->start)) first = &n;
    }
    if (!first) continue;
    for (const MidiNote& n : content.notes) {
      if (wanted(n, track) && n.channel == first->channel) chosen.push_back(n);
    }
    return true;
  }
  if (choice.track && choice.channel) {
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
  return false;
}

// The highest note where notes overlap: a note starting under a higher (or equal) one
// that started earlier takes over from it; one starting under a higher one is left out.
std::vector<MidiNote> Skyline(std::vector<MidiNote> notes, int& overlapped) {
  std::stable_sort(notes.begin(), notes.end(), [](const MidiNote& a, const MidiNote& b) {
    return a.start != b.start ? a.start < b.start : a.key > b.key;
  });
  std::vector<MidiNote> line;
  for (const MidiNote& n : notes) {
    if (!line.empty() && n.start < line.back().end) {
      MidiNote& sounding = line.back();
      ++overlapped;
      if (n.start == sounding.start || n.key < sounding.key) continue;
      sounding.end = n.start;
    }
    line.push_back(n);
  }
  return line;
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
void HoldNotes(std::vector<MidiNote>& line, int64_t tpq) {
  for (size_t i = 0; i < line.size(); ++i) {
    MidiNote& n = line[i];
    const int64_t held = HeldEnd(n.start, n.end, tpq);
    if (i + 1 == line.size()) {
      n.end = held;
      continue;
    }
    const int64_t gap = line[i + 1].start - n.end;
    if (4 * gap < tpq || 4 * gap <= n.end - n.start) n.end = line[i + 1].start;
    else n.end = std::min(line[i + 1].start, held);
  }
}

}  // namespace

ImportResult MidiToMld(MelodyRecord& r, std::string_view file, const MidiChoice& choice) {
  ImportResult result;
  MidiContent content;
  std::vector<MidiNote> chosen;
  if (!SmfParser(file).parse(content, result.error) || !ChooseLine(content, choice, chosen, result.error)) {
    result.ok = false;
    return result;
  }
  const int64_t tpq = content.ticksPerQuarter;
  std::vector<MidiNote> line = Skyline(std::move(chosen), result.report.overlapped);

  HoldNotes(line, tpq);
  const MidiNote& last = line.back();

  // The tempo in force when the first note starts; changes after it are reported.
  std::stable_sort(content.tempos.begin(), content.tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  uint32_t micros = kDefaultMicrosPerQuarter, inForce = micros;
  for (const TempoChange& t : content.tempos) {
    if (t.tick <= line.front().start) {
      micros = inForce = t.microsPerQuarter;
    } else if (t.tick < last.end && t.microsPerQuarter != inForce) {
      ++result.report.tempoChanges;
      inForce = t.microsPerQuarter;
    }
  }

  // The first program change on the line's channel, in its own track if it has one.
  const int channel = line.front().channel, track = line.front().track;
  const ProgramChange* program = nullptr;
  for (const bool ownTrack : {true, false}) {
    for (const ProgramChange& pc : content.programs) {
      if (pc.channel == channel && (!ownTrack || pc.track == track) && (!program || pc.tick < program->tick)) program = &pc;
    }
    if (program) break;
  }

  TimedMelody m;
  m.ticksPerQuarter = tpq;
  m.bpm = 60e6 / micros;
  m.instrument = program ? program->program + 1 : 1;
  for (const MidiNote& n : line) m.notes.push_back({false, static_cast<int32_t>(n.key - 44), n.start, n.end});
  FitMelody(r, m, result.report);
  return result;
}

}  // namespace vorivuv
