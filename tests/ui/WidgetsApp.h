// The one QApplication of a widget test program (offscreen unless the environment
// chooses a platform). It is made before the first test, so fixtures may hold widgets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

namespace vorivuv::test {

inline void EnsureWidgetsApp() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
}

class WidgetsAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { EnsureWidgetsApp(); }
};

inline ::testing::Environment* const kWidgetsAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new WidgetsAppEnvironment);

}  // namespace vorivuv::test
