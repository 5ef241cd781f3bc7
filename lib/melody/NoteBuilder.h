// The shared skeleton of the tolerant note readers (katakana, keypad, .OMD): a working
// copy of the record whose pitches and lengths start at -1, notes appended one by one
// with their length filled in later, a quarter note for a note that never got a length,
// and a stop at the 128th note. The caller's record changes only when Commit runs, so a
// reader that fails part-way leaves the melody exactly as it was.
#pragma once

#include "melody/MelodyRecord.h"

namespace vorivuv {

class NoteBuilder {
 public:
  explicit NoteBuilder(const MelodyRecord& start) : work_(start) { ClearNotes(work_); }

  MelodyRecord& record() { return work_; }
  int count() const { return n_; }
  bool full() const { return n_ >= kMaxNotes; }
  bool hasNote() const { return n_ > 0; }

  // A previous note still without a length becomes a quarter note.
  void closeLastLength() {
    if (n_ > 0 && work_.Length[n_ - 1] == -1) work_.Length[n_ - 1] = LengthToRecord(work_, kQuarter);
  }

  // Appends a note with no length yet (the caller checks full() first).
  void append(int32_t pitch) {
    work_.Pitch[n_] = pitch;
    work_.Length[n_] = -1;
    ++n_;
  }

  // A note token was read: the previous note gets its default length if it has none,
  // and the new note is appended. False, appending nothing, when 128 notes exist already
  // (the reader then stops).
  bool startNote(int32_t pitch) {
    closeLastLength();
    if (full()) return false;
    append(pitch);
    return true;
  }

  bool lastLengthUnset() const { return n_ > 0 && work_.Length[n_ - 1] == -1; }
  void setLastLength(int32_t nominal) { work_.Length[n_ - 1] = LengthToRecord(work_, nominal); }
  int32_t& lastPitch() { return work_.Pitch[n_ - 1]; }

  // Closes the last note and writes the result over `target`.
  void commit(MelodyRecord& target) {
    closeLastLength();
    work_.NoteCount = n_;
    target = work_;
  }

 private:
  MelodyRecord work_;
  int n_ = 0;
};

}  // namespace vorivuv
