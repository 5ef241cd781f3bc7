/*
 * Parses a Standard MIDI File held in memory into a MidiTimeline whose events carry sample frames.
 * ReadMidiTimeline checks the header and hands each MTrk chunk to ReadTrack. ReadTrack decodes
 * delta times, running status, meta and system-exclusive events through the bounds-checked Bytes
 * cursor, and appends them with absolute ticks to one shared vector. That vector is stable-sorted
 * by tick, then converted to frames in a single pass in which tempo entries restart the
 * tick-to-seconds segment. A short read anywhere makes the whole parse give nullopt.
 */
#include "sound/MidiTimeline.h"

#include <algorithm>
#include <cmath>

namespace vorivuv {

namespace {

// Far more ticks than a file may span; keeps tick sums free of overflow.
constexpr uint64_t kMaxTicks = uint64_t{1} << 40;
// At this tempo a quarter note lasts half a second, which is 120 quarter notes a minute.
constexpr uint32_t kDefaultTempo = 500000;  // microseconds a quarter note

// One decoded event at its absolute tick, before tempo is applied; tempo changes share the vector
// so the sort interleaves them with the messages.
struct TickEvent {
  uint64_t tick = 0;
  uint32_t tempo = 0;  // a tempo change when not 0; otherwise `event`
  MidiEvent event;
};

// A cursor over bytes that never reads past their end.
class Bytes {
 public:
  explicit Bytes(std::string_view b) : b_(b) {}
  bool AtEnd() const { return at_ >= b_.size(); }
  bool Byte(uint8_t& v) {
    if (AtEnd()) return false;
    v = static_cast<uint8_t>(b_[at_++]);
    return true;
  }
  bool Peek(uint8_t& v) const {
    if (AtEnd()) return false;
    v = static_cast<uint8_t>(b_[at_]);
    return true;
  }
  // Reads n bytes most significant first, so 00 00 01 E0 gives 480; n above 4 would shift the high
  // bytes out.
  bool Big(int n, uint32_t& v) {
    v = 0;
    for (int i = 0; i < n; ++i) {
      uint8_t c = 0;
      if (!Byte(c)) return false;
      v = (v << 8) | c;
    }
    return true;
  }
  // Seven bits a byte, with the high bit set on every byte but the last: 81 00 gives 128. A fifth
  // continuation byte fails, so the value stays below 2^28.
  bool VarLen(uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t c = 0;
      if (!Byte(c)) return false;
      v = (v << 7) | (c & 0x7F);
      if (!(c & 0x80)) return true;
    }
    return false;
  }
  bool Take(size_t n, std::string_view& out) {
    // Written as a subtraction so that a huge n cannot wrap around; at_ never passes the size.
    if (n > b_.size() - at_) return false;
    out = b_.substr(at_, n);
    at_ += n;
    return true;
  }

