// Katakana do-re-mi text to melody, and the melody listing back to that text.
//
// TextToMelody reads a syllable per note (ド, レ, ミ, ...), each optionally followed by a
// length (４, ８, 全, ...) and sharp or octave marks (＃, ▲, ▼), skipping everything else.
// MelodyToText writes one line per note, numbered ("%3d : ") or plain, ended by CR LF,
// which TextToMelody reads back to the same notes. All text is Shift-JIS bytes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "melody/MelodyRecord.h"
#include "melody/TokenTable.h"

namespace vorivuv {

extern const std::array<TMLDConst, 12> NoteTokens;
extern const std::array<TMLDConst, 11> LengthTokens;
extern const std::array<TMLDConst, 8> ModifierTokens;

// Row number (from 1) of the token at byte offset `pos`, or -1.
int FindNote(std::string_view text, size_t pos);
int FindLength(std::string_view text, size_t pos);
int FindModifier(std::string_view text, size_t pos);

// Rebuilds pitches, lengths and note count from the text, with lengths for the record's
// current tempo; instrument and tempo are left alone. Cannot fail.
void TextToMelody(MelodyRecord& r, std::string_view text);

// The listing of the record: plain leaves out the "%3d : " numbers.
std::string MelodyToText(const MelodyRecord& r, bool plain);

}  // namespace vorivuv
