// libFuzzer target for the MIDI timeline reader (ReadMidiTimeline) and the sequencer that
// plays it. Whatever the bytes: nothing is read outside them; a timeline comes out in time
// order with its end no earlier than any event; and the sequencer, played on a voice that counts
// over the whole timeline twice, sends every event and ends. Our own MIDI writer's files always
// read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/MidiFile.h"
#include "fuzz/FuzzChecks.h"
#include "sound/MidiTimeline.h"
#include "sound/Sequencer.h"

using namespace vorivuv;
using namespace vorivuv::fuzz;

namespace {

// Counts what reaches the voice.
class CountingVoice final : public Voice {
 public:
  void Send(const MidiEvent&) override { ++sent; }
  void Render(float* out, int frames) override { std::fill(out, out + 2 * frames, 0.0F); }
  bool Sounding() const override { return false; }
  void ReleaseAll() override {}
  int SampleRate() const override { return 1000; }
  size_t sent = 0;
};

// Small rate, so that even long files render in few blocks.
constexpr int kRate = 1000;
constexpr uint64_t kMostFrames = 1'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto timeline = ReadMidiTimeline(bytes, kRate);
  if (timeline) {
    uint64_t last = 0;
    for (const MidiEvent& e : timeline->events) {
      Require(e.frame >= last, "events come in time order");
      last = e.frame;
      Require(e.status >= 0x80 && (e.status < 0xF0 || e.status == 0xF0), "only channel and system-exclusive events");
      Require(e.data1 < 0x80 && e.data2 < 0x80, "data bytes are seven bits");
    }
    Require(timeline->endFrame >= last, "the end comes after every event");
    if (timeline->endFrame <= kMostFrames) {
      CountingVoice voice;
      Sequencer sequencer(*timeline, voice, 2);
      std::vector<float> block(2 * 4096);
      while (!sequencer.EventsDone()) sequencer.Render(block.data(), 4096);
      Require(voice.sent == 2 * timeline->events.size(), "every event of both repetitions is sent once");
    }
  }

  // The writer's file of a record made from the input always reads, its notes sounding.
  MelodyRecord r = ZeroMelody();
  ResetMelody(r);
  r.Tempo = size % 2 ? 120 : 144;
  r.Instrument = 1 + static_cast<int>(size % 128);
  static constexpr int32_t kLengths[] = {30, 60, 120, 240, 480};
  for (size_t i = 0; i + 1 < size && r.NoteCount < kMaxNotes; i += 2) {
    r.Pitch[r.NoteCount] = data[i] % 40 == 0 ? -1 : 16 + data[i] % 36;
    r.Length[r.NoteCount] = kLengths[data[i + 1] % 5];
    ++r.NoteCount;
  }
  const auto ours = ReadMidiTimeline(MidiFileBytes(r), kRate);
  Require(ours.has_value(), "our own MIDI files always read");
  return 0;
}
