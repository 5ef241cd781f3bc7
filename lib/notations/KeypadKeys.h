// Phone-keypad key presses and the melody. A note is a run of presses of one key ("1" to
// "7", "0" a rest): the number of presses picks sharp and octave. "*" / "**" behind it
// make an eighth / sixteenth, "#" / "##" a half / whole note; no mark is a quarter.
//
// KeyToMld reads such text into the record; MldToKey lists the record as numbered key
// lines. The two are not inverses: the reader would take the line numbers as keys.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "melody/MelodyRecord.h"
#include "melody/TokenTable.h"

namespace vorivuv {

// Key text to pitch, longest run of each key first.
extern const std::array<TMLDConst, 37> KeyTexts;
// Length mark to nominal length value.
extern const std::array<TMLDConst, 4> KeyLengths;
// The key text of each pitch 16..51 (entry p - 16).
extern const std::array<std::string_view, 36> PitchKeys;
// Denominator (value) to length mark (text).
extern const std::array<TMLDConst, 5> LengthMarks;

// Rebuilds pitches, lengths and note count from key presses, with lengths for the
// record's current tempo; tempo and instrument are left alone. Cannot fail.
void KeyToMld(MelodyRecord& r, std::string_view text);

// The numbered key listing, lines "%3d : " key mark, joined by CR LF (a ">" ends a line
// whose single key is pressed again by the next line), without a final line break. A
// pitch no key reaches is written "?"; a length that is no note value gets no mark.
std::string MldToKey(const MelodyRecord& r);

}  // namespace vorivuv
