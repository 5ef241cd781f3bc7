#include "melody/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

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
