// What the program reads when it starts: its command line and the path of its help file.
//
// Each argument is compared, letter case ignored, with the four switches "/S", "/P", "/CIN"
// and "/COUT"; anything else is a file name, kept exactly as written. Arguments count from
// first to last and each overwrites what an earlier one set, so the last file name and the
// last of "/CIN" and "/COUT" win.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorivuv {

inline constexpr std::string_view HandOffIn = "/CIN";
inline constexpr std::string_view HandOffOut = "/COUT";

struct TCommandLine {
  std::string CurrentFileName;  // the file to open, as written; empty for none
  bool ShowSpecial = true;      // the special convert items are shown ("/S" sets what is already on)
  bool PlayOnly = false;        // "/P": play at once in the play-only window and end
  std::string HandOffMode;      // HandOffIn, HandOffOut or empty
};

// The arguments after the program's own path. The file name keeps the bytes it came with
// (on Linux the locale's encoding, in practice UTF-8).
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// True when `text` equals `ascii` with ASCII letters compared without regard to case. Only
// ASCII letters fold, so a byte of a multi-byte character never matches a letter by accident.
bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view ascii);

// The help file beside the program: its folder, a "/" unless the folder already ends with
// one, and "VORIVUV.hlp".
std::string HelpFilePath(std::string_view programFolder);

}  // namespace vorivuv
