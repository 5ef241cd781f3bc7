// The program's icon comes as PNGs rendered at build time, one a size, so that showing the
// window does not render an SVG at every size its title bar and task bar ask for.
#include <gtest/gtest.h>

#include <QIcon>
#include <QPixmap>

#include "dialogs/AboutBox.h"
#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

TEST(ProgramIcon, HasTheTitleBarSizesAsPicturesOfTheirOwn) {
  test::QtTestApp();
  const QIcon icon = ProgramIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (const int side : {16, 24, 32, 48, 64}) {
    EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    const QImage picture = icon.pixmap(side).toImage();
    ASSERT_EQ(picture.size(), QSize(side, side)) << side;
    // Drawn, not blank: the middle of the icon is not transparent.
    EXPECT_GT(qAlpha(picture.pixel(side / 2, side / 2)), 0) << side;
  }
}

}  // namespace
}  // namespace vorivuv
