// vorivuv-conv reading RTTTL, MML and MIDI files and writing RTTTL, MML and MusicXML.
#include <gtest/gtest.h>

#include <fstream>

#include "apps/conv/CliTestUtil.h"
#include "formats/MidiFile.h"
#include "melody/FileIO.h"
#include "support/SmfBuilder.h"
#include "support/TempDir.h"

namespace vorivuv {
namespace {

using test::Conv;
using test::Ev;

class ConvFormats : public test::TempDir {
 protected:
  // ASSERT_EQ inside a helper ends only the helper on failure. The calling test goes on, so a
  // failed write also shows up as a later mismatch.
  void Write(const std::string& name, const std::string& bytes) {
    ASSERT_EQ(WriteFileReplacing(Path(name), bytes), 0);
  }
};

TEST_F(ConvFormats, ReadsEachFormatByItsExtensionOrName) {
  // Two RTTTL songs sit in one file. --song picks the second, and without it the first is read.
  Write("tones.rtttl", "one:d=4,o=5,b=120:c,8d\r\ntwo:d=4,o=5,b=150:e,2f.\r\n");
  Write("tones.rtx", "x::c");
  // The MML spans two lines, and '>' after the line break still acts on the o4 octave, giving ド▲
  // for the last note.
  Write("tune.mml", "t144 o4 l8 cd\n>c");
  // Type 1: a tempo track, then notes on channels 1 and 3 of track 2.
  Write("tune.mid", test::SmfFile(1, 96,
                                  {{test::TempoEv(0, 500000)},
                                   {Ev(0, {0xC2, 40}), Ev(0, {0x90, 72, 90}), Ev(96, {0x80, 72, 0}),
                                    Ev(0, {0x92, 76, 90}), Ev(48, {0x82, 76, 0})}}));
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string err;  // standard error; "@" for "vorivuv-conv: INPUT"
  };
  // Song two's dotted 'f.' is no length the ringtone keeps. It becomes ファ２ plus the rest ●４, and a
  // note reports one split.
  const std::vector<Case> cases = {
      {{"tones.rtttl", "--to", "plain"}, "ド４\r\nレ８\r\n", ""},
      {{"tones.rtttl", "--song", "2", "--to", "plain"}, "ミ４\r\nファ２\r\n●４\r\n",
       "@: note: tempo 150 became 144 (the notes keep their proportions)\n"
       "@: note: notes of a length that is no whole, half, quarter, eighth or sixteenth note, split into a note "
       "and rests: 1\n"},
      {{"tones.rtx", "--to", "plain"}, "ド▲４\r\n", "@: note: tempo 63 became 120 (the notes keep their proportions)\n"},
      {{"tune.mml", "--to", "plain"}, "ド８\r\nレ８\r\nド▲８\r\n", ""},
      {{"--from", "mml", "tones.rtx", "--to", "plain"}, "",
       "@:1:1: 'x' is not an MML command\n"},
      {{"tune.mid", "--to", "plain"}, "ド４\r\n", ""},
      {{"tune.mid", "--channel", "3", "--to", "plain"}, "ミ８\r\n", ""},
      {{"tune.mid", "--track", "1"}, "", "@: track 1 has no notes\n"},
      {{"tune.mid", "--track", "2", "--channel", "2"}, "", "@: track 2 has no notes on channel 2\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    std::string input;
    for (std::string& a : args) {
      // Any argument with a dot is a file name: it is replaced by its path in the temporary folder
      // and remembered as the input. Values such as '2' and 'plain' have no dot.
      if (a.find('.') != std::string::npos) input = a = Path(a);
    }
    const test::ConvRun r = Conv(args);
    // An empty expected output stands for a refusal with status 2, so no case here can expect an
    // empty success.
    EXPECT_EQ(r.status, c.out.empty() ? 2 : 0) << args[0] << r.err;
    EXPECT_EQ(r.out, c.out) << args[0];
    std::string err = c.err;  // "@" stands for the program and the input's name
    // Each '@' becomes the program prefix and the input's full path. Messages are then compared
    // exactly, including notes that come with a success.
    for (size_t at; (at = err.find('@')) != std::string::npos;) err.replace(at, 1, "vorivuv-conv: " + input);
    EXPECT_EQ(r.err, err) << args[0];
  }
}

TEST_F(ConvFormats, WritesEachFormatAndReadsItBack) {
  // The melody goes through standard input with a sharp, an octave mark up and down, and a rest,
  // each to be checked in every format.
  ASSERT_EQ(Conv({"-", "--tempo", "144", "--instrument", "41", "-o", Path("song.mld")}, "ド８レ＃ミ▲２●ソ▼１６").status, 0);
  const test::ConvRun rtttl = Conv({Path("song.mld"), "-o", Path("song.rtttl")});
  ASSERT_EQ(rtttl.status, 0) << rtttl.err;
  std::string text;
  ASSERT_EQ(ReadFileBytes(Path("song.rtttl"), text), 0);
  // The RTTTL header holds duration 4 and octave 5. Only notes that differ carry their own, as 8c
  // and 2e6 do.
  EXPECT_EQ(text, "song:d=4,o=5,b=144:8c,d#,2e6,p,16g4\r\n");
  const test::ConvRun mml = Conv({Path("song.mld"), "--to", "mml"});
  // l4 is set once, so only other lengths are written. An o command appears only where the octave
  // changes.
  EXPECT_EQ(mml.out, "t144 l4 o4c8d+o5e2ro3g16\r\n");
  ASSERT_EQ(Conv({Path("song.mld"), "-o", Path("song.musicxml")}).status, 0);
  std::string score;
  ASSERT_EQ(ReadFileBytes(Path("song.musicxml"), score), 0);
  // The part name follows from instrument 41 and the work title from the name 'song'.
  EXPECT_NE(score.find("<part-name>Violin</part-name>"), std::string::npos);
  EXPECT_NE(score.find("<work-title>song</work-title>"), std::string::npos);

  // Each text read back gives the same ringtone file.
  std::string original;
  ASSERT_EQ(ReadFileBytes(Path("song.mld"), original), 0);
  Write("back.mml", mml.out);
  for (const std::string& back : {Path("song.rtttl"), Path("back.mml")}) {
    // Each text is read back with --instrument 41 given again. It must give the original .mld byte
    // for byte with an empty standard error, so tempo 144 needs no rounding note.
    const test::ConvRun r = Conv({back, "--instrument", "41", "-o", Path("back.mld")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << back;
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(Path("back.mld"), bytes), 0);
    EXPECT_EQ(bytes, original) << back;
  }
}

// The named inputs are never created, so each message comes from the options alone. The extension
// chooses the format; 'a' has none and needs --from.
TEST(ConvFormatOptions, RefusesOptionsTheInputDoesNotTake) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"a.mml", "--track", "1"}, "--track applies only to MIDI input (--from midi)"},
      {{"a.rtttl", "--channel", "1"}, "--channel applies only to MIDI input (--from midi)"},
      {{"a.mid", "--channel", "17"}, "--channel is a MIDI channel from 1 to 16, not '17'"},
      {{"a.mid", "--track", "0"}, "--track is a track's number in the file, from 1, not '0'"},
      {{"a.mml", "--song", "2"}, "--song applies only to .OMD and RTTTL input (--from omd, --from rtttl)"},
      // Settings the input brings itself: taking them and doing nothing would say "done".
      {{"a.mld", "--instrument", "5"}, "--instrument does not apply to mld input: it brings its own"},
      {{"a.mid", "--instrument", "5"}, "--instrument does not apply to midi input: it brings its own"},
      {{"a", "--from", "xit", "--instrument", "5"}, "--instrument does not apply to xit input: it brings its own"},
      {{"a.mld", "--tempo", "144"}, "--tempo does not apply to mld input: it brings its own"},
      {{"a.omd", "--tempo", "144"}, "--tempo does not apply to omd input: it brings its own"},
      {{"a.rtttl", "--tempo", "144"}, "--tempo does not apply to rtttl input: it brings its own"},
      {{"a", "--from", "abc"}, "unknown input format 'abc' (katakana, keys, xit, mld, omd, rtttl, mml, midi)"},
  };
  for (const Case& c : cases) {
    const test::ConvRun r = Conv(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    // The whole of standard error is compared: the message, then the line pointing to --help.
    EXPECT_EQ(r.err, "vorivuv-conv: " + c.message + "\nTry 'vorivuv-conv --help'.\n");
  }
}

}  // namespace
}  // namespace vorivuv