 private:
  std::string_view b_;
  size_t at_ = 0;
};

// Data bytes a channel message of this status carries.
int DataBytes(uint8_t status) {
  // Program change and channel pressure carry one data byte; every other channel kind carries two.
  const uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// One track's events, appended with their ticks; returns the track's last tick.
bool ReadTrack(std::string_view body, std::vector<TickEvent>& out, uint64_t& endTick) {
  Bytes in(body);
  uint64_t tick = 0;
  uint8_t running = 0;
  while (!in.AtEnd()) {
    uint32_t delta = 0;
    uint8_t status = 0;
    if (!in.VarLen(delta) || !in.Peek(status)) return false;
    // The clamp keeps tick bounded however many maximum deltas a track holds.
    tick = std::min(tick + delta, kMaxTicks);
    if (status & 0x80) {
      // Only a status byte is consumed; under running status the peeked byte stays unread and is
      // taken as data1.
      in.Byte(status);
    } else if (running) {
      status = running;  // running status: the byte read next is data
    } else {
      // A data byte with no earlier status to repeat cannot be decoded.
      return false;
    }
    TickEvent e;
    e.tick = tick;
    if (status == 0xFF) {
      uint8_t type = 0;
      uint32_t length = 0;
      std::string_view data;
      if (!in.Byte(type) || !in.VarLen(length) || !in.Take(length, data)) return false;
      // Leaves the loop at once, so endTick records the end-of-track tick and anything after it is
      // ignored.
      if (type == 0x2F) break;  // end of track
      // Only a tempo with exactly three data bytes is kept; every other meta event is skipped.
      if (type == 0x51 && data.size() == 3) {
        e.tempo = (static_cast<uint32_t>(static_cast<uint8_t>(data[0])) << 16) |
                  (static_cast<uint32_t>(static_cast<uint8_t>(data[1])) << 8) | static_cast<uint8_t>(data[2]);
        // A tempo of 0 would mark the entry as a plain message, so it becomes 1 microsecond.
        if (e.tempo == 0) e.tempo = 1;
        out.push_back(std::move(e));
      }
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      uint32_t length = 0;
      std::string_view data;
      if (!in.VarLen(length) || !in.Take(length, data)) return false;
      if (status == 0xF0) {
        if (!data.empty() && static_cast<uint8_t>(data.back()) == 0xF7) data.remove_suffix(1);
        e.event.status = 0xF0;
        e.event.sysex.assign(data);
        out.push_back(std::move(e));
      }
      // A system-exclusive message cancels running status, so a data byte after it fails the read.
      running = 0;
      continue;
    }
    if (status >= 0xF0) return false;  // no other system message belongs in a file
    running = status;
    e.event.status = status;
    if (!in.Byte(e.event.data1)) return false;
    if (DataBytes(status) == 2 && !in.Byte(e.event.data2)) return false;
    // Keeps data bytes within 0..127 even when a byte with its high bit set was read as data.
    e.event.data1 &= 0x7F;
    e.event.data2 &= 0x7F;
    out.push_back(std::move(e));
  }
  // The maximum across calls leaves endTick at the latest end of any track.
  endTick = std::max(endTick, tick);
  return true;
}

}  // namespace

// 14 bytes: the four-byte id, the four-byte length and the six-byte header body.
bool LooksLikeMidi(std::string_view bytes) { return bytes.size() >= 14 && bytes.starts_with("MThd"); }

size_t MidiTimeline::FirstNote() const {
  // When no note-on exists, find_if yields end and the index equals events.size().
  const auto it = std::find_if(events.begin(), events.end(), [](const MidiEvent& e) { return e.IsNoteOn(); });
  return static_cast<size_t>(it - events.begin());
}

std::optional<MidiTimeline> ReadMidiTimeline(std::string_view bytes, int sampleRate) {
  if (!LooksLikeMidi(bytes) || sampleRate <= 0) return std::nullopt;
  Bytes in(bytes);
  std::string_view id;
  uint32_t headerSize = 0, format = 0, tracks = 0, division = 0;
  std::string_view header;
  // A header longer than 6 bytes is taken whole; only its first six bytes are read.
  if (!in.Take(4, id) || !in.Big(4, headerSize) || headerSize < 6 || !in.Take(headerSize, header)) return std::nullopt;
  Bytes h(header);
  h.Big(2, format);
  h.Big(2, tracks);
  h.Big(2, division);
  // Format 2 is refused, and a zero division would give no tick length.
  if (format > 1 || division == 0) return std::nullopt;

  std::vector<TickEvent> events;
  uint64_t endTick = 0;
  for (uint32_t t = 0; t < tracks; ++t) {
    // Chunks of other kinds may stand between the tracks.
    std::string_view body;
    uint32_t size = 0;
    do {
      // Chunks that are not MTrk are skipped whole; a truncated chunk fails the read.
      if (!in.Take(4, id) || !in.Big(4, size) || !in.Take(size, body)) return std::nullopt;
    } while (id != "MTrk");
    if (!ReadTrack(body, events, endTick)) return std::nullopt;
  }
  // A stable sort keeps events at equal ticks in track order, then file order.
  std::stable_sort(events.begin(), events.end(), [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });

  // Ticks to samples, segment by segment between tempo changes. SMPTE divisions count
  // frames a second times ticks a frame and have no tempo.
  double secondsPerTick = 0;
  const bool smpte = division & 0x8000;
  if (smpte) {
    // The high byte holds the negated frame rate: 0xE7 gives 256 − 231 = 25 fps, and 40 ticks a
    // frame then make a tick 1/1000 s.
    const int fps = 256 - static_cast<int>((division >> 8) & 0xFF);
    const int perFrame = static_cast<int>(division & 0xFF);
    if (fps <= 0 || perFrame == 0) return std::nullopt;
    secondsPerTick = 1.0 / (fps * perFrame);
  }
  auto quarterTicks = static_cast<double>(division);
  // Until the first tempo change the default applies: at division 480 a tick lasts 0.5 / 480 ≈
  // 1.04 ms.
  double tempoSecondsPerTick = smpte ? secondsPerTick : kDefaultTempo / 1e6 / quarterTicks;
  double segmentSeconds = 0;  // time at segmentTick
  uint64_t segmentTick = 0;
  // tick is never below segmentTick, because the sorted events are visited in ascending order.
  const auto secondsAt = [&](uint64_t tick) {
    return segmentSeconds + static_cast<double>(tick - segmentTick) * tempoSecondsPerTick;
  };
  // Rounded to the nearest sample: at 44100 Hz, 1.5 s lands on frame 66150.
  const auto frameAt = [&](uint64_t tick) { return static_cast<uint64_t>(std::llround(secondsAt(tick) * sampleRate)); };

  MidiTimeline timeline;
  for (TickEvent& e : events) {
    if (e.tempo) {
      if (!smpte) {
        // The time up to the change is banked first, so earlier ticks keep their times under the
        // new rate.
        segmentSeconds = secondsAt(e.tick);
        segmentTick = e.tick;
        tempoSecondsPerTick = e.tempo / 1e6 / quarterTicks;
      }
      continue;
    }
    e.event.frame = frameAt(e.tick);
    timeline.events.push_back(std::move(e.event));
  }
  // Computed at the last tempo in force, then raised to at least the last event's frame.
  timeline.endFrame = frameAt(endTick);
  if (!timeline.events.empty()) timeline.endFrame = std::max(timeline.endFrame, timeline.events.back().frame);
  return timeline;
}

}  // namespace vorivuv
