#include "sound/WavRender.h"

namespace vorivuv {

namespace {

void PutLittleEndian(std::string& out, uint32_t value, int n) {
  for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

constexpr int kBlockFrames = 441;  // 10 ms
// A guard against a file whose events never end: far longer than any 128-note melody.
constexpr size_t kMaxFrames = size_t{kSynthSampleRate} * 60 * 15;

}  // namespace

std::string WavFileBytes(const std::vector<int16_t>& samples, int channels, int sampleRate) {
  const auto dataSize = static_cast<uint32_t>(samples.size() * 2);
  const auto blockAlign = static_cast<uint32_t>(channels * 2);
  std::string out;
  out.reserve(44 + dataSize);
  out += "RIFF";
  PutLittleEndian(out, 36 + dataSize, 4);
  out += "WAVE";
  out += "fmt ";
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, static_cast<uint32_t>(channels), 2);
  PutLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
  PutLittleEndian(out, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
  PutLittleEndian(out, blockAlign, 2);
  PutLittleEndian(out, 16, 2);
  out += "data";
  PutLittleEndian(out, dataSize, 4);
  for (const int16_t s : samples) PutLittleEndian(out, static_cast<uint16_t>(s), 2);
  return out;
}

SynthStatus RenderWav(std::string_view midi, const std::vector<std::string>& soundFonts, std::string& wav) {
  MidiSynth synth;
  if (const SynthStatus s = synth.Create(FindSoundFont(soundFonts), midi); s != SynthStatus::Ok) return s;

  std::vector<int16_t> samples;
  synth.Play();
  // The melody, block by block, until its last event has been played.
  while (!synth.EventsDone() && samples.size() / 2 < kMaxFrames) synth.Render(kBlockFrames, samples);
  // Then the release of the last notes, until they fall silent or the limit is reached.
  for (int ms = 0; ms < kRenderTailLimitMs && synth.ActiveVoices() > 0; ms += 1000 * kBlockFrames / kSynthSampleRate) {
    synth.Render(kBlockFrames, samples);
  }
  wav = WavFileBytes(samples, 2, kSynthSampleRate);
  return SynthStatus::Ok;
}

}  // namespace vorivuv
