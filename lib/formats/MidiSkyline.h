// One channel's notes made into a line, one note at a time: the highest note sounding.
//
// Notes come in time order as note-ons and note-offs (a note-off ends the oldest sounding
// note of its key), and everything at one tick is decided together, so a note switched on
// and off at the same tick never sounds and the order of events within a tick does not
// matter. Where notes overlap:
// - of notes struck together, the highest sounds and the others are left out;
// - a higher note struck over a sounding one cuts it short there, and the cut note does not
//   come back;
// - a note struck under one that started earlier waits: it sounds from where the notes above
//   it end, if it still sounds then for at least a sixteenth (a legato line whose notes
//   overlap a little keeps every note);
// - the same key struck again starts a new piece.
// Each note struck while another sounds is counted as overlapped (of notes struck together,
// all but one). The pieces come out in time order, none overlapping, each at least one tick
// long. Memory is fixed: a count of sounding notes for each key.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <functional>

namespace vorivuv {

struct LinePiece {
  int key = 0;  // MIDI key number
  int64_t start = 0, end = 0;
};

class MidiSkyline {
 public:
  MidiSkyline(int64_t ticksPerQuarter, std::function<void(const LinePiece&)> out);

  void NoteOn(int64_t tick, int key);
  void NoteOff(int64_t tick, int key);
  // The end of the notes: those still sounding end at `tick` (no earlier than the last event).
  void End(int64_t tick);

  int Overlapped() const { return overlapped_; }

 private:
  struct Keys {  // one bit a key, 0..127
    uint64_t bits[2] = {0, 0};
    void Set(int key, bool on);
    bool Has(int key) const;
    int Highest() const;  // -1 when empty
    Keys operator&(const Keys& o) const { return {{bits[0] & o.bits[0], bits[1] & o.bits[1]}}; }
    template <class F>
    void ForEach(F f) const {
      for (int w = 0; w < 2; ++w) {
        for (uint64_t b = bits[w]; b != 0; b &= b - 1) f(w * 64 + std::countr_zero(b));
      }
    }
  };

  void At(int64_t tick);  // settles what happened before `tick`
  void Settle();
  void Close(int64_t tick);

  int64_t ticksPerQuarter_;
  std::function<void(const LinePiece&)> out_;
  int64_t tick_ = 0;
  bool unsettled_ = false;
  std::array<int64_t, 128> older_{};  // sounding, struck before tick_
  std::array<int64_t, 128> fresh_{};  // struck at tick_, still sounding
  Keys touched_, olderKeys_, eligible_;
  int overlapped_ = 0;
  int top_ = -1;  // the key of the open piece, or -1
  int64_t pieceStart_ = 0;
  bool pieceResumed_ = false;  // the open piece's note was struck earlier, under another
};

}  // namespace vorivuv
