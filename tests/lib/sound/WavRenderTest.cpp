/*
 * Tests the WAV path. FindSoundFont and SoundFontCandidates choose a SoundFont, and WavFileBytes
 * writes 16-bit PCM samples after a 44-byte header. RenderWav turns MIDI bytes into a WAV through
 * a SoundFont synthesizer, and test::ParseWav reads the result back to check timing and levels.
 * The fixture makes its own folder under the system temp directory and removes it after each test.
 */
#include "sound/WavRender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "formats/MidiFile.h"
#include "support/WavCheck.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;
using test::Melody;
using test::ParseWav;
using test::SecondsOfTicks;

class SoundFontSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at once out of each other's folders.
    dir_ = fs::temp_directory_path() / ("vorivuv-sf-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "folder.sf2");
    for (const char* name : {"a.sf2", "b.sf2"}) std::ofstream(dir_ / name) << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The full path of a name inside the fixture's folder.
  std::string P(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(SoundFontSearch, TakesTheFirstReadableFile) {
  EXPECT_EQ(FindSoundFont({P("missing.sf2"), P("folder.sf2"), P("b.sf2"), P("a.sf2")}), P("b.sf2"));
  EXPECT_EQ(FindSoundFont({P("missing.sf2"), P("folder.sf2")}), "");
  EXPECT_EQ(FindSoundFont({}), "");
}

TEST_F(SoundFontSearch, AnOverrideComesFirstThenTheGeneralMidiSoundFonts) {
  const std::vector<std::string> standard = {"/usr/share/sounds/sf2/default-GM.sf2",
                                             "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                             "/usr/share/sounds/sf2/TimGM6mb.sf2"};
  // Without an override the list is the standard three; an override is put in front of them.
  EXPECT_EQ(SoundFontCandidates(""), standard);
  std::vector<std::string> withOverride = standard;
  withOverride.insert(withOverride.begin(), P("a.sf2"));
  EXPECT_EQ(SoundFontCandidates(P("a.sf2")), withOverride);
}

TEST(WavFile, HoldsTheSamplesAfterAPcmHeader) {
  const std::string bytes = WavFileBytes({1, -2, 300, -32768}, 2, 44100);
  // 44 header bytes plus four samples of 2 bytes each, that is two stereo frames.
  ASSERT_EQ(bytes.size(), 44u + 8u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(test::Le(bytes, 4, 4), 44u);         // everything after this field
  // A frame is two channels of 2 bytes, 4 bytes in all.
  EXPECT_EQ(test::Le(bytes, 28, 4), 44100u * 4);  // bytes per second
  EXPECT_EQ(test::Le(bytes, 40, 4), 8u);          // data size
  const auto wav = ParseWav(bytes);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->channels, 2);
  EXPECT_EQ(wav->sampleRate, 44100);
  EXPECT_EQ(wav->samples, (std::vector<int16_t>{1, -2, 300, -32768}));
}

// Renders a melody and returns the WAV it gives.
test::Wav Rendered(const MelodyRecord& r) {
  std::string bytes;
  // RenderWav takes the first usable SoundFont among the standard candidates.
  EXPECT_EQ(RenderWav(MidiFileBytes(r), SoundFontCandidates(""), bytes), SynthStatus::Ok);
  auto wav = ParseWav(bytes);
  EXPECT_TRUE(wav);
  return wav.value_or(test::Wav{});
}

TEST(RenderWav, SoundStartsAfterTheLeadInAndLastsTheMelody) {
  // Four eighth notes: the last event is at 180 + 3 * 24 + 21 ticks.
  const test::Wav wav = Rendered(Melody(120, {{28, 240}, {30, 240}, {32, 240}, {33, 240}}, 1));
  const double leadIn = SecondsOfTicks(180);
  const double end = SecondsOfTicks(180 + 3 * 24 + 21);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.sampleRate, kSynthSampleRate);
  EXPECT_NEAR(wav.FirstSoundAt(0.001), leadIn, 0.03);
  EXPECT_LT(wav.Rms(0, leadIn - 0.02), 1e-4);
  EXPECT_GT(wav.Rms(leadIn, end), 0.01);
  // The release of the last note may ring on a little, within the tail limit.
  EXPECT_GE(wav.Seconds(), end);
  EXPECT_LE(wav.Seconds(), end + kRenderTailLimitMs / 1000.0 + 0.05);
  EXPECT_GE(wav.LastSoundAt(0.001), end - 0.3);
}

TEST(RenderWav, FollowsTheTempo) {
  // At tempo 144 a quarter note lasts 416666 microseconds: the lead-in is 1.5625 s.
  const test::Wav wav = Rendered(Melody(144, {{28, 144}}, 1));
  // 180 ticks at 48 a quarter note of 0.416666 s is 1.5625 s.
  EXPECT_NEAR(wav.FirstSoundAt(0.001), 180 * 0.416666 / 48, 0.03);
}

TEST(RenderWav, AMelodyWithoutNotesIsTheSilentLeadIn) {
  const test::Wav wav = Rendered(Melody(120, {}));
  EXPECT_NEAR(wav.Seconds(), SecondsOfTicks(180), 0.02);
  EXPECT_EQ(wav.FirstSoundAt(0.001), -1.0);  // dither aside
}

TEST(RenderWav, ReportsWhatIsMissing) {
  const std::string midi = MidiFileBytes(Melody(120, {{28, 120}}));
  std::string wav = "untouched";
  EXPECT_EQ(RenderWav("not a MIDI file", SoundFontCandidates(""), wav), SynthStatus::NotMidi);
  EXPECT_EQ(RenderWav(midi, {"/nonexistent/none.sf2"}, wav), SynthStatus::NoSoundFont);
  // A file that is no SoundFont: this source file.
  EXPECT_EQ(RenderWav(midi, {VORIVUV_SOURCE_DIR "/tests/lib/sound/WavRenderTest.cpp"}, wav),
            SynthStatus::BadSoundFont);
  // None of the three refusals wrote to the output string.
  EXPECT_EQ(wav, "untouched");
  EXPECT_EQ(SynthStatusText(SynthStatus::NoSoundFont), "音色ファイル(SoundFont)が見つかりません");
}

}  // namespace
}  // namespace vorivuv
