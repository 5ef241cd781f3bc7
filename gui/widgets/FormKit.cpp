/*
 * Builds the pieces the windows share: the form font, labels and read-only boxes at fixed pixel
 * positions, the status panel made from them, the OK and cancel row, and centring on the screen.
 */
#include "widgets/FormKit.h"

#include <QDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace vorivuv {

QStringList InstalledFamilies(const QStringList& wanted) {
  const QStringList installed = QFontDatabase::families();
  QStringList found;
  for (const QString& family : wanted) {
    if (installed.contains(family, Qt::CaseInsensitive)) found << family;
  }
  // With only "IPAPGothic" installed this gives ["IPAPGothic"], spelt as in wanted; the match
  // ignores case.
  return found.isEmpty() ? wanted : found;
}

QFont FormFont() {
  QFont f;
  f.setFamilies(
      InstalledFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")}));
  // A pixel size, so the text keeps its size whatever the screen's resolution.
  f.setPixelSize(12);
  return f;
}

QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  // Sized after the text is set, so the label fits it exactly.
  label->adjustSize();
  return label;
}

StatusPanel PlaceStatusPanel(QWidget* parent) {
  // Value-initialised, so every pointer starts null.
  StatusPanel p{};
  p.fileLabel = PlaceLabel(parent, QStringLiteral("ﾌｧｲﾙ名"), 8, 12);
  // Ends at x 289, the same right edge as the count box (248 + 41).
  p.file = PlaceReadOnlyEdit(parent, 56, 8, 233);
  p.tempoLabel = PlaceLabel(parent, QStringLiteral("テンポ"), 8, 34);
  p.instrumentLabel = PlaceLabel(parent, QStringLiteral("音色"), 120, 34);
  p.instrument = PlaceReadOnlyEdit(parent, 152, 32, 33);
  p.countLabel = PlaceLabel(parent, QStringLiteral("音数"), 216, 34);
  p.count = PlaceReadOnlyEdit(parent, 248, 32, 41);
  return p;
}

QLineEdit* PlaceReadOnlyEdit(QWidget* parent, int x, int y, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(true);
  edit->setGeometry(x, y, width, kEditHeight);
  return edit;
}

TOkCancel MakeOkCancel(QDialog* dialog, const char* okName, const char* cancelName) {
  TOkCancel b;
  b.ok = Named(new QPushButton(QStringLiteral("OK"), dialog), okName);
  b.cancel = Named(new QPushButton(QStringLiteral("キャンセル"), dialog), cancelName);
  b.ok->setDefault(true);
  b.ok->setAutoDefault(true);
  // Created without a parent; it is left to the caller to add the row to the dialog's layout.
  b.row = new QHBoxLayout;
  b.row->addStretch();
  b.row->addWidget(b.ok);
  b.row->addWidget(b.cancel);
  return b;
}

void CentreOnDesktop(QWidget* window) {
  // Falls back to the primary screen; with no screen at all the window is not moved.
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // The frame includes the window decoration, so the whole window is centred, not just its
  // contents.
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace vorivuv
