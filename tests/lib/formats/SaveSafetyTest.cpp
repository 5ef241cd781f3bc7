// Saving never destroys the previous file: the .MLD file, the HTML page and a replaced
// .OMD file are each written beside the target first and renamed into place, so a write
// cut short by a full disk, a program killed in the middle of writing, or a folder the
// user may not write into all leave the old file whole, and no temporary file behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "melody/FileIO.h"
#include "melody/MelodyRecord.h"
#include "formats/HtmlPage.h"
#include "formats/OmdWriter.h"
#include "support/TempDir.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;
using test::Melody;

// A melody whose every file is longer than the limits below.
MelodyRecord LongMelody() {
  MelodyRecord r = Melody(144, {});
  for (int i = 0; i < 40; ++i) {
    r.Pitch[i] = 16 + i % 36;
    r.Length[i] = 144;
  }
  r.NoteCount = 40;
  return r;
}

struct Writer {
  const char* name;
  const char* file;
  // Writes the long melody to the path; returns the errno of a failure and sets the text
  // the program shows for it.
  std::function<int(const std::string& path, std::string& message)> write;
};

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"MLD", "song.mld",
       [](const std::string& path, std::string& message) {
         MelodyRecord r = LongMelody();
         const MldResult result = SaveMelodyFile(r, path);
         message = DescribeMldResult(result);
         return result.ok() ? 0 : result.Error;
       }},
      {"HTML", "song.html",
       [](const std::string& path, std::string& message) {
         const int error = WriteHtmlFile(path, LongMelody(), "song.mld", THtmlSettings{});
         message = error == 0 ? "" : IoErrorText(error);
         return error;
       }},
      {"OMD replaced", "songs.OMD",
       [](const std::string& path, std::string& message) {
         const int error = WriteOmdFile(path, LongMelody(), {"genre", "artist", "title"}, OmdWriteMode::Replace);
         message = error == 0 ? "" : IoErrorText(error);
         return error;
       }},
  };
  return writers;
}

constexpr const char* kOldContent = "the previous file, which must survive\r\n";

// Runs `work` in a child process and returns the child's wait status; the child ends with
// work's result as its exit status.
int InChild(const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(work());
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  return status;
}

// True when the folder can hold a file without a name, which is what lets a killed save
// leave nothing behind.
bool HasUnnamedFiles(const fs::path& dir) {
#ifdef O_TMPFILE
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
#else
  (void)dir;
  return false;
#endif
}

class SaveSafety : public test::TempDir {
 protected:
  std::string PrepareOldFile(const Writer& w) {
    const std::string path = Path(w.file);
    EXPECT_EQ(WriteFileReplacing(path, kOldContent), 0);
    return path;
  }
  void ExpectOldFileAlone(const Writer& w) {
    EXPECT_EQ(ReadAll(Path(w.file)), kOldContent) << w.name;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{w.file}) << w.name << ": no temporary file is left";
  }
};

TEST_F(SaveSafety, EachWriterReplacesTheFileWhole) {
  for (const Writer& w : Writers()) {
    const std::string path = PrepareOldFile(w);
    std::string message = "unset";
    ASSERT_EQ(w.write(path, message), 0) << w.name;
    EXPECT_EQ(message, "") << w.name;
    const std::string written = ReadAll(path);
    EXPECT_GT(written.size(), 200u) << w.name;
    EXPECT_EQ(written.find("previous"), std::string::npos) << w.name;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << w.name;
    fs::remove(path);
  }
}

TEST_F(SaveSafety, ANameOfTheLongestLengthIsReplacedToo) {
  // 255 bytes is the longest name a folder can hold: the temporary name must not grow it.
  for (const Writer& w : Writers()) {
    const std::string path = Path(std::string(255 - std::string(w.file).size(), 'n') + w.file);
    ASSERT_EQ(WriteFileReplacing(path, kOldContent), 0);
    std::string message;
    EXPECT_EQ(w.write(path, message), 0) << w.name << ": " << message;
    EXPECT_NE(ReadAll(path), kOldContent) << w.name;
    fs::remove(path);
  }
}

TEST_F(SaveSafety, AWriteCutShortByAFullDiskKeepsTheOldFile) {
  for (const Writer& w : Writers()) {
    const std::string path = PrepareOldFile(w);
    std::string message;
    int error = 0;
    {
      const test::FileSizeLimit limit(100);  // the write stops part-way, as on a full disk
      error = w.write(path, message);
    }
    EXPECT_EQ(error, EFBIG) << w.name;
    EXPECT_EQ(message, "ディスクがいっぱいです") << w.name;
    ExpectOldFileAlone(w);
    fs::remove(path);
  }
}

TEST_F(SaveSafety, AProgramKilledWhileWritingLeavesTheOldFile) {
  const bool unnamed = HasUnnamedFiles(dir_);
  for (const Writer& w : Writers()) {
    const std::string path = PrepareOldFile(w);
    // The child writes with a file-size limit and the signal's default action: the kernel
    // kills it with SIGXFSZ in the middle of the write, before it can clean up anything.
    const int status = InChild([&] {
      struct rlimit limit {100, 100};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      struct rlimit noCore {0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      std::signal(SIGXFSZ, SIG_DFL);
      std::string message;
      w.write(path, message);
      return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << w.name << ": the writer was not killed";
    if (unnamed) {
      ExpectOldFileAlone(w);
    } else {
      // Without unnamed files the half-written temporary file stays, but never the target.
      EXPECT_EQ(ReadAll(path), kOldContent) << w.name;
    }
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
  }
}

TEST_F(SaveSafety, AReadOnlyFolderGivesTheAccessMessageAndKeepsTheOldFile) {
  for (const Writer& w : Writers()) {
    const std::string path = PrepareOldFile(w);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Folder permissions do not stop root, so as root the save runs in a child that has
    // become an ordinary user ("nobody"); the child's exit status carries the errno and
    // whether the message was the right one.
    std::string message;
    int error = 0;
    if (::geteuid() == 0) {
      const int status = InChild([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 255;
        std::string childMessage;
        const int childError = w.write(path, childMessage);
        return childMessage == IoErrorText(childError) ? childError : 254;
      });
      ASSERT_TRUE(WIFEXITED(status)) << w.name;
      if (WEXITSTATUS(status) == 255) GTEST_SKIP() << "cannot become an ordinary user here";
      ASSERT_NE(WEXITSTATUS(status), 254) << w.name << ": the message is not the I/O text";
      error = WEXITSTATUS(status);
      message = IoErrorText(error);
    } else {
      error = w.write(path, message);
    }
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(error, EACCES) << w.name;
    EXPECT_EQ(message, "ファイルへのアクセスが拒否されました") << w.name;
    ExpectOldFileAlone(w);
    fs::remove(path);
  }
}

TEST_F(SaveSafety, AFolderThatIsAFileGivesTheNotFoundMessage) {
  ASSERT_EQ(WriteFileReplacing(Path("plain"), kOldContent), 0);
  for (const Writer& w : Writers()) {
    std::string message;
    EXPECT_EQ(w.write(Path("plain") + "/" + w.file, message), ENOTDIR) << w.name;
    EXPECT_EQ(message, "ファイルが見つかりません") << w.name;
  }
  EXPECT_EQ(ReadAll(Path("plain")), kOldContent);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vorivuv
