// The one Qt application of a test program, made on first use and left to the process's
// end (tests run under QT_QPA_PLATFORM=offscreen).
#pragma once

#include <QApplication>

namespace vorivuv::test {

inline QApplication& TestApp() {
  static int argc = 1;
  static char name[] = "vorivuv-tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace vorivuv::test
