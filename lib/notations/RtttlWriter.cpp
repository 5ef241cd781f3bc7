/*
 * Writes the record as one RTTTL line. Every note is spelled with SpellNote; the commonest
 * duration and the commonest sounding octave become the d and o defaults beside the played tempo.
 * Each note then writes only the duration and octave that differ from them.
 */
#include "notations/RtttlWriter.h"

#include <vector>

#include "notations/NoteSpelling.h"

namespace vorivuv {

namespace {

constexpr std::string_view kNames[12] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
constexpr int kRtttlMiddleOctave = 5;

// Drops the characters that would split the ringtone's fields or lines, trims spaces and tabs, and
// falls back on "melody" when nothing is left.
std::string RingtoneName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c != ':' && c != ',' && c != '\r' && c != '\n') out += c;
  }
  const size_t b = out.find_first_not_of(" \t");
  if (b == std::string::npos) return "melody";
  return out.substr(b, out.find_last_not_of(" \t") - b + 1);
}

}  // namespace

std::string MldToRtttl(const MelodyRecord& r, std::string_view name) {
  const int n = NotesInUse(r);
  std::vector<NoteSpelling> notes;
  std::vector<int> durations, octaves;
  for (int i = 0; i < n; ++i) {
    notes.push_back(SpellNote(r, i));
    durations.push_back(notes.back().denominator);
    if (!notes.back().rest) octaves.push_back(notes.back().octave + kRtttlMiddleOctave - 1);
  }
  const int d = Commonest(durations, std::array<int, 5>{4, 8, 16, 2, 1});
  // Ties go to the order given; with no sounding notes every count is 0, so o is 5.
  const int o = Commonest(octaves, std::array<int, 3>{5, 6, 4});
  std::string out = RingtoneName(name) + ":d=" + std::to_string(d) + ",o=" + std::to_string(o) +
                    ",b=" + std::to_string(PlayedTempo(r)) + ":";
  for (size_t i = 0; i < notes.size(); ++i) {
    const NoteSpelling& s = notes[i];
    if (i > 0) out += ',';
    if (s.denominator != d) out += std::to_string(s.denominator);
    if (s.rest) {
      out += 'p';
      continue;
    }
    out += kNames[s.semitone];
    const int octave = s.octave + kRtttlMiddleOctave - 1;
    if (octave != o) out += std::to_string(octave);
  }
  return out + "\r\n";
}

}  // namespace vorivuv
