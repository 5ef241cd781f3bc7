// Message boxes and file dialogs, behind an interface so that tests can answer them
// without a person. Filters are written in the original "text|*.EXT" form and converted
// for Qt; "*.MLD" also matches ".mld", since Linux file names are case-sensitive, and
// every file dialog also offers all files. Every message box is titled with the
// application title, as the general error report is.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vorivuv {

enum class MsgIcon { None, Information, Exclamation, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct FileDialogOptions {
  QString filter;            // "着信音ﾌｧｲﾙ(*.MLD)|*.MLD"
  QString defaultExtension;  // "mld": added to a name typed without one while the chosen filter names none
  QString initialPath;       // file or folder to start in; may be empty
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // `defaultButton` is the answer Enter gives; without it, the first button's.
  virtual MsgResult messageBox(QWidget* parent, const QString& text, const QString& title, MsgButtons buttons,
                               MsgIcon icon, std::optional<MsgResult> defaultButton = std::nullopt) = 0;
  // The chosen path, or nothing when the user cancelled. The open dialog accepts a typed
  // name of a file that does not exist; the save dialog replaces without asking.
  virtual std::optional<QString> openFile(QWidget* parent, const FileDialogOptions& options) = 0;
  virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogOptions& options) = 0;

  // The application's general error report: a critical message box titled with the
  // application title, the error's text, and OK.
  void errorReport(QWidget* parent, const QString& text);
};

// The real dialogs: QMessageBox and QFileDialog.
class QtDialogs final : public Dialogs {
 public:
  MsgResult messageBox(QWidget* parent, const QString& text, const QString& title, MsgButtons buttons,
                       MsgIcon icon, std::optional<MsgResult> defaultButton = std::nullopt) override;
  std::optional<QString> openFile(QWidget* parent, const FileDialogOptions& options) override;
  std::optional<QString> saveFile(QWidget* parent, const FileDialogOptions& options) override;
};

// "text|*.A;*.B|text2|*.C" to Qt's name filters, each pattern in both letter cases:
// {"text (*.A *.a *.B *.b)", "text2 (*.C *.c)"}.
QStringList ConvertFilter(const QString& original);

// The filters a file dialog offers: ConvertFilter's, then "すべてのファイル (*)".
QStringList FileDialogFilters(const QString& original);

// The extension a name filter in Qt's form stands for when it names exactly one, in any
// letter case ("FLAC (*.flac *.FLAC)": "flac", as first written); otherwise empty. A save
// dialog adds the extension of the filter chosen to a name typed without one.
QString FilterExtension(const QString& nameFilter);

// The path with ".ext" added when its file name has no extension. Where the folder holds
// that file with the extension in another letter case (songs.omd for songs.OMD), the path
// of that file: on the file systems the extensions come from they are one file.
QString WithDefaultExtension(const QString& path, const QString& ext);

// The program's caption (UTF-8): the main window's, the start of the other windows' and
// the application title while no file is open.
inline constexpr char kMainCaption[] = "Rivu着信音ファイル変換";

// The application title: kMainCaption, or with " - " and the open file's path.
// It titles the general error report.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace vorivuv
