/*
 * Reads a melody file for the main window and builds its refusal message; each failure returns
 * with ok still false and only the cause set, so the caller's record is never touched.
 */
#include "window/MelodyFileOpen.h"

#include <QFileInfo>
#include <cerrno>

#include "melody/Sjis.h"
#include "services/FileErrors.h"

namespace vorivuv {

MelodyFileRead ReadMelodyForWindow(const std::string& local, const MelodyRecord& current) {
  MelodyFileRead read;
  std::string bytes;
  // A nonzero result is an errno value; EISDIR gets its own hint instead of the generic text.
  if (const int error = ReadRegularFile(local, bytes, kMldFileSize); error != 0) {
    read.cause = error == EISDIR ? QStringLiteral("フォルダーです。着信音ファイル（.MLD）を選んでください")
                                 : FileErrorText(error);
    return read;
  }
  // The load works on a copy of the current record.
  read.melody = current;
  const MldResult loaded = LoadMelodyBytes(read.melody, bytes);
  if (!loaded.ok()) {
    read.cause = QString::fromStdString(DescribeMldResult(loaded));
    return read;
  }
  CheckMldTempo(read.melody);
  read.ok = true;
  return read;
}

QString OpenFailureText(const QString& shown, const QString& cause) {
  return QStringLiteral("「%1」を開けませんでした。\n%2").arg(QFileInfo(shown).fileName(), cause);
}

QString ShownPath(const std::string& local) {
  return QString::fromStdString(ShownAsUtf8(local));
}

}  // namespace vorivuv
