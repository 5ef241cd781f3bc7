/*
 * Two auto-repeating arrow buttons, stacked in the widget's rectangle, step position_ within
 * [min_, max_]. Each value is mirrored as text into an optional buddy QLineEdit. Button clicks and
 * Up/Down keys, whether on the spinner or on the buddy through an event filter, go through step,
 * which sets the position and then emits clicked. moveTo emits only when the clamped position
 * actually moved.
 */
#include "widgets/UpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

namespace vorivuv {

TUpDown::TUpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  setFocusPolicy(Qt::StrongFocus);
  for (QToolButton* b : {up_, down_}) {
    // The buttons take no focus, so the keyboard stays on the spinner or its box.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);  // held down, it keeps stepping
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { step(Button::Up); });
  connect(down_, &QToolButton::clicked, this, [this] { step(Button::Down); });
}

void TUpDown::setBuddy(QLineEdit* buddy) {
  // The filter leaves the old box so that box no longer steps this spinner.
  if (buddy_) buddy_->removeEventFilter(this);
  buddy_ = buddy;
  if (buddy_) {
    buddy_->installEventFilter(this);
    buddy_->setText(QString::number(position_));
  }
}

void TUpDown::setRange(int min, int max) {
  min_ = min;
  // A max below min collapses the range: setRange(5, 2) gives [5, 5] and re-clamps the position to
  // 5.
  max_ = std::max(min, max);
  setPosition(position_);
}

void TUpDown::setPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  if (buddy_) buddy_->setText(QString::number(position_));
}

void TUpDown::step(Button button) {
  // clicked is emitted even at a bound, where the clamp leaves the position unchanged.
  setPosition(position_ + (button == Button::Up ? 1 : -1));
  emit clicked(button);
}

void TUpDown::moveTo(int position) {
  const int old = position_;
  setPosition(position);
  // The direction comes from the clamped result. At 3 in 0..100, moveTo(500) lands on 100 and
  // reports Up.
  if (position_ != old) emit clicked(position_ > old ? Button::Up : Button::Down);
}

bool TUpDown::stepForKey(int key) {
  if (key == Qt::Key_Up) step(Button::Up);
  else if (key == Qt::Key_Down) step(Button::Down);
  else return false;
  return true;
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
  if (!stepForKey(event->key())) QWidget::keyPressEvent(event);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
    // Only Up and Down are consumed; every other key, and all keys while the spinner is disabled,
    // reach the box.
    return stepForKey(static_cast<QKeyEvent*>(event)->key());
  }
  return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // An odd height gives the extra pixel to the down button: 21 splits into 10 and 11.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace vorivuv
