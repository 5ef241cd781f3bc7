// XIT step text to melody. A note letter (c..b middle octave, C..B upper, "_" rest)
// starts a note one step long, a sixteenth; "-" and "～" add a step each, a number N makes
// it N steps in all, "#" raises it a semitone. A closed note is split into the largest
// pieces that fit (whole, half, quarter, eighth, sixteenth), the pieces after the first
// being rests. A number is the whole run of ASCII digits at the position (what "^[0-9]+"
// matches there). Reading is linear in the text and stops at a letter that finds the
// melody full.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "melody/MelodyRecord.h"
#include "melody/TokenTable.h"

namespace vorivuv {

extern const std::array<TMLDConst, 15> XitNotes;
extern const std::array<TMLDConst, 1> XitSharps;

// The digits of a number too large are shown up to this many, then "…".
inline constexpr size_t kXitShownDigits = 12;

struct XitResult {
  bool ok = true;
  std::string number;   // a number too large for 32 bits, cut to kXitShownDigits digits
  std::string message;  // UTF-8: "数 '%s' が大きすぎます" with `number`
};

// Rebuilds the record (notes, count, tempo 120, instrument 1) from XIT text. On failure
// the record is left exactly as it was.
XitResult XitToMld(MelodyRecord& r, std::string_view text);

}  // namespace vorivuv
