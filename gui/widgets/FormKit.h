// Pieces the windows share: the window font, labels and read-only boxes placed at fixed
// pixel positions (the status panels of the main and the play-only window), naming a
// control after its role, a dialog's OK and cancel buttons, and placing a window the way
// the original does (centred on the desktop, where Qt centres a dialog over its owner).
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vorivuv {

// Height of a one-line text box or drop-down list.
inline constexpr int kEditHeight = 21;

// "ＭＳ Ｐゴシック" at 12 pixels, then the IPA fonts, which cover the same characters on
// a machine without it.
QFont FormFont();

// The families of `wanted` that are installed, in their order, or all of `wanted` when
// none is (fontconfig then substitutes). A family that is not installed would cost every
// font built on it a fontconfig search before the next one is tried.
QStringList InstalledFamilies(const QStringList& wanted);

// A label with `text` whose top left is at (x, y), sized to its text.
QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y);

// A read-only one-line box at (x, y), `width` pixels wide.
QLineEdit* PlaceReadOnlyEdit(QWidget* parent, int x, int y, int width);

// The status panel both the main and the play-only window show: the file name, tempo,
// instrument and note-count labels and the read-only file, instrument and count boxes, at
// their places. The tempo's own box (a list or a read-only box) is the caller's, at
// (48, 32); the instrument box leaves room for a spinner at its right.
struct StatusPanel {
  QLabel* fileLabel;
  QLineEdit* file;
  QLabel* tempoLabel;
  QLabel* instrumentLabel;
  QLineEdit* instrument;
  QLabel* countLabel;
  QLineEdit* count;
};
StatusPanel PlaceStatusPanel(QWidget* parent);

// Gives a newly made control its object name (the role name, "ButtonOK"), so that tests
// and style sheets find it; returns the control.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A dialog's "OK" (the default button) and "キャンセル" buttons, named after their roles,
// in a row of their own aligned to the right.
struct TOkCancel {
  QPushButton* ok;
  QPushButton* cancel;
  QHBoxLayout* row;
};
TOkCancel MakeOkCancel(QDialog* dialog, const char* okName, const char* cancelName);

// Moves a top-level window so that its frame is centred on the available area of the
// screen it is on (or the primary screen).
void CentreOnDesktop(QWidget* window);

}  // namespace vorivuv
