// libFuzzer target for the keypad reader (KeyToMld) and, through it, every writer. An
// input is one byte choosing the record the keys are read into (see StartRecord) and the
// key text; see CheckTextReader for what is checked. Every key run names a pitch of the
// named range, so pitches are checked against it too.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vorivuv::fuzz::CheckTextReader(vorivuv::KeyToMld, true, data, size);
  return 0;
}
