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
  const std::string command =
      "printf 'ド' | '" VORIVUV_CONV_PATH "' - --to plain --encoding utf-8 -o /proc/self/fd/1 >> '" + Path("log") + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(Path("log")), "before\nド４\r\n");
  EXPECT_TRUE(fs::is_regular_file(Path("log")));
}

}  // namespace
}  // namespace vorivuv
