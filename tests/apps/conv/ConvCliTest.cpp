// vorivuv-conv as a user runs it: the real executable, real files, real exit statuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/conv/CliTestUtil.h"
#include "vorivuv-conv/ConvCli.h"
#include "vorivuv-conv/ConvOptions.h"
#include "melody/FileIO.h"
#include "melody/Sjis.h"
#include "support/TempDir.h"
#include "Version.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;

using test::Conv;
using test::ConvRun;

class ConvFiles : public test::TempDir {
 protected:
  // The bytes are written unchanged through a binary stream. The stream is a temporary, so the
  // file is closed before the next statement runs.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const { return ReadAll(Path(name)); }
};

// The whole file is compared byte for byte: 8 + 16 + 508 + 4 + 508 = 1044 bytes. Any change to
// layout or padding fails here.
TEST_F(ConvFiles, KatakanaTextBecomesTheExactMldFile) {
  // Shift-JIS text file: ド４
  Write("do.txt", "\x83\x68\x82\x53");
  const ConvRun r = Conv({"--tempo", "144", "--instrument", "5", Path("do.txt"), "-o", Path("do.mld")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected = "MDL0001b";
  expected += std::string("\x05\0\0\0\x90\0\0\0\x01\0\0\0\x1C\0\0\0", 16);
  expected += std::string(508, '\xFF');
  expected += std::string("\x90\0\0\0", 4);
  expected += std::string(508, '\xFF');
  EXPECT_EQ(Read("do.mld"), expected);
}

TEST_F(ConvFiles, MldBackToItsListing) {
  Write("s.txt", "ドレ８ミ全");  // UTF-8 text is detected
  // With an .MLD output name and no --to, the ringtone file is written; the upper-case extension
  // is accepted.
  ASSERT_EQ(Conv({Path("s.txt"), "-o", Path("s.MLD")}).status, 0);
  // With no -o the default is the numbered listing on standard output, in UTF-8, as the plain
  // UTF-8 literal it is compared with shows.
  const ConvRun listing = Conv({Path("s.MLD")});
  ASSERT_EQ(listing.status, 0) << listing.err;
  EXPECT_EQ(listing.out, "  1 : ド４\r\n  2 : レ８\r\n  3 : ミ全\r\n");
  const ConvRun plain = Conv({Path("s.MLD"), "--to", "plain", "--encoding", "cp932"});
  EXPECT_EQ(plain.out, Utf8ToCp932("ド４\r\nレ８\r\nミ全\r\n"));
  // Text into a file is CP932 unless told otherwise.
  ASSERT_EQ(Conv({Path("s.MLD"), "-o", Path("s.txt")}).status, 0);
  EXPECT_EQ(Read("s.txt"), Utf8ToCp932("  1 : ド４\r\n  2 : レ８\r\n  3 : ミ全\r\n"));
}

TEST_F(ConvFiles, StandardInputAndOutput) {
  const ConvRun r = Conv({"-", "--to", "plain"}, "ドレミ\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ド４\r\nレ４\r\nミ４\r\n");
  // --input-encoding cp932 fixes how the standard input bytes are read instead of leaving it to
  // detection. The six bytes become one note.
  const ConvRun forced = Conv({"-", "--to", "plain", "--input-encoding", "cp932"}, "\x83\x56\x82\x50\x82\x55");
  EXPECT_EQ(forced.out, "シ１６\r\n");
  // This is a 1044-byte image, the same size as the file above, and its listing is empty. A file
  // with no notes converts with status 0.
  std::string image = std::string("MDL0001b\x01\0\0\0\x78\0\0\0\0\0\0\0", 20) + std::string(1024, '\xFF');
  const ConvRun mld = Conv({"-", "--from", "mld", "--to", "plain"}, image);
  EXPECT_EQ(mld.status, 0);
  EXPECT_EQ(mld.out, "");
  // One byte short, at 1043 bytes, the image is refused with status 2. The message names standard
  // input and nothing reaches standard output.
  image.pop_back();
  const ConvRun cut = Conv({"-", "--from", "mld", "--to", "plain"}, image);
  EXPECT_EQ(cut.status, 2);
  EXPECT_NE(cut.err.find("standard input"), std::string::npos) << cut.err;
  EXPECT_EQ(cut.out, "");
}

TEST_F(ConvFiles, ErrorsNameTheFileAndSetTheStatus) {
  const ConvRun missing = Conv({Path("none.txt")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find(Path("none.txt")), std::string::npos);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos);

  std::string bad = "MDL0001b";
  bad += std::string("\x01\0\0\0\x78\0\0\0\x81\0\0\0", 12) + std::string(1024, '\xFF');  // 129 notes
  Write("bad.mld", bad);
  // The damaged file is refused before anything is written: status 2, its name in the message,
  // empty standard output.
  const ConvRun damaged = Conv({Path("bad.mld")});
  EXPECT_EQ(damaged.status, 2);
  EXPECT_NE(damaged.err.find("bad.mld"), std::string::npos);
  EXPECT_EQ(damaged.out, "");

  // The -o folder does not exist. The status is still 2 and the message names the output file.
  const ConvRun unwritable = Conv({"-", "-o", Path("no/such/dir/x.mld")}, "ド");
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.err.find("x.mld"), std::string::npos);
}

// Each list breaks one rule, and every refusal must give status 2 and mention --help. Tempo 100 is
// refused here, while 144 passes in other tests.
TEST(ConvUsage, BadUsageIsStatusTwoWithAHint) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"a", "b"},
      {"--tempo", "100", "a"},
      {"--instrument", "0", "a"},
      {"--instrument", "129", "a"},
      {"--from", "klingon", "a"},
      {"--encoding", "latin1", "a"},
      {"--bogus", "a"},
      {"a", "-o"},
  };
  for (const auto& args : bad) {
    const ConvRun r = Conv(args);
    // args[0] labels the failure. The empty list is guarded because indexing it would be
    // undefined.
    EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(r.err.find("--help"), std::string::npos);
  }
  EXPECT_EQ(Conv({"--version"}).out, std::string("vorivuv-conv ") + kVersion + "\n");
}

