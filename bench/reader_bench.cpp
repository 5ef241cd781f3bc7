// Reader scaling: each notation's reader over texts of 1, 10 and 100 MB that keep it busy
// to the end (XIT: numbers only, "1 " repeated; keypad: text without a single key;
// katakana: katakana that are no notes), timed against `wc -l` on the same bytes in the
// same run (CPU seconds, see BenchUtil.h), with the peak memory the reader adds beyond its
// input. Prints one row per notation and size, and the ratios.
//
//   build/reader_bench            # 1, 10 and 100 MB
//   build/reader_bench 1 10       # only these sizes (MB)
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BenchUtil.h"
#include "melody/MelodyRecord.h"
#include "notations/KatakanaText.h"
#include "notations/KeypadKeys.h"
#include "notations/XitText.h"

namespace {

using namespace vorivuv;

struct Notation {
  const char* name;
  std::string unit;  // repeated to the size wanted
  std::function<void(MelodyRecord&, std::string_view)> read;
};

std::string Repeat(const std::string& unit, size_t bytes) {
  std::string text;
  text.reserve(bytes + unit.size());
  while (text.size() + unit.size() <= bytes) text += unit;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoul(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {1, 10, 100};

  const std::vector<Notation> notations = {
      {"xit", "1 ", [](MelodyRecord& r, std::string_view t) { (void)XitToMld(r, t); }},
      {"keypad", "abc def ghi xyz\r\n", [](MelodyRecord& r, std::string_view t) { KeyToMld(r, t); }},
      // アイウエオカキクケコ: every character shares its lead byte with the note names.
      {"katakana", "\x83\x41\x83\x43\x83\x45\x83\x47\x83\x49\x83\x4A\x83\x4C\x83\x4E\x83\x50\x83\x52\r\n",
       [](MelodyRecord& r, std::string_view t) { TextToMelody(r, t); }},
  };

  std::printf("%-9s %6s %10s %10s %9s %12s %10s\n", "notation", "MB", "reader s", "wc -l s", "/ wc -l", "MB/s",
              "added MiB");
  for (const Notation& n : notations) {
    double first = 0;
    size_t firstMB = 0;
    for (const size_t mb : sizes) {
      const std::string text = Repeat(n.unit, mb * 1000 * 1000);
      const bench::TempFile file(std::string(n.name) + ".txt", text);
      const double wc = bench::WcSeconds(file.path());
      MelodyRecord r = ZeroMelody();
      const double added = bench::AddedPeakMiB([&] { n.read(r, text); });
      const double seconds = bench::MedianSeconds(3, [&] { n.read(r, text); });
      std::printf("%-9s %6zu %10.4f %10.4f %8.1fx %12.0f %10.1f\n", n.name, mb, seconds, wc, seconds / wc,
                  static_cast<double>(text.size()) / 1e6 / seconds, added);
      if (first == 0) {
        first = seconds;
        firstMB = mb;
      } else {
        std::printf("%-9s %6s time x%.1f for size x%zu\n", "", "", seconds / first, mb / firstMB);
      }
    }
  }
  return 0;
}
