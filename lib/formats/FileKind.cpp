/*
 * Sorts a file into a kind by its first bytes, then by its name's extension, and falls back to
 * text.
 */
#include "formats/FileKind.h"

#include <algorithm>
#include <cctype>

namespace vorivuv {

namespace {

bool EndsWithIgnoringCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  // Only the name's characters are lowered, so the suffix must be lower case; "SONG.MLD" matches
  // ".mld".
  return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

}  // namespace

FileKind KindOfFile(std::string_view fileName, std::string_view head) {
  // On a head shorter than the magic, substr gives a shorter string, which simply fails to match.
  if (head.substr(0, 4) == "MDL0") return FileKind::Melody;
  if (head.substr(0, 5) == "AFMML") return FileKind::OmdSongs;
  if (EndsWithIgnoringCase(fileName, ".mld")) return FileKind::Melody;
  if (EndsWithIgnoringCase(fileName, ".omd")) return FileKind::OmdSongs;
  return FileKind::Text;
}

}  // namespace vorivuv
