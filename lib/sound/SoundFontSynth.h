// The General MIDI voice: libfluidsynth with one SoundFont, loaded once and kept for as
// many melodies as are played on it. The SoundFont's samples are loaded when an
// instrument is chosen (dynamic sample loading), so loading is quick and only the
// instruments in use take memory. Messages and rendering may come from different threads.
#pragma once

#include <memory>
#include <string>

#include "sound/SoundFontSearch.h"
#include "sound/Voice.h"

namespace vorivuv {

inline constexpr int kSynthSampleRate = 44100;

class SoundFontSynth final : public Voice {
 public:
  // Loads the SoundFont at `path` for rendering at `sampleRate`: Ok and the synthesizer in
  // `synth`, or NoSoundFont, BadSoundFont or NoSynth and nothing.
  static SynthStatus Load(const std::string& path, int sampleRate, std::unique_ptr<SoundFontSynth>& synth);
  ~SoundFontSynth() override;
  SoundFontSynth(const SoundFontSynth&) = delete;
  SoundFontSynth& operator=(const SoundFontSynth&) = delete;

  void Send(const MidiEvent& event) override;
  void Render(float* out, int frames) override;
  bool Sounding() const override;
  void ReleaseAll() override;
  int SampleRate() const override { return sampleRate_; }

 private:
  struct Fluid;
  SoundFontSynth(std::unique_ptr<Fluid> fluid, int sampleRate);
  std::unique_ptr<Fluid> fluid_;
  int sampleRate_;
};

}  // namespace vorivuv
