/*
 * Spells every note with SpellNote, then writes a header with the played tempo and the commonest
 * denominator as the default length. Each note or rest follows, with an octave only where it
 * changes and a length only where it differs from the default.
 */
#include "notations/MmlWriter.h"

#include <vector>

#include "notations/NoteSpelling.h"

namespace vorivuv {

namespace {

constexpr std::string_view kNames[12] = {"c", "c+", "d", "d+", "e", "f", "f+", "g", "g+", "a", "a+", "b"};
constexpr int kMmlMiddleOctave = 4;

}  // namespace

std::string MldToMml(const MelodyRecord& r) {
  const int n = NotesInUse(r);
  std::vector<NoteSpelling> notes;
  std::vector<int> durations;
  for (int i = 0; i < n; ++i) {
    notes.push_back(SpellNote(r, i));
    durations.push_back(notes.back().denominator);
  }
  const int l = Commonest(durations, std::array<int, 5>{4, 8, 16, 2, 1});
  std::string out = "t" + std::to_string(PlayedTempo(r)) + " l" + std::to_string(l) + " ";
  // -1 matches no octave, so the first sounding note always writes its o; rests leave the value as
  // it is.
  int octave = -1;
  for (const NoteSpelling& s : notes) {
    if (s.rest) {
      out += 'r';
    } else {
      const int o = s.octave + kMmlMiddleOctave - 1;
      if (o != octave) out += "o" + std::to_string(o);
      octave = o;
      out += kNames[s.semitone];
    }
    if (s.denominator != l) out += std::to_string(s.denominator);
  }
  return out + "\r\n";
}

}  // namespace vorivuv
