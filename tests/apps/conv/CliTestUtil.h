// Running vorivuv-conv for the tests: in-process (arguments and standard input in, exit
// status, standard output and standard error out), or the real program through a shell.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "vorivuv-conv/ConvCli.h"

namespace vorivuv::test {

struct ConvRun {
  int status;
  std::string out;
  std::string err;
};

inline ConvRun Conv(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = cli::RunConv(args, in, out, err);
  return {status, out.str(), err.str()};
}

struct ShellRun {
  int status;       // the exit status; -1 when the shell did not exit normally
  std::string out;  // standard output
};

// Runs `command` with /bin/sh, as a user would type it (VORIVUV_CONV_PATH names the
// program), and collects its standard output.
inline ShellRun RunShell(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace vorivuv::test
