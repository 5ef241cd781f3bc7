// The companion program's settings, the only persistent setting the program touches:
// QSettings in the native format of the current user, organisation "VB and VBA Program
// Settings", application "veravidid" (on Windows exactly the companion's registry key
// "Software\VB and VBA Program Settings\veravidid"; on Linux an INI file under
// $XDG_CONFIG_HOME). Values live in groups, as the registry's subkeys.
#pragma once

#include <QSettings>
#include <QString>

namespace vorivuv {

class Settings {
 public:
  // Opens the companion key, creating it when missing.
  Settings();

  // The value `name` in the group, or `fallback` when the group or the name is missing.
  QString readString(const QString& group, const QString& name, const QString& fallback) const;
  // Writes the value, creating the group when missing; false when it did not reach the
  // settings file (a read-only file or folder, a full disk).
  bool writeString(const QString& group, const QString& name, const QString& value);
  // Where the settings are kept (a file on Linux), for messages.
  QString fileName() const;

 private:
  QSettings settings_;
};

// Where QSettings keeps the current user's settings in the native format. Tests point it
// at a folder of their own, never at the tester's settings.
void SetSettingsFolder(const QString& folder);

// The program's own settings file (INI: the recent files, the window's place, the voice,
// the piano roll): $XDG_CONFIG_HOME/vorivuv/vorivuv.conf (~/.config/vorivuv/vorivuv.conf),
// or vorivuv/vorivuv.conf in the folder SetSettingsFolder named.
QString ProgramSettingsFile();

// The signal to the companion at the end of a hand-off: the value "shell" in "Macro"
// becomes "true" when it held "WAIT" in any letter case; otherwise nothing is written.
// False when the value had to be written and could not be: the companion would wait on.
bool SignalCompanion(Settings& settings);

}  // namespace vorivuv
