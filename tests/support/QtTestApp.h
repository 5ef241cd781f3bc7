// The QApplication the window tests run in (Qt's offscreen platform, set by CTest),
// created once for the whole test program.
#pragma once

#include <QApplication>
#include <QString>
#include <ostream>

// QStrings in test failures, as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vorivuv::test {

inline QApplication& QtTestApp() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace vorivuv::test
