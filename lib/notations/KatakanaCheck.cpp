/*
 * Scans Shift-JIS text for note names independently of any record, then compares the count with
 * the notes the conversion kept. It also guesses why a text gave no notes, trying hiragana first,
 * then half-width kana, then Latin letters.
 */
#include "notations/KatakanaCheck.h"

#include "melody/Sjis.h"
#include "notations/KatakanaText.h"

namespace vorivuv {

KatakanaCheck CheckKatakana(std::string_view text, const MelodyRecord& converted) {
  KatakanaCheck check;
  // The count covers the whole text, so names past the record's capacity are counted too; rest
  // marks count as note names.
  for (size_t p = 0; p < text.size();) {
    if (const int k = FindNote(text, p); k > 0) {
      ++check.noteNames;
      p += NoteTokens[static_cast<size_t>(k - 1)].text.size();
    } else {
      p += SjisCharLength(text, p);
    }
  }
  const int notes = NotesInUse(converted);
  // Example: 130 names against 128 notes in use gives dropped 2.
  if (check.noteNames > notes) check.dropped = check.noteNames - notes;
  for (int i = 0; i < notes; ++i) {
    if (!IsNamedPitch(converted.Pitch[i])) ++check.outOfRange;
  }
  return check;
}

std::string HiraganaToKatakana(std::string_view text) {
  std::string out(text);
  for (size_t p = 0; p < out.size();) {
    const size_t size = SjisCharLength(out, p);
    const auto lead = static_cast<unsigned char>(out[p]);
    // The p + 1 bound keeps a lead byte cut off at the end of the text from being read past.
    if (size == 2 && lead == 0x82 && p + 1 < out.size()) {
      const auto trail = static_cast<unsigned char>(out[p + 1]);
      if (trail >= 0x9F && trail <= 0xF1) {  // ぁ..ん
        int kana = 0x40 + (trail - 0x9F);    // ァ..ミ are 83 40..83 7E; 83 7F is unused
        // Trail bytes 9F..DD map to 40..7E and DE..F1 to 80..93, skipping 7F.
        if (kana >= 0x7F) ++kana;
        out[p] = static_cast<char>(0x83);
        out[p + 1] = static_cast<char>(kana);
      }
    }
    p += size;
  }
  return out;
}

NoNotesReason WhyNoNotes(std::string_view text) {
  const std::string katakana = HiraganaToKatakana(text);
  // Only noteNames is used here, and it does not depend on the record passed, which only feeds
  // dropped and outOfRange.
  if (katakana != text && CheckKatakana(katakana, ZeroMelody()).noteNames > 0) return NoNotesReason::Hiragana;
  bool latin = false;
  for (size_t p = 0; p < text.size(); p += SjisCharLength(text, p)) {
    const auto c = static_cast<unsigned char>(text[p]);
    // Half-width kana are single bytes A1..DF; the first one found decides the result before any
    // Latin letter is considered.
    if (c >= 0xA1 && c <= 0xDF) return NoNotesReason::HalfWidthKana;
    // OR-ing 0x20 folds upper-case ASCII onto lower case; the loop steps by whole characters, so
    // only lead bytes are tested.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') latin = true;
  }
  return latin ? NoNotesReason::Latin : NoNotesReason::Other;
}

}  // namespace vorivuv
