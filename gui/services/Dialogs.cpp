#include "services/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>
#include <utility>

namespace vorivuv {

void Dialogs::errorReport(QWidget* parent, const QString& text) {
  messageBox(parent, text, ApplicationTitle(), MsgButtons::Ok, MsgIcon::Error);
}

namespace {

QMessageBox::Icon ToQtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

const std::pair<QMessageBox::StandardButton, QString> kButtonCaptions[] = {
    {QMessageBox::Ok, QStringLiteral("OK")},
    {QMessageBox::Cancel, QStringLiteral("キャンセル")},
    {QMessageBox::Yes, QStringLiteral("はい(&Y)")},
    {QMessageBox::No, QStringLiteral("いいえ(&N)")},
};

// Qt's own file dialog opens small, with the name column cut to a few characters; the
// Japanese column names and file names want room.
void MakeRoomToRead(QFileDialog& dialog) {
  constexpr int kWidth = 760, kHeight = 460, kNameColumn = 320, kPlaces = 160;
  dialog.resize(std::max(dialog.width(), kWidth), std::max(dialog.height(), kHeight));
  // The places on the left ("コンピュータ" and the user's folders) in full.
  if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")); splitter && splitter->count() == 2) {
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    if (splitter->sizes().value(0) < kPlaces) splitter->setSizes({kPlaces, std::max(total - kPlaces, kPlaces)});
  }
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (details == nullptr) return;
  QHeaderView* header = details->header();
  header->resizeSection(0, std::max(header->sectionSize(0), kNameColumn));
  const QFontMetrics metrics = header->fontMetrics();
  for (int i = 1; i < header->count(); ++i) {
    const QString caption = details->model()->headerData(i, Qt::Horizontal).toString();
    header->resizeSection(i, std::max(header->sectionSize(i), metrics.horizontalAdvance(caption) + 4 * metrics.averageCharWidth()));
  }
}

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogOptions& options, bool save) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Like the original common dialogs: open accepts names of files that do not exist yet,
  // and save replaces an existing file without a question.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilters(FileDialogFilters(options.filter));
  MakeRoomToRead(dialog);
  if (!options.initialPath.isEmpty()) {
    const QFileInfo info(options.initialPath);
    if (info.isDir()) {
      dialog.setDirectory(options.initialPath);
    } else {
      dialog.setDirectory(info.absolutePath());
      dialog.selectFile(info.fileName());
    }
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QString path = dialog.selectedFiles().constFirst();
  if (save) {
    // A name typed without an extension takes the chosen filter's, or else the default.
    const QString chosen = FilterExtension(dialog.selectedNameFilter());
    path = WithDefaultExtension(path, chosen.isEmpty() ? options.defaultExtension : chosen);
  }
  return path;
}

}  // namespace

MsgResult QtDialogs::messageBox(QWidget* parent, const QString& text, const QString& title, MsgButtons buttons,
                                MsgIcon icon, std::optional<MsgResult> defaultButton) {
  QMessageBox box(ToQtIcon(icon), title, text, ToQtButtons(buttons), parent);
  if (defaultButton) {
    const QMessageBox::StandardButton which[] = {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes,
                                                 QMessageBox::No};
    box.setDefaultButton(which[static_cast<int>(*defaultButton)]);
  }
  // The buttons read as on a Japanese Windows, whatever language Qt itself speaks.
  for (const auto& [which, caption] : kButtonCaptions) {
    if (QAbstractButton* button = box.button(which)) button->setText(caption);
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Cancel;
  }
}

std::optional<QString> QtDialogs::openFile(QWidget* parent, const FileDialogOptions& options) {
  return RunFileDialog(parent, options, false);
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileDialogOptions& options) {
  return RunFileDialog(parent, options, true);
}

QStringList ConvertFilter(const QString& original) {
  QStringList result;
  const QStringList parts = original.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString trimmed = p.trimmed();
      for (const QString& variant : {trimmed, trimmed.toUpper(), trimmed.toLower()}) {
        if (!patterns.contains(variant)) patterns << variant;
      }
    }
    result << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return result;
}

QStringList FileDialogFilters(const QString& original) {
  return ConvertFilter(original) << QStringLiteral("すべてのファイル (*)");
}

QString FilterExtension(const QString& nameFilter) {
  const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
  const qsizetype close = nameFilter.lastIndexOf(QLatin1Char(')'));
  if (open < 0 || close < open) return {};
  QString ext;
  for (const QString& pattern : nameFilter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.size() < 3) return {};
    const QString candidate = pattern.mid(2);
    if (candidate.contains(QLatin1Char('*')) || candidate.contains(QLatin1Char('?'))) return {};
    if (ext.isEmpty()) ext = candidate;
    else if (candidate.compare(ext, Qt::CaseInsensitive) != 0) return {};
  }
  return ext;
}

QString WithDefaultExtension(const QString& path, const QString& ext) {
  if (ext.isEmpty() || path.isEmpty()) return path;
  const QFileInfo typed(path);
  const QString name = typed.fileName();
  const QString named = name.contains(QLatin1Char('.')) ? path : path + QLatin1Char('.') + ext;
  const QFileInfo info(named);
  if (info.suffix().compare(ext, Qt::CaseInsensitive) != 0 || info.exists()) return named;
  // The file with the extension in another letter case, when the folder holds one.
  for (const QString& candidate : info.dir().entryList(QDir::Files | QDir::Hidden)) {
    const QFileInfo other(info.dir(), candidate);
    if (other.completeBaseName() == info.completeBaseName() && other.suffix().compare(ext, Qt::CaseInsensitive) == 0) {
      return other.filePath();
    }
  }
  return named;
}

namespace {

// Kept apart from Qt's application display name on purpose: on X11 Qt appends the
// display name to every window title, which would show the caption twice ("Rivu着信音
// ファイル変換 — Rivu着信音ファイル変換 - /path"). The title names error reports; the
// window's own caption is what the desktop shows.
QString& TitleStore() {
  static QString title;
  return title;
}

}  // namespace

QString ApplicationTitle() { return TitleStore(); }

void SetApplicationTitle(const QString& title) { TitleStore() = title; }

}  // namespace vorivuv
