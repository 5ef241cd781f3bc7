// What the sound benchmarks share: running a program and timing it, medians, and a
// 128-note melody.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "melody/MelodyRecord.h"

namespace vorivuv::bench {

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

inline double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct RunTime {
  double wall = 0;  // seconds from start to exit
  double cpu = 0;   // user + system seconds of the child
  int status = -1;
};

// Runs `args` (a program and its arguments) with standard output and error sent to
// /dev/null, and times it.
inline RunTime Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  RunTime t;
  const double start = Now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  t.wall = Now() - start;
  t.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  t.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return t;
}

// 128 eighth notes walking up and down two octaves at tempo 120 (instrument 1).
inline MelodyRecord LongestMelody() {
  MelodyRecord r = ZeroMelody();
  ResetMelody(r);
  r.Tempo = 120;
  r.Instrument = 1;
  for (int i = 0; i < kMaxNotes; ++i) {
    const int step = i % 48 < 24 ? i % 24 : 24 - i % 24;
    r.Pitch[i] = 16 + step;
    r.Length[i] = 240;
  }
  r.NoteCount = kMaxNotes;
  return r;
}

}  // namespace vorivuv::bench
