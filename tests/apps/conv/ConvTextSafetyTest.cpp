// Text that comes in is read the way that finds its notes, and text from a file never
// reaches the terminal as control characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "apps/conv/CliTestUtil.h"
#include "formats/OmdFields.h"
#include "support/TempDir.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;

struct DetectCase {
  const char* name;
  std::string input;
  std::string plain;  // --to plain, UTF-8
};

TEST(ConvEncoding, TheReadingThatFindsMoreNotesWins) {
  const DetectCase cases[] = {
      // Half-width ﾌｧ in CP932 (CC A7) is also valid UTF-8 (U+0327), which has no notes.
      {"CP932 half-width", "\xCC\xA7", "ファ４\r\n"},
      {"CP932 half-width, twice", "\xCC\xA7\xCC\xA7", "ファ４\r\nファ４\r\n"},
      {"UTF-8 full-width", "ドレミ", "ド４\r\nレ４\r\nミ４\r\n"},
      {"UTF-8 half-width", "ﾌｧ", "ファ４\r\n"},
  };
  for (const DetectCase& c : cases) {
    const test::ConvRun run = test::Conv({"-", "--to", "plain"}, c.input);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.out, c.plain) << c.name;
  }
}

TEST(ConvList, ControlCharactersNeverReachTheTerminal) {
  // Title: a window-title escape; artist: clear screen; genre: a bell.
  const std::string omd =
      "AFMML1.00,81,\x1b]0;owned\x07,\x1b[2J\x1b[H,pop\x07,T120O4C4\r\n"
      "AFMML1.00,81,\x7f\x80x,a,b,T120O4C4\r\n"
      // A lone lead byte in front of an escape and of a bell.
      "AFMML1.00,81,\x81\x1b]0;owned\x81\x07,a,b,T120O4C4\r\n";
  for (const char* encoding : {"utf-8", "cp932"}) {
    const test::ConvRun run = test::Conv({"--list", "-", "--encoding", encoding}, omd);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::none_of(run.out.begin(), run.out.end(), [](char c) {
      const auto b = static_cast<unsigned char>(c);
      return (b < 0x20 && b != '\t' && b != '\n') || b == 0x7F || b == 0x1B;
    })) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\t'), 15) << run.out;
    EXPECT_EQ(run.out.find("\xC2\x80"), std::string::npos);  // nor C1 controls in UTF-8
  }
}

