// The .OMD reader's hot path: for every line, test 1 ("^[^(T120)|(T144)]") on the note
// text and, only when it did not match, test 2 ("[^abcdefgABCDEFGrRoO1234568\+]") on the
// note text from its fifth character. Run over 100,000 generated CP932 lines by
//   vorivuv    - TAWKStr, both patterns written on every line (cache hits) and Match;
//   RE2        - longest_match, Latin-1 bytes, each pattern compiled once;
//   Oniguruma  - its Shift-JIS encoding, each pattern compiled once;
//   hand loop  - byte tables making the same decisions (the floor);
// plus "vorivuv, patterns held": two components that keep one pattern each (Match only),
// to show what the pattern writes cost. All engines must make the same decision on every
// line; the run stops otherwise. Prints lines per second and the ratios.
#include <benchmark/benchmark.h>
#include <oniguruma.h>
#include <re2/re2.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "BenchData.h"
#include "regex/RegExpSrc.h"

namespace {

const std::string kTest1 = "^[^(T120)|(T144)]";
const std::string kTest2 = "[^abcdefgABCDEFGrRoO1234568\\+]";
constexpr size_t kLines = 100000;

std::string_view FromFifth(std::string_view note) { return note.size() > 4 ? note.substr(4) : std::string_view(); }

// --- The data -----------------------------------------------------------------

// Field 6 of a line: after the fifth comma (commas found as whole characters).
std::string NoteText(const std::string& line) {
  int commas = 0;
  for (size_t p = 0; p < line.size();) {
    if (line[p] == ',' && ++commas == 5) return line.substr(p + 1);
    p += vorivuv::REIsLeadByte(static_cast<uint8_t>(line[p])) ? 2 : 1;
  }
  return std::string();
}

const std::vector<std::string>& NoteTexts() {
  static const std::vector<std::string> notes = [] {
    std::vector<std::string> v;
    for (const std::string& line : bench::OmdSongLines(kLines)) v.push_back(NoteText(line));
    return v;
  }();
  return notes;
}

// --- The engines -----------------------------------------------------------------

struct Vorivuv {
  vorivuv::TAWKStr awk;
  bool Marks(const std::string& note) {
    int32_t start = 0, length = 0;
    awk.SetRegExp(kTest1);
    if (awk.Match(note, start, length) != 0) return true;
    awk.SetRegExp(kTest2);
    return awk.Match(FromFifth(note), start, length) != 0;
  }
};

struct VorivuvHeld {
  vorivuv::TAWKStr test1, test2;
  VorivuvHeld() {
    test1.SetRegExp(kTest1);
    test2.SetRegExp(kTest2);
  }
  bool Marks(const std::string& note) const {
    int32_t start = 0, length = 0;
    if (test1.Match(note, start, length) != 0) return true;
    return test2.Match(FromFifth(note), start, length) != 0;
  }
};

struct Re2 {
  static RE2::Options Options() {
    RE2::Options o;
    o.set_longest_match(true);
    o.set_encoding(RE2::Options::EncodingLatin1);
    return o;
  }
  RE2 test1{kTest1, Options()}, test2{kTest2, Options()};
  bool Marks(const std::string& note) const {
    if (test1.Match(note, 0, note.size(), RE2::UNANCHORED, nullptr, 0)) return true;
    const std::string_view rest = FromFifth(note);
    return test2.Match(rest, 0, rest.size(), RE2::UNANCHORED, nullptr, 0);
  }
};

struct Oniguruma {
  regex_t* test1 = nullptr;
  regex_t* test2 = nullptr;
  static regex_t* Compile(const std::string& pattern) {
    regex_t* r = nullptr;
    OnigErrorInfo info;
    const auto* p = reinterpret_cast<const OnigUChar*>(pattern.data());
    if (onig_new(&r, p, p + pattern.size(), ONIG_OPTION_NONE, ONIG_ENCODING_SJIS, ONIG_SYNTAX_DEFAULT, &info) !=
        ONIG_NORMAL) {
      std::fprintf(stderr, "Oniguruma does not take %s\n", pattern.c_str());
      std::exit(1);
    }
    return r;
  }
  Oniguruma() {
    OnigEncoding encodings[] = {ONIG_ENCODING_SJIS};
    onig_initialize(encodings, 1);
    test1 = Compile(kTest1);
    test2 = Compile(kTest2);
  }
  ~Oniguruma() {
    onig_free(test1);
    onig_free(test2);
  }
  static bool Search(regex_t* r, std::string_view s) {
    const auto* p = reinterpret_cast<const OnigUChar*>(s.data());
    return onig_search(r, p, p + s.size(), p, p + s.size(), nullptr, ONIG_OPTION_NONE) >= 0;
  }
  bool Marks(const std::string& note) const { return Search(test1, note) || Search(test2, FromFifth(note)); }
};

// The same decisions by hand, for note texts without CR or LF: test 1 marks a first
// character outside "(T120)|4" (a double-byte character always), test 2 any character
// outside the listed ones (a double-byte character's lead byte is never listed).
struct HandLoop {
  std::array<uint8_t, 256> first{}, rest{};
  HandLoop() {
    for (const char c : std::string_view("(T120)|4")) first[static_cast<uint8_t>(c)] = 1;
    for (const char c : std::string_view("abcdefgABCDEFGrRoO1234568+")) rest[static_cast<uint8_t>(c)] = 1;
  }
  bool Marks(const std::string& note) const {
    if (!note.empty() && !first[static_cast<uint8_t>(note[0])]) return true;
    for (const char c : FromFifth(note)) {
      if (!rest[static_cast<uint8_t>(c)]) return true;
    }
    return false;
  }
};

template <typename Engine>
std::vector<bool> Decisions() {
  Engine engine;
  std::vector<bool> marked;
  for (const std::string& note : NoteTexts()) marked.push_back(engine.Marks(note));
  return marked;
}

template <typename Engine>
void Run(benchmark::State& state) {
  Engine engine;
  const std::vector<std::string>& notes = NoteTexts();
  size_t marked = 0;
  for (auto _ : state) {
    marked = 0;
    for (const std::string& note : notes) marked += engine.Marks(note) ? 1 : 0;
    benchmark::DoNotOptimize(marked);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * notes.size()));
  state.counters["marked"] = static_cast<double>(marked);
}

