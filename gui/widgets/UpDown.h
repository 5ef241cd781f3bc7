// An up-down spinner bound to a text box, the way the main window's instrument box works:
// two small arrow buttons that move a position through a range without wrapping around,
// write each new position into the bound box as a plain number, and then report the
// step. The arrow keys step it too, on the spinner and on its box.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vorivuv {

class TUpDown : public QWidget {
  Q_OBJECT
 public:
  enum class Button { Up, Down };

  explicit TUpDown(QWidget* parent = nullptr);

  void setBuddy(QLineEdit* buddy);
  QLineEdit* buddy() const { return buddy_; }
  void setRange(int min, int max);
  int minimum() const { return min_; }
  int maximum() const { return max_; }

  int position() const { return position_; }
  // Moves to `position` kept inside the range and writes it into the box, even when it
  // does not change: the box always ends up showing the position.
  void setPosition(int position);

  // One step, as a click on an arrow does.
  void step(Button button);
  // A position the user typed into the box: moved to (kept inside the range) and
  // reported as a step in its direction; nothing when it is the position already.
  void moveTo(int position);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 signals:
  // After each step, with the box already showing the new position.
  void clicked(vorivuv::TUpDown::Button button);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool stepForKey(int key);

  QToolButton* up_;
  QToolButton* down_;
  QLineEdit* buddy_ = nullptr;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};

}  // namespace vorivuv
