// Helpers shared by the library tests: Shift-JIS literals written as UTF-8, and records
// built from (pitch, length) pairs.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "melody/MelodyRecord.h"
#include "melody/Sjis.h"

namespace vorivuv::test {

// UTF-8 source text to the Shift-JIS bytes the library works on.
inline std::string Sj(std::string_view utf8) { return *Utf8ToCp932(utf8, true); }

inline MelodyRecord Melody(int32_t tempo, std::initializer_list<std::pair<int32_t, int32_t>> notes,
                           int32_t instrument = 1) {
  MelodyRecord r = ZeroMelody();
  ResetMelody(r);
  r.Tempo = tempo;
  r.Instrument = instrument;
  for (const auto& [pitch, length] : notes) {
    r.Pitch[r.NoteCount] = pitch;
    r.Length[r.NoteCount] = length;
    ++r.NoteCount;
  }
  return r;
}

// One note of a record, for comparing a record's notes with a list.
struct Note {
  int32_t pitch;
  int32_t length;
  bool operator==(const Note&) const = default;
};

inline void PrintTo(const Note& n, std::ostream* os) { *os << "(" << n.pitch << "," << n.length << ")"; }

// The first NoteCount notes of the record.
inline std::vector<Note> Notes(const MelodyRecord& r) {
  std::vector<Note> out;
  for (int i = 0; i < NotesInUse(r); ++i) out.push_back({r.Pitch[i], r.Length[i]});
  return out;
}

// A text and the notes a reader makes of it at a tempo.
struct ReadCase {
  std::string text;  // UTF-8 here, Shift-JIS when read
  int32_t tempo;
  std::vector<Note> notes;
};

// Runs `read(record, shiftJisText)` for each case on a record of the case's tempo, with
// instrument 7 and an old note in the last slot, and checks the notes read, that tempo and
// instrument stay, and that every slot past the notes is cleared.
template <typename Reader>
void ExpectReads(Reader read, const std::vector<ReadCase>& cases) {
  for (const auto& c : cases) {
    MelodyRecord r = Melody(c.tempo, {{40, 40}}, 7);
    r.Pitch[127] = 99;
    r.Length[127] = 99;
    read(r, Sj(c.text));
    EXPECT_EQ(Notes(r), c.notes) << c.text;
    EXPECT_EQ(r.Tempo, c.tempo) << c.text;
    EXPECT_EQ(r.Instrument, 7) << c.text;
    for (int i = NotesInUse(r); i < kMaxNotes; ++i) {
      ASSERT_EQ(r.Pitch[i], -1) << c.text << " slot " << i;
      ASSERT_EQ(r.Length[i], -1) << c.text << " slot " << i;
    }
  }
}

}  // namespace vorivuv::test
