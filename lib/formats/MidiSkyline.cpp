#include "formats/MidiSkyline.h"

#include <bit>
#include <utility>

namespace vorivuv {

void MidiSkyline::Keys::Set(int key, bool on) {
  const uint64_t bit = uint64_t{1} << (key & 63);
  if (on) bits[key >> 6] |= bit;
  else bits[key >> 6] &= ~bit;
}

bool MidiSkyline::Keys::Has(int key) const { return (bits[key >> 6] >> (key & 63) & 1) != 0; }

int MidiSkyline::Keys::Highest() const {
  if (bits[1] != 0) return 127 - std::countl_zero(bits[1]);
  if (bits[0] != 0) return 63 - std::countl_zero(bits[0]);
  return -1;
}

MidiSkyline::MidiSkyline(int64_t ticksPerQuarter, std::function<void(const LinePiece&)> out)
    : ticksPerQuarter_(ticksPerQuarter), out_(std::move(out)) {}

void MidiSkyline::At(int64_t tick) {
  if (tick != tick_ && unsettled_) Settle();
  tick_ = tick;
}

void MidiSkyline::NoteOn(int64_t tick, int key) {
  At(tick);
  ++fresh_[static_cast<size_t>(key)];
  touched_.Set(key, true);
  unsettled_ = true;
}

void MidiSkyline::NoteOff(int64_t tick, int key) {
  At(tick);
  const auto k = static_cast<size_t>(key);
  if (older_[k] > 0) --older_[k];  // the oldest note of the key ends
  else if (fresh_[k] > 0) --fresh_[k];
  touched_.Set(key, true);
  unsettled_ = true;
}

void MidiSkyline::Settle() {
  unsettled_ = false;
  // The keys struck at this tick and still sounding, and the highest note struck earlier that
  // still sounds and may sound, before they join.
  Keys fresh;
  int64_t struckNotes = 0;
  touched_.ForEach([&](int key) {
    const auto k = static_cast<size_t>(key);
    if (fresh_[k] > 0) fresh.Set(key, true);
    struckNotes += fresh_[k];
    olderKeys_.Set(key, older_[k] > 0);  // a note-off at this tick
  });
  const int highestOlder = (olderKeys_ & eligible_).Highest();
  const int topFresh = fresh.Highest();

  // Counting: every note struck while an earlier one sounds; of notes struck together, all
  // but one.
  if (struckNotes > 0) overlapped_ += static_cast<int>(highestOlder >= 0 ? struckNotes : struckNotes - 1);

  // This tick's notes join: the highest of them may sound, and so may any under a note that
  // started earlier; a lower note of a chord is left out.
  touched_.ForEach([&](int key) {
    const auto k = static_cast<size_t>(key);
    if (fresh_[k] > 0) eligible_.Set(key, key == topFresh || key <= highestOlder);
    older_[k] += fresh_[k];
    fresh_[k] = 0;
    olderKeys_.Set(key, older_[k] > 0);
    if (older_[k] == 0) eligible_.Set(key, false);
  });
  touched_ = {};

  const int top = (olderKeys_ & eligible_).Highest();
  const bool restruck = top >= 0 && fresh.Has(top);
  if (top == top_ && !restruck) return;
  if (top_ >= 0) {
    // A note still sounding under a higher one is cut and does not come back.
    if (top > top_ && olderKeys_.Has(top_)) eligible_.Set(top_, false);
    Close(tick_);
  }
  if (top >= 0) {
    top_ = top;
    pieceStart_ = tick_;
    pieceResumed_ = !restruck;
  }
}

void MidiSkyline::Close(int64_t tick) {
  const LinePiece piece{top_, pieceStart_, tick};
  top_ = -1;
  if (piece.end <= piece.start) return;
  // A note that waited under others sounds only if a sixteenth of it is left.
  if (pieceResumed_ && 4 * (piece.end - piece.start) < ticksPerQuarter_) return;
  out_(piece);
}

void MidiSkyline::End(int64_t tick) {
  if (unsettled_) Settle();
  if (top_ >= 0) Close(tick);
}

}  // namespace vorivuv
