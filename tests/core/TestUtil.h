// Helpers shared by the library tests: Shift-JIS literals written as UTF-8, and records
// built from (pitch, length) pairs.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "core/MelodySrc.h"
#include "core/Sjis.h"

namespace vorivuv::test {

// UTF-8 source text to the Shift-JIS bytes the library works on.
inline std::string Sj(std::string_view utf8) { return *Utf8ToCp932(utf8, true); }

inline MelodyRecord Melody(int32_t tempo, std::initializer_list<std::pair<int32_t, int32_t>> notes,
                           int32_t instrument = 1) {
  MelodyRecord r = ZeroMelody();
  ResetMelody(r);
  r.Tempo = tempo;
  r.Instrument = instrument;
  for (const auto& [pitch, length] : notes) {
    r.Pitch[r.NoteCount] = pitch;
    r.Length[r.NoteCount] = length;
    ++r.NoteCount;
  }
  return r;
}

}  // namespace vorivuv::test
