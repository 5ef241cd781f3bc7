// vorivuv-conv writing HTML pages and 音ぷっと song lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "apps/conv/CliTestUtil.h"
#include "vorivuv-conv/ConvCli.h"
#include "notations/KatakanaText.h"
#include "melody/FileIO.h"
#include "formats/HtmlPage.h"
#include "support/TempDir.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Conv;
using test::ConvRun;
using test::Sj;

// Before each test, 曲.txt is written into the temporary folder. Its non-ASCII name is used as the
// default title and is quoted through the shell.
class ConvExchange : public test::TempDir {
 protected:
  void SetUp() override {
    // The base SetUp must run first. An ASSERT failure here stops the test before its body runs.
    TempDir::SetUp();
    ASSERT_EQ(WriteFileReplacing(Path("曲.txt"), "ド４ド＃８・１６ド＃▲２"), 0);  // UTF-8 text
  }
  // The melody of 曲.txt, as the window would hold it.
  MelodyRecord Song() const {
    // The expected melody is built through TextToMelody, so each expectation is produced by
    // HtmlDocument rather than written as fixed bytes.
    MelodyRecord r = test::Melody(120, {});
    TextToMelody(r, Sj("ド４ド＃８・１６ド＃▲２"));
    return r;
  }
};

TEST_F(ConvExchange, WritesTheHtmlPageWithTheChosenLayout) {
  // The settings are four booleans. From these cases and the next test, --columns 1 clears the
  // first two, and --no-tempo with --no-numbers clears the last two.
  struct Case {
    std::vector<std::string> options;
    std::string fileNameBox;  // UTF-8
    THtmlSettings settings;
  };
  const std::vector<Case> cases = {
      {{"--to", "html"}, "", THtmlSettings{}},
      {{"--to=html", "--columns", "1", "--no-tempo", "--no-numbers"}, "", THtmlSettings{false, false, false, false}},
      {{"--to", "html", "--file-name", "ソング.mld", "--columns=6"}, "ソング.mld", THtmlSettings{true, true, true, true}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {Path("曲.txt")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ConvRun run = Conv(args);
    EXPECT_EQ(run.status, cli::kExitDone) << run.err;
    // The page goes out in Shift-JIS even onto standard output: it says so itself.
    EXPECT_EQ(run.out, HtmlDocument(Song(), Sj(c.fileNameBox), c.settings)) << c.options.back();
  }
  // A name with a character the Shift-JIS page cannot hold is refused, not written as '?'.
  const ConvRun emoji = Conv({Path("曲.txt"), "--to", "html", "--file-name", "\xF0\x9F\x98\x80.mld"});
  // A four-byte UTF-8 character in --file-name is a usage error (kExitUsage). Nothing is written,
  // and the message quotes the character as given.
  EXPECT_EQ(emoji.status, cli::kExitUsage);
  EXPECT_EQ(emoji.out, "");
  EXPECT_EQ(emoji.err, "vorivuv-conv: --file-name: the character '\xF0\x9F\x98\x80' cannot go into a Shift-JIS page\n");
}

TEST_F(ConvExchange, WritesTheOmdLine) {
  // Genre, artist and title fill the third to fifth fields, and the full-width comma in the title
  // is kept. The rest ・１６ becomes R16, and ド＃▲ becomes O5C+.
  const std::string line = Sj("AFMML1.00,81,ポップス,誰か,A，B,T120O4C4O4C+8R16O5C+2\r\n");
  const ConvRun run = Conv({Path("曲.txt"), "--to", "omd", "--genre", "ポップス", "--artist", "誰か", "--title", "A，B"});
  EXPECT_EQ(run.status, cli::kExitDone) << run.err;
  EXPECT_EQ(run.out, line);
  // Without --title the title is the input's file name without its extension.
  EXPECT_EQ(Conv({Path("曲.txt"), "--to", "omd", "--tempo", "144"}).out,
            Sj("AFMML1.00,81,,,曲,T144O4C4O4C+8R16O5C+2\r\n"));
}

TEST_F(ConvExchange, OutputNamesImplyTheFormatAndAppendAddsALine) {
  // Output names alone choose the format, in either case: .HTM and .html give the page, .omd and
  // .OMD the song line.
  ASSERT_EQ(Conv({Path("曲.txt"), "-o", Path("page.HTM")}).status, cli::kExitDone);
  EXPECT_EQ(ReadAll(Path("page.HTM")), HtmlDocument(Song(), "", THtmlSettings{}));
  ASSERT_EQ(Conv({Path("曲.txt"), "-o", Path("page.html"), "--columns", "1"}).status, cli::kExitDone);
  EXPECT_EQ(ReadAll(Path("page.html")), HtmlDocument(Song(), "", THtmlSettings{false, false, true, true}));

  const std::string line = Sj("AFMML1.00,81,,,t,T120O4C4O4C+8R16O5C+2\r\n");
  const std::string omd = Path("songs.omd");
  // The file starts with one old line, to show that --append keeps what is there and adds after
  // it.
  ASSERT_EQ(WriteFileReplacing(omd, "old\r\n"), 0);
  ASSERT_EQ(Conv({Path("曲.txt"), "--title", "t", "-o", omd, "--append"}).status, cli::kExitDone);
  EXPECT_EQ(ReadAll(omd), "old\r\n" + line);
  ASSERT_EQ(Conv({Path("曲.txt"), "--title", "t", "-o", omd}).status, cli::kExitDone);
  EXPECT_EQ(ReadAll(omd), line);  // without --append the file is replaced
  // --append to a file that does not yet exist creates it holding just the new line.
  EXPECT_EQ(Conv({Path("曲.txt"), "--title", "t", "-o", Path("new.OMD"), "--append"}).status, cli::kExitDone);
  EXPECT_EQ(ReadAll(Path("new.OMD")), line);
}

TEST_F(ConvExchange, RefusesOptionsThatDoNotFit) {
  // Each list pairs an option with an output it does not fit. With no -o the output is standard
  // output, which is why --append and a bare --no-tempo are refused.
  const std::vector<std::vector<std::string>> misuses = {
      {"--to", "html", "--columns", "3"},
      {"--to", "listing", "--columns", "1"},
      {"--no-tempo"},  // standard output: the listing
      {"--to", "html", "--genre", "x"},
      {"--to", "omd", "--file-name", "x"},
      {"--to", "omd", "--append"},  // standard output
      {"--to", "html", "--encoding", "utf-8"},
      {"--to", "gif"},
      {"--to", "html", "--no-tempo=yes"},
  };
  for (const auto& options : misuses) {
    std::vector<std::string> args = {Path("曲.txt")};
    args.insert(args.end(), options.begin(), options.end());
    const ConvRun run = Conv(args);
    // Every refusal gives kExitUsage, the program's prefix and empty standard output.
    // options.back() labels the failing case.
    EXPECT_EQ(run.status, cli::kExitUsage) << options.back();
    EXPECT_NE(run.err.find("vorivuv-conv: "), std::string::npos) << options.back();
    EXPECT_TRUE(run.out.empty());
  }
  // Appending into a folder that does not exist is refused with kExitUsage and a reason.
  const ConvRun failed = Conv({Path("曲.txt"), "-o", Path("missing/songs.omd"), "--append"});
  EXPECT_EQ(failed.status, cli::kExitUsage);
  EXPECT_NE(failed.err.find("the folder does not exist"), std::string::npos) << failed.err;
}

TEST_F(ConvExchange, TheProgramWritesBothFormats) {
  const std::string conv = VORIVUV_CONV_PATH;
  // && runs the second conversion only when the first succeeds. The --file-name value gives the
  // page all four settings true.
  const std::string command = "'" + conv + "' '" + Path("曲.txt") + "' --file-name 曲.mld -o '" + Path("p.html") +
                              "' && '" + conv + "' '" + Path("曲.txt") + "' --genre ロック -o '" + Path("s.OMD") + "'";
  ASSERT_EQ(test::RunShell(command).status, 0);
  EXPECT_EQ(ReadAll(Path("p.html")), HtmlDocument(Song(), Sj("曲.mld"), THtmlSettings{true, true, true, true}));
  EXPECT_EQ(ReadAll(Path("s.OMD")), Sj("AFMML1.00,81,ロック,,曲,T120O4C4O4C+8R16O5C+2\r\n"));
}

}  // namespace
}  // namespace vorivuv
