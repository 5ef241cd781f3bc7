// What a katakana conversion could not take, so that the window can say so: note names
// past the 128 a melody holds, notes outside the named range (listed as ？), and, for a
// text that gives no notes at all, the likely reason (hiragana, half-width kana or Latin
// note names). All text is Shift-JIS bytes.
#pragma once

#include <string>
#include <string_view>

#include "melody/MelodyRecord.h"

namespace vorivuv {

struct KatakanaCheck {
  int noteNames = 0;   // note names in the text, past the 128th too
  int dropped = 0;     // note names the melody had no room for
  int outOfRange = 0;  // notes of the melody outside the named range
};

// `converted` is the record TextToMelody made from `text`.
KatakanaCheck CheckKatakana(std::string_view text, const MelodyRecord& converted);

// Hiragana ぁ..ん turned into katakana ァ..ン, everything else kept: どれみ → ドレミ.
std::string HiraganaToKatakana(std::string_view text);

enum class NoNotesReason {
  Hiragana,       // the text read as katakana gives notes
  HalfWidthKana,  // half-width katakana (only ﾌｧ is a note name)
  Latin,          // Latin letters: another notation (XIT: c4d4e8)
  Other,
};
NoNotesReason WhyNoNotes(std::string_view text);

}  // namespace vorivuv
