// libFuzzer target for the katakana reader (TextToMelody) and, through it, every writer.
// An input is one byte choosing the record the text is read into (see StartRecord) and
// the text; see CheckTextReader for what is checked. The marks (＃, ▲, ▼, ...) may move a
// pitch out of the named range, so pitches are not checked against it here.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorivuv::fuzz::CheckTextReader(vorivuv::TextToMelody, false, data, size);
  return 0;
}
