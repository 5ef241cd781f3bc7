#include "melody/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "support/FifoGuard.h"
#include "support/TempDir.h"

namespace vorivuv {
namespace {

using FileIO = test::TempDir;

TEST_F(FileIO, ANewFileGetsTheUsualBitsUnderTheUmask) {
  const struct {
    mode_t umask, mode;
  } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.umask);
    const std::string path = Path("new-" + std::to_string(c.umask) + ".mld");
    const mode_t saved = ::umask(c.umask);
    const int error = WriteFileReplacing(path, "new");
    ::umask(saved);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(Mode(path) & 07777, c.mode);
  }
}

// The window's read takes only regular files, and refuses the rest without waiting on them.
TEST_F(FileIO, ARegularFileReadRefusesWhatIsNoRegularFile) {
  std::ofstream(Path("song.txt")) << "abcdef";
  test::FifoGuard fifo(Path("pipe"));
  ASSERT_TRUE(fifo.made());
  const struct {
    std::string path;
    size_t limit;
    int error;
    std::string bytes;
  } cases[] = {
      {Path("song.txt"), 100, 0, "abcdef"},
      {Path("song.txt"), 4, 0, "abcd"},
      {Path("missing"), 100, ENOENT, ""},
      {dir_.string(), 100, EISDIR, ""},
      {fifo.path(), 100, kNotRegularFile, ""},
      {"/dev/zero", 100, kNotRegularFile, ""},
  };
  for (const auto& c : cases) {
    std::string out = "stale";
    EXPECT_EQ(ReadRegularFile(c.path, out, c.limit), c.error) << c.path;
    EXPECT_EQ(out, c.bytes) << c.path;
  }
  EXPECT_FALSE(fifo.readerOpened());
}

// Every error a save or an open can meet reads in Japanese, as the window's other texts do;
// an error without a text of its own still says that the file could not be read or written,
// with the system's description after it.
TEST(IoErrorTextTest, EveryErrorReadsInJapanese) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "ファイルが見つかりません"},
      {ENOTDIR, "ファイルが見つかりません"},
      {EACCES, "ファイルへのアクセスが拒否されました"},
      {EISDIR, "ファイルへのアクセスが拒否されました"},
      {ENOSPC, "ディスクがいっぱいです"},
      {ENAMETOOLONG, "ファイル名が長すぎます"},
      {EIO, "I/O デバイス エラーのため、読み書きできませんでした"},
      {EBUSY, "別のプロセスが使用中のため、このファイルにアクセスできません"},
      {ETXTBSY, "別のプロセスが使用中のため、このファイルにアクセスできません"},
      {EMFILE, "開いているファイルが多すぎます"},
      {ELOOP, "シンボリック リンクが多すぎます"},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(IoErrorText(error), text) << error;
  const std::string other = IoErrorText(EXDEV);
  EXPECT_EQ(other.rfind("ファイルを読み書きできません (", 0), 0) << other;
  EXPECT_NE(other.find(std::strerror(EXDEV)), std::string::npos) << other;
}

}  // namespace
}  // namespace vorivuv
