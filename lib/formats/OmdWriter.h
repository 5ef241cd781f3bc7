// The melody as one song line of a 音ぷっと music data file (.OMD):
//   AFMML1.00,81,genre,artist,title,T120O4C4O4C+8R16O5B2 CR LF
// Fields are separated by "," with no quoting; the notes are MML: "R" or "O", the octave
// digit, the note name and "+" for a sharp, then the length number (1, 2, 4, 8, 16).
#pragma once

#include <string>
#include <string_view>

#include "melody/MelodyRecord.h"

namespace vorivuv {

// The catalogue fields of a song, Shift-JIS, written exactly as typed (a "," included).
struct TOmdSong {
  std::string Genre;
  std::string Artist;
  std::string Title;
};

// The MML pitch of one note: "R" for a rest, "O4C", "O4C+", ... for 16..51. Other pitches
// follow the same octave rule (rounding down) while the octave stays one digit, so 11 is
// "O2G"; beyond that they are written as rests.
std::string OmdPitchText(int32_t pitch);

// The whole line, CR LF included.
std::string OmdLine(const MelodyRecord& r, const TOmdSong& song);

enum class OmdWriteMode {
  Replace,  // the file becomes this one line (a failed write leaves the old file whole)
  Append,   // the line goes after what the file holds (no line break added before it)
};

// Writes the song line into `path`, creating the file when it does not exist.
// Returns 0 or the errno of the failure (see IoErrorText).
int WriteOmdFile(const std::string& path, const MelodyRecord& r, const TOmdSong& song, OmdWriteMode mode);

}  // namespace vorivuv
