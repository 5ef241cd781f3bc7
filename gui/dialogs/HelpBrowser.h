// The guide shown by ヘルプ → 使い方 (F1): a Japanese page bundled with the program
// (qrc:/help/usage.html) explaining every notation with examples and every menu command,
// in a resizable window that stays open beside the main window. Links inside the page
// move within it; links to the web open in the desktop's browser. The main window's
// shortcuts reach this window too, except the viewer's own select-all and copy keys
// (Ctrl+A, Ctrl+C, Ctrl+Insert), which act on the guide while its text has the focus.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace vorivuv {

// The guide's address in the program's resources.
inline constexpr char kHelpPage[] = "qrc:/help/usage.html";

class THelpBrowser final : public QDialog {
  Q_OBJECT
 public:
  explicit THelpBrowser(QWidget* parent = nullptr);

  QTextBrowser* Browser = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vorivuv
