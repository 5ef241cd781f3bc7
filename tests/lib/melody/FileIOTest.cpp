#include "melody/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/TempDir.h"

namespace vorivuv {
namespace {

class FileIO : public test::TempDir {
 protected:
  mode_t Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
  }
};

TEST_F(FileIO, AReplacedFileKeepsItsPermissionBits) {
  for (const mode_t mode : {0600, 0640, 0604, 0700, 0755}) {
    SCOPED_TRACE(mode);
    const std::string path = Path("song.mld");
    std::ofstream(path) << "old";
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_EQ(WriteFileReplacing(path, "new"), 0);
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(Mode(path), mode);
  }
}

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
    EXPECT_EQ(Mode(path), c.mode);
  }
}

}  // namespace
}  // namespace vorivuv
