// vorivuv-conv's MIDI and audio output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <unistd.h>

#include "vorivuv-conv/ConvCli.h"
#include "vorivuv-conv/ConvOptions.h"
#include "melody/FileIO.h"
#include "formats/MidiFile.h"
#include "support/AudioCheck.h"
#include "apps/conv/CliTestUtil.h"
#include "support/TempDir.h"
#include "support/TestUtil.h"

namespace vorivuv::cli {
namespace {

namespace fs = std::filesystem;

using test::Conv;
using test::ConvRun;

using ConvSound = test::TempDir;

// ドレミ at tempo 144 with instrument 5, as the katakana reader gives it.
const MelodyRecord kDoReMi = test::Melody(144, {{28, 144}, {30, 144}, {32, 144}}, 5);

TEST_F(ConvSound, MidiOutputIsThePlayFileOfTheMelody) {
  // The program's MIDI must match, byte for byte, what the library writes for kDoReMi.
  const std::string expected = MidiFileBytes(kDoReMi);
  const ConvRun toStdout = Conv({"-", "--to", "mid", "--tempo", "144", "--instrument", "5"}, "ドレミ");
  EXPECT_EQ(toStdout.status, kExitDone) << toStdout.err;
  EXPECT_EQ(toStdout.out, expected);
  // The output name alone chooses MIDI.
  for (const std::string name : {"a.mid", "b.MIDI"}) {
    // Lower and upper case extensions both select MIDI, with no --to given.
    const ConvRun r = Conv({"-", "-o", Path(name), "--tempo=144", "--instrument=5"}, "ドレミ");
    EXPECT_EQ(r.status, kExitDone) << r.err;
    EXPECT_EQ(ReadAll(Path(name)), expected) << name;
  }
}

TEST_F(ConvSound, WavOutputIsTheMelodyRendered) {
  const ConvRun r = Conv({"-", "-o", Path("song.wav")}, "ドレミ");
  ASSERT_EQ(r.status, kExitDone) << r.err;
  const auto wav = test::ParseWav(ReadAll(Path("song.wav")));
  ASSERT_TRUE(wav);
  // Three quarter notes after the lead-in: the last event at 180 + 2 * 48 + 42 ticks.
  const double leadIn = test::SecondsOfTicks(180);
  const double end = test::SecondsOfTicks(180 + 2 * 48 + 42);
  // The lead-in must be silent up to 20 ms before the first note, sound must follow, and the file
  // must last at least until the last note-off.
  EXPECT_LT(wav->Rms(0, leadIn - 0.02), 1e-4);
  EXPECT_GT(wav->Rms(leadIn, end), 0.01);
  EXPECT_GE(wav->Seconds(), end);
  // --to wav writes the same onto standard output.
  const ConvRun piped = Conv({"-", "--to", "wav"}, "ドレミ");
  EXPECT_EQ(piped.status, kExitDone);
  // Standard output and the file written with -o must hold the same bytes.
  EXPECT_EQ(piped.out, ReadAll(Path("song.wav")));
}

TEST_F(ConvSound, AnExplicitSoundFontIsUsedOrRefused) {
  // A SoundFont that does not exist is a usage error that writes nothing and names the path.
  const ConvRun missing = Conv({"-", "--to", "wav", "--soundfont", Path("none.sf2")}, "ド");
  EXPECT_EQ(missing.status, kExitUsage);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find(Path("none.sf2")), std::string::npos);
  EXPECT_NE(missing.err.find("no SoundFont found"), std::string::npos);

  // This case needs a SoundFont installed at this path on the machine that runs the tests.
  const ConvRun chosen = Conv({"-", "--to", "wav", "--soundfont", "/usr/share/sounds/sf2/TimGM6mb.sf2"}, "ド");
  EXPECT_EQ(chosen.status, kExitDone) << chosen.err;
  EXPECT_TRUE(test::ParseWav(chosen.out));

  std::string error;
  // An empty --soundfont= is refused by the option parser itself, before any run.
  EXPECT_FALSE(ParseConvOptions({"-", "--soundfont="}, error));
  // Even a SoundFont that exists is refused when the output is not audio.
  const ConvRun elsewhere = Conv({"-", "--to", "mid", "--soundfont", "/usr/share/sounds/sf2/TimGM6mb.sf2"}, "ド");
  EXPECT_EQ(elsewhere.status, kExitUsage);
  EXPECT_NE(elsewhere.err.find("--soundfont applies only to audio output"), std::string::npos);

