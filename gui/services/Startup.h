// The platform's part of starting and ending: the program's arguments, the help file it
// names, and the hand-off to the companion program at the end.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuv {

class Clipboard;

// The arguments after the program's own path, as the bytes they came in (file names must
// open exactly as written, whatever their encoding). `argc` and `argv` as QApplication
// has left them (it takes out its own options).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Names the help file: "VORIVUV.hlp" in the program's folder. Nothing shows it.
void RegisterHelpFile();
QString HelpFile();

// The hand-off at the end for "/CIN" and "/COUT": the plain listing onto the clipboard,
// kept there after the program has gone, then the companion's "shell" value set to "true"
// if it held "WAIT" in any letter case. Throws EClipboard when the clipboard cannot be
// used (the companion then gets no signal), and std::runtime_error, naming the settings
// file, when the signal cannot be written into it.
void HandOffToCompanion(Clipboard& clipboard, std::string_view plainListingCp932);

}  // namespace vorivuv
