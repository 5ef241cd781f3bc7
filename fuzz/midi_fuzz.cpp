// libFuzzer target for the MIDI file reader (MidiToMld) and, through it, every writer. An
// input is one byte choosing the record read into (see StartRecord) and, in its top two
// bits, a track or channel choice (none, track 2, channel 1, both), then the file. Besides
// the checks of ImportChecks.h: the instrument is 1..128, and the MIDI file written from
// the melody reads back to the same pitches at the same onsets (rests may merge, as the
// file keeps only silences).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/MidiFile.h"
#include "formats/MidiReader.h"
#include "fuzz/ImportChecks.h"

using namespace vorivuv;
using namespace vorivuv::fuzz;

namespace {

// Pitches with their onsets in sixteenths, counted from the first sounding note.
std::vector<std::pair<int32_t, int64_t>> Onsets(const MelodyRecord& r) {
  std::vector<std::pair<int32_t, int64_t>> out;
  int64_t at = 0, first = -1;
  for (int i = 0; i < NotesInUse(r); ++i) {
    if (r.Pitch[i] != kRest) {
      if (first < 0) first = at;
      out.emplace_back(r.Pitch[i], at - first);
    }
    at += SixteenthsOf(r, r.Length[i]);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  MidiChoice choice;
  if ((data[0] & 0x40) != 0) choice.track = 2;
  if ((data[0] & 0x80) != 0) choice.channel = 1;
  MelodyRecord r = StartRecord(data[0] & 0x3F);
  const std::string before = Image(r);
  const ImportResult result = MidiToMld(r, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), choice);
  CheckImportResult(result, r, before);
  if (result.ok) {
    Require(r.Instrument >= 1 && r.Instrument <= 128, "the file gives an instrument 1..128");
    MelodyRecord back = ReadBackTarget(r);
    const ImportResult again = MidiToMld(back, MidiFileBytes(r));
    if (Onsets(r).empty()) {
      Require(!again.ok, "a melody of rests writes a file without notes");
    } else {
      Require(again.ok, "the MIDI file written reads back");
      Require(Onsets(back) == Onsets(r), "the MIDI file reads back to the same pitches at the same onsets");
      Require(back.Tempo == r.Tempo && back.Instrument == r.Instrument, "tempo and instrument read back");
    }
  }
  CheckImportWriters(r);
  CheckWriters(r);
  return 0;
}
