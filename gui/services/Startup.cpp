/*
 * Collects the raw arguments, keeps the help file's path in a function-local static, and performs
 * the end-of-run hand-off: clipboard first, then the companion's signal.
 */
#include "services/Startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <stdexcept>

#include "melody/CommandLine.h"
#include "services/Clipboard.h"
#include "services/FileErrors.h"
#include "services/Settings.h"

namespace vorivuv {

namespace {
QString& HelpFileName() {
  // Stays empty until RegisterHelpFile runs, so HelpFile returns an empty string before that.
  static QString name;
  return name;
}
}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // Not QCoreApplication::arguments(): it decodes them, and a name that is not UTF-8
  // would no longer name its file.
  std::vector<std::string> args;
  // Starts at 1 to skip the program's path; with argc 1 the list is empty.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

void RegisterHelpFile() {
  // decodeName converts the path from the local 8-bit file-name encoding.
  HelpFileName() = QFile::decodeName(HelpFilePath(LocalPath(QCoreApplication::applicationDirPath())).c_str());
}

QString HelpFile() { return HelpFileName(); }

void HandOffToCompanion(Clipboard& clipboard, std::string_view plainListingCp932) {
  clipboard.setText(plainListingCp932);
  clipboard.keepAfterExit();
  Settings settings;
  // Reached only after both clipboard calls return; if either throws, no signal is written.
  if (!SignalCompanion(settings)) {
    throw std::runtime_error(
        QStringLiteral("連携プログラムに終了を知らせられませんでした。\n設定ファイル「%1」に書き込めません。")
            .arg(settings.fileName())
            .toStdString());
  }
}

}  // namespace vorivuv
