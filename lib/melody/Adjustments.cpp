#include "melody/Adjustments.h"

#include <algorithm>

#include "melody/Int32.h"

namespace vorivuv {

namespace {

// True when any of the first NoteCount entries of `values` fails the test.
template <typename Test>
bool AnyNote(const MelodyRecord& r, const int32_t (&values)[kMaxNotes], Test test) {
  const int n = NotesInUse(r);
  return std::any_of(values, values + n, test);
}

template <typename Change>
void EachNote(MelodyRecord& r, int32_t (&values)[kMaxNotes], Change change) {
  const int n = NotesInUse(r);
  std::for_each(values, values + n, change);
}

// The transpositions skip rests in the test and in the change; the limit test keeps every
// step inside 32 bits.
AdjustRefusal Transpose(MelodyRecord& r, int32_t step) {
  const bool refused = AnyNote(r, r.Pitch, [step](int32_t p) {
    return p != kRest && (step > 0 ? p >= kHighestPitch : p <= kLowestPitch);
  });
  if (refused) return step > 0 ? AdjustRefusal::TooHigh : AdjustRefusal::TooLow;
  EachNote(r, r.Pitch, [step](int32_t& p) {
    if (p != kRest) p += step;
  });
  return AdjustRefusal::None;
}

}  // namespace

AdjustRefusal TonePlus(MelodyRecord& r) { return Transpose(r, 1); }

AdjustRefusal ToneMinus(MelodyRecord& r) { return Transpose(r, -1); }

AdjustRefusal PitchDown(MelodyRecord& r) {
  // The test scales the stored code up to tempo 144's terms, so at 144 a code of 400 or
  // more already counts as a sixteenth.
  if (AnyNote(r, r.Length, [&r](int32_t len) { return LengthToRecord(r, len) >= kSixteenth; })) {
    return AdjustRefusal::TooFast;
  }
  EachNote(r, r.Length, [](int32_t& len) { len = Mul32(len, 2); });
  return AdjustRefusal::None;
}

AdjustRefusal PitchUp(MelodyRecord& r) {
  if (AnyNote(r, r.Length, [&r](int32_t len) { return LengthFromRecord(r, len) <= kWhole; })) {
    return AdjustRefusal::TooSlow;
  }
  EachNote(r, r.Length, [](int32_t& len) { len /= 2; });
  return AdjustRefusal::None;
}

void ReverseNotes(MelodyRecord& r) {
  const int n = NotesInUse(r);
  std::reverse(r.Pitch, r.Pitch + n);
  std::reverse(r.Length, r.Length + n);
}

std::string AdjustRefusalText(AdjustRefusal refusal) {
  switch (refusal) {
    case AdjustRefusal::None: return {};
    case AdjustRefusal::TooHigh: return "これ以上高くできません";
    case AdjustRefusal::TooLow: return "これ以上低くできません";
    case AdjustRefusal::TooFast: return "これ以上速くできません";
    case AdjustRefusal::TooSlow: return "これ以上遅くできません";
  }
  return {};
}

}  // namespace vorivuv
