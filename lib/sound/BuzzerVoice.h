// The phone-buzzer voice: one square wave at a time at the pitch of the latest note, with
// a short attack and release, like the monophonic ringers of early mobile phones. Needs
// no SoundFont; ignores instruments and velocity. The wave is band-limited (PolyBLEP), so
// its spectrum is the fundamental and its odd harmonics.
#pragma once

#include "sound/Voice.h"

namespace vorivuv {

inline constexpr double kBuzzerAttackSeconds = 0.004;
inline constexpr double kBuzzerReleaseSeconds = 0.03;
inline constexpr float kBuzzerLevel = 0.3F;  // the wave's amplitude, full scale 1

// The frequency of MIDI key `key` in equal temperament, A4 (key 69) at 440 Hz.
double KeyFrequency(int key);

class BuzzerVoice final : public Voice {
 public:
  explicit BuzzerVoice(int sampleRate);

  void Send(const MidiEvent& event) override;
  void Render(float* out, int frames) override;
  bool Sounding() const override { return level_ > 0.0 || gate_; }
  void ReleaseAll() override { gate_ = false; }
  int SampleRate() const override { return sampleRate_; }

 private:
  int sampleRate_;
  int key_ = -1;         // the key sounding, or -1
  bool gate_ = false;    // the key is held
  double phase_ = 0.0;   // 0..1 through one period
  double step_ = 0.0;    // phase advance a sample
  double level_ = 0.0;   // the envelope, 0..1
  double attack_;        // envelope rise a sample
  double release_;       // envelope fall a sample
};

}  // namespace vorivuv
