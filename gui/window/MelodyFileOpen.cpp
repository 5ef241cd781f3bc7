#include "window/MelodyFileOpen.h"

#include <sys/stat.h>

#include <QFileInfo>
#include <cerrno>

#include "melody/FileIO.h"
#include "melody/Sjis.h"

namespace vorivuv {

MelodyFileRead ReadMelodyForWindow(const std::string& local, const MelodyRecord& current) {
  MelodyFileRead read;
  struct stat st {};
  // Looked at before it is opened: opening a FIFO waits for a writer.
  if (::stat(local.c_str(), &st) != 0) {
    read.cause = QString::fromStdString(IoErrorText(errno));
    return read;
  }
  if (S_ISDIR(st.st_mode)) {
    read.cause = QStringLiteral("フォルダーです。着信音ファイル（.MLD）を選んでください");
    return read;
  }
  if (!S_ISREG(st.st_mode)) {
    read.cause = QStringLiteral("通常のファイルではありません（パイプや装置からは読み込みません）");
    return read;
  }
  read.melody = current;
  const MldResult loaded = LoadMelodyFile(read.melody, local);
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
