/*
 * Tests TButtonEx: a modal result gives the button a stock caption and, when the button is
 * clicked, becomes its dialog's result. The style decides who paints it. In bsStandard the
 * platform paints the button and OnDrawButton is never called. The owner-draw styles call
 * OnDrawButton with a content rectangle and state flags, or centre the caption when no handler is
 * set. The fixture records each OnDrawButton call in drawn_, and Paint() turns one offscreen grab
 * into that list.
 */
#include "widgets/OwnerDrawButton.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPainter>

#include "support/QtTestApp.h"

namespace vorivuv {
namespace {

class ButtonExTest : public ::testing::Test, protected test::WithQtApp {
 protected:
  void SetUp() override {
    button_.resize(75, 25);
    // The handler checks that it is called for this very button and that Canvas() is set while
    // drawing (test 151 shows it is null again afterwards), then records the rectangle and state.
    button_.OnDrawButton = [this](TButtonEx* control, QRect& rect, TOwnerDrawState state) {
      EXPECT_EQ(control, &button_);
      EXPECT_NE(control->Canvas(), nullptr);
      drawn_.push_back({rect, state});
    };
  }
  struct Drawn {
    QRect rect;
    TOwnerDrawState state;
  };
  // Paints the button once; returns what OnDrawButton saw.
  std::vector<Drawn> Paint() {
    // Clearing first makes the result hold only the calls caused by this one grab; grab() renders
    // the widget, which runs its paint path.
    drawn_.clear();
    (void)button_.grab();
    return drawn_;
  }
  TButtonEx button_{QStringLiteral("終了")};
  std::vector<Drawn> drawn_;
};

TEST_F(ButtonExTest, ModalResultSetsTheStandardCaption) {
  // Index result - 1 gives the caption for each result 1..8, e.g. SetModalResult(3) expects
  // captions[2].
  const char* captions[] = {"OK", "ｷｬﾝｾﾙ", "中止(&A)", "再試行(&R)", "無視(&I)", "はい(&Y)", "いいえ(&N)", "すべて"};
  for (int result = 1; result <= 8; ++result) {
    button_.SetModalResult(result);
    EXPECT_EQ(button_.text(), captions[result - 1]) << result;
    EXPECT_EQ(button_.ModalResult(), result);
  }
  // Results outside 1..8 still store their value but leave whatever caption was set before.
  for (const int other : {0, 9, -1}) {
    button_.setText(QStringLiteral("そのまま"));
    button_.SetModalResult(other);
    EXPECT_EQ(button_.text(), "そのまま") << other;
    EXPECT_EQ(button_.ModalResult(), other);
  }
  // A stored caption survives loading, even with a stored modal result.
  button_.SetLoading(true);
  button_.setText(QStringLiteral("閉じる"));
  button_.SetModalResult(2);
  // Ending loading does not apply result 2's caption afterwards either.
  button_.SetLoading(false);
  EXPECT_EQ(button_.text(), "閉じる");
  EXPECT_EQ(button_.ModalResult(), 2);
  // Also as a property, the way a stored layout sets it.
  button_.setProperty("ModalResult", 6);
  // Result 6 maps to captions[5], the same caption SetModalResult(6) gives.
  EXPECT_EQ(button_.text(), "はい(&Y)");
}

TEST_F(ButtonExTest, PressingGivesTheDialogItsModalResult) {
  QDialog dialog;
  auto* button = new TButtonEx(&dialog);
  button->SetModalResult(7);
  dialog.show();
  button->click();
  EXPECT_EQ(dialog.result(), 7);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ButtonExTest, TheStandardStyleIsDrawnByThePlatformAlone) {
  EXPECT_EQ(button_.Sytle(), bsStandard);
  EXPECT_TRUE(Paint().empty());
  button_.setDown(true);
  EXPECT_TRUE(Paint().empty());
  button_.SetSytle(bsOwnerDraw);
  EXPECT_EQ(Paint().size(), 1u);
  // Canvas() is only valid inside the draw callback.
  EXPECT_EQ(button_.Canvas(), nullptr);
}

TEST_F(ButtonExTest, OwnerDrawContentRectangles) {
  button_.SetSytle(bsOwnerDraw);
  auto plain = Paint();
  ASSERT_EQ(plain.size(), 1u);
  // Plain bsOwnerDraw hands over the whole widget rectangle.
  EXPECT_EQ(plain[0].rect, button_.rect());

  button_.setProperty("Sytle", int{bsOwnerDrawWithFrame});
  ASSERT_EQ(button_.Sytle(), bsOwnerDrawWithFrame);
  const auto up = Paint();
  button_.setDown(true);
  const auto down = Paint();
  ASSERT_EQ(up.size(), 1u);
  ASSERT_EQ(down.size(), 1u);
  // Four pixels inside the frame; pressed, the left and top edges move in by one.
  EXPECT_EQ(up[0].rect, button_.rect().adjusted(4, 4, -4, -4));
  EXPECT_FALSE(up[0].state.testFlag(odSelected));
  EXPECT_TRUE(down[0].state.testFlag(odSelected));
  EXPECT_EQ(down[0].rect.left(), up[0].rect.left() + 1);
  EXPECT_EQ(down[0].rect.top(), up[0].rect.top() + 1);
  EXPECT_EQ(down[0].rect.right(), up[0].rect.right());
  EXPECT_EQ(down[0].rect.bottom(), up[0].rect.bottom());

  button_.setEnabled(false);
  // Indexing [0] relies on exactly one draw call per paint.
  EXPECT_TRUE(Paint()[0].state.testFlag(odDisabled));
}

TEST_F(ButtonExTest, WithoutTheEventTheCaptionIsDrawnCentred) {
  // With no handler, the button draws its own caption.
  button_.OnDrawButton = nullptr;
  button_.SetSytle(bsOwnerDraw);
  button_.setText(QStringLiteral("I"));
  button_.resize(60, 30);
  const QImage image = button_.grab().toImage();
  // The dark pixels of the caption lie around the middle of the button.
  int minX = image.width(), maxX = -1, minY = image.height(), maxY = -1;
  const QColor face = button_.palette().color(QPalette::Button);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == face) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  ASSERT_GE(maxX, 0) << "nothing drawn";
  // The 60x30 button's centre is (30,15); the tolerances leave room for where the font puts the
  // glyph.
  EXPECT_NEAR((minX + maxX) / 2.0, 30, 3);
  EXPECT_NEAR((minY + maxY) / 2.0, 15, 4);
}

}  // namespace
}  // namespace vorivuv
