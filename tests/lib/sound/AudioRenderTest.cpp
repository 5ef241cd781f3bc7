/*
 * Tests rendering a melody to audio. A MelodyRecord becomes MIDI bytes, and RenderAudio plays them
 * through a Voice into WAV, FLAC, Ogg, Opus or MP3. The Voice is a SoundFontSynth when a General
 * MIDI SoundFont is installed, otherwise a BuzzerVoice. The output is decoded back to samples to
 * measure when sound starts and ends and how loud it is, counted from the silent 180-tick lead-in.
 * It also checks the refusals: bytes that are no MIDI file, a result over the length limit, and a
 * file that is no SoundFont.
 */
#include "sound/AudioRender.h"

#include <gtest/gtest.h>

#include <memory>

#include "formats/MidiFile.h"
#include "sound/BuzzerVoice.h"
#include "sound/SoundFontSynth.h"
#include "support/AudioCheck.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::SecondsOfTicks;

// Four eighth notes: the last event at 180 + 3 * 24 + 21 ticks.
const MelodyRecord kFourEighths = test::Melody(120, {{28, 240}, {30, 240}, {32, 240}, {33, 240}});
// At tempo 120 a tick lasts 1/96 s, so the lead-in is 180/96 = 1.875 s and the last event comes at
// 273/96 ≈ 2.844 s.
const double kLeadIn = SecondsOfTicks(180);
const double kEnd = SecondsOfTicks(180 + 3 * 24 + 21);

// Returns null when no standard SoundFont is found, which NEED_SOUNDFONT turns into a skip; a file
// that is found must load with Ok.
std::unique_ptr<Voice> GeneralMidi(int rate = kSynthSampleRate) {
  const std::string path = FindSoundFont(StandardSoundFonts());
  if (path.empty()) return nullptr;
  std::unique_ptr<SoundFontSynth> synth;
  EXPECT_EQ(SoundFontSynth::Load(path, rate, synth), SynthStatus::Ok);
  return synth;
}

// test::DecodeWav reads back every AudioFormat here. On a render or decode failure the test is
// marked failed and an empty Wav is returned, so later checks fail rather than crash.
test::Wav Rendered(const MelodyRecord& r, Voice& voice, RenderOptions options = {},
                   AudioFormat format = AudioFormat::Wav) {
  std::string bytes;
  RenderError error;
  EXPECT_TRUE(RenderAudio(MidiFileBytes(r), voice, options, format, bytes, error)) << static_cast<int>(error.problem);
  auto wav = test::DecodeWav(bytes);
  EXPECT_TRUE(wav);
  return wav.value_or(test::Wav{});
}

// Expands to a bare if statement, so it must stand as a statement of its own; GTEST_SKIP returns
// from the test body.
#define NEED_SOUNDFONT(voice) \
  if (!(voice)) GTEST_SKIP() << "no General MIDI SoundFont is installed (timgm6mb-soundfont)"

TEST(RenderAudio, TheSoundFontSoundsAfterTheLeadInAndLastsTheMelody) {
  const auto voice = GeneralMidi();
  NEED_SOUNDFONT(voice);
  const test::Wav wav = Rendered(kFourEighths, *voice);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.sampleRate, kSynthSampleRate);
  EXPECT_NEAR(wav.FirstSoundAt(0.001), kLeadIn, 0.03);
  EXPECT_LT(wav.Rms(0, kLeadIn - 0.02), 1e-4);
  EXPECT_GT(wav.Rms(kLeadIn, kEnd), 0.01);
  // The release of the last note may ring on a little, within the tail limit.
  EXPECT_GE(wav.Seconds(), kEnd);
  EXPECT_LE(wav.Seconds(), kEnd + kRenderTailLimitMs / 1000.0 + 0.05);
  EXPECT_GE(wav.LastSoundAt(0.001), kEnd - 0.3);
}

TEST(RenderAudio, FollowsTheTempoAndAnEmptyMelodyIsTheSilentLeadIn) {
  BuzzerVoice buzzer(kSynthSampleRate);
  // At tempo 144 a quarter note lasts 416666 microseconds: the lead-in is 1.5625 s.
  EXPECT_NEAR(Rendered(test::Melody(144, {{28, 144}}), buzzer).FirstSoundAt(0.001), 180 * 0.416666 / 48, 0.001);
  const test::Wav empty = Rendered(test::Melody(120, {}), buzzer);
  EXPECT_NEAR(empty.Seconds(), SecondsOfTicks(180), 0.001);
  // -1 means no sample rises above a threshold of 0, so the whole file is exact silence.
  EXPECT_EQ(empty.FirstSoundAt(0.0), -1.0);
}

