// What the benchmarks share: clocks (CPU seconds of this process and of the programs it
// ran, and the wall clock), medians, running a program, the `wc -l` anchor run on a file,
// temporary files, and the process's memory as /proc/self/status gives it. CPU times
// (user + system) let ratios hold on a machine shared with other work, where wall-clock
// times mostly measure the waiting.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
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

// Wall-clock seconds from an arbitrary start.
inline double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Median CPU seconds of `runs` calls, counting this process and the programs it ran.
inline double MedianSeconds(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN);
    work();
    times.push_back(CpuSeconds(RUSAGE_SELF) + CpuSeconds(RUSAGE_CHILDREN) - start);
  }
  return Median(times);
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

// Starts `args` (a program and its arguments) with standard output and error sent to
// /dev/null; the child's process id.
inline pid_t Start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // What this process has printed but not yet written would otherwise be written again by
  // the child (a pipe's buffer is copied by fork), so it goes out first; the child then
  // points its descriptors at /dev/null without touching the copied buffers.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

struct RunTime {
  double wall = 0;  // seconds from start to exit
  double cpu = 0;   // user + system seconds of the child
  int status = -1;  // the exit status; -1 when it did not exit
};

// Runs `args` as Start does and times it.
inline RunTime Run(const std::vector<std::string>& args) {
  RunTime t;
  const double start = Now();
  const pid_t pid = Start(args);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  t.wall = Now() - start;
  t.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  t.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return t;
}

// Median seconds of `wc -l` over the file: the anchor every reader is measured against.
inline double WcSeconds(const std::string& path, int runs = 3) {
  return MedianSeconds(runs, [&] { Run({"wc", "-l", path}); });
}

// A figure of /proc/self/status in KiB ("VmRSS:" resident now, "VmHWM:" the peak); -1
// when it is missing.
inline long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::char_traits<char>::length(field));
  }
  return -1;
}

// The process's peak resident memory in KiB (VmHWM), after resetting it to the current
// resident size when `reset` is set (Linux: "5" to /proc/self/clear_refs).
inline long PeakKiB(bool reset) {
  if (reset) std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKiB("VmHWM:");
}

// The process's resident memory now, in MiB.
inline double ResidentMiB() { return static_cast<double>(StatusKiB("VmRSS:")) / 1024.0; }

// How much the peak resident memory grows while `work` runs, in MiB.
inline double AddedPeakMiB(const std::function<void()>& work) {
  const long before = PeakKiB(true);
  work();
  return static_cast<double>(PeakKiB(false) - before) / 1024.0;
}

}  // namespace bench
