#include "sound/BuzzerVoice.h"

#include <algorithm>
#include <cmath>

namespace vorivuv {

namespace {

// The correction that takes the step out of a naive square wave's jump, spread over the
// sample on each side of it (polynomial band-limited step).
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double KeyFrequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

BuzzerVoice::BuzzerVoice(int sampleRate)
    : sampleRate_(sampleRate),
      attack_(1.0 / (kBuzzerAttackSeconds * sampleRate)),
      release_(1.0 / (kBuzzerReleaseSeconds * sampleRate)) {}

void BuzzerVoice::Send(const MidiEvent& event) {
  const uint8_t kind = event.status & 0xF0;
  if (event.IsNoteOn()) {
    key_ = event.data1;
    gate_ = true;
    step_ = std::min(KeyFrequency(key_) / sampleRate_, 0.5);
  } else if ((kind == 0x80 || kind == 0x90) && event.data1 == key_) {
    gate_ = false;
  } else if (kind == 0xB0 && (event.data1 == 120 || event.data1 == 123)) {
    gate_ = false;  // all sound off, all notes off
  } else if (event.status == 0xF0) {
    gate_ = false;  // a reset
  }
}

void BuzzerVoice::Render(float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    level_ = gate_ ? std::min(1.0, level_ + attack_) : std::max(0.0, level_ - release_);
    double s = 0.0;
    if (level_ > 0.0) {
      s = phase_ < 0.5 ? 1.0 : -1.0;
      s += PolyBlep(phase_, step_);
      s -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), step_);
      phase_ += step_;
      if (phase_ >= 1.0) phase_ -= 1.0;
    } else {
      phase_ = 0.0;  // each note starts on a rising edge
    }
    const auto v = static_cast<float>(s * level_ * kBuzzerLevel);
    out[2 * i] = v;
    out[2 * i + 1] = v;
  }
}

}  // namespace vorivuv
