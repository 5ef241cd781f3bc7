// What the main window does as a program on a Linux desktop, beyond its own commands:
// files dropped onto it are opened, the file menu lists the recent files
// (最近使ったファイル), the window comes back at the size and place it was closed at,
// and ヘルプ → 使い方 (F1) shows the bundled guide. Attached to a window after it was
// made; the window's own start-up is done by then.
//
// A file is opened by what it holds (formats/FileKind): an .MLD ringtone file as the open
// command opens it, an .OMD file in the song picker listing its songs, anything else as
// katakana text put into the text area and converted, as Ctrl+D does. A melody from an
// .OMD song or a text file is untitled, named after its source for Save As.
//
// The recent files and the window's place are kept in an INI file: by default the
// program's settings file (services/Settings ProgramSettingsFile).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QSettings;

namespace vorivuv {

class TFormMain;

class TDesktopFeatures final : public QObject {
  Q_OBJECT
 public:
  // Most files the recent-files menu lists.
  static constexpr int kMaxRecentFiles = 8;

  // `settingsFile`: the INI file to keep state in; empty for the default.
  explicit TDesktopFeatures(TFormMain& form, const QString& settingsFile = {});
  ~TDesktopFeatures() override;

  // Opens a file by what it holds (above); false when nothing was opened (refused,
  // unreadable, or the song picker cancelled).
  bool OpenFile(const QString& path);

  // Newest first.
  QStringList RecentFiles() const;
  QMenu* RecentMenu() const { return recentMenu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool OpenText(const QString& path);
  bool OpenSongs(const QString& path);
  void Remember(const QString& path);
  void RebuildRecentMenu();
  void SaveGeometry();
  void ShowHelp();

  TFormMain& form_;
  QSettings* settings_;
  QMenu* recentMenu_ = nullptr;
  QAction* recentItem_ = nullptr;
  QWidget* help_ = nullptr;
};

// The file manager opens any file of the program's kinds with "vorivuv FILE", while the
// window's start-up opens only melody files. An .OMD or text file named on the command
// line (outside "/P", "/CIN" and "/COUT") is taken out of `args` and returned, for
// OpenFile once the window stands; empty when there is none.
QString TakeOtherFileArgument(std::vector<std::string>& args);

}  // namespace vorivuv
