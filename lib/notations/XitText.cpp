#include "notations/XitText.h"

#include <charconv>
#include <cstdint>

#include "melody/Sjis.h"

namespace vorivuv {

using namespace std::string_view_literals;

const std::array<TMLDConst, 15> XitNotes = {{
    {"c"sv, 28}, {"d"sv, 30}, {"e"sv, 32}, {"f"sv, 33}, {"g"sv, 35}, {"a"sv, 37}, {"b"sv, 39},
    {"C"sv, 40}, {"D"sv, 42}, {"E"sv, 44}, {"F"sv, 45}, {"G"sv, 47}, {"A"sv, 49}, {"B"sv, 51},
    {"_"sv, kRest},
}};

const std::array<TMLDConst, 1> XitSharps = {{{"#"sv, 1}}};

namespace {

constexpr std::string_view kWaveDash = "\x81\x60"sv;  // ～ adds a step

struct Piece {
  int64_t steps;
  int32_t nominal;
};
constexpr Piece kPieces[] = {{16, kWhole}, {8, kHalf}, {4, kQuarter}, {2, kEighth}, {1, kSixteenth}};

// The note being built: its slot is taken when its letter is read and written when it
// is closed.
struct Pending {
  bool active = false;
  int slot = 0;
  int32_t pitch = 0;
  int64_t steps = 0;  // wide: many large numbers may add up past 32 bits
};

class XitReader {
 public:
  explicit XitReader(MelodyRecord& work) : r_(work) {}

  void startNote(int32_t pitch) {
    pending_ = {true, used_, pitch, 1};
    ++used_;
  }
  bool full() const { return used_ >= kMaxNotes; }
  Pending& pending() { return pending_; }

  // Splits the pending note into pieces; the first carries its pitch, the rest are rests.
  // A note of no steps gives its slot back; pieces past the 128th slot are dropped.
  void close() {
    if (!pending_.active) return;
    pending_.active = false;
    int64_t left = pending_.steps;
    if (left <= 0) {
      --used_;  // the pending note always holds the last slot taken
      return;
    }
    int slot = pending_.slot;
    int32_t pitch = pending_.pitch;
    while (left > 0) {
      const Piece* piece = kPieces;
      while (piece->steps > left) ++piece;
      r_.Pitch[slot] = pitch;
      r_.Length[slot] = piece->nominal;
      left -= piece->steps;
      pitch = kRest;
      if (left == 0 || full()) break;
      slot = used_++;
    }
  }
  int used() const { return used_; }

 private:
  MelodyRecord& r_;
  Pending pending_;
  int used_ = 0;
};

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at pos: what "^[0-9]+" matches on the text from pos.
size_t DigitsEnd(std::string_view text, size_t pos) {
  while (pos < text.size() && IsAsciiDigit(text[pos])) ++pos;
  return pos;
}

}  // namespace

XitResult XitToMld(MelodyRecord& r, std::string_view text) {
  static const TokenIndex notes(XitNotes);
  MelodyRecord work = r;
  ClearNotes(work);
  work.Tempo = 120;
  work.Instrument = 1;
  XitReader reader(work);

  // One decision per position, on the byte there; every byte is looked at once.
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (const int row = notes.Find(text, pos); row > 0) {
      reader.close();
      if (reader.full()) break;  // nothing after this letter can change the melody
      reader.startNote(TokenRow(XitNotes, row).value);
      pos += 1;
    } else if (c == XitSharps[0].text[0]) {
      // A sharp never turns a rest into a sound, nor raises a note past シ▲ (51).
      Pending& p = reader.pending();
      if (p.pitch != kRest && p.pitch < kHighestPitch) p.pitch += XitSharps[0].value;
      pos += 1;
    } else if (text.substr(pos, 2) == kWaveDash) {
      reader.pending().steps += 1;
      pos += 2;
    } else if (c == '-') {
      reader.pending().steps += 1;
      pos += 1;
    } else if (IsAsciiDigit(c)) {
      const size_t end = DigitsEnd(text, pos);
      const std::string_view digits = text.substr(pos, end - pos);
      int32_t value = 0;
      const auto [last, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (ec != std::errc() || last != digits.data() + digits.size()) {
        // Only a number too large for 32 bits gets here: the digits alone were taken.
        std::string shown(digits.substr(0, kXitShownDigits));
        if (digits.size() > kXitShownDigits) shown += "…";
        return {false, shown, "数 '" + shown + "' が大きすぎます"};
      }
      reader.pending().steps += int64_t{value} - 1;
      pos = end;
    } else {
      pos += SjisCharLength(text, pos);
    }
  }
  reader.close();
  work.NoteCount = reader.used();
  r = work;
  return {};
}

}  // namespace vorivuv
