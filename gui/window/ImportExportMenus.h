// ファイル → インポート (RTTTL, MML, MIDI) and ファイル → エクスポート (RTTTL, MML,
// MusicXML) of the main window. Each item asks for a file through the window's dialogs and
// goes through the library's readers and writers, so the window and vorivuv-conv read and
// write alike and say the same things. An imported melody is untitled: it takes the
// file's name (an RTTTL ringtone's own name) with ".MLD" for Save As, and Ctrl+S stays off,
// so no .MLD is overwritten. What the import had to change is listed in one notice; a
// malformed file is reported with its line and column and changes nothing. The two menus
// are named "mnImport" and "mnExport", for other features to add their own items to.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vorivuv {

class TFormMain;

// Picks one of several ringtones of a file: the names shown, the index chosen, or nothing
// when the user cancels.
using RingtoneChooser = std::function<std::optional<int>(const QStringList& names)>;

// Adds both menus to the window's file menu. Without a chooser, a list dialog asks.
void AddImportExportMenus(TFormMain& form, RingtoneChooser choose = {});

}  // namespace vorivuv