TEST(RenderAudio, EveryFormatDecodesToTheMelodysLengthAndHoldsSound) {
  const struct {
    AudioFormat format;
    int rate;
    double tolerance;  // lossy encoders may pad a little
  } cases[] = {
      {AudioFormat::Wav, 44100, 0.0},   {AudioFormat::Flac, 44100, 0.0}, {AudioFormat::Ogg, 44100, 0.01},
      {AudioFormat::Opus, 48000, 0.03}, {AudioFormat::Mp3, 44100, 0.06},
  };
  for (const auto& c : cases) {
    BuzzerVoice buzzer(AudioSampleRate(c.format));
    const test::Wav wav = Rendered(kFourEighths, buzzer, {}, c.format);
    const int what = static_cast<int>(c.format);
    EXPECT_EQ(wav.sampleRate, c.rate) << what;
    EXPECT_EQ(wav.channels, 2) << what;
    // The buzzer keeps sounding for its release after the last event, so that is added to the
    // expected length.
    EXPECT_NEAR(wav.Seconds(), kEnd + kBuzzerReleaseSeconds, c.tolerance + 0.011) << what;
    // The window is narrowed by the tolerance at each end, so encoder padding cannot pull the
    // level down.
    EXPECT_GT(wav.Rms(kLeadIn + c.tolerance, kEnd - c.tolerance), 0.2) << what;
    EXPECT_LT(wav.Rms(0.1, kLeadIn - 0.1), 0.01) << what;
  }
}

TEST(RenderAudio, LoopsPlayTheFileAgainAndAFadeEndsAtTheLastEvent) {
  BuzzerVoice buzzer(kSynthSampleRate);
  // Each play brings its own lead-in, so play i spans i*kEnd to (i+1)*kEnd. Only the last play
  // rings on by the release.
  const test::Wav looped = Rendered(kFourEighths, buzzer, {3, 0.0});
  EXPECT_NEAR(looped.Seconds(), 3 * kEnd + kBuzzerReleaseSeconds, 0.011);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LT(looped.Rms(i * kEnd + 0.05, i * kEnd + kLeadIn - 0.05), 1e-3) << i;  // the pause
    EXPECT_GT(looped.Rms(i * kEnd + kLeadIn, (i + 1) * kEnd), 0.2) << i;           // the melody
  }

  BuzzerVoice again(kSynthSampleRate);
  // With a fade, the file ends exactly at the last event of the final play, with no release tail.
  // The last 50 ms must be under half the level 0.15 to 0.2 s before the end.
  const test::Wav faded = Rendered(kFourEighths, again, {2, 0.2});
  EXPECT_NEAR(faded.Seconds(), 2 * kEnd, 0.001);
  const double end = 2 * kEnd;
  EXPECT_GT(faded.Rms(end - 0.2, end - 0.15) / faded.Rms(end - 0.05, end), 2.0);
  EXPECT_NEAR(faded.Rms(kLeadIn, kEnd), looped.Rms(kLeadIn, kEnd), 1e-3);  // nothing faded before
}

TEST(RenderAudio, RefusesWhatItCannotRender) {
  BuzzerVoice buzzer(kSynthSampleRate);
  std::string bytes = "untouched";
  RenderError error;
  EXPECT_FALSE(RenderAudio("not a MIDI file", buzzer, {}, AudioFormat::Wav, bytes, error));
  EXPECT_EQ(error.problem, RenderProblem::NotMidi);
  // 128 whole notes played 100 times: far over the limit.
  MelodyRecord longest = test::Melody(120, {});
  // A length of 30 is a whole note, 2 s at tempo 120.
  for (int i = 0; i < 128; ++i) longest.Pitch[i] = 28, longest.Length[i] = 30;
  longest.NoteCount = 128;
  EXPECT_FALSE(RenderAudio(MidiFileBytes(longest), buzzer, {kMaxLoops, 0}, AudioFormat::Wav, bytes, error));
  EXPECT_EQ(error.problem, RenderProblem::TooLong);
  EXPECT_GT(error.seconds, 100 * 128 * 2);  // with the lead-in
  EXPECT_LT(error.seconds, 100 * 128 * 2 + 100 * 2);
  // The refusals leave the output string as it was.
  EXPECT_EQ(bytes, "untouched");
}

TEST(SoundFontSynth, ReportsAFileThatIsNoSoundFont) {
  std::unique_ptr<SoundFontSynth> synth;
  // An empty path is NoSoundFont; an existing file that is no SoundFont, here this source file, is
  // BadSoundFont and leaves synth empty.
  EXPECT_EQ(SoundFontSynth::Load("", 44100, synth), SynthStatus::NoSoundFont);
  EXPECT_EQ(SoundFontSynth::Load(VORIVUV_SOURCE_DIR "/tests/lib/sound/AudioRenderTest.cpp", 44100, synth),
            SynthStatus::BadSoundFont);
  EXPECT_FALSE(synth);
  EXPECT_EQ(SynthStatusText(SynthStatus::BadSoundFont), "音色ファイル(SoundFont)を読み込めません");
}

}  // namespace
}  // namespace vorivuv
