// Live sound output: a source of stereo samples played through the sound card (one of
// FluidSynth's audio drivers) or written into a 16-bit WAV file in real time, block by
// block, as a sound card would take them (how tests and machines without sound play).
// The source is called on the output's own thread from Open until the output is deleted.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vorivuv {

class AudioOutput {
 public:
  // Renders `frames` interleaved stereo frames into `out`.
  using Source = std::function<void(float* out, int frames)>;

  virtual ~AudioOutput() = default;

  // The sound card through the FluidSynth driver `driver`, or when it is empty the usual
  // Linux outputs in turn: the PulseAudio protocol (which PipeWire desktops serve as
  // well), PipeWire itself, ALSA and OSS. Null when none opens.
  static std::unique_ptr<AudioOutput> OpenDevice(const std::string& driver, int sampleRate, Source source);

  // A WAV file at `path`, written in real time. Null when it cannot be created.
  static std::unique_ptr<AudioOutput> OpenFile(const std::string& path, int sampleRate, Source source);
};

}  // namespace vorivuv
