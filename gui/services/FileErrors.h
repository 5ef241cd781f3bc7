// The window's side of files: the local name of a path as Qt holds it, the Japanese text
// of an I/O error, and the one read of a file the user named. The error texts themselves
// live in the Qt-free library, which vorivuv-conv shares; the window adds its own for what
// it refuses to read (a FIFO, a device). The window reads only regular files, never
// waiting on one that is none, and never more than a size the caller gives.
#pragma once

#include <QFile>
#include <QString>
#include <string>

#include "melody/FileIO.h"

namespace vorivuv {

// The path's bytes as the file system has them.
inline std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The text of an errno value (melody/FileIO IoErrorText), or of kNotRegularFile.
QString FileErrorText(int error);

// Reads the regular file at `path` into `bytes`. Returns an empty string when done, else
// why not: the error's text, or `tooLarge` when the file holds more than `limit` bytes.
QString ReadUserFile(const QString& path, size_t limit, const QString& tooLarge, std::string& bytes);

}  // namespace vorivuv
