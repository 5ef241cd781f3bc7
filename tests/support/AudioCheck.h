// Audio files read back through libsndfile, as the Wav of WavCheck.h, to check where they
// hold sound; and one tone's strength in a stretch of samples.
#pragma once

#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>

#include "sound/AudioFile.h"
#include "support/WavCheck.h"

namespace vorivuv::test {

// Any audio file libsndfile reads, or nothing.
inline std::optional<Wav> DecodeWav(std::string_view bytes) {
  auto audio = DecodeAudio(bytes);
  if (!audio || audio->channels <= 0) return std::nullopt;
  return Wav{audio->channels, audio->sampleRate, std::move(audio->samples)};
}

// The amplitude (fraction of full scale) of the frequency `hz` in the first channel
// between two times: a single-bin discrete Fourier transform under a Hann window, so
// that strong tones nearby leak little into it.
inline double ToneAmplitude(const Wav& wav, double hz, double fromSeconds, double toSeconds) {
  const auto begin = static_cast<size_t>(fromSeconds * wav.sampleRate);
  const auto end = std::min(static_cast<size_t>(toSeconds * wav.sampleRate), wav.samples.size() / wav.channels);
  if (end <= begin) return 0.0;
  double re = 0, im = 0, weights = 0;
  for (size_t i = begin; i < end; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i - begin) /
                                             static_cast<double>(end - begin));
    const double s = hann * wav.samples[i * wav.channels] / 32768.0;
    const double w = 2 * std::numbers::pi * hz * static_cast<double>(i) / wav.sampleRate;
    re += s * std::cos(w);
    im += s * std::sin(w);
    weights += hann;
  }
  return 2 * std::hypot(re, im) / weights;
}

}  // namespace vorivuv::test
