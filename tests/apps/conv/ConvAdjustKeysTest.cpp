// vorivuv-conv with the keypad notation and the adjustments.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "vorivuv-conv/ConvCli.h"
#include "vorivuv-conv/ConvOptions.h"
#include "melody/FileIO.h"
#include "melody/MelodyRecord.h"
#include "melody/Sjis.h"
#include "apps/conv/CliTestUtil.h"
#include "support/TempDir.h"

namespace vorivuv::cli {
namespace {

using test::Conv;
using test::ConvRun;
using ConvAdjustKeys = test::TempDir;

// The error text is matched with find, so an empty `err` matches any standard error, not only an
// empty one. Only `status` and `out` are compared exactly.
struct ConvCase {
  std::vector<std::string> args;
  std::string input;   // UTF-8
  int status;
  std::string out;     // UTF-8 on standard output
  std::string err;     // a part of standard error
};

TEST_F(ConvAdjustKeys, ConvertsAndAdjustsInTheOrderGiven) {
  // Every case reads standard input ("-"). Without --to the output is the numbered listing, as in
  // the cases whose output starts with '  1 : '.
  const std::vector<ConvCase> cases = {
      {{"-", "--to", "keys"}, "ドド８ミ▼２", 0, "  1 : 1>\r\n  2 : 1*\r\n  3 : 33#\r\n", ""},
      {{"-", "--to", "keys"}, "", 0, "", ""},
      {{"-", "--to", "keys"}, "ド▲▲", 0, "  1 : ?\r\n", ""},
      {{"--from", "keys", "-", "--to", "plain"}, "1 1* 0# 33 1111111", 0,
       "ド４\r\nド８\r\n●２\r\nミ▼４\r\nド＃▲４\r\nド４\r\n", ""},
      {{"--from=keys", "-"}, "2**", 0, "  1 : レ１６\r\n", ""},
      {{"-", "--transpose", "2", "--to", "plain"}, "ドレミ", 0, "レ４\r\nミ４\r\nファ＃４\r\n", ""},
      {{"-", "--transpose", "-1", "--to", "plain"}, "ドレ", 0, "シ▼４\r\nド＃４\r\n", ""},
      {{"-", "--transpose=+12", "--to", "plain"}, "ド", 0, "ド▲４\r\n", ""},
      {{"-", "--transpose", "0", "--to", "plain"}, "ド", 0, "ド４\r\n", ""},
      {{"-", "--faster", "--faster", "--to", "plain"}, "ド４レ２", 0, "ド１６\r\nレ８\r\n", ""},
      {{"-", "--slower", "--to", "plain"}, "ド４レ２", 0, "ド２\r\nレ全\r\n", ""},
      {{"-", "--reverse", "--to", "plain"}, "ド４レ８ミ１６", 0, "ミ１６\r\nレ８\r\nド４\r\n", ""},
      // The order matters: reverse then transpose against transpose then reverse gives
      // the same notes, but a refusal half-way depends on what came before.
      {{"-", "--transpose", "1", "--reverse", "--to", "plain"}, "ドシ", 0, "ド▲４\r\nド＃４\r\n", ""},
      {{"-", "--faster", "--slower", "--faster", "--to", "plain"}, "ド８", 0, "ド１６\r\n", ""},
      {{"-", "--slower", "--faster"}, "ド８ド全", 1, "", "cannot go any slower"},
      {{"-", "--faster", "--slower"}, "ド８ド全", 0, "  1 : ド８\r\n  2 : ド全\r\n", ""},
      // Refusals: nothing is written, exit status 1.
      {{"-", "--transpose", "1"}, "ドシ▲", 1, "", "vorivuv-conv: standard input: cannot go any higher\n"},
      {{"-", "--transpose", "2"}, "ラ＃▲", 1, "", "cannot go any higher"},
      {{"-", "--transpose", "-1"}, "ド▼", 1, "", "cannot go any lower"},
      {{"-", "--faster", "--faster", "--faster"}, "ド４", 1, "", "cannot go any faster"},
      {{"-", "--slower"}, "ド全", 1, "", "cannot go any slower"},
      {{"--tempo", "144", "-", "--faster", "--faster", "--faster"}, "ド４", 1, "", "cannot go any faster"},
      // Bad usage.
      {{"-", "--transpose", "up"}, "ド", 2, "", "--transpose"},
      {{"-", "--transpose", "128"}, "ド", 2, "", "--transpose"},
      {{"-", "--transpose"}, "ド", 2, "", "needs a value"},
      {{"-", "--faster=2"}, "ド", 2, "", "takes no value"},
      {{"--from", "morse", "-"}, "ド", 2, "", "unknown input format"},
  };
  // `where` joins the arguments so that a failure names the case that broke.
  for (const auto& c : cases) {
    std::string where;
    for (const auto& a : c.args) where += a + " ";
    const ConvRun r = Conv(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << where << r.err;
    EXPECT_EQ(r.out, c.out) << where;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << where << ": " << r.err;
  }
}

TEST_F(ConvAdjustKeys, OptionsKeepTheirOrder) {
  std::string error;
  // The input "-" sits among the adjustments and does not enter the list. Each flag becomes one
  // entry in command-line order; flags without a value carry 0, and --transpose keeps its signed
  // amount.
  const auto o = ParseConvOptions({"--reverse", "-", "--transpose", "-3", "--faster", "--slower", "--faster"}, error);
  ASSERT_TRUE(o) << error;
  using K = Adjustment::Kind;
  EXPECT_EQ(o->adjustments, (std::vector<Adjustment>{
                                {K::Reverse, 0}, {K::Transpose, -3}, {K::Faster, 0}, {K::Slower, 0}, {K::Faster, 0}}));
}

TEST_F(ConvAdjustKeys, KeysAtTempo144IntoARingtoneFile) {
  const std::string path = Path("k.mld");
  // In the expected lengths below, '2*' is twice and '0##' a quarter of the unmarked '1': 288 and
  // 36 against 144.
  const ConvRun r = Conv({"--from", "keys", "--tempo", "144", "--instrument", "9", "-", "-o", path}, "1 2* 0##");
  ASSERT_EQ(r.status, 0) << r.err;
  // ZeroMelody gives a blank record for LoadMelodyBytes to fill. The load result is checked before
  // any field is read.
  MelodyRecord m = ZeroMelody();
  ASSERT_TRUE(LoadMelodyBytes(m, ReadAll(path)).ok());
  EXPECT_EQ(m.Tempo, 144);
  EXPECT_EQ(m.Instrument, 9);
  ASSERT_EQ(m.NoteCount, 3);
  EXPECT_EQ(std::vector<int32_t>(m.Pitch, m.Pitch + 3), (std::vector<int32_t>{28, 30, -1}));
  EXPECT_EQ(std::vector<int32_t>(m.Length, m.Length + 3), (std::vector<int32_t>{144, 288, 36}));

  // And back to keys: at tempo 144 a quarter note still has no mark.
  const ConvRun back = Conv({path, "--to", "keys"}, "");
  // The file is read back with no --from, going by its .mld extension. The keys must come out as
  // they went in, so the lengths survive the round trip.
  EXPECT_EQ(back.out, "  1 : 1\r\n  2 : 2*\r\n  3 : 0##\r\n");
}

// The real program, through a shell: standard input to standard output, and a refusal's
// exit status.
TEST_F(ConvAdjustKeys, TheProgramItself) {
  const std::string in = Path("in.txt"), out = Path("out.txt");
  // The input is CP932, not UTF-8, so the real program must tell the encoding on its own, with no
  // --input-encoding.
  ASSERT_EQ(WriteFileReplacing(in, Utf8ToCp932("ドレミ\r\n")), 0);  // a CP932 text file

  // VORIVUV_CONV_PATH is a string literal naming the program. Every path is wrapped in single
  // quotes for /bin/sh.
  const std::string conv = VORIVUV_CONV_PATH;
  // The adjustments apply in the order given: down an octave, then reversed. The keys therefore
  // list ミ, レ, ド, written to the file with CRLF lines.
  ASSERT_EQ(test::RunShell("'" + conv + "' --transpose -12 --reverse --to keys '" + in + "' -o '" + out + "'").status, 0);
  EXPECT_EQ(ReadAll(out), "  1 : 33\r\n  2 : 222\r\n  3 : 111\r\n");

  // -13 is one step past the -12 just accepted, and it is refused with status 1. 2>/dev/null keeps
  // the program's message out of the test log.
  EXPECT_EQ(test::RunShell("'" + conv + "' --transpose -13 '" + in + "' -o '" + out + "' 2>/dev/null").status, 1);
}

}  // namespace
}  // namespace vorivuv::cli
