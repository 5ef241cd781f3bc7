// The start-up anchor: a bare Qt window like the main window's frame (a menu bar with
// five menus, a text area, a status line) and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  for (const char* name : {"ファイル(&F)", "変換(&C)", "調整(&A)", "再生(&P)", "ヘルプ(&H)"}) {
    QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(name));
    for (int i = 0; i < 6; ++i) menu->addAction(QStringLiteral("item %1").arg(i));
  }
  window.setCentralWidget(new QPlainTextEdit);
  window.statusBar()->showMessage(QStringLiteral("120  1  0"));
  window.resize(440, 320);
  window.show();
  return QApplication::exec();
}
