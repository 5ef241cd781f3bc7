#include "notations/XitText.h"

#include <array>
#include <cstdint>

#include "melody/Sjis.h"
#include "melody/TimedNotes.h"
#include "notations/TextScan.h"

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
      const NoteValue& piece = LargestNoteValue(left);  // a step is a sixteenth
      r_.Pitch[slot] = pitch;
      r_.Length[slot] = piece.nominal;
      left -= piece.sixteenths;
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

}  // namespace

XitResult XitToMld(MelodyRecord& r, std::string_view text) {
  static const TokenIndex notes(XitNotes);
  MelodyRecord work = r;
  ClearNotes(work);
  work.Tempo = 120;
  work.Instrument = 1;
  XitReader reader(work);

  // One decision per position, on the kind of the byte there; every byte is looked at once.
  enum Kind : uint8_t { kOther, kLead, kDigit, kDash, kSharp, kNote, kWaveLead };
  static const std::array<uint8_t, 256> kinds = [] {
    std::array<uint8_t, 256> k{};
    for (int b = 0; b < 256; ++b) {
      const auto c = static_cast<char>(b);
      k[static_cast<size_t>(b)] = scan::IsDigit(c)                         ? kDigit
                                  : c == '-'                              ? kDash
                                  : c == XitSharps[0].text[0]             ? kSharp
                                  : notes.Starts(static_cast<uint8_t>(b)) ? kNote
                                  : c == kWaveDash[0]                     ? kWaveLead
                                  : IsSjisLeadByte(static_cast<unsigned char>(b)) ? kLead
                                                                                  : kOther;
    }
    return k;
  }();
  const size_t n = text.size();
  size_t pos = 0;
  bool reading = true;
  int64_t steps = 0;  // steps read since the last letter, kept apart so that they stay in a register
  while (reading && pos < n) {
    switch (kinds[static_cast<uint8_t>(text[pos])]) {
      case kOther:
        ++pos;
        break;
      case kLead:
        pos += 2;
        break;
      case kDigit: {
        // The run of digits; its value is kept only while it fits 32 bits.
        const size_t start = pos;
        int64_t value = 0;
        for (; pos < n && scan::IsDigit(text[pos]); ++pos) {
          if (value <= INT32_MAX) value = value * 10 + (text[pos] - '0');
        }
        if (value > INT32_MAX) {
          const std::string_view digits = text.substr(start, pos - start);
          std::string shown(digits.substr(0, kXitShownDigits));
          if (digits.size() > kXitShownDigits) shown += "…";
          return {false, shown, "数 '" + shown + "' が大きすぎます"};
        }
        steps += value - 1;
        break;
      }
      case kDash:
        steps += 1;
        pos += 1;
        break;
      case kSharp: {
        // A sharp never turns a rest into a sound, nor raises a note past シ▲ (51).
        Pending& p = reader.pending();
        if (p.pitch != kRest && p.pitch < kHighestPitch) p.pitch += XitSharps[0].value;
        pos += 1;
        break;
      }
      case kNote:
        reader.pending().steps += steps;
        steps = 0;
        reader.close();
        if (reader.full()) {
          reading = false;  // nothing after this letter can change the melody
          break;
        }
        reader.startNote(TokenRow(XitNotes, notes.Find(text, pos)).value);  // every note is one letter
        pos += 1;
        break;
      case kWaveLead:
        if (pos + 1 < n && text[pos + 1] == kWaveDash[1]) steps += 1;  // ～ adds a step
        pos += 2;
        break;
    }
  }
  reader.pending().steps += steps;
  reader.close();
  work.NoteCount = reader.used();
  r = work;
  return {};
}

}  // namespace vorivuv
