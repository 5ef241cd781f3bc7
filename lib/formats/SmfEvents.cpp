/*
 * Walks a Standard MIDI File's bytes once, front to back, through one SmfWalker that holds the
 * file, the visitor and the error to fill. Walk checks the header chunk, then steps chunk by
 * chunk. It hands each MTrk chunk's byte range to Track, which decodes delta times and events and
 * calls the visitor, and it skips other chunks by their length. Every check goes through Fail,
 * which overwrites the shared error with the problem and offset and returns false, so any step can
 * end the whole walk with one return.
 */
#include "formats/SmfEvents.h"

#include <utility>
#include <vector>

namespace vorivuv {

namespace {

class SmfWalker {
 public:
  SmfWalker(std::string_view file, SmfVisitor& visitor, ReadError& error) : f_(file), v_(visitor), error_(error) {}

  bool Walk(SmfHeader& header) {
    // Checked before the size, so a file shorter than four bytes, or one not starting with MThd,
    // reports MidiNotMidi rather than a cut header.
    if (!f_.starts_with("MThd")) return Fail(0, ImportProblem::MidiNotMidi);
    if (f_.size() < 8) return Fail(4, ImportProblem::MidiHeaderCut);
    const uint32_t headerLength = Be(4, 4);
    if (headerLength < 6) return Fail(4, ImportProblem::MidiHeaderShort);
    // Written as a subtraction from the size, which is at least 8 here, so a huge declared length
    // cannot overflow the sum.
    if (headerLength > f_.size() - 8) return Fail(4, ImportProblem::MidiHeaderCut);
    const uint32_t format = Be(8, 2);
    // Format and division lie in bytes 8..13, inside the file because the header length is at
    // least 6 and fits after the 8-byte chunk header.
    const uint32_t division = Be(12, 2);
    if (format > 1) return Fail(8, ImportProblem::MidiFormat, {format});
    // A set top bit means SMPTE timing, which is refused; otherwise division is ticks a quarter,
    // 1..32767 after the zero check.
    if ((division & 0x8000) != 0) return Fail(12, ImportProblem::MidiSmpte);
    if (division == 0) return Fail(12, ImportProblem::MidiZeroDivision);
    header.format = static_cast<int>(format);
    header.ticksPerQuarter = division;
    int tracks = 0;
    // Chunks start right after the declared header length, so header bytes beyond the sixth are
    // skipped unread.
    size_t p = 8 + size_t{headerLength};
    while (p < f_.size()) {
      if (f_.size() - p < 8) return Fail(p, ImportProblem::MidiChunkHeaderCut);
      const uint32_t length = Be(p + 4, 4);
      if (length > f_.size() - p - 8) return Fail(p, ImportProblem::MidiChunkCut);
      if (f_.substr(p, 4) == "MTrk") {
        // Only MTrk chunks are counted, so a file holding other chunks alone fails with
        // MidiNoTracks at its end.
        v_.TrackStart(++tracks);
        if (!Track(p + 8, p + 8 + length)) return false;
      }
      p += 8 + size_t{length};
    }
    if (tracks == 0) return Fail(f_.size(), ImportProblem::MidiNoTracks);
    return true;
  }

 private:
  bool Fail(size_t at, ImportProblem problem, std::vector<int64_t> numbers = {}) {
    error_ = {};
    error_.problem = problem;
    error_.byte = at;
    error_.numbers = std::move(numbers);
    return false;
  }

  // Big-endian unsigned of n bytes, n at most 4; callers have already checked that the bytes lie
  // inside the file.
  uint32_t Be(size_t at, int n) const {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = (v << 8) | static_cast<unsigned char>(f_[at + static_cast<size_t>(k)]);
    return v;
  }

  // A variable-length quantity of at most four bytes inside [q, to).
  bool VarLen(size_t& q, size_t to, uint32_t& value) {
    value = 0;
    const size_t at = q;
    for (int k = 0; k < 4; ++k) {
      if (q >= to) return Fail(at, ImportProblem::MidiNumberCut);
      const auto b = static_cast<unsigned char>(f_[q++]);
      // Seven bits a byte, most significant first: 0x81 0x00 gives 128; four bytes give at most 28
      // bits.
      value = (value << 7) | (b & 0x7Fu);
      if ((b & 0x80) == 0) return true;
    }
    // A fourth byte whose top bit is still set would need a fifth, which is refused.
    return Fail(at, ImportProblem::MidiNumberTooLong);
  }

