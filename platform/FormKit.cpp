/*
 * Builds the shared pieces of the fixed-layout windows: a font, labels and read-only boxes placed
 * at absolute pixel positions under a parent that owns them, and centring of a top-level window.
 * No layouts are used, so each caller supplies the coordinates.
 */
#include "platform/FormKit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace vorivuv {

QFont FormFont() {
  QFont f;
  // Qt tries the families in list order, so the first one installed is used.
  f.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
  f.setPixelSize(12);
  return f;
}

QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QLineEdit* PlaceReadOnlyEdit(QWidget* parent, int x, int y, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(true);
  edit->setGeometry(x, y, width, kEditHeight);
  return edit;
}

void CentreOnDesktop(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace vorivuv
