// Pieces the windows share: the window font, and labels and read-only boxes placed at
// fixed pixel positions, as the status panels of the main and the play-only window are.
#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace vorivuv {

// Height of a one-line text box or drop-down list.
inline constexpr int kEditHeight = 21;

// "ＭＳ Ｐゴシック" at 12 pixels, then the IPA fonts, which cover the same characters on
// a machine without it.
QFont FormFont();

// A label with `text` whose top left is at (x, y), sized to its text.
QLabel* PlaceLabel(QWidget* parent, const QString& text, int x, int y);

// A read-only one-line box at (x, y), `width` pixels wide.
QLineEdit* PlaceReadOnlyEdit(QWidget* parent, int x, int y, int width);

// Moves a top-level window so that its frame is centred on the desktop.
void CentreOnDesktop(QWidget* window);

}  // namespace vorivuv
