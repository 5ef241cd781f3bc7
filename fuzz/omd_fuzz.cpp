// libFuzzer target for the .OMD reader: the line splitter, the field splitter, the two
// song tests and OmdToMld, and through them every writer. An input is one byte choosing
// the record songs are converted into (see StartRecord) and the file's text.
//
// Lines: none holds CR or LF, together they are the text without its line breaks, and
// there is one per line break plus a last one without. Fields: joined with "," they give
// the line back. Songs: marked exactly when a test fails. Conversion: a failure leaves the
// record byte for byte as it was; a success keeps the instrument, gives named pitches and
// a count within 0..128. The song's own fields are written back into an .OMD line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzChecks.h"
#include "melody/Sjis.h"

using namespace vorivuv;
using namespace vorivuv::fuzz;

namespace {

constexpr size_t kMaxLines = 32;

void CheckLines(std::string_view text, const std::vector<std::string_view>& lines) {
  std::string joined, unbroken;
  size_t breaks = 0;
  for (size_t p = 0; p < text.size(); ++p) {
    if (text[p] == '\r' || text[p] == '\n') {
      if (!(text[p] == '\n' && p > 0 && text[p - 1] == '\r')) ++breaks;
    } else {
      unbroken += text[p];
    }
  }
  for (const std::string_view line : lines) {
    Require(line.find_first_of("\r\n") == std::string_view::npos, "a line holds no line break");
    joined += line;
  }
  Require(joined == unbroken, "the lines are the text without its line breaks");
  const bool tail = !text.empty() && text.back() != '\r' && text.back() != '\n';
  Require(lines.size() == breaks + (tail ? 1 : 0), "one line per line break, and the tail");
}

void CheckFields(std::string_view line) {
  // Commas that stand as characters of their own.
  size_t commas = 0;
  for (size_t p = 0; p < line.size(); p += SjisCharLength(line, p)) commas += line[p] == ',' ? 1 : 0;
  std::string joined;
  for (size_t k = 1; k <= commas + 1; ++k) {
    if (k > 1) joined += ',';
    joined += OmdField(line, static_cast<int>(k));
  }
  Require(joined == line, "the fields joined by \",\" are the line");
  Require(OmdField(line, static_cast<int>(commas + 2)).empty(), "a field beyond the last comma is empty");
  Require(OmdField(line, 0).empty() && OmdField(line, -1).empty(), "there is no field 0");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<std::string_view> lines = OmdLines(text);
  CheckLines(text, lines);
  for (size_t k = 0; k < lines.size() && k < kMaxLines; ++k) {
    const std::string_view line = lines[k];
    CheckFields(line);
    const OmdSong song = ReadOmdSong(line);
    const std::string notes = OmdField(line, 6);
    Require(song.country == OmdField(line, 2) && song.genre == OmdField(line, 3) && song.artist == OmdField(line, 4) &&
                song.title == OmdField(line, 5),
            "the song's fields");
    Require(song.notes == (song.marked() ? std::string(kUnconvertibleMark) + notes : notes) &&
                song.marked() == IsUnconvertible(notes),
            "a song is marked exactly when a test fails");
    Require(OmdMelodyName(song) == song.artist + " " + song.title + ".MLD", "the melody's name");

    // Every note text is converted, the marked ones too: the reader must stand anything.
    MelodyRecord r = StartRecord(static_cast<uint8_t>(data[0] + k));
    const MelodyRecord start = r;
    const OmdResult result = OmdToMld(r, notes);
    if (!result.ok) {
      Require(Image(r) == Image(start), "a failed conversion leaves the record as it was");
      Require(result.message == "'" + Cp932ToUtf8(result.notANumber) + "' は整数ではありません",
              "the failure names the characters");
      continue;
    }
    CheckConverted(r);
    CheckNamedNotes(r, false);
    Require(r.Instrument == start.Instrument, "the instrument is kept");
    Require(std::memcmp(r.Magic, start.Magic, 8) == 0, "the magic is kept");
    CheckWriters(r, song.title);
    CheckOmdLine(r, {song.genre, song.artist, song.title});
  }
  return 0;
}