  // $VORIVUV_SOUNDFONT names one SoundFont as --soundfont does: missing is an error.
  ::setenv("VORIVUV_SOUNDFONT", Path("gone.sf2").c_str(), 1);
  // The variable is unset right after this one run, before the checks, so later runs never see it.
  const ConvRun fromEnvironment = Conv({"-", "--to", "wav"}, "ド");
  ::unsetenv("VORIVUV_SOUNDFONT");
  EXPECT_EQ(fromEnvironment.status, kExitUsage);
  EXPECT_EQ(fromEnvironment.err,
            "vorivuv-conv: " + Path("gone.sf2") + " ($VORIVUV_SOUNDFONT): no SoundFont found\n");
  // A file that is no SoundFont: one line of ours, nothing of the library's.
  const ConvRun broken = Conv({"-", "--to", "wav", "--soundfont", VORIVUV_SOURCE_DIR "/README.md"}, "ド");
  EXPECT_EQ(broken.status, kExitUsage);
  EXPECT_EQ(broken.err, "vorivuv-conv: " VORIVUV_SOURCE_DIR "/README.md: the SoundFont cannot be loaded\n");
}

TEST_F(ConvSound, AudioFormatsByNameOrExtensionWithTheBuzzerLoopsAndFade) {
  const struct {
    std::string name;  // the --to name, and the extension
    int rate;
  } cases[] = {{"wav", 44100}, {"flac", 44100}, {"ogg", 44100}, {"opus", 48000}, {"mp3", 44100}};
  // ド as a quarter note: its note-off at 180 + 42 ticks; twice over with --loop 2.
  const double once = test::SecondsOfTicks(180 + 42);
  for (const auto& c : cases) {
    const ConvRun byName = Conv({"-", "--to", c.name, "--voice", "beep", "--loop", "2", "--fade", "0.1"}, "ド");
    ASSERT_EQ(byName.status, kExitDone) << c.name << byName.err;
    const auto audio = test::DecodeWav(byName.out);
    ASSERT_TRUE(audio) << c.name;
    EXPECT_EQ(audio->sampleRate, c.rate) << c.name;
    EXPECT_NEAR(audio->Seconds(), 2 * once, 0.06) << c.name;
    // The window starts after the second pass's own lead-in and stops 0.15 s before the end, clear
    // of the 0.1 s fade, so it checks that the repeated note sounds.
    EXPECT_GT(audio->Rms(once + test::SecondsOfTicks(180), 2 * once - 0.15), 0.1) << c.name;

    // Here the extension alone chooses the format.
    const ConvRun byExtension = Conv({"-", "-o", Path("ring." + c.name), "--voice=beep"}, "ド");
    ASSERT_EQ(byExtension.status, kExitDone) << c.name << byExtension.err;
    const auto file = test::DecodeWav(ReadAll(Path("ring." + c.name)));
    ASSERT_TRUE(file) << c.name;
    EXPECT_EQ(file->sampleRate, c.rate) << c.name;
  }
}

TEST_F(ConvSound, AudioOptionsAreCheckedAndFitOnlyAudio) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--voice", "piano"}, "--voice is gm or beep, not 'piano'"},
      {{"--loop", "0"}, "--loop is a number of times from 1 to 100, not '0'"},
      {{"--loop", "101"}, "--loop is a number of times from 1 to 100, not '101'"},
      {{"--fade", "-1"}, "--fade is a number of seconds from 0 to 60, not '-1'"},
      {{"--fade", "1s"}, "--fade is a number of seconds from 0 to 60, not '1s'"},
      {{"--fade", "nan"}, "--fade is a number of seconds from 0 to 60, not 'nan'"},
      {{"--to", "aiff"}, "unknown output format 'aiff' (mld, listing, plain, keys, html, omd, mid, wav, flac, ogg, opus, mp3, png, svg, rtttl, mml, musicxml)"},
      {{"--to", "mid", "--loop", "2"}, "--loop applies only to audio output (--to wav|flac|ogg|opus|mp3)"},
      {{"--voice", "beep", "--to", "plain"}, "--voice applies only to audio output (--to wav|flac|ogg|opus|mp3)"},
  };
  for (const auto& c : cases) {
    // Every case reads ド from standard input, so only the options decide the outcome.
    std::vector<std::string> args = {"-"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ConvRun r = Conv(args, "ド");
    EXPECT_EQ(r.status, kExitUsage) << c.message;
    // Only the first line of standard error is compared, as the message that names the fault.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "vorivuv-conv: " + c.message);
  }
}

TEST_F(ConvSound, OutputNamesImplyTheFormat) {
  const std::pair<std::string, OutputFormat> cases[] = {
      {"x.wav", OutputFormat::Wav},   {"x.WAV", OutputFormat::Wav},   {"x.mid", OutputFormat::Midi},
      {"x.midi", OutputFormat::Midi}, {"x.flac", OutputFormat::Flac}, {"x.Ogg", OutputFormat::Ogg},
      {"x.opus", OutputFormat::Opus}, {"x.mp3", OutputFormat::Mp3},   {"wav", OutputFormat::Listing},
  };
  // A name with no dot, even one spelled like an extension, falls back to the listing format.
  for (const auto& [name, format] : cases) EXPECT_EQ(OutputFormatFor(name), format) << name;
}

// The program itself, as a user runs it: a text file in, a playable WAV out.
TEST_F(ConvSound, TheProgramWritesAPlayableWav) {
  ASSERT_EQ(WriteFileReplacing(Path("melody.txt"), test::Sj("ドレミファソ")), 0);
  // The built program runs through the shell, with the file names quoted.
  ASSERT_EQ(test::RunShell("'" VORIVUV_CONV_PATH "' '" + Path("melody.txt") + "' -o '" + Path("melody.wav") + "'").status,
            0);
  const auto wav = test::ParseWav(ReadAll(Path("melody.wav")));
  ASSERT_TRUE(wav);
  // The window covers the four quarter notes after the lead-in, from tick 180 to tick 180 + 4 * 48
  // = 372, where sound is expected.
  EXPECT_GT(wav->Rms(test::SecondsOfTicks(180), test::SecondsOfTicks(180 + 4 * 48)), 0.01);
}

}  // namespace
}  // namespace vorivuv::cli
