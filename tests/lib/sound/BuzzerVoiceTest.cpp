#include "sound/BuzzerVoice.h"

#include <gtest/gtest.h>

#include "formats/MidiFile.h"
#include "sound/AudioRender.h"
#include "support/AudioCheck.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

// One whole note of the pitch, rendered with the buzzer as a WAV file.
test::Wav BuzzerNote(int pitch) {
  BuzzerVoice voice(44100);
  std::string bytes;
  RenderError error;
  EXPECT_TRUE(RenderAudio(MidiFileBytes(test::Melody(120, {{pitch, 30}})), voice, {}, AudioFormat::Wav, bytes, error))
      << static_cast<int>(error.problem);
  return test::DecodeWav(bytes).value_or(test::Wav{});
}

TEST(BuzzerVoice, SoundsASquareWaveAtTheNotesPitch) {
  // ド (pitch 28) is key 72, C5 at 523.25 Hz; ラ▼ (pitch 25) is A4, 440 Hz.
  for (const auto& [pitch, hz] : {std::pair{28, 523.251}, std::pair{25, 440.0}}) {
    const test::Wav wav = BuzzerNote(pitch);
    // The steady part of the note, away from its attack.
    const double from = test::SecondsOfTicks(180) + 0.1, to = from + 1.0;
    const double fundamental = test::ToneAmplitude(wav, hz, from, to);
    // A square wave of amplitude A: 4A/π at the fundamental, 1/n of that at odd harmonic n,
    // nothing at the even ones, and nothing between them.
    EXPECT_NEAR(fundamental, 4 * kBuzzerLevel / std::numbers::pi, 0.02) << pitch;
    EXPECT_NEAR(test::ToneAmplitude(wav, 3 * hz, from, to) / fundamental, 1.0 / 3, 0.02) << pitch;
    EXPECT_NEAR(test::ToneAmplitude(wav, 5 * hz, from, to) / fundamental, 1.0 / 5, 0.02) << pitch;
    for (const double off : {2 * hz, 4 * hz, 1.5 * hz, hz * 1.06}) {
      EXPECT_LT(test::ToneAmplitude(wav, off, from, to) / fundamental, 0.01) << pitch << " at " << off;
    }
  }
}

TEST(BuzzerVoice, StartsAndEndsWithTheNoteWithinItsAttackAndRelease) {
  const test::Wav wav = BuzzerNote(28);
  const double on = test::SecondsOfTicks(180), off = test::SecondsOfTicks(180 + 168);
  EXPECT_NEAR(wav.FirstSoundAt(0.001), on, 0.001);
  EXPECT_NEAR(wav.LastSoundAt(0.001), off + kBuzzerReleaseSeconds, 0.005);
  EXPECT_EQ(wav.Rms(0, on - 0.001), 0.0);
  EXPECT_NEAR(wav.Rms(on + 0.01, off - 0.01), kBuzzerLevel, 0.01);  // a square wave's RMS is its amplitude
}

}  // namespace
}  // namespace vorivuv
