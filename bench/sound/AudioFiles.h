// What the sound benchmarks read from the audio files they make: how long the audio lasts
// and where its first sound is.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>

#include "melody/FileIO.h"
#include "sound/AudioFile.h"

namespace bench {

// Seconds from a file's start to its first sample above 1/1000 of full scale (-1 when
// silent or unreadable), and the audio's length in seconds (0 when unreadable).
inline std::pair<double, double> FirstSoundAndLength(const std::string& path) {
  std::string bytes;
  if (vorivuv::ReadFileBytes(path, bytes) != 0) return {-1, 0};
  const auto audio = vorivuv::DecodeAudio(bytes);
  if (!audio || !audio->channels) return {-1, 0};
  const double length = static_cast<double>(audio->samples.size()) / audio->channels / audio->sampleRate;
  for (size_t i = 0; i < audio->samples.size(); ++i) {
    if (std::abs(audio->samples[i]) > 32) {
      return {static_cast<double>(i / static_cast<size_t>(audio->channels)) / audio->sampleRate, length};
    }
  }
  return {-1, length};
}

}  // namespace bench
