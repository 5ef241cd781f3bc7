// The companion program's "shell" value as the settings file in a settings folder (see
// SetSettingsFolder) holds it, read and written past our own Settings class, the way the
// companion program itself sees the file.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <optional>

namespace vorivuv::test {

inline QString CompanionSettingsFile(const QString& folder) {
  return folder + QStringLiteral("/VB and VBA Program Settings/veravidid.conf");
}

// "shell" in the group "Macro"; nullopt when the file has none.
inline std::optional<QString> CompanionShell(const QString& folder) {
  QSettings raw(CompanionSettingsFile(folder), QSettings::IniFormat);
  if (!raw.contains(QStringLiteral("Macro/shell"))) return std::nullopt;
  return raw.value(QStringLiteral("Macro/shell")).toString();
}

// Afterwards the file holds only this "shell", or (nullopt) does not exist.
inline void SetCompanionShell(const QString& folder, const std::optional<QString>& value) {
  const QString file = CompanionSettingsFile(folder);
  QFile::remove(file);
  if (!value) return;
  QDir().mkpath(QFileInfo(file).absolutePath());
  QSettings raw(file, QSettings::IniFormat);
  raw.setValue(QStringLiteral("Macro/shell"), *value);
}

}  // namespace vorivuv::test
