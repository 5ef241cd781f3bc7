// vorivuv-conv's input: standard input that cannot be read ends the run with a message,
// and no input, however long, is read past its bound.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>

#include "support/TempDir.h"
#include "apps/conv/CliTestUtil.h"
#include "vorivuv-conv/ConvCli.h"
#include "vorivuv-conv/ConvInput.h"

namespace vorivuv {
namespace {

// Bytes enough to pass every bound (32 MiB), counting how many were taken; or, with
// `fail`, a stream whose reads fail as a closed descriptor's do (the library throws).
class Source : public std::streambuf {
 public:
  explicit Source(char byte, bool fail = false) : fail_(fail) { std::fill(std::begin(chunk_), std::end(chunk_), byte); }
  size_t taken() const { return taken_; }

 protected:
  int_type underflow() override {
    if (fail_) throw std::ios_base::failure("read error");
    if (taken_ >= kPlenty) return traits_type::eof();
    taken_ += sizeof chunk_;
    setg(chunk_, chunk_, chunk_ + sizeof chunk_);
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  static constexpr size_t kPlenty = size_t{32} << 20;
  char chunk_[64];
  size_t taken_ = 0;
  bool fail_;
};

struct BoundCase {
  const char* from;
  size_t most;  // bytes the reader may take
  int status;
};

TEST(ConvInput, EndlessStandardInputIsReadOnlyToItsBound) {
  const BoundCase cases[] = {
      {"mld", 1044 + 1, 0},                      // the first 1044 bytes are the file
      {"katakana", cli::kMaxTextInput + 1, 2},  // refused as too large
      {"xit", cli::kMaxTextInput + 1, 2},
  };
  for (const BoundCase& c : cases) {
    Source source('\0');
    std::istream in(&source);
    std::ostringstream out, err;
    const int status = cli::RunConv({"-", "--from", c.from, "--to", "plain"}, in, out, err);
    EXPECT_EQ(status, c.status) << c.from << ": " << err.str();
    EXPECT_LE(source.taken(), c.most + 64) << c.from;
    if (c.status != 0) {
      EXPECT_NE(err.str().find("at most 16 MiB"), std::string::npos) << err.str();
    }
  }
}

TEST(ConvInput, AFailingStandardInputIsReported) {
  Source source('x', true);
  std::istream in(&source);
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunConv({"-"}, in, out, err), cli::kExitUsage);
  EXPECT_EQ(err.str(), "vorivuv-conv: standard input: cannot be read\n");
}

using ConvInputFiles = test::TempDir;

TEST_F(ConvInputFiles, ClosedOrFolderStandardInputEndsWithTheMessage) {
  for (const std::string redirect : {"<&-", "< ."}) {
    const test::ShellRun run =
        test::RunShell("cd '" + dir_.string() + "' && LC_ALL=C '" VORIVUV_CONV_PATH "' - " + redirect + " 2>&1");
    EXPECT_EQ(run.status, 2) << redirect;
    EXPECT_EQ(run.out, "vorivuv-conv: standard input: cannot be read\n") << redirect;
  }
}

TEST_F(ConvInputFiles, AFifoIsReadOnlyToItsBound) {
  const std::string fifo = Path("endless");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::signal(SIGPIPE, SIG_IGN);
  size_t written = 0;
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    const std::string block(65536, 'x');
    while (fd >= 0 && written < (size_t{64} << 20)) {
      const ssize_t n = ::write(fd, block.data(), block.size());
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    if (fd >= 0) ::close(fd);
  });
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunConv({fifo}, in, out, err), cli::kExitUsage);
  writer.join();
  EXPECT_NE(err.str().find("too large"), std::string::npos) << err.str();
  // The pipe holds what was written but not read: at most its buffer more than the bound.
  EXPECT_LE(written, cli::kMaxTextInput + 1 + (size_t{1} << 20));
}

}  // namespace
}  // namespace vorivuv
