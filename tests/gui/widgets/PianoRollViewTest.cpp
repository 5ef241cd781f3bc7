// The window's piano roll draws the same picture as the picture files: the QPainter and
// the cairo painter agree pixel for pixel on the grid (the labels differ only by the font
// rasterisers' edges).
#include "widgets/PianoRollView.h"

#include <gtest/gtest.h>

#include <QImage>

#include "picture/PianoRollPicture.h"
#include "support/QtTestApp.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

TEST(PianoRollView, DrawsTheGridAsThePictureFileDoes) {
  test::QtTestApp();
  const MelodyRecord r =
      test::Melody(144, {{28, 144}, {-1, 72}, {51, 36}, {16, 576}, {60, 288}, {30, 100}, {40, 144}});
  const RollHighlight highlight{2, 6};
  TPianoRollView view;
  view.SetRoll(LayOutPianoRoll(r, "ソング"));
  view.SetPlaying(highlight.playing);
  view.SetSelected(highlight.selected);
  EXPECT_EQ(view.Selected(), 6);

  const QImage drawn = view.Picture().convertToFormat(QImage::Format_RGB32);
  const auto png = PianoRollPicture(view.Roll(), PictureFormat::Png, highlight);
  ASSERT_TRUE(png);
  const QImage file = QImage::fromData(reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()))
                          .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(drawn.size(), file.size());
  const RollRect g = view.Roll().grid;
  int differing = 0;
  for (int y = g.y; y < g.y + g.h; ++y) {
    for (int x = g.x; x < g.x + g.w; ++x) differing += drawn.pixel(x, y) != file.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
  // A rest's slot selects nothing.
  view.SetSelected(1);
  EXPECT_EQ(view.Selected(), -1);
}

}  // namespace
}  // namespace vorivuv
