// Reader scaling: each notation's reader over inputs of 1, 10 and 100 MB that keep it busy
// to the end (XIT: numbers only, "1 " repeated; keypad: text without a single key;
// katakana: katakana that are no notes; MIDI: one track of notes, and empty tracks before
// one with a note), timed against `wc -l` on the same bytes in the same run (CPU seconds,
// see BenchUtil.h), with the peak memory the reader adds beyond its input. Prints one row
// per notation and size, and the ratios.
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
#include "formats/MidiFile.h"
#include "formats/MidiReader.h"
#include "melody/MelodyRecord.h"
#include "notations/KatakanaText.h"
#include "notations/KeypadKeys.h"
#include "notations/XitText.h"

namespace {

using namespace vorivuv;

struct Notation {
  const char* name;
  std::function<std::string(size_t bytes)> make;  // an input of about this size
  std::function<void(MelodyRecord&, std::string_view)> read;
};

std::string Repeat(const std::string& unit, size_t bytes) {
  std::string text;
  text.reserve(bytes + unit.size());
  while (text.size() + unit.size() <= bytes) text += unit;
  return text;
}

std::function<std::string(size_t)> Repeating(std::string unit) {
  return [unit](size_t bytes) { return Repeat(unit, bytes); };
}

// A MIDI file of one track: ド レ ミ ファ as eighths at 96 ticks a quarter, over and over,
// under one running status.
// A MIDI file's header chunk at 96 ticks a quarter.
std::string MidiHeader(uint32_t format, uint32_t tracks) {
  std::string header = "MThd";
  AppendBigEndian(header, 6, 4);
  AppendBigEndian(header, format, 2);
  AppendBigEndian(header, tracks, 2);
  AppendBigEndian(header, 96, 2);
  return header;
}

std::string MidiNotes(size_t bytes) {
  using namespace std::string_literals;
  std::string track = "\x00\x90\x48\x5A\x30\x48\x00"s;
  track += Repeat("\x00\x4A\x5A\x30\x4A\x00\x00\x4C\x5A\x30\x4C\x00\x00\x4D\x5A\x30\x4D\x00\x00\x48\x5A\x30\x48\x00"s,
                  bytes > 30 ? bytes - 30 : 0);
  std::string file = MidiHeader(0, 1) + "MTrk";
  AppendBigEndian(file, static_cast<uint32_t>(track.size()), 4);
  return file + track;
}

// Empty tracks, then one with a note.
std::string MidiEmptyTracks(size_t bytes) {
  std::string file = MidiHeader(1, 0xFFFF) + Repeat(std::string("MTrk\0\0\0\0", 8), bytes > 40 ? bytes - 40 : 0);
  file += "MTrk";
  AppendBigEndian(file, 7, 4);
  return file + std::string("\x00\x90\x48\x5A\x60\x48\x00", 7);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoul(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {1, 10, 100};

  const std::vector<Notation> notations = {
      {"xit", Repeating("1 "), [](MelodyRecord& r, std::string_view t) { (void)XitToMld(r, t); }},
      {"keypad", Repeating("abc def ghi xyz\r\n"), [](MelodyRecord& r, std::string_view t) { KeyToMld(r, t); }},
      // アイウエオカキクケコ: every character shares its lead byte with the note names.
      {"katakana",
       Repeating("\x83\x41\x83\x43\x83\x45\x83\x47\x83\x49\x83\x4A\x83\x4C\x83\x4E\x83\x50\x83\x52\r\n"),
       [](MelodyRecord& r, std::string_view t) { TextToMelody(r, t); }},
      {"midi", MidiNotes, [](MelodyRecord& r, std::string_view t) { (void)MidiToMld(r, t); }},
      {"midi-mtrk", MidiEmptyTracks, [](MelodyRecord& r, std::string_view t) { (void)MidiToMld(r, t); }},
  };

  std::printf("%-9s %6s %10s %10s %9s %12s %10s\n", "notation", "MB", "reader s", "wc -l s", "/ wc -l", "MB/s",
              "added MiB");
  for (const Notation& n : notations) {
    double first = 0;
    size_t firstMB = 0;
    for (const size_t mb : sizes) {
      const std::string text = n.make(mb * 1000 * 1000);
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
