/*
 * Reads the program's arguments into a TCommandLine and builds the help file's path, matching
 * switches with a case fold limited to ASCII letters.
 */
#include "melody/CommandLine.h"

namespace vorivuv {

namespace {
// Only a..z change, so bytes of 0x80 and above pass through untouched.
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view ascii) {
  // Lengths must match first, so "/s" equals "/S" but "/sx" does not.
  if (text.size() != ascii.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (AsciiUpper(text[i]) != AsciiUpper(ascii[i])) return false;
  }
  return true;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine result;
  for (const std::string& arg : args) {
    if (EqualsIgnoringAsciiCase(arg, "/S")) {
      result.ShowSpecial = true;
    } else if (EqualsIgnoringAsciiCase(arg, "/P")) {
      result.PlayOnly = true;
    } else if (EqualsIgnoringAsciiCase(arg, HandOffIn)) {
      result.HandOffMode = HandOffIn;
    } else if (EqualsIgnoringAsciiCase(arg, HandOffOut)) {
      result.HandOffMode = HandOffOut;
    } else {
      // Any argument that is no switch, even one beginning with "/", becomes the file name.
      result.CurrentFileName = arg;
    }
  }
  return result;
}

std::string HelpFilePath(std::string_view programFolder) {
  std::string path(programFolder);
  // An empty folder gives "/VORIVUV.hlp".
  if (path.empty() || path.back() != '/') path += '/';
  return path + "VORIVUV.hlp";
}

}  // namespace vorivuv
