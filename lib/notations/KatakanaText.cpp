/*
 * Holds the katakana token tables and converts between katakana text and the melody record.
 * TextToMelody walks the text byte by byte through a TokenIndex for each table. A note name opens
 * a note, which a following length or modifier can adjust until an unrelated character ends it.
 * MelodyToText writes pitch name and length per line, in a form the reader takes back.
 */
#include "notations/KatakanaText.h"

#include <cstdio>

#include "melody/Int32.h"
#include "melody/NoteBuilder.h"
#include "melody/Sjis.h"

namespace vorivuv {

using namespace std::string_view_literals;

// No other row begins with the first character of ファ, so row order here never decides a match.
const std::array<TMLDConst, 12> NoteTokens = {{
    {"\x83\x68"sv, 28},          // ド
    {"\x83\x8C"sv, 30},          // レ
    {"\x83\x7E"sv, 32},          // ミ
    {"\x83\x74\x83\x40"sv, 33},  // ファ
    {"\x83\x5C"sv, 35},          // ソ
    {"\x83\x89"sv, 37},          // ラ
    {"\x83\x56"sv, 39},          // シ
    {"\x81\x9C"sv, kRest},       // ●
    {"\x81\x45"sv, kRest},       // ・
    {"\x81\xA2"sv, kRest},       // △
    {"\x81\x9B"sv, kRest},       // ○
    {"\xCC\xA7"sv, 33},          // ﾌｧ (half-width)
}};

// Order matters because the first matching row wins: １６ and "16" stand before １ and "1", otherwise
// "16" would be read as a whole note followed by a stray 6.
const std::array<TMLDConst, 11> LengthTokens = {{
    {"\x82\x50\x82\x55"sv, kSixteenth},  // １６
    {"\x82\x57"sv, kEighth},             // ８
    {"\x82\x53"sv, kQuarter},            // ４
    {"\x82\x51"sv, kHalf},               // ２
    {"\x82\x50"sv, kWhole},              // １
    {"\x91\x53"sv, kWhole},              // 全
    {"16"sv, kSixteenth},
    {"8"sv, kEighth},
    {"4"sv, kQuarter},
    {"2"sv, kHalf},
    {"1"sv, kWhole},
}};

// Values are added to the last note's pitch, so marks accumulate: ド▲▲ gives 28 + 12 + 12 = 52.
const std::array<TMLDConst, 8> ModifierTokens = {{
    {"\x81\x94"sv, 1},    // ＃ sharp
    {"\x81\xA3"sv, 12},   // ▲ octave up
    {"\x81\xA5"sv, -12},  // ▼ octave down
    {"\x81\x50"sv, 12},   // ￣ octave up
    {"\x81\x51"sv, -12},  // ＿ octave down
    {"\x81\xF2"sv, 1},    // ♯ sharp
    {"_"sv, -12},         // octave down
    {"#"sv, 1},           // sharp
}};

namespace {

// The tables by first byte: a position is tried against the few rows that begin with its byte.
const TokenIndex& NoteIndex() {
  // Built once, on first use, and shared by every later lookup.
  static const TokenIndex index(NoteTokens);
  return index;
}
const TokenIndex& LengthIndex() {
  static const TokenIndex index(LengthTokens);
  return index;
}
const TokenIndex& ModifierIndex() {
  static const TokenIndex index(ModifierTokens);
  return index;
}

}  // namespace

int FindNote(std::string_view text, size_t pos) { return NoteIndex().Find(text, pos); }
int FindLength(std::string_view text, size_t pos) { return LengthIndex().Find(text, pos); }
int FindModifier(std::string_view text, size_t pos) { return ModifierIndex().Find(text, pos); }

void TextToMelody(MelodyRecord& r, std::string_view text) {
  const TokenIndex& noteIndex = NoteIndex();
  const TokenIndex& lengthIndex = LengthIndex();
  const TokenIndex& modifierIndex = ModifierIndex();
  NoteBuilder notes(r);
  // True while a length or modifier may still attach to the last note; it is cleared when
  // SkipOtherCharacter reports false.
  bool afterNote = false;
  size_t p = 0;
  while (p < text.size()) {
    // With 128 notes the next note ends the reading: once no length or mark can attach
    // to the last note, nothing further can change the melody.
    if (notes.full() && !afterNote) break;
    const auto b = static_cast<uint8_t>(text[p]);
    // A byte that starts no token allowed at this point is skipped without calling Find at all.
    if (!noteIndex.Starts(b) && !(afterNote && (lengthIndex.Starts(b) || modifierIndex.Starts(b)))) {
      if (!SkipOtherCharacter(text, p)) afterNote = false;  // no token starts here
      continue;
    }
    if (const int k = noteIndex.Find(text, p); k > 0) {
      const TMLDConst& row = TokenRow(NoteTokens, k);
      if (!notes.startNote(row.value)) break;
      p += row.text.size();
      afterNote = true;
    } else if (int len = -1; afterNote && notes.lastLengthUnset() && (len = lengthIndex.Find(text, p)) > 0) {
      const TMLDConst& row = TokenRow(LengthTokens, len);
      notes.setLastLength(row.value);
      p += row.text.size();
    } else if (int mod = -1; afterNote && (mod = modifierIndex.Find(text, p)) > 0) {
      const TMLDConst& row = TokenRow(ModifierTokens, mod);
      notes.lastPitch() = Add32(notes.lastPitch(), row.value);
      p += row.text.size();
    } else {
      if (!SkipOtherCharacter(text, p)) afterNote = false;
    }
  }
  notes.commit(r);
}

std::string MelodyToText(const MelodyRecord& r, bool plain) {
  std::string text;
  const int n = NotesInUse(r);
  for (int i = 0; i < n; ++i) {
    if (!plain) {
      char number[16];
      // "%3d : " right-aligns the number, for example "  1 : ", which the reader skips because it
      // contains no note token.
      std::snprintf(number, sizeof number, "%3d : ", i + 1);
      text += number;
    }
    text += PitchName(r.Pitch[i]);
    text += LengthText(r, r.Length[i]);
    text += "\r\n";
  }
  return text;
}

}  // namespace vorivuv
