/*
 * Plays a timeline's events, repeated back to back, by sending each one to the voice when the
 * render clock reaches its frame.
 */
#include "sound/Sequencer.h"

#include <algorithm>

namespace vorivuv {

Sequencer::Sequencer(const MidiTimeline& timeline, Voice& voice, int repeats)
    : timeline_(timeline),
      voice_(voice),
      total_(static_cast<uint64_t>(std::max(repeats, 1)) * timeline.events.size()),
      end_(static_cast<uint64_t>(std::max(repeats, 1)) * timeline.endFrame) {}

uint64_t Sequencer::FrameOf(uint64_t index) const {
  const uint64_t n = timeline_.events.size();
  // Repetition k is shifted by k whole files: with endFrame 1000 and 5 events, index 7 lands at
  // 1000 plus event 2's frame.
  return (index / n) * timeline_.endFrame + timeline_.events[index % n].frame;
}

void Sequencer::SkipLeadIn() {
  const size_t first = timeline_.FirstNote();
  while (next_ < std::min<uint64_t>(first, total_)) voice_.Send(timeline_.events[next_++]);
  if (first < timeline_.events.size()) start_ = now_ = std::max(now_, timeline_.events[first].frame);
}

void Sequencer::Render(float* out, int frames) {
  for (;;) {
    while (next_ < total_ && FrameOf(next_) <= now_) {
      voice_.Send(timeline_.events[next_ % timeline_.events.size()]);
      ++next_;
    }
    if (frames <= 0) return;
    uint64_t n = static_cast<uint64_t>(frames);
    // The block is cut at the next event's frame, so that event is sent before any later sample is
    // rendered.
    if (next_ < total_) n = std::min(n, FrameOf(next_) - now_);
    voice_.Render(out, static_cast<int>(n));
    out += 2 * n;
    frames -= static_cast<int>(n);
    now_ += n;
  }
}

}  // namespace vorivuv
