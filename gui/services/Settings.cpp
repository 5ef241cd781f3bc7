#include "services/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "melody/CommandLine.h"

namespace vorivuv {

Settings::Settings()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VB and VBA Program Settings"),
                QStringLiteral("veravidid")) {
#ifndef Q_OS_WIN
  // The registry creates the key on opening; a settings file is made to match, empty.
  const QString file = settings_.fileName();
  if (!QFile::exists(file)) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile(file).open(QIODevice::WriteOnly);
  }
#endif
}

QString Settings::readString(const QString& group, const QString& name, const QString& fallback) const {
  return settings_.value(group + QLatin1Char('/') + name, fallback).toString();
}

bool Settings::writeString(const QString& group, const QString& name, const QString& value) {
  settings_.setValue(group + QLatin1Char('/') + name, value);
  settings_.sync();
  return settings_.status() == QSettings::NoError;
}

QString Settings::fileName() const { return settings_.fileName(); }

void SetSettingsFolder(const QString& folder) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

QString ProgramSettingsFile() {
  // The native format is an INI file on Linux; its folder is the one SetSettingsFolder sets.
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vorivuv"), QStringLiteral("vorivuv"))
      .fileName();
}

bool SignalCompanion(Settings& settings) {
  const QString group = QStringLiteral("Macro");
  const QString name = QStringLiteral("shell");
  if (!EqualsIgnoringAsciiCase(settings.readString(group, name, QString()).toStdString(), "WAIT")) return true;
  return settings.writeString(group, name, QStringLiteral("true"));
}

}  // namespace vorivuv
