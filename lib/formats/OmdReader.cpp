#include "formats/OmdReader.h"

#include <algorithm>
#include <charconv>

#include "melody/NoteBuilder.h"
#include "melody/Sjis.h"
#include "melody/TextLines.h"
#include "melody/TimedNotes.h"
#include "regex/RegExpSrc.h"

namespace vorivuv {

using namespace std::string_view_literals;

const std::array<TMLDConst, 8> MmlNotes = {{
    {"C"sv, 28}, {"D"sv, 30}, {"E"sv, 32}, {"F"sv, 33}, {"G"sv, 35}, {"A"sv, 37}, {"B"sv, 39}, {"R"sv, kRest},
}};

const std::array<TMLDConst, 5> MmlLengths = {{
    {"16"sv, kSixteenth}, {"8"sv, kEighth}, {"4"sv, kQuarter}, {"2"sv, kHalf}, {"1"sv, kWhole},
}};

const std::array<TMLDConst, 1> MmlSharps = {{{"+"sv, 1}}};

std::string UnconvertibleSongText(std::string_view lineBreak) {
  std::string text = "選択したデータは変換できません。";
  text += lineBreak;
  text += "一度、携帯電話に転送して、携帯電話から読み込んだデータを使用してください。";
  return text;
}

namespace {

// Walks the fields of a line once, by whole Shift-JIS characters (a "," right after a lead
// byte is part of that character), handing field k (from 1) to `take` until it returns false.
// The commas are found with memchr.
template <typename Take>
void WalkFields(std::string_view line, Take take) {
  int field = 1;
  size_t start = 0;
  for (;;) {
    const size_t comma = FindSjisSingleByte(line, start, ',');
    if (comma == line.size()) break;
    if (!take(field, line.substr(start, comma - start))) return;
    ++field;
    start = comma + 1;
  }
  take(field, line.substr(std::min(start, line.size())));
}

// The two song tests, each holding its own compiled pattern.
struct SongTests {
  TAWKStr tempo, notes;
  SongTests() {
    tempo.SetRegExp("^[^(T120)|(T144)]");
    notes.SetRegExp("[^abcdefgABCDEFGrRoO1234568\\+]");
  }
};

}  // namespace

std::string OmdField(std::string_view line, int k) {
  std::string_view found;
  WalkFields(line, [&](int field, std::string_view text) {
    if (field == k) found = text;
    return field < k;
  });
  return std::string(found);
}

bool IsUnconvertible(std::string_view notes) {
  thread_local const SongTests tests;
  int32_t start = 0, length = 0;
  if (tests.tempo.Match(notes, start, length) != 0) return true;
  return tests.notes.Match(notes.substr(std::min<size_t>(4, notes.size())), start, length) != 0;
}

OmdSong ReadOmdSong(std::string_view line) {
  OmdSong song;
  std::string* const fields[] = {&song.country, &song.genre, &song.artist, &song.title, &song.notes};
  WalkFields(line, [&](int field, std::string_view text) {
    if (field >= 2) fields[field - 2]->assign(text);
    return field < 6;
  });
  if (IsUnconvertible(song.notes)) song.notes.insert(0, kUnconvertibleMark);
  return song;
}

std::vector<std::string_view> OmdLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

namespace {

// ASCII letters to upper case, stepping over double-byte characters so that a trail
// byte that happens to be a lower-case letter is left alone.
std::string UpperAscii(std::string_view s) {
  std::string out(s);
  size_t i = 0;
  while (i < out.size()) {
    if (IsSjisLeadByte(static_cast<unsigned char>(out[i]))) {
      i += 2;
      continue;
    }
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
    ++i;
  }
  return out;
}

// A decimal integer with an optional sign, as the number conversion reads it.
bool ParseDecimal(std::string_view s, int32_t& value) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty() || s[0] == '+') return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

OmdResult NotANumber(std::string_view chars) {
  return {false, "'" + Cp932ToUtf8(chars) + "' は整数ではありません", std::string(chars)};
}

}  // namespace

OmdResult OmdToMld(MelodyRecord& r, std::string_view noteText) {
  const std::string text = UpperAscii(noteText);
  NoteBuilder notes(r);
  MelodyRecord& work = notes.record();
  int32_t octave = 4;
  bool afterNote = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == 'T') {
      const std::string_view chars = std::string_view(text).substr(pos + 1, 3);
      int32_t tempo = 0;
      if (!ParseDecimal(chars, tempo)) return NotANumber(chars);
      work.Tempo = tempo;
      pos += 4;
    } else if (c == 'O') {
      const std::string_view chars = std::string_view(text).substr(pos + 1, 1);
      int32_t value = 0;
      if (!ParseDecimal(chars, value)) return NotANumber(chars);
      octave = value;
      pos += 2;
    } else if (const int row = FindToken(MmlNotes, text, pos); row > 0) {
      notes.closeLastLength();
      if (notes.full()) break;
      const int32_t base = TokenRow(MmlNotes, row).value;
      notes.append(base == kRest ? kRest : FoldPitch(base + (octave - 4) * 12));
      pos += 1;
      afterNote = true;
    } else if (int len = -1; afterNote && notes.lastLengthUnset() && (len = FindToken(MmlLengths, text, pos)) > 0) {
      const TMLDConst& lengthRow = TokenRow(MmlLengths, len);
      notes.setLastLength(lengthRow.value);
      pos += lengthRow.text.size();
    } else if (afterNote && FindToken(MmlSharps, text, pos) > 0) {
      // A sharp never turns a rest into a sound nor raises a note past シ▲ (51).
      int32_t& pitch = notes.lastPitch();
      if (pitch != kRest && pitch < kHighestPitch) pitch += 1;
      pos += 1;
    } else {
      if (!SkipOtherCharacter(text, pos)) afterNote = false;
    }
  }
  notes.commit(r);
  return {};
}

std::string OmdMelodyName(const OmdSong& song) { return song.artist + " " + song.title + ".MLD"; }

}  // namespace vorivuv
