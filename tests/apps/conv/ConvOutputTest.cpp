// Where vorivuv-conv -o writes: folders are reported as what they are, and a name for
// standard output (/dev/stdout, here its twin /proc/self/fd/1, which a faulty writer
// cannot replace) is the output as the shell set it up: appending stays appending.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/conv/CliTestUtil.h"
#include "melody/Sjis.h"
#include "support/TempDir.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;

using ConvOutput = test::TempDir;

TEST_F(ConvOutput, AFolderOrAMissingFolderIsNamed) {
  fs::create_directories(dir_ / "folder");
  std::ofstream(Path("file")) << "x";
  const std::pair<const char*, const char*> cases[] = {
      {"folder", "is a folder, not a file"},
      {"missing/song.mld", "the folder does not exist"},
      {"file/song.mld", "a part of the path is not a folder"},
  };
  for (const auto& [name, why] : cases) {
    for (const bool append : {false, true}) {
      std::vector<std::string> args = {"-", "--to", "omd", "-o", Path(name)};
      if (append) args.push_back("--append");
      const test::ConvRun run = test::Conv(args, "ド");
      EXPECT_EQ(run.status, 2) << name;
      EXPECT_EQ(run.err, "vorivuv-conv: " + Path(name) + ": " + why + "\n") << name;
    }
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
}

TEST_F(ConvOutput, ANameForStandardOutputIsTheOutputItself) {
  std::ofstream(Path("log")) << "before\n";
  EXPECT_EQ(test::RunShell("printf 'ド' | '" VORIVUV_CONV_PATH "' - --to plain --encoding utf-8 -o /proc/self/fd/1 >> '" +
                           Path("log") + "'")
                .status,
            0);
  EXPECT_EQ(ReadAll(Path("log")), "before\nド４\r\n");
  EXPECT_TRUE(fs::is_regular_file(Path("log")));
}

// A pipe is not read to tell whether it holds .OMD text: that read would wait for ever.
TEST_F(ConvOutput, AppendingToAPipeAddsTheLineWithoutReadingIt) {
  const test::ShellRun run = test::RunShell("printf 'ド' | timeout 20 '" VORIVUV_CONV_PATH
                                            "' - --title t --to omd --append -o /proc/self/fd/1 | cat > '" +
                                            Path("out") + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadAll(Path("out")), "AFMML1.00,81,,,t,T120O4C4\r\n");
}

TEST(ConvWithoutCp932, SaysSoAndStops) {
  // A C library whose iconv has no CP932, stood for by a name it does not know.
  SetCp932CharsetName("NO-SUCH-CODE-PAGE");
  const test::ConvRun runs[] = {test::Conv({"-", "--to", "plain"}, "ドレミ"), test::Conv({"--list", "-"}, "x")};
  SetCp932CharsetName("CP932");
  for (const test::ConvRun& run : runs) {
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "vorivuv-conv: the C library's iconv cannot convert Shift-JIS (CP932) text\n");
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace vorivuv
