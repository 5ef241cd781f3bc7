#include "notations/KeypadKeys.h"

#include <cstdio>

#include "melody/NoteBuilder.h"
#include "melody/Sjis.h"

namespace vorivuv {

using namespace std::string_view_literals;

// For keys with a sharp the presses run natural, sharp, lower natural, lower sharp, upper
// natural, upper sharp; for "3" (ミ) and "7" (シ) middle, lower, upper. The longest run
// stands first, so a longer run of presses splits into the longest rows that fit.
const std::array<TMLDConst, 37> KeyTexts = {{
    {"111111"sv, 41}, {"11111"sv, 40}, {"1111"sv, 17}, {"111"sv, 16}, {"11"sv, 29}, {"1"sv, 28},
    {"222222"sv, 43}, {"22222"sv, 42}, {"2222"sv, 19}, {"222"sv, 18}, {"22"sv, 31}, {"2"sv, 30},
    {"333"sv, 44},    {"33"sv, 20},    {"3"sv, 32},
    {"444444"sv, 46}, {"44444"sv, 45}, {"4444"sv, 22}, {"444"sv, 21}, {"44"sv, 34}, {"4"sv, 33},
    {"555555"sv, 48}, {"55555"sv, 47}, {"5555"sv, 24}, {"555"sv, 23}, {"55"sv, 36}, {"5"sv, 35},
    {"666666"sv, 50}, {"66666"sv, 49}, {"6666"sv, 26}, {"666"sv, 25}, {"66"sv, 38}, {"6"sv, 37},
    {"777"sv, 51},    {"77"sv, 27},    {"7"sv, 39},
    {"0"sv, kRest},
}};

const std::array<TMLDConst, 4> KeyLengths = {{
    {"**"sv, kSixteenth},
    {"*"sv, kEighth},
    {"##"sv, kWhole},
    {"#"sv, kHalf},
}};

const std::array<std::string_view, 36> PitchKeys = {
    "111"sv,   "1111"sv,  "222"sv,   "2222"sv,  "33"sv,  "444"sv,    // 16..21  ド▼ .. ファ▼
    "4444"sv,  "555"sv,   "5555"sv,  "666"sv,   "6666"sv, "77"sv,    // 22..27  ファ＃▼ .. シ▼
    "1"sv,     "11"sv,    "2"sv,     "22"sv,    "3"sv,   "4"sv,      // 28..33  ド .. ファ
    "44"sv,    "5"sv,     "55"sv,    "6"sv,     "66"sv,  "7"sv,      // 34..39  ファ＃ .. シ
    "11111"sv, "111111"sv, "22222"sv, "222222"sv, "333"sv, "44444"sv, // 40..45  ド▲ .. ファ▲
    "444444"sv, "55555"sv, "555555"sv, "66666"sv, "666666"sv, "777"sv, // 46..51  ファ＃▲ .. シ▲
};

const std::array<TMLDConst, 5> LengthMarks = {{
    {"**"sv, 16},
    {"*"sv, 8},
    {""sv, 4},
    {"#"sv, 2},
    {"##"sv, 1},
}};

void KeyToMld(MelodyRecord& r, std::string_view text) {
  static const TokenIndex keys(KeyTexts), lengths(KeyLengths);
  NoteBuilder notes(r);
  bool afterNote = false;
  size_t p = 0;
  while (p < text.size()) {
    // With 128 notes the next key ends the reading: once the last note's length is
    // settled, nothing further can change the melody.
    if (notes.full() && !(afterNote && notes.lastLengthUnset())) break;
    const auto b = static_cast<uint8_t>(text[p]);
    if (!keys.Starts(b) && !(afterNote && lengths.Starts(b))) {
      if (!SkipOtherCharacter(text, p)) afterNote = false;  // no token starts here
      continue;
    }
    if (const int k = keys.Find(text, p); k > 0) {
      const TMLDConst& row = TokenRow(KeyTexts, k);
      if (!notes.startNote(row.value)) break;
      p += row.text.size();
      afterNote = true;
    } else if (int len = -1; afterNote && notes.lastLengthUnset() && (len = lengths.Find(text, p)) > 0) {
      const TMLDConst& row = TokenRow(KeyLengths, len);
      notes.setLastLength(row.value);
      p += row.text.size();
    } else {
      if (!SkipOtherCharacter(text, p)) afterNote = false;
    }
  }
  notes.commit(r);
}

namespace {

// "?" stands for a pitch no key sequence reaches; it is not a key.
constexpr std::string_view kNoKey = "?"sv;

std::string_view KeyTextOf(int32_t pitch) {
  if (pitch == kRest) return "0"sv;
  if (pitch < kLowestPitch || pitch > kHighestPitch) return kNoKey;
  return PitchKeys[static_cast<size_t>(pitch - kLowestPitch)];
}

std::string_view LengthMarkOf(const MelodyRecord& r, int32_t code) {
  const int32_t denominator = LengthDenominator(r, code);
  for (const TMLDConst& row : LengthMarks) {
    if (row.value == denominator) return row.text;
  }
  return {};
}

}  // namespace

std::string MldToKey(const MelodyRecord& r) {
  std::string text;
  std::string_view previous;
  const int n = NotesInUse(r);
  for (int i = 0; i < n; ++i) {
    const std::string_view key = KeyTextOf(r.Pitch[i]);
    if (i > 0) {
      // A single press of a key followed by more presses of the same key for the next
      // note: ">" marks the break, so the presses are not taken as one longer run.
      const bool sameKey = previous.size() == 1 && previous != kNoKey && previous[0] == key[0];
      text += sameKey ? ">\r\n" : "\r\n";
    }
    char number[16];
    std::snprintf(number, sizeof number, "%3d : ", i + 1);
    text += number;
    text += key;
    text += LengthMarkOf(r, r.Length[i]);
    previous = key;
  }
  return text;
}

}  // namespace vorivuv
