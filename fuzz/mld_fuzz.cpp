// libFuzzer target for .MLD loading (LoadMelodyBytes, CheckMldTempo), the adjustments,
// and every writer on whatever a damaged file can hold. An input is one byte choosing the
// record the file is loaded over (see StartRecord), one byte of adjustments to apply, and
// the file's bytes, of any length.
//
// Loading reads the record from the file's first 1044 bytes; it is refused, leaving the
// record byte for byte as it was, exactly when the file is shorter than that or its note
// count lies outside 0..128. The tempo check rescales all of the first NoteCount lengths by
// 144/120 or none. Adjustments change every note or, refused, nothing. The writers get the
// loaded record with its wild pitches and lengths, and also the record as it would be had
// the count not been checked, so that a count out of range meets every writer too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "melody/Adjustments.h"
#include "melody/Int32.h"
#include "fuzz/FuzzChecks.h"

using namespace vorivuv;
using namespace vorivuv::fuzz;

namespace {

void CheckTempoRule(const MelodyRecord& loaded, const MelodyRecord& checked) {
  const int n = NotesInUse(loaded);
  bool same = true, scaled = true;
  for (int i = 0; i < kMaxNotes; ++i) {
    if (i >= n) {
      Require(checked.Length[i] == loaded.Length[i], "the tempo check leaves lengths past the count alone");
      continue;
    }
    same = same && checked.Length[i] == loaded.Length[i];
    scaled = scaled && checked.Length[i] == MulDiv32(loaded.Length[i], 144, 120);
  }
  Require(same || scaled, "the tempo check rescales all lengths or none");
  if (loaded.Tempo == 120) Require(same, "at tempo 120 the lengths stay");
  Require(std::memcmp(checked.Pitch, loaded.Pitch, sizeof loaded.Pitch) == 0, "the tempo check keeps the pitches");
}

// One adjustment; a refusal changes nothing, a change touches only the first NoteCount
// notes and can be undone (transpose back, reverse again).
void Adjust(MelodyRecord& r, int kind) {
  const MelodyRecord before = r;
  const int n = NotesInUse(r);
  AdjustRefusal refusal = AdjustRefusal::None;
  switch (kind) {
    case 0: refusal = TonePlus(r); break;
    case 1: refusal = ToneMinus(r); break;
    case 2: refusal = PitchDown(r); break;
    case 3: refusal = PitchUp(r); break;
    default: ReverseNotes(r); break;
  }
  if (refusal != AdjustRefusal::None) {
    Require(Image(r) == Image(before), "a refused adjustment changes nothing");
    Require(!AdjustRefusalText(refusal).empty(), "a refusal has its message");
    return;
  }
  for (int i = n; i < kMaxNotes; ++i) {
    Require(r.Pitch[i] == before.Pitch[i] && r.Length[i] == before.Length[i], "notes past the count stay");
  }
  Require(r.Tempo == before.Tempo && r.Instrument == before.Instrument && r.NoteCount == before.NoteCount,
          "an adjustment changes notes only");
  MelodyRecord undone = r;
  // A sounding pitch of -2 moved up becomes -1, a rest, which no transposition moves again
  // (the rule for rests): only then is + not undone by -.
  const bool reachesRest = std::find(before.Pitch, before.Pitch + n, -2) != before.Pitch + n;
  if (kind == 0 && !reachesRest && ToneMinus(undone) == AdjustRefusal::None) {
    Require(Image(undone) == Image(before), "+ then -");
  }
  if (kind == 1 && TonePlus(undone) == AdjustRefusal::None) Require(Image(undone) == Image(before), "- then +");
  if (kind == 4) {
    ReverseNotes(undone);
    Require(Image(undone) == Image(before), "reversing twice gives the melody back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  MelodyRecord r = StartRecord(data[0]);
  const uint8_t adjustments = data[1];
  const std::string_view file(reinterpret_cast<const char*>(data + 2), size - 2);

  const std::string before = Image(r);
  std::string image = before;
  image.replace(0, std::min(file.size(), kMldFileSize), file.substr(0, kMldFileSize));
  const MelodyRecord unchecked = DecodeImage(image);

  const MldResult result = LoadMelodyBytes(r, file);
  if (file.size() < kMldFileSize) {
    Require(result.Status == MldStatus::TooShort, "a file shorter than a record is refused");
    Require(Image(r) == before, "a refused file leaves the record as it was");
    Require(!DescribeMldResult(result).empty(), "a refusal has its message");
  } else if (unchecked.NoteCount < 0 || unchecked.NoteCount > kMaxNotes) {
    Require(result.Status == MldStatus::BadNoteCount, "a count out of range is refused");
    Require(Image(r) == before, "a refused file leaves the record as it was");
    Require(!DescribeMldResult(result).empty(), "a refusal has its message");
  } else {
    Require(result.ok(), "a count in range loads");
    Require(Image(r) == image, "the file's leading bytes over the record");
    Require(std::memcmp(&r, &unchecked, sizeof r) == 0, "every field read little-endian");
  }

  const MelodyRecord loaded = r;
  CheckMldTempo(r);
  CheckTempoRule(loaded, r);
  CheckWriters(r);

  // Two adjustments chosen by the second byte (0..4 each: +, -, *2, /2, reverse).
  Adjust(r, adjustments % 5);
  Adjust(r, (adjustments / 5) % 5);
  CheckWriters(r);

  // The writers never index past a table, whatever the count says.
  CheckWriters(unchecked);
  return 0;
}
