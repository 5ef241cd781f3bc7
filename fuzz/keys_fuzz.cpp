// libFuzzer target for the keypad reader (KeyToMld) and, through it, every writer. An
// input is one byte choosing the record the keys are read into (see StartRecord) and the
// key text. The reader keeps tempo and instrument and gives only named pitches and length
// codes; the result goes through every writer (FuzzChecks.h).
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
  KeyToMld(r, text);
  CheckConverted(r);
  CheckNamedNotes(r, true);
  Require(r.Tempo == before.Tempo && r.Instrument == before.Instrument, "tempo and instrument are kept");
  Require(std::memcmp(r.Magic, before.Magic, 8) == 0, "the magic is kept");
  CheckWriters(r);
  return 0;
}