// Collects lines per second per engine for the summary.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("items_per_second");
      if (it != run.counters.end()) rates[run.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bool> expected = Decisions<HandLoop>();
  const std::vector<std::pair<const char*, std::vector<bool>>> others = {
      {"vorivuv", Decisions<Vorivuv>()},
      {"vorivuv, patterns held", Decisions<VorivuvHeld>()},
      {"RE2", Decisions<Re2>()},
      {"Oniguruma", Decisions<Oniguruma>()}};
  for (const auto& [name, decisions] : others) {
    if (decisions != expected) {
      std::fprintf(stderr, "%s decides differently from the hand loop\n", name);
      return 1;
    }
  }
  size_t marked = 0, bytes = 0;
  for (size_t i = 0; i < expected.size(); ++i) marked += expected[i] ? 1 : 0;
  for (const std::string& note : NoteTexts()) bytes += note.size();
  std::printf("%zu note texts, %zu bytes, %zu marked; every engine decides alike\n", expected.size(), bytes, marked);

  benchmark::RegisterBenchmark("omd/vorivuv", Run<Vorivuv>)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("omd/vorivuv_patterns_held", Run<VorivuvHeld>)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("omd/re2", Run<Re2>)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("omd/oniguruma", Run<Oniguruma>)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("omd/hand_loop", Run<HandLoop>)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const double ours = reporter.rates["omd/vorivuv"];
  if (ours <= 0) return 0;
  std::printf("\n%-28s %14s %12s\n", "engine", "lines/s", "vs vorivuv");
  for (const auto& [name, rate] : reporter.rates) {
    std::printf("%-28s %14.0f %11.2fx\n", name.c_str(), rate, rate / ours);
  }
  auto ratio = [&](const char* name) { return ours / reporter.rates[name]; };
  std::printf("\nvorivuv / RE2 %.2f, vorivuv / Oniguruma %.2f, hand loop / vorivuv %.2f\n", ratio("omd/re2"),
              ratio("omd/oniguruma"), 1 / ratio("omd/hand_loop"));
  return 0;
}