TEST(ConvReaders, ControlCharactersOfAnErrorNeverReachTheTerminal) {
  struct Case {
    const char* from;
    std::string input;
    int status;
    const char* shown;  // the start of the characters as the message quotes them
  };
  const Case cases[] = {
      // The characters a reader names: an escape sequence, a bell, DEL and the C1 byte 80.
      {"mml", "c\x1b[2J", 2, "'?"},
      {"mml", "c\x07", 2, "'?"},
      {"rtttl", "x::c,\x1b]0;owned\x07", 2, "'?"},
      {"rtttl", "x::c\x7f\x80", 2, "'?"},
      // A .OMD song whose tempo is a bell, an escape or DEL.
      {"omd", "AFMML1.00,81,,,t,T\x07" "C4\r\n", 1, "'?C4'"},
      {"omd", "AFMML1.00,81,,,t,T\x1b" "C4\r\n", 1, "'?C4'"},
      {"omd", "AFMML1.00,81,,,t,T\x7f" "C4\r\n", 1, "'?C4'"},
      // A lone lead byte in front of the control: the lead byte is shown as U+FFFD.
      {"mml", "c\x81\x07", 2, "'\xEF\xBF\xBD?"},
      {"rtttl", "x::c,\x81\x1b]0;owned\x07", 2, "'\xEF\xBF\xBD?"},
      {"omd", "AFMML1.00,81,,,t,T\x81\x07" "C4\r\n", 1, "'\xEF\xBF\xBD?C"},
  };
  for (const Case& c : cases) {
    const test::ConvRun run = test::Conv({"--from", c.from, "-", "--to", "plain"}, c.input);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_TRUE(std::none_of(run.err.begin(), run.err.end(), [](char ch) {
      const auto b = static_cast<unsigned char>(ch);
      return (b < 0x20 && b != '\n') || b == 0x7F;
    })) << run.err;
    EXPECT_EQ(run.err.find("\xC2\x80"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
  }
}

struct FieldCase {
  std::vector<std::string> options;
  std::string input;  // the input file's name ("-" for standard input)
  const char* field;  // named in the message; nullptr: written
  const char* shown;  // the character as the message shows it
};

using ConvOmdFields = test::TempDir;

TEST_F(ConvOmdFields, AFieldTheReaderWouldGetWrongIsRefused) {
  const FieldCase cases[] = {
      {{"--title", "a,b"}, "-", "--title", "','"},
      {{"--artist", "x\ty"}, "-", "--artist", "U+0009"},
      {{"--genre", "x\r\ny"}, "-", "--genre", "U+000D"},
      {{"--title", "\x1b[2J"}, "-", "--title", "U+001B"},
      {{"--title", "ab\x82"}, "-", "--title", "U+FFFD"},  // CP932 ending in a lone lead byte
      {{"--artist", "\xF0\x9D\x84\x9E"}, "-", "--artist", "'\xF0\x9D\x84\x9E'"},  // 𝄞: no CP932 for it
      {{}, "a,b", "of the title taken from the file name", "','"},  // and --title is offered
      {{}, "\xF0\x9F\x98\x80/a", nullptr, ""},  // the folder's 😀 is no part of the title
      {{"--title", "a，b", "--artist", "誰か"}, "-", nullptr, ""},
  };
  for (const FieldCase& c : cases) {
    std::string input = c.input;
    if (input != "-") {
      input = Path(input + ".txt");
      fs::create_directories(fs::path(input).parent_path());
      std::ofstream(input) << "ド";
    }
    std::vector<std::string> args = {"--from", "katakana", input, "--to", "omd"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const test::ConvRun run = test::Conv(args, "ド");
    if (c.field == nullptr) {
      EXPECT_EQ(run.status, 0) << run.err;
      continue;
    }
    EXPECT_EQ(run.status, 2) << input;
    EXPECT_NE(run.err.find(c.field), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

using ConvOmdAppend = test::TempDir;

TEST_F(ConvOmdAppend, EndsTheLastLineFirstAndRefusesWhatIsNotOmdText) {
  const std::string line = "AFMML1.00,81,,,t,T120O4C4\r\n";
  const struct {
    const char* name;
    std::string before;
    int status;
    std::string after;
  } cases[] = {
      {"ended", "old\r\n", 0, "old\r\n" + line},
      {"unended", "old", 0, "old\r\n" + line},
      {"ended by LF alone", "old\n", 0, "old\n" + line},
      {"ended by CR alone", "old\r", 0, "old\r" + line},
      {"empty", "", 0, line},
      {"NUL bytes", std::string("AFMML\0\0", 7), 2, std::string("AFMML\0\0", 7)},
      {"a ringtone file", "MDL0001b" + std::string(1036, '\xFF'), 2, "MDL0001b" + std::string(1036, '\xFF')},
      {"a PNG picture", "\x89PNG\r\n\x1a\n", 2, "\x89PNG\r\n\x1a\n"},
  };
  for (const auto& c : cases) {
    const std::string path = Path("songs.omd");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.before;
    const test::ConvRun run = test::Conv({"-", "--title", "t", "-o", path, "--append"}, "ド");
    EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
    EXPECT_EQ(ReadAll(path), c.after) << c.name;
  }
}

TEST(ConvOmdToOmd, KeepsTheSongsOwnFieldsUnlessGiven) {
  const std::string omd = "AFMML1.00,81,pop,someone,tune,T120O4C4\r\n";
  // Half-width ﾌｧﾝｸ (CC A7 DD B8) is also valid UTF-8 for a character CP932 does not have;
  // a field of the song's own is CP932 all the same.
  const std::string funk = "AFMML1.00,81,\xCC\xA7\xDD\xB8,\xCC\xA7,\xCC\xA7,T120O4C4\r\n";
  const struct {
    std::string omd;
    std::vector<std::string> options;
    std::string line;
  } cases[] = {
      {omd, {}, "AFMML1.00,81,pop,someone,tune,T120O4C4\r\n"},
      {omd, {"--title", "new"}, "AFMML1.00,81,pop,someone,new,T120O4C4\r\n"},
      {omd, {"--genre", "rock", "--artist", "me"}, "AFMML1.00,81,rock,me,tune,T120O4C4\r\n"},
      {funk, {}, funk},
  };
  for (const auto& [source, options, line] : cases) {
    std::vector<std::string> args = {"--from", "omd", "-", "--to", "omd"};
    args.insert(args.end(), options.begin(), options.end());
    const test::ConvRun run = test::Conv(args, source);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, line);
  }
  // A field of the song's own that cannot be written is blamed on the song, not on an
  // option that was never given.
  const test::ConvRun bad = test::Conv({"--from", "omd", "-", "--to", "omd"}, "AFMML1.00,81,p\x01p,a,t,T120O4C4\r\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err,
            "vorivuv-conv: standard input: the character U+0001 of the song's own field cannot go into an .OMD "
            "song line; give --genre\n");
}

TEST_F(ConvOmdFields, FullWidthCommasForTheDialog) {
  EXPECT_EQ(OmdFieldWithFullWidthCommas("a,b,"), "a\x81\x43" "b\x81\x43");
  EXPECT_EQ(OmdFieldWithFullWidthCommas("\x83\x68,"), "\x83\x68\x81\x43");
}

TEST(ConvOmdLines, AnEndlessLineIsRefusedNotHeld) {
  // A song line is short; a file whose second line runs past 1 MiB is not .OMD text.
  const std::string omd = "AFMML1.00,81,g,a,t,T120O4C4\r\n" + std::string((size_t{1} << 20) + 1, 'x');
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--list", "-"}, std::vector<std::string>{"--from", "omd", "--song", "2", "-"}}) {
    const test::ConvRun run = test::Conv(args, omd);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_NE(run.err.find("line 2 is longer than 1 MiB"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << args[0];
  }
}

}  // namespace
}  // namespace vorivuv
