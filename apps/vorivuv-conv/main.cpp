// vorivuv-conv: the batch converter for ringtone melodies.
#include <iostream>
#include <string>
#include <vector>

#include "vorivuv-conv/Catalogue.h"
#include "vorivuv-conv/ConvCli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  vorivuv::cli::InitCatalogue();
  // argv[0], the program's own name, is left out; RunConv sees only the arguments.
  std::vector<std::string> args(argv + 1, argv + argc);
  // RunConv's result is the exit status.
  return vorivuv::cli::RunConv(args, std::cin, std::cout, std::cerr);
}