// The help names every option, format and voice, and shows each new format with an
// example; the program prints the same text.
TEST(ConvHelp, NamesEveryOptionFormatAndExample) {
  // The in-process help must equal ConvHelpText exactly. The real program is run in the C locale
  // and is only searched for each part.
  const ConvRun help = Conv({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, cli::ConvHelpText());
  // VORIVUV_CONV_PATH is joined to the neighbouring literals by literal concatenation, so it must
  // expand to a string literal.
  const test::ShellRun program = test::RunShell("LC_ALL=C '" VORIVUV_CONV_PATH "' --help");
  EXPECT_EQ(program.status, 0);
  for (const char* part : {
           "--tempo", "--transpose N", "--faster", "--slower", "--reverse", "katakana|keys|xit|mld|omd",
           "mld|listing|plain|keys", "--to mld|listing|plain|keys|html|omd",
           "--to mld|listing|plain|keys|html|omd|mid|wav|flac|ogg|opus|mp3|png|svg", "--soundfont PATH",
           "--voice gm|beep", "--loop N", "--fade SECONDS", "vorivuv-conv tones.rtttl --song 2 -o song.mld",
           "| vorivuv-conv --from mml -", "vorivuv-conv song.mid --track 2 --channel 1",
           "vorivuv-conv song.mld -o song.rtttl", "vorivuv-conv song.mld --to mml",
           "vorivuv-conv song.mld -o song.musicxml"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_NE(program.out.find(part), std::string::npos) << part;
  }
}

TEST(ConvExecutable, RunsAsAProgram) {
  // printf's octal escapes put raw bytes into the pipe, so no non-ASCII text appears in the
  // command. The program reads them with no encoding given.
  const test::ShellRun run = test::RunShell("printf '\\203\\150' | '" VORIVUV_CONV_PATH "' - --to plain");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ド４\r\n");
}

}  // namespace
}  // namespace vorivuv
