#include "window/DesktopFeatures.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "dialogs/HelpBrowser.h"
#include "dialogs/SongPicker.h"
#include "formats/FileKind.h"
#include "melody/CommandLine.h"
#include "melody/FileIO.h"
#include "melody/Sjis.h"
#include "notations/KatakanaText.h"
#include "services/Dialogs.h"
#include "services/FileErrors.h"
#include "services/Settings.h"
#include "window/MainWindow.h"

namespace vorivuv {

namespace {

const char kRecentKey[] = "RecentFiles";
const char kGeometryKey[] = "Window/Geometry";
// Text larger than this is no melody text (128 notes take a few hundred bytes).
constexpr size_t kMaxTextBytes = 1 << 20;

QString Tr(const char* utf8) { return QString::fromUtf8(utf8); }

// The local file a drag carries, or an empty string.
QString DraggedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

FileKind KindOfPath(const QString& path) {
  // Told by its name alone when it cannot be read: a FIFO is not opened here, and the
  // opening that follows says why it is refused.
  std::string head;
  ReadRegularFile(LocalPath(path), head, kFileKindHeadBytes);
  return KindOfFile(LocalPath(QFileInfo(path).fileName()), head);
}

}  // namespace

QString TakeOtherFileArgument(std::vector<std::string>& args) {
  const TCommandLine cmd = ParseCommandLine(args);
  if (cmd.CurrentFileName.empty() || cmd.PlayOnly || !cmd.HandOffMode.empty()) return {};
  const QString path = QFile::decodeName(cmd.CurrentFileName.c_str());
  if (KindOfPath(path) == FileKind::Melody) return {};
  std::erase(args, cmd.CurrentFileName);
  return path;
}

TDesktopFeatures::TDesktopFeatures(TFormMain& form, const QString& settingsFile)
    : QObject(&form),
      form_(form),
      settings_(new QSettings(settingsFile.isEmpty() ? ProgramSettingsFile() : settingsFile, QSettings::IniFormat,
                              this)) {
  // Drops onto the window and onto every part of it that takes drops itself (the text
  // area would otherwise paste the file's address as text).
  form_.setAcceptDrops(true);
  form_.installEventFilter(this);
  for (QWidget* w : form_.findChildren<QWidget*>()) {
    if (w->acceptDrops()) w->installEventFilter(this);
  }

  recentMenu_ = new QMenu(Tr("最近使ったファイル(&R)"), &form_);
  recentItem_ = form_.AddCommand(WindowMenu::File, recentMenu_->title(), {}, [] {});
  recentItem_->setMenu(recentMenu_);
  RebuildRecentMenu();
  connect(&form_, &TFormMain::currentFileChanged, this, [this](const QString& path) {
    if (!path.isEmpty()) Remember(path);
  });
  // The file the program was started with was opened before this was attached.
  if (!form_.CurrentFile().isEmpty()) Remember(form_.CurrentFile());

  form_.AddCommand(WindowMenu::Help, Tr("使い方(&H)..."), QKeySequence(Qt::Key_F1), [this] { ShowHelp(); });

  const QByteArray geometry = settings_->value(QLatin1String(kGeometryKey)).toByteArray();
  if (!geometry.isEmpty()) form_.restoreGeometry(geometry);
}

TDesktopFeatures::~TDesktopFeatures() { SaveGeometry(); }

void TDesktopFeatures::SaveGeometry() {
  settings_->setValue(QLatin1String(kGeometryKey), form_.saveGeometry());
  settings_->sync();
}

bool TDesktopFeatures::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DraggedFile(drag->mimeData()).isEmpty()) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = DraggedFile(drop->mimeData());
      if (path.isEmpty()) break;
      drop->acceptProposedAction();
      // Opened once the drop is over: the drag's source is not kept waiting while the
      // song picker or a message is open.
      QTimer::singleShot(0, this, [this, path] { OpenFile(path); });
      return true;
    }
    case QEvent::Close:
      if (watched == &form_) SaveGeometry();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

bool TDesktopFeatures::OpenFile(const QString& path) {
  bool opened = false;
  switch (KindOfPath(path)) {
    case FileKind::Melody: opened = form_.OpenMelodyFile(path); break;
    case FileKind::OmdSongs: opened = OpenSongs(path); break;
    case FileKind::Text: opened = OpenText(path); break;
  }
  if (opened) Remember(path);
  return opened;
}

bool TDesktopFeatures::OpenSongs(const QString& path) {
  TInOnPut picker(form_.dialogs(), &form_);
  if (!picker.ReadFile(path)) return false;
  MelodyRecord record = form_.Melody();
  if (!picker.Run(record)) return false;
  return form_.SetMelodyUntitled(record, picker.ConvertedName());
}

bool TDesktopFeatures::OpenText(const QString& path) {
  std::string bytes;
  if (const QString why = ReadUserFile(path, kMaxTextBytes, Tr("メロディのテキストとしては大きすぎます"), bytes);
      !why.isEmpty()) {
    form_.dialogs().errorReport(&form_, QFileInfo(path).fileName() + QLatin1Char('\n') + why);
    return false;
  }
  // UTF-8 (with or without its byte-order mark) or CP932, as the converter reads text.
  // The melody is no file's: Save As suggests the text file's name.
  return form_.OpenMelodyText(IncomingTextToCp932(bytes), QFileInfo(path).completeBaseName() + QStringLiteral(".MLD"));
}

QStringList TDesktopFeatures::RecentFiles() const {
  return settings_->value(QLatin1String(kRecentKey)).toStringList();
}

void TDesktopFeatures::Remember(const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  files.removeAll(full);
  files.prepend(full);
  while (files.size() > kMaxRecentFiles) files.removeLast();
  settings_->setValue(QLatin1String(kRecentKey), files);
  settings_->sync();
  RebuildRecentMenu();
}

void TDesktopFeatures::RebuildRecentMenu() {
  recentMenu_->clear();
  const QStringList files = RecentFiles();
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    // "&1 song.mld", with the folder as the tip.
    QAction* item = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
    item->setToolTip(path);
    item->setStatusTip(path);
    connect(item, &QAction::triggered, this, [this, path] {
      if (QFileInfo::exists(path)) {
        OpenFile(path);
        return;
      }
      form_.dialogs().errorReport(&form_, path + QLatin1Char('\n') + FileErrorText(ENOENT));
      QStringList rest = RecentFiles();
      rest.removeAll(path);
      settings_->setValue(QLatin1String(kRecentKey), rest);
      RebuildRecentMenu();
    });
  }
  recentItem_->setEnabled(!files.isEmpty());
}

void TDesktopFeatures::ShowHelp() {
  if (help_ == nullptr) help_ = new THelpBrowser(&form_);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

}  // namespace vorivuv
