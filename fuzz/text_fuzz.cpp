// libFuzzer target for the katakana reader (TextToMelody) and, through it, every writer.
// An input is one byte choosing the record the text is read into (see StartRecord) and
// the text. The reader keeps tempo and instrument, gives a note count within 0..128, -1
// beyond it and only length codes; the result goes through every writer (FuzzChecks.h).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzChecks.h"

using namespace vorivuv;
using namespace vorivuv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  MelodyRecord r = StartRecord(data[0]);
  const MelodyRecord before = r;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  TextToMelody(r, text);
  CheckConverted(r);
  Require(r.Tempo == before.Tempo && r.Instrument == before.Instrument, "tempo and instrument are kept");
  Require(std::memcmp(r.Magic, before.Magic, 8) == 0, "the magic is kept");
  for (int i = 0; i < r.NoteCount; ++i) Require(IsLengthCode(r, r.Length[i]), "only length codes");
  MelodyRecord again = before;
  TextToMelody(again, text);
  Require(Image(again) == Image(r), "the same text gives the same melody");
  CheckWriters(r, text);
  return 0;
}
