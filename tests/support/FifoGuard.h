// A FIFO for tests of readers that must refuse one without waiting. Opening a FIFO to
// read waits until something opens it to write, so a reader that tries would hang the
// test. While the guard lives, a thread keeps trying to open the FIFO's writing end
// without waiting, which succeeds only while something holds the reading end: the guard
// then notes that a reader opened it and closes the writing end again, so the reader reads
// the end of the file and goes on, and the test fails on readerOpened() instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace vorivuv::test {

class FifoGuard {
 public:
  explicit FifoGuard(std::string path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    if (made_) watcher_ = std::thread([this] { Watch(); });
  }
  ~FifoGuard() {
    stop_ = true;
    if (watcher_.joinable()) watcher_.join();
  }
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;

  bool made() const { return made_; }
  const std::string& path() const { return path_; }
  // Whether anything opened the FIFO to read since the guard was made.
  bool readerOpened() const { return readerOpened_; }

 private:
  void Watch() {
    while (!stop_) {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        readerOpened_ = true;
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::string path_;
  bool made_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> readerOpened_{false};
  std::thread watcher_;
};

}  // namespace vorivuv::test
