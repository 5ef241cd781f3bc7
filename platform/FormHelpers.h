// Small pieces the forms share: naming a control after its role, and placing a dialog the
// way the original does (centred on the desktop, where Qt centres it over its owner).
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace vorivuv {

// Gives a newly made control its object name (the role name, "ButtonOK"), so that tests
// and style sheets find it; returns the control.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Moves a top-level window to the middle of the available area of the screen it is on
// (or the primary screen).
inline void CenterOnScreen(QWidget* window) {
  QScreen* screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace vorivuv
