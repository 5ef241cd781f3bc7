/*
 * Builds one .OMD song line from a melody record and writes it, replacing the file or appending to
 * it. The line is the fixed header fields, the catalogue fields exactly as given, the tempo, then
 * each note in use as an octave-and-name pitch followed by its length number.
 */
#include "formats/OmdWriter.h"

#include <array>
#include <cstdint>

#include "melody/FileIO.h"

namespace vorivuv {
namespace {

constexpr std::array<std::string_view, 12> kNoteNames = {"C",  "C+", "D",  "D+", "E",  "F",
                                                         "F+", "G",  "G+", "A",  "A+", "B"};

// Pitches whose octave 3 + floor((p - 16) / 12) is a single digit 0..9.
constexpr int32_t kLowestOctavePitch = kLowestPitch - 3 * 12;       // O0C
// With kLowestPitch at 16 this spans -20..99; for example, 11 is 31 above O0C, so octave 31 / 12 =
// 2 and name 31 % 12 = 7, "G", giving "O2G".
constexpr int32_t kHighestOctavePitch = kLowestOctavePitch + 10 * 12 - 1;  // O9B

}  // namespace

std::string OmdPitchText(int32_t pitch) {
  // The reader takes one character after "O" as the octave, so a pitch needing two octave digits
  // is written as a rest.
  if (pitch == kRest || pitch < kLowestOctavePitch || pitch > kHighestOctavePitch) return "R";
  // Counted from O0C the pitch is 0..119, so plain division rounds down.
  const int32_t fromO0C = pitch - kLowestOctavePitch;
  const int32_t octave = fromO0C / 12;
  const int32_t name = fromO0C % 12;
  return "O" + std::to_string(octave) + std::string(kNoteNames[static_cast<size_t>(name)]);
}

std::string OmdLine(const MelodyRecord& r, const TOmdSong& song) {
  std::string line = "AFMML1.00,81,";
  line += song.Genre;
  line += ',';
  line += song.Artist;
  line += ',';
  line += song.Title;
  line += ",T";
  line += std::to_string(r.Tempo);
  const int n = NotesInUse(r);
  for (int i = 0; i < n; ++i) {
    line += OmdPitchText(r.Pitch[i]);
    // Each length follows its pitch as a denominator, 1 for a whole note through 16 for a
    // sixteenth.
    line += std::to_string(LengthDenominator(r, r.Length[i]));
  }
  // Append mode adds no break before the line, so lines stay apart only because each one ends with
  // this CR LF.
  line += "\r\n";
  return line;
}

int WriteOmdFile(const std::string& path, const MelodyRecord& r, const TOmdSong& song, OmdWriteMode mode) {
  const std::string line = OmdLine(r, song);
  return mode == OmdWriteMode::Append ? AppendToFile(path, line) : WriteFileReplacing(path, line);
}

}  // namespace vorivuv
