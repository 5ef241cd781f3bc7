// Reading "音ぷっと" music data files (.OMD): one song a line, "AFMML1.00", country,
// genre, artist, title, then "T" with the tempo and MML note text, separated by ",".
// Each line is split into fields by whole Shift-JIS characters, two pattern tests mark
// the songs whose note text cannot be converted (with "×" in front), and OmdToMld turns
// a song's note text into the melody.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "melody/MelodyRecord.h"
#include "melody/TokenTable.h"

namespace vorivuv {

extern const std::array<TMLDConst, 8> MmlNotes;
extern const std::array<TMLDConst, 5> MmlLengths;
extern const std::array<TMLDConst, 1> MmlSharps;

// The "×" (81 7E) put in front of the note text of a song that cannot be converted.
inline constexpr std::string_view kUnconvertibleMark = "\x81\x7E";

// Why a song marked "×" is refused (UTF-8), as the song picker says it: two sentences
// joined by `lineBreak`.
std::string UnconvertibleSongText(std::string_view lineBreak);

// Field k (from 1) of a line: the text between the (k-1)-th and the k-th ",", or up to
// the end of the line when there are fewer commas; empty beyond the last comma.
std::string OmdField(std::string_view line, int k);

struct OmdSong {
  std::string title, artist, genre, country;  // Shift-JIS, as in the file
  std::string notes;                          // with "×" in front when marked
  bool marked() const { return std::string_view(notes).starts_with(kUnconvertibleMark); }
};

// True when the note text fails one of the two song tests: "^[^(T120)|(T144)]" on the
// note text, then "[^abcdefgABCDEFGrRoO1234568\+]" on the note text from its fifth byte.
// The reader holds the two compiled patterns itself (one pair a thread).
bool IsUnconvertible(std::string_view notes);

// One list item from one line of the file, its fields found in one walk over the line.
OmdSong ReadOmdSong(std::string_view line);

// The lines of a file's text: split at CR LF, CR or LF; a last line without a line
// break counts, an empty text has no lines.
std::vector<std::string_view> OmdLines(std::string_view text);  // see melody/TextLines.h

struct OmdResult {
  bool ok = true;
  std::string message;  // UTF-8: "'%s' は整数ではありません"
  std::string notANumber;  // Shift-JIS, as in the note text: the characters that were to be a number
};

// Rebuilds pitches, lengths, note count and (when the text has a "T") the tempo from a
// song's note text. The instrument is kept. On failure the record is left as it was.
OmdResult OmdToMld(MelodyRecord& r, std::string_view notes);

// The main window's file-name text for a converted song: artist, a space, title, ".MLD".
std::string OmdMelodyName(const OmdSong& song);

}  // namespace vorivuv
