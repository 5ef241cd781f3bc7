// A voice the sequencer plays a melody on: it takes MIDI channel and system-exclusive
// messages and renders stereo sound. Two kinds: a General MIDI SoundFont (SoundFontSynth)
// and the built-in phone buzzer (BuzzerVoice).
#pragma once

#include "sound/MidiTimeline.h"

namespace vorivuv {

// Which voice sounds a melody.
enum class VoiceKind {
  Gm,    // the General MIDI SoundFont
  Beep,  // the built-in phone buzzer, no SoundFont needed
};

class Voice {
 public:
  virtual ~Voice() = default;
  // One message, taking effect from the next sample rendered.
  virtual void Send(const MidiEvent& event) = 0;
  // Renders `frames` frames of interleaved stereo samples (full scale ±1) into `out`.
  virtual void Render(float* out, int frames) = 0;
  // True while any note is sounding, its release included.
  virtual bool Sounding() const = 0;
  // Releases every sounding note, as at the end of playing.
  virtual void ReleaseAll() = 0;
  // The sample rate the voice renders at.
  virtual int SampleRate() const = 0;
};

}  // namespace vorivuv
