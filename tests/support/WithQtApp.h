// A base for test fixtures that hold widgets as members: as a base class it is built
// before the members, so the test program's QApplication exists when they are made.
#pragma once

#include "support/QtTestApp.h"

namespace vorivuv::test {

struct WithQtApp {
  WithQtApp() { QtTestApp(); }
};

}  // namespace vorivuv::test
