// A MIDI file rendered offline into an audio file, as fast as the voice renders: the
// file from its first tick to its last event (lead-in included), played `loops` times in
// a row, then the release of the last notes; optionally faded out towards the end.
#pragma once

#include <string>
#include <string_view>

#include "sound/AudioFile.h"
#include "sound/Voice.h"

namespace vorivuv {

// How long the last notes may ring on after the melody's last event.
inline constexpr int kRenderTailLimitMs = 3000;
// The longest audio rendered: ten minutes, whatever the loops.
inline constexpr int kMaxRenderSeconds = 600;
// The most repetitions asked for.
inline constexpr int kMaxLoops = 100;

struct RenderOptions {
  int loops = 1;             // the file played this many times in a row, 1..kMaxLoops
  double fadeSeconds = 0.0;  // the last seconds up to the last event fade out to silence
};

// Renders `midi` on `voice` (at the voice's sample rate) into an audio file of `format`.
// On failure returns false with the reason in `error`: not a MIDI file, longer than
// kMaxRenderSeconds, or a format the library cannot write.
bool RenderAudio(std::string_view midi, Voice& voice, const RenderOptions& options, AudioFormat format,
                 std::string& bytes, RenderError& error);

}  // namespace vorivuv
