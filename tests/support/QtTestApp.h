// The QApplication a Qt test program runs in (Qt's offscreen platform unless the
// environment names another), created once on first use and left to the process's end.
#pragma once

#include <QApplication>
#include <QString>
#include <ostream>

// QStrings in test failures, as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vorivuv::test {

inline QApplication& QtTestApp() {
  static int argc = 1;
  static char name[] = "vorivuv-tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Makes sure the application exists before the widgets of a fixture: as a base class,
// or as a member declared before them.
struct WithQtApp {
  WithQtApp() { QtTestApp(); }
};

}  // namespace vorivuv::test
