// How the RTTTL and MML writers name a note of the record: its octave counted from the
// lowest of the melody's three (0 for ド▼..シ▼, 1 for the middle, 2 for the upper), its
// semitone above c, and the note value as a denominator. A pitch outside 16..51 (only a
// damaged record holds one) is first moved by octaves into the range, as readers do.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "melody/MelodyRecord.h"
#include "melody/TimedNotes.h"

namespace vorivuv {

struct NoteSpelling {
  bool rest;
  int octave;       // 0..2 above ド▼'s octave
  int semitone;     // 0..11 above c
  int denominator;  // 1, 2, 4, 8, 16
};

inline NoteSpelling SpellNote(const MelodyRecord& r, int i) {
  const int denominator = 16 / SixteenthsOf(r, r.Length[i]);
  if (r.Pitch[i] == kRest) return {true, 0, 0, denominator};
  const int32_t p = FoldPitch(r.Pitch[i]) - kLowestPitch;
  return {false, p / 12, p % 12, denominator};
}

// The most frequent of the values (the first of equals in `order`), for a writer's defaults.
template <typename Values, size_t N>
int Commonest(const Values& values, const std::array<int, N>& order) {
  int best = order[0], bestCount = -1;
  for (const int v : order) {
    int count = 0;
    for (const int x : values) count += x == v ? 1 : 0;
    if (count > bestCount) best = v, bestCount = count;
  }
  return best;
}

}  // namespace vorivuv
