// A MIDI file rendered offline into a WAV file (16-bit stereo PCM at 44100 Hz), through
// the same synthesizer and SoundFont search as playback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sound/MidiSynth.h"

namespace vorivuv {

// How long the last notes may ring on after the melody's last event.
inline constexpr int kRenderTailLimitMs = 3000;

// A RIFF/WAVE file of 16-bit PCM holding interleaved `samples`.
std::string WavFileBytes(const std::vector<int16_t>& samples, int channels, int sampleRate);

// Renders the MIDI bytes with the first SoundFont found among `soundFonts` and returns the
// WAV bytes in `wav`: the melody from its first tick to its last event, then the release
// of its last notes (at most kRenderTailLimitMs).
SynthStatus RenderWav(std::string_view midi, const std::vector<std::string>& soundFonts, std::string& wav);

}  // namespace vorivuv
