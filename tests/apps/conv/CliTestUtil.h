// Running vorivuv-conv in-process for the tests: arguments and standard input in, exit
// status, standard output and standard error out.
#pragma once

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

}  // namespace vorivuv::test
