// Reading a melody file for the window, which never takes a file it cannot read: a
// missing file, a folder, anything that is not a regular file (a FIFO would block the
// window; a device would never end), a file that cannot be read and a file the library
// refuses (too short, or no melody) all come back as a cause in Japanese, and the caller
// changes nothing. Names that are not UTF-8 (a Shift-JIS name from the command line) are
// shown as Shift-JIS and opened by their own bytes.
#pragma once

#include <QString>
#include <string>

#include "melody/MelodyRecord.h"

namespace vorivuv {

struct MelodyFileRead {
  bool ok = false;
  MelodyRecord melody{};  // the file's melody, lengths already checked against its tempo
  QString cause;          // why it was refused, when not ok
};

// Loads the file at `local` over a copy of `current` (as the library loads it).
MelodyFileRead ReadMelodyForWindow(const std::string& local, const MelodyRecord& current);

// The message for a refused file: its name, that it could not be opened, and the cause.
QString OpenFailureText(const QString& shown, const QString& cause);

// A path given as bytes (the command line), as the window shows it: UTF-8 when it is
// valid UTF-8, otherwise read as Shift-JIS.
QString ShownPath(const std::string& local);

}  // namespace vorivuv
