// `vorivuv-conv --list` on a generated .OMD file of 100,000 songs, against a plain line
// split of the same fields (getline, split at ",", the same tab-separated line written)
// and `wc -l`, all on the same file in the same run. Prints MB/s and the ratios.
//
//   build/list_bench [SONGS]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchData.h"
#include "BenchUtil.h"

namespace {

// The listing's fields by a plain split: no Shift-JIS awareness, no song tests.
size_t PlainSplit(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line, listing;
  size_t number = 0;
  while (std::getline(in, line)) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t p = 0; p <= line.size() && fields.size() < 6; ++p) {
      if (p == line.size() || line[p] == ',') {
        fields.emplace_back(line.data() + start, p - start);
        start = p + 1;
      }
    }
    fields.resize(6);
    listing += std::to_string(++number) + "\t\t";
    listing.append(fields[4]).append("\t").append(fields[3]).append("\t").append(fields[2]).append("\t");
    listing.append(fields[1]).append("\n");
  }
  std::FILE* null = std::fopen("/dev/null", "wb");
  std::fwrite(listing.data(), 1, listing.size(), null);
  std::fclose(null);
  return number;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t songs = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
  std::string text;
  for (const std::string& line : bench::OmdSongLines(songs)) text += line + "\r\n";
  const bench::TempFile file("songs.omd", text);
  const double mb = static_cast<double>(text.size()) / 1e6;

  const std::vector<std::string> command = {VORIVUV_CONV_PATH, "--list", file.path()};
  if (bench::Run(command).status != 0) {
    std::fprintf(stderr, "list_bench: vorivuv-conv --list %s failed\n", file.path().c_str());
    return 1;
  }
  const double list = bench::MedianSeconds(5, [&] { bench::Run(command); });
  const double split = bench::MedianSeconds(5, [&] { PlainSplit(file.path()); });
  const double wc = bench::WcSeconds(file.path(), 5);

  std::printf("%zu songs, %.1f MB\n", songs, mb);
  std::printf("%-22s %10s %10s\n", "", "seconds", "MB/s");
  std::printf("%-22s %10.4f %10.0f\n", "vorivuv-conv --list", list, mb / list);
  std::printf("%-22s %10.4f %10.0f\n", "plain line split", split, mb / split);
  std::printf("%-22s %10.4f %10.0f\n", "wc -l", wc, mb / wc);
  std::printf("\n--list / plain split %.2f, --list / wc -l %.1f\n", list / split, list / wc);
  return 0;
}
