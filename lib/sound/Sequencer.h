// Plays a MIDI timeline on a voice: each event is sent at its exact sample while the
// voice renders. The file may be played several times back to back, each repetition
// starting where the previous one's file ends, and its lead-in (the silence before the
// first note) may be skipped once the messages before that note have been sent.
// Not thread-safe: one thread at a time.
#pragma once

#include <cstdint>

#include "sound/MidiTimeline.h"
#include "sound/Voice.h"

namespace vorivuv {

class Sequencer {
 public:
  // The timeline must outlive the sequencer.
  Sequencer(const MidiTimeline& timeline, Voice& voice, int repeats = 1);

  // Sends every event before the first note at once and moves the start to that note, so
  // the melody sounds with the next sample rendered. The first repetition only.
  void SkipLeadIn();

  // Renders `frames` stereo frames into `out`, sending the events that fall due.
  void Render(float* out, int frames);

  // True once the last event of the last repetition has been sent and its file has ended.
  bool EventsDone() const { return next_ == total_ && now_ >= end_; }
  // Samples from the start (the first note's, after SkipLeadIn) to the end of the last
  // repetition.
  uint64_t Length() const { return end_ - start_; }
  // Samples rendered so far.
  uint64_t Position() const { return now_ - start_; }

 private:
  uint64_t FrameOf(uint64_t index) const;

  const MidiTimeline& timeline_;
  Voice& voice_;
  uint64_t total_;     // events in all repetitions
  uint64_t next_ = 0;  // the next event to send, counted over all repetitions
  uint64_t start_ = 0; // where rendering started, on the repetitions' clock
  uint64_t now_ = 0;   // the next sample to render, on the same clock
  uint64_t end_;       // the end of the last repetition
};

}  // namespace vorivuv
