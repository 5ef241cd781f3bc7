// The events of a Standard MIDI File (format 0 or 1, timed in ticks a quarter note), walked
// once from the first byte to the last and handed to a visitor as they come, so that a
// reader keeps only what it needs.
//
// Every chunk and every event is checked as it is walked (running status, system-exclusive
// and meta events, chunks of unknown kinds skipped), never past the end of a chunk or of the
// file; the first fault stops the walk with its problem and byte offset. Within a track the
// visitor sees events in file order, so in time order; tracks come one after another, each
// counted from 1. A note-on of velocity 0 is a note-off. Nothing but the visitor's own state
// grows with the file.
#pragma once

#include <cstdint>
#include <string_view>

#include "melody/ImportProblem.h"

namespace vorivuv {

class SmfVisitor {
 public:
  virtual ~SmfVisitor() = default;
  virtual void TrackStart(int /*track*/) {}
  virtual void NoteOn(int64_t /*tick*/, int /*channel 0..15*/, int /*key*/) {}
  virtual void NoteOff(int64_t /*tick*/, int /*channel*/, int /*key*/) {}
  virtual void Program(int64_t /*tick*/, int /*channel*/, int /*program 0..127*/) {}
  virtual void Tempo(int64_t /*tick*/, uint32_t /*microseconds a quarter, not 0*/) {}
  // The track's last tick: that of its end-of-track event or of its last event.
  virtual void TrackEnd(int64_t /*tick*/) {}
};

struct SmfHeader {
  int format = 0;
  int64_t ticksPerQuarter = 0;
};

// Reads the header into `header` and walks every track through `visitor`. False with
// `error` set (problem and byte) when the bytes are no such file or a fault stops the walk;
// the visitor may then have seen part of the file. A file without tracks is a fault.
bool WalkSmf(std::string_view file, SmfVisitor& visitor, SmfHeader& header, ReadError& error);

}  // namespace vorivuv