  bool Track(size_t from, size_t to) {
    int64_t tick = 0;
    // The last channel status, reused by events that begin with a data byte; 0 means none is in
    // force.
    unsigned running = 0;
    size_t q = from;
    while (q < to) {
      uint32_t delta = 0;
      if (!VarLen(q, to, delta)) return false;
      tick += delta;  // at most 2^28 a byte of the file: no overflow
      if (q >= to) return Fail(q, ImportProblem::MidiEventCut);
      const size_t at = q;
      unsigned status = static_cast<unsigned char>(f_[q]);
      // A byte of 0x80 or more is a status and is consumed; a lower byte is left in place as the
      // first data byte of a running-status event.
      if (status >= 0x80) {
        ++q;
        running = status < 0xF0 ? status : 0;  // system messages end running status
      } else if (running == 0) {
        return Fail(at, ImportProblem::MidiNoStatus);
      } else {
        status = running;
      }
      if (status < 0xF0) {
        // Program change (0xCn) and channel pressure (0xDn) carry one data byte, every other
        // channel message two.
        const size_t n = (status & 0xE0) == 0xC0 ? 1 : 2;
        if (to - q < n) return Fail(at, ImportProblem::MidiEventCut);
        for (size_t k = 0; k < n; ++k) {
          if ((static_cast<unsigned char>(f_[q + k]) & 0x80) != 0) return Fail(q + k, ImportProblem::MidiDataHigh);
        }
        const int channel = static_cast<int>(status & 0x0F);
        const int d1 = static_cast<unsigned char>(f_[q]);
        const int d2 = n > 1 ? static_cast<unsigned char>(f_[q + 1]) : 0;
        const unsigned kind = status & 0xF0;
        // A note-on of velocity 0 falls through to NoteOff; control changes, pitch bends and
        // pressure are checked and skipped without a call.
        if (kind == 0x90 && d2 > 0) {
          v_.NoteOn(tick, channel, d1);
        } else if (kind == 0x80 || kind == 0x90) {
          v_.NoteOff(tick, channel, d1);
        } else if (kind == 0xC0) {
          v_.Program(tick, channel, d1);
        }
        q += n;
      } else if (status == 0xF0 || status == 0xF7 || status == 0xFF) {
        // System-exclusive (F0, F7) and meta (FF) events carry a variable-length length; a meta
        // event has its type byte before it.
        unsigned type = 0;
        if (status == 0xFF) {
          if (q >= to) return Fail(at, ImportProblem::MidiMetaEventCut);
          type = static_cast<unsigned char>(f_[q++]);
        }
        uint32_t length = 0;
        if (!VarLen(q, to, length)) return false;
        if (length > to - q) return Fail(at, ImportProblem::MidiEventCut);
        // Only a 3-byte set-tempo event with a non-zero value is passed on: 07 A1 20 gives 500000
        // microseconds a quarter.
        if (status == 0xFF && type == 0x51 && length == 3) {
          const uint32_t micros = Be(q, 3);
          if (micros > 0) v_.Tempo(tick, micros);
        }
        q += length;
        if (status == 0xFF && type == 0x2F) break;  // end of track
      } else {
        // Any other status from F1 to FE stops the walk, its value kept as the message's number.
        return Fail(at, ImportProblem::MidiNotAnEvent, {status});
      }
    }
    // Reached at the end-of-track event or at the end of the chunk's bytes; tick is then that of
    // the last event read.
    v_.TrackEnd(tick);
    return true;
  }

  std::string_view f_;
  SmfVisitor& v_;
  ReadError& error_;
};

}  // namespace

// The walker lives only for this call; error is written only when a check fails.
bool WalkSmf(std::string_view file, SmfVisitor& visitor, SmfHeader& header, ReadError& error) {
  return SmfWalker(file, visitor, error).Walk(header);
}

}  // namespace vorivuv
