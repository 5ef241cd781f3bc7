// Reading back the WAV files the synthesizer writes, to check that they hold sound where
// the melody plays and silence where it does not.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuv::test {

struct Wav {
  int channels = 0;
  int sampleRate = 0;
  std::vector<int16_t> samples;  // interleaved

  double Seconds() const {
    return channels && sampleRate ? static_cast<double>(samples.size()) / channels / sampleRate : 0.0;
  }

  // Root mean square of all channels between two times, as a fraction of full scale.
  double Rms(double fromSeconds, double toSeconds) const {
    const auto frame = [&](double t) {
      const double f = std::floor(t * sampleRate);
      return static_cast<size_t>(std::max(0.0, f)) * static_cast<size_t>(channels);
    };
    const size_t begin = std::min(frame(fromSeconds), samples.size());
    const size_t end = std::min(frame(toSeconds), samples.size());
    if (end <= begin) return 0.0;
    double sum = 0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin)) / 32768.0;
  }

  // The time of the last sample above `level` (fraction of full scale), or 0.
  double LastSoundAt(double level) const {
    for (size_t i = samples.size(); i-- > 0;) {
      if (std::abs(samples[i] / 32768.0) > level) return static_cast<double>(i / channels) / sampleRate;
    }
    return 0.0;
  }
  // The time of the first sample above `level`, or -1.
  double FirstSoundAt(double level) const {
    for (size_t i = 0; i < samples.size(); ++i) {
      if (std::abs(samples[i] / 32768.0) > level) return static_cast<double>(i / channels) / sampleRate;
    }
    return -1.0;
  }
};

inline uint32_t Le(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// A 16-bit PCM RIFF/WAVE file, chunk by chunk; nothing for anything else.
inline std::optional<Wav> ParseWav(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
  Wav wav;
  bool pcm16 = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const size_t size = Le(b, at + 4, 4);
    const size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
      pcm16 = Le(b, body, 2) == 1 && Le(b, body + 14, 2) == 16;
      wav.channels = static_cast<int>(Le(b, body + 2, 2));
      wav.sampleRate = static_cast<int>(Le(b, body + 4, 4));
    } else if (id == "data") {
      const size_t n = std::min(size, b.size() - body) / 2;
      wav.samples.resize(n);
      for (size_t i = 0; i < n; ++i) wav.samples[i] = static_cast<int16_t>(Le(b, body + 2 * i, 2));
    }
    at = body + size + (size & 1);
  }
  if (!pcm16 || wav.channels <= 0 || wav.sampleRate <= 0) return std::nullopt;
  return wav;
}

// Seconds a file of our MIDI writer plays at tempo 120: 48 ticks a half second.
inline double SecondsOfTicks(int ticks) { return ticks * 0.5 / 48.0; }

}  // namespace vorivuv::test
