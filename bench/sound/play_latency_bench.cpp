// Play latency: the play command (the melody's MIDI bytes handed to the player, open,
// play) to the first sample above silence, with the file audio driver, for the first press
// after start-up (the SoundFont's background load just begun) and for later presses;
// against the fluidsynth command line playing the same MIDI file into a file (its start-up,
// SoundFont load and the file's lead-in). Also the process's memory: before the SoundFont
// is loaded, idle with it loaded, and at most while playing.
//
//   build/bench/sound/play_latency_bench [PRESSES] [SOUNDFONT]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/sound/AudioFiles.h"
#include "formats/MidiFile.h"
#include "melody/FileIO.h"
#include "services/FluidMediaPlayer.h"
#include "sound/SoundFontSearch.h"

using namespace vorivuv;
using namespace bench;

namespace fs = std::filesystem;

namespace {

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int presses = argc > 1 ? std::atoi(argv[1]) : 5;
  const std::string soundFont = argc > 2 ? argv[2] : FindSoundFont(StandardSoundFonts());
  const fs::path dir = fs::temp_directory_path() / ("vorivuv-latency-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  MelodyRecord melody = ZeroMelody();
  ResetMelody(melody);
  melody.Tempo = 120;
  melody.Instrument = 1;
  for (int i = 0; i < 4; ++i) melody.Pitch[i] = 28 + 2 * i, melody.Length[i] = 240;
  melody.NoteCount = 4;
  const std::string midi = MidiFileBytes(melody);

  // One press: the latency, and the most memory while it plays.
  double peakPlaying = 0;
  const auto press = [&](FluidMediaPlayer& player, const std::string& wav) {
    const double start = Now();
    player.setMidi(MidiFileBytes(melody));
    if (!player.open()) {
      std::fprintf(stderr, "play_latency_bench: %s\n", player.errorMessage().toStdString().c_str());
      std::exit(1);
    }
    const double opened = Now();
    player.play();
    for (int i = 0; i < 10; ++i) {
      Wait(50);
      peakPlaying = std::max(peakPlaying, ResidentMiB());
    }
    player.close();
    const double first = FirstSoundAndLength(wav).first;
    return first < 0 ? -1.0 : opened - start + first;
  };

  const double beforeLoad = ResidentMiB();
  std::vector<double> firstPress, laterPress;
  double idle = 0;
  for (int run = 0; run < presses; ++run) {
    const std::string wav = (dir / ("ours" + std::to_string(run) + ".wav")).string();
    FluidMediaPlayer player({soundFont, "file", wav, "--soundfont", {}});
    player.preload();  // as the window does once it is shown
    firstPress.push_back(press(player, wav));
    Wait(100);
    idle = std::max(idle, ResidentMiB());
    laterPress.push_back(press(player, wav));
  }

  std::vector<double> anchor;
  fs::path mid = dir / "song.mid";
  WriteFileReplacing(mid.string(), midi);
  for (int run = 0; run < presses; ++run) {
    const std::string wav = (dir / "fluidsynth.wav").string();
    const RunTime t = Run({"fluidsynth", "-ni", "-q", "-a", "file", "-o", "audio.file.name=" + wav, "-r", "44100",
                           soundFont, mid.string()});
    const auto [first, length] = FirstSoundAndLength(wav);
    // The driver writes in real time from when it starts: what the run took beyond the
    // file's length is start-up, load and exit; the first sound is that far into the file.
    if (t.status == 0 && first >= 0) anchor.push_back(std::max(0.0, t.wall - length) + first);
  }

  std::printf("SoundFont %s, medians of %d presses\n", soundFont.c_str(), presses);
  std::printf("play command -> first sound: first press %.1f ms, later presses %.1f ms\n", 1000 * Median(firstPress),
              1000 * Median(laterPress));
  std::printf("fluidsynth -a file (start, load, lead-in) -> first sound: %.0f ms\n", 1000 * Median(anchor));
  std::printf("anchor / vorivuv: %.1f (first press), %.1f (later presses)\n", Median(anchor) / Median(firstPress),
              Median(anchor) / Median(laterPress));
  std::printf("memory: %.1f MiB before the SoundFont, %.1f MiB idle with it, at most %.1f MiB playing (%.2fx idle)\n",
              beforeLoad, idle, peakPlaying, peakPlaying / idle);
  fs::remove_all(dir);
  return 0;
}
