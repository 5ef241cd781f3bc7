// Qt's own texts in Japanese. The window's texts are Japanese whatever the user's locale,
// and the parts Qt draws itself (file dialogs, the text boxes' context menus, standard
// buttons, column headers) follow it: Qt's own catalogue "qtbase_ja" is loaded from Qt's
// translations folder (QLibraryInfo::TranslationsPath; Debian package
// qt6-translations-l10n), and the default locale becomes Japanese so that dates and
// sizes in those parts read the same way.
#pragma once

#include <QString>

class QCoreApplication;

namespace vorivuv {

// Installs the catalogue on the application; false when it cannot be found or read (Qt's
// parts then stay in English, nothing else changes). Installing twice is harmless.
bool InstallQtJapanese(QCoreApplication& app);

// The folder the catalogue is read from.
QString QtTranslationsFolder();

}  // namespace vorivuv
