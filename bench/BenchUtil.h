// What the benchmarks share: timing (median of a few runs), the `wc -l` anchor run on a
// file, temporary files, and the peak memory a piece of work adds. Times are CPU seconds
// (user + system), of this process for work done here and of the child processes for
// commands run, so that the ratios hold on a machine shared with other work, where
// wall-clock times mostly measure the waiting.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace bench {

inline double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// CPU seconds used so far by this process (`who` RUSAGE_SELF) or by its finished children
// (RUSAGE_CHILDREN).
inline double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return Seconds(u.ru_utime) + Seconds(u.ru_stime);
}

// Median CPU seconds of `runs` calls, counting this process and the commands it ran.
inline double MedianSeconds(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN);
    work();
    times.push_back(CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN) - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// A file under /tmp holding `bytes`, removed with the object.
class TempFile {
 public:
  TempFile(const std::string& name, const std::string& bytes)
      : path_("/tmp/vorivuv-bench-" + std::to_string(getpid()) + "-" + name) {
    std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~TempFile() { std::remove(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs a shell command with its output thrown away; false when it fails.
inline bool Run(const std::string& command) { return std::system((command + " >/dev/null").c_str()) == 0; }

// Median seconds of `wc -l` over the file: the anchor every reader is measured against.
inline double WcSeconds(const std::string& path, int runs = 3) {
  return MedianSeconds(runs, [&] { Run("wc -l < '" + path + "'"); });
}

// The process's peak resident memory in KiB (VmHWM), after resetting it to the current
// resident size when `reset` is set (Linux: "5" to /proc/self/clear_refs).
inline long PeakKiB(bool reset) {
  if (reset) std::ofstream("/proc/self/clear_refs") << "5";
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// How much the peak resident memory grows while `work` runs, in MiB.
inline double AddedPeakMiB(const std::function<void()>& work) {
  const long before = PeakKiB(true);
  work();
  return static_cast<double>(PeakKiB(false) - before) / 1024.0;
}

}  // namespace bench
