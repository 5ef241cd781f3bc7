// The instrument box: a typed number moves the spinner (reported as a step), numbers
// outside 1..128 cannot be typed, and the label names the instrument of whatever number
// the box shows.
#include "widgets/InstrumentName.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "support/QtTestApp.h"
#include "widgets/UpDown.h"

namespace vorivuv {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(InstrumentName, TypedNumbersMoveTheSpinnerAndTheNameFollows) {
  test::QtTestApp();
  QWidget panel;
  panel.resize(500, 60);
  QLineEdit box(&panel);
  TUpDown spinner(&panel);
  spinner.setRange(1, 128);
  spinner.setBuddy(&box);
  spinner.setPosition(1);
  TInstrumentName name(spinner, &panel, 300, 30);
  int steps = 0;
  QObject::connect(&spinner, &TUpDown::clicked, [&steps] { ++steps; });
  panel.show();
  EXPECT_EQ(name.text(), U("ピアノ"));
  EXPECT_FALSE(box.isReadOnly());

  const struct {
    const char* typed;
    int position;
    const char* shown;
    int steps;  // steps reported so far
  } cases[] = {
      {"41", 41, "バイオリン", 1},
      {"128", 128, "銃声", 2},
      {"0", 128, "銃声", 2},    // out of range: back to the spinner's position
      {"200", 128, "銃声", 2},
      {"20", 20, "チャーチオルガン", 3},
      {"20", 20, "チャーチオルガン", 3},  // the same number: no step
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, QString::fromLatin1(c.typed));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(spinner.position(), c.position);
    EXPECT_EQ(name.fullName(), U(c.shown));
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(box.text(), QString::number(c.position));
  }

  // The arrows and the window's refresh name it too; a narrow window shortens the name.
  spinner.step(TUpDown::Button::Up);
  EXPECT_EQ(name.fullName(), U("リードオルガン"));
  panel.resize(340, 60);
  EXPECT_EQ(name.fullName(), U("リードオルガン"));
  EXPECT_TRUE(name.text().endsWith(QChar(0x2026))) << name.text().toStdString();
}

}  // namespace
}  // namespace vorivuv
