// The one atomic writer as a Unix user expects it: devices and FIFOs are written where
// they are, symbolic links are followed, a replaced file keeps its owner, group and
// permissions (not set-user-ID or set-group-ID), folders are reported as what they are,
// file systems without unnamed files still save, and a temporary file left by a killed
// run is cleaned up by the next.
#include "melody/FileIO.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include "support/TempDir.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;

class AtomicWriter : public test::TempDir {
 protected:
  void Write(const std::string& name, const std::string& bytes) {
    ASSERT_EQ(WriteFileReplacing(Path(name), bytes), 0) << name;
  }
  // The names in the folder that are not `keep`.
  std::vector<std::string> Others(std::initializer_list<std::string> keep) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (std::find(keep.begin(), keep.end(), name) == keep.end()) names.push_back(name);
    }
    return names;
  }
};

TEST_F(AtomicWriter, AFifoIsWrittenWhereItIs) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = ReadAll(Path("pipe")); });
  EXPECT_EQ(WriteFileReplacing(Path("pipe"), "song"), 0);
  reader.join();
  EXPECT_EQ(received, "song");
  EXPECT_TRUE(S_ISFIFO(Mode(Path("pipe"))));
  EXPECT_TRUE(Others({"pipe"}).empty());
}

TEST_F(AtomicWriter, ACharacterDeviceIsWrittenWhereItIs) {
  // A null device of our own, if this machine lets us make and open one.
  if (::mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "mknod not permitted";
  const int probe = ::open(Path("null").c_str(), O_WRONLY);
  if (probe < 0) GTEST_SKIP() << "device nodes cannot be opened here";
  ::close(probe);
  EXPECT_EQ(WriteFileReplacing(Path("null"), "song"), 0);
  EXPECT_TRUE(S_ISCHR(Mode(Path("null"))));
  EXPECT_TRUE(Others({"null"}).empty());
}

struct LinkCase {
  const char* link;    // where the link is
  const char* points;  // what it holds
  const char* target;  // the file it names
};

TEST_F(AtomicWriter, ALinkIsFollowedAndItsTargetReplaced) {
  fs::create_directories(dir_ / "a");
  fs::create_directories(dir_ / "b");
  const LinkCase cases[] = {
      {"link", "t.txt", "t.txt"},
      {"a/up", "../b/t.txt", "b/t.txt"},
      {"chain", "link2", "t2.txt"},
      {"dangling", "new.txt", "new.txt"},  // a link to nothing yet creates its target
  };
  fs::create_symlink("t2.txt", dir_ / "link2");
  for (const LinkCase& c : cases) {
    if (std::string(c.link) != "dangling") {
      Write(c.target, "old");
      ASSERT_EQ(::chmod(Path(c.target).c_str(), 0640), 0);
    }
    fs::create_symlink(c.points, dir_ / c.link);
    EXPECT_EQ(WriteFileReplacing(Path(c.link), "new"), 0) << c.link;
    EXPECT_TRUE(fs::is_symlink(dir_ / c.link)) << c.link;
    EXPECT_EQ(fs::read_symlink(dir_ / c.link), c.points) << c.link;
    EXPECT_EQ(ReadAll(Path(c.target)), "new") << c.link;
    if (std::string(c.link) != "dangling") {
      EXPECT_EQ(Mode(Path(c.target)) & 07777, 0640u) << c.link;
    }
    EXPECT_EQ(AppendToFile(Path(c.link), "+"), 0) << c.link;
    EXPECT_EQ(ReadAll(Path(c.target)), "new+") << c.link;
  }
  EXPECT_TRUE(Others({"link", "t.txt", "a", "b", "chain", "link2", "t2.txt", "dangling", "new.txt"}).empty());
}

TEST_F(AtomicWriter, AReplacedFileKeepsItsPermissionBitsButNotSetId) {
  const std::pair<mode_t, mode_t> cases[] = {
      {0600, 0600},  {0640, 0640},  {0604, 0604},  {0700, 0700}, {0755, 0755},
      {04755, 0755}, {02750, 0750}, {06777, 0777}, {01644, 01644},
  };
  for (const auto& [before, after] : cases) {
    Write("f", "old");
    ASSERT_EQ(::chmod(Path("f").c_str(), before), 0);
    Write("f", "new");
    EXPECT_EQ(ReadAll(Path("f")), "new") << std::oct << before;
    EXPECT_EQ(Mode(Path("f")) & 07777, after) << std::oct << before;
  }
}

TEST_F(AtomicWriter, AReplacedFileKeepsItsOwnerAndGroup) {
  Write("f", "old");
  if (::chown(Path("f").c_str(), 1234, 5678) != 0) GTEST_SKIP() << "only root can give a file away";
  Write("f", "new");
  struct stat st {};
  ASSERT_EQ(::stat(Path("f").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(ReadAll(Path("f")), "new");
}

// A file its user may not write is left alone, even in a folder they may write: replacing
// it by a rename would go round the file's own permissions. Run as root, the save is made
// by an ordinary user (nobody) in a child process.
TEST_F(AtomicWriter, AFileTheUserMayNotWriteIsLeftAlone) {
  fs::permissions(dir_, fs::perms::all);
  Write("theirs", "old");
  ASSERT_EQ(::chmod(Path("theirs").c_str(), 0444), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
    ::_exit(WriteFileReplacing(Path("theirs"), "new"));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), EACCES);
  EXPECT_EQ(ReadAll(Path("theirs")), "old");
  EXPECT_EQ(Mode(Path("theirs")) & 07777, 0444u);
}

TEST_F(AtomicWriter, FoldersAreReportedAsWhatTheyAre) {
  fs::create_directories(dir_ / "folder");
  Write("file", "x");
  const std::pair<const char*, int> cases[] = {
      {"folder", EISDIR},
      {"missing/f.mld", ENOENT},
      {"file/f.mld", ENOTDIR},
  };
  for (const auto& [name, error] : cases) {
    EXPECT_EQ(WriteFileReplacing(Path(name), "x"), error) << name;
    EXPECT_EQ(AppendToFile(Path(name), "x"), error) << name;
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_TRUE(Others({"folder", "file"}).empty());
}

TEST_F(AtomicWriter, SavesWithoutUnnamedFiles) {
  // As on FAT, where the folder offers no O_TMPFILE: a named temporary file is used.
  for (const bool existing : {false, true}) {
    if (existing) Write("f", "old");
    EXPECT_EQ(WriteFileReplacing(Path("f"), "new", WriteMethods{.unnamedFiles = false}), 0);
    EXPECT_EQ(ReadAll(Path("f")), "new");
    EXPECT_TRUE(Others({"f"}).empty());
  }
}

TEST_F(AtomicWriter, TemporaryFilesOfAKilledRunAreRemovedByTheNext) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  const std::string left[] = {".vorivuv-" + std::to_string(dead) + "-0.tmp",
                              ".vorivuv-" + std::to_string(dead) + "-Ab12Cd"};
  for (const std::string& name : left) Write(name, "half a song");
  // A run still going (our parent) keeps its file; other names are not ours to touch.
  const std::string running = ".vorivuv-" + std::to_string(::getppid()) + "-0.tmp";
  Write(running, "being written");
  Write(".vorivuv-notes", "kept");
  Write("song.mld", "new");
  EXPECT_EQ(Others({"song.mld", running, ".vorivuv-notes"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace vorivuv
