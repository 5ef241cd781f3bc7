#include "services/Startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "melody/CommandLine.h"
#include "services/Clipboard.h"
#include "services/Settings.h"

namespace vorivuv {

namespace {
QString& HelpFileName() {
  static QString name;
  return name;
}
}  // namespace

std::vector<std::string> ProgramArguments() {
  std::vector<std::string> args;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) args.push_back(QFile::encodeName(all[i]).toStdString());
  return args;
}

void RegisterHelpFile() {
  HelpFileName() = QFile::decodeName(HelpFilePath(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()).c_str());
}

QString HelpFile() { return HelpFileName(); }

void HandOffToCompanion(Clipboard& clipboard, std::string_view plainListingCp932) {
  clipboard.setText(plainListingCp932);
  clipboard.keepAfterExit();
  Settings settings;
  SignalCompanion(settings);
}

}  // namespace vorivuv
