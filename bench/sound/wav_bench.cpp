// WAV rendering speed: vorivuv-conv turning a 128-note melody (.MLD) into a WAV file,
// against the fluidsynth command line rendering the same MIDI file with the same
// SoundFont (`fluidsynth -ni -F`), both run as programs, alternately, several times.
// Prints real-time factors (audio seconds per second) by wall clock and by CPU time, and
// the ratio to the anchor.
//
//   build/bench/sound/wav_bench [RUNS] [SOUNDFONT]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/sound/AudioFiles.h"
#include "formats/MidiFile.h"
#include "melody/FileIO.h"
#include "melody/MelodyRecord.h"
#include "sound/SoundFontSearch.h"

using namespace vorivuv;
using namespace bench;

namespace fs = std::filesystem;

namespace {

// 128 eighth notes walking up and down two octaves at tempo 120 (instrument 1).
MelodyRecord LongestMelody() {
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

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  const std::string soundFont = argc > 2 ? argv[2] : FindSoundFont(StandardSoundFonts());
  if (soundFont.empty()) {
    std::fprintf(stderr, "wav_bench: no SoundFont\n");
    return 2;
  }
  const fs::path dir = fs::temp_directory_path() / ("vorivuv-wav-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  MelodyRecord melody = LongestMelody();
  const std::string mld = (dir / "song.mld").string(), mid = (dir / "song.mid").string();
  const std::string ours = (dir / "ours.wav").string(), theirs = (dir / "fluidsynth.wav").string();
  WriteFileReplacing(mld, MelodyFileBytes(melody));
  WriteFileReplacing(mid, MidiFileBytes(melody));

  std::vector<double> oursWall, oursCpu, theirsWall, theirsCpu;
  for (int i = 0; i < runs; ++i) {
    const RunTime a = Run({VORIVUV_CONV_PATH, mld, "-o", ours, "--soundfont", soundFont});
    const RunTime b = Run({"fluidsynth", "-ni", "-q", "-F", theirs, "-r", "44100", soundFont, mid});
    if (a.status != 0 || b.status != 0) {
      std::fprintf(stderr, "wav_bench: a run failed (vorivuv-conv %d, fluidsynth %d)\n", a.status, b.status);
      return 1;
    }
    oursWall.push_back(a.wall);
    oursCpu.push_back(a.cpu);
    theirsWall.push_back(b.wall);
    theirsCpu.push_back(b.cpu);
  }
  const double oursAudio = FirstSoundAndLength(ours).second, theirsAudio = FirstSoundAndLength(theirs).second;
  std::printf("SoundFont %s, 128 eighth notes, medians of %d runs\n", soundFont.c_str(), runs);
  std::printf("%-22s %8s %8s %10s %10s\n", "", "audio s", "wall s", "x realtime", "x (cpu)");
  const auto row = [](const char* name, double audio, double wall, double cpu) {
    std::printf("%-22s %8.2f %8.3f %10.1f %10.1f\n", name, audio, wall, audio / wall, audio / cpu);
  };
  row("vorivuv-conv --to wav", oursAudio, Median(oursWall), Median(oursCpu));
  row("fluidsynth -F", theirsAudio, Median(theirsWall), Median(theirsCpu));
  std::printf("vorivuv-conv / fluidsynth (real-time factor): %.2f by wall clock, %.2f by CPU time\n",
              (oursAudio / Median(oursWall)) / (theirsAudio / Median(theirsWall)),
              (oursAudio / Median(oursCpu)) / (theirsAudio / Median(theirsCpu)));
  fs::remove_all(dir);
  return 0;
}
