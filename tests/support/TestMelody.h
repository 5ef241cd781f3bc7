// The melody the window tests open: tempo 144 with lengths that are all multiples of 36
// (so loading keeps them), instrument 5, a quarter ド and an eighth rest.
#pragma once

#include "melody/MelodyRecord.h"

namespace vorivuv::test {

inline MelodyRecord TestMelody() {
  MelodyRecord r = ZeroMelody();
  ResetMelody(r);
  r.Tempo = 144;
  r.Instrument = 5;
  r.NoteCount = 2;
  r.Pitch[0] = 28, r.Length[0] = 144;
  r.Pitch[1] = -1, r.Length[1] = 288;
  return r;
}

}  // namespace vorivuv::test
