#include "widgets/OwnerDrawButton.h"

#include <QDialog>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace vorivuv {

QString ModalResultCaption(int modalResult) {
  switch (modalResult) {
    case 1: return QStringLiteral("OK");
    case 2: return QStringLiteral("ｷｬﾝｾﾙ");
    case 3: return QStringLiteral("中止(&A)");
    case 4: return QStringLiteral("再試行(&R)");
    case 5: return QStringLiteral("無視(&I)");
    case 6: return QStringLiteral("はい(&Y)");
    case 7: return QStringLiteral("いいえ(&N)");
    case 8: return QStringLiteral("すべて");
    default: return {};
  }
}

TButtonEx::TButtonEx(QWidget* parent) : TButtonEx(QString(), parent) {}

TButtonEx::TButtonEx(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  connect(this, &QPushButton::clicked, this, [this] {
    if (modalResult_ == 0) return;
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(modalResult_);
  });
}

void TButtonEx::SetSytle(TButtonExStyle style) {
  if (style == sytle_) return;
  sytle_ = style;
  // Qt has no platform window to re-create; the next paint follows the new style.
  updateGeometry();
  update();
}

void TButtonEx::SetModalResult(int value) {
  modalResult_ = value;
  if (loading_) return;
  if (const QString caption = ModalResultCaption(value); !caption.isEmpty()) setText(caption);
}

// The platform moves the default mark as the focus moves; the button keeps the state
// itself and repaints when it changes.
void TButtonEx::focusInEvent(QFocusEvent* event) {
  QPushButton::focusInEvent(event);
  DefaultStateChanged(isDefault());
}

void TButtonEx::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  DefaultStateChanged(isDefault());
}

void TButtonEx::DefaultStateChanged(bool isDefault) {
  if (isDefault == defaultState_) return;
  defaultState_ = isDefault;
  update();
}

TOwnerDrawState TButtonEx::ItemState() const {
  TOwnerDrawState state;
  if (isDown()) state |= odSelected;
  if (!isEnabled()) state |= odDisabled;
  if (isChecked()) state |= odChecked;
  if (hasFocus()) state |= odFocused;
  return state;
}

void TButtonEx::paintEvent(QPaintEvent* event) {
  if (sytle_ == bsStandard) {
    QPushButton::paintEvent(event);
    return;
  }
  // 1. Attach the canvas for this request: the button's font, a solid button-face brush.
  QPainter painter(this);
  painter.save();
  painter.setFont(font());
  painter.setBrush(palette().brush(QPalette::Button));
  canvas_ = &painter;
  // 2. Draw the button with the item rectangle and state.
  DrawButton(painter, rect(), ItemState());
  // 6. Detach the canvas and restore the painter's state.
  canvas_ = nullptr;
  painter.restore();
}

void TButtonEx::DrawButton(QPainter& canvas, const QRect& itemRect, TOwnerDrawState state) {
  // 3. The face.
  QRect r = itemRect;
  if (sytle_ == bsOwnerDrawWithFrame) {
    const QBrush face = palette().brush(QPalette::Button);
    qDrawShadePanel(&canvas, r, palette(), state.testFlag(odSelected), 1, &face);
    r.adjust(4, 4, -4, -4);
    if (state.testFlag(odFocused)) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = r;
      focus.backgroundColor = face.color();
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &canvas, this);
    }
    if (state.testFlag(odSelected)) {
      r.setLeft(r.left() + 1);
      r.setTop(r.top() + 1);
    }
  } else {
    canvas.fillRect(r, canvas.brush());
  }

  // 4. The owner draws the content.
  if (OnDrawButton) {
    OnDrawButton(this, r, state);
    return;
  }

  // 5. Otherwise the caption, centred: measure it word-wrapped in the rectangle less two
  //    pixels, then shrink the rectangle around it by half the difference on each side.
  constexpr int flags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextShowMnemonic;
  QRect c = r.adjusted(0, 0, -2, -2);
  const QRect measured = canvas.fontMetrics().boundingRect(c, flags | Qt::AlignLeft | Qt::AlignTop, text());
  c.setRight(c.left() + measured.width() - 1);
  c.setBottom(c.top() + measured.height() - 1);
  const int dx = (c.right() - r.right()) / 2;
  const int dy = (c.bottom() - r.bottom()) / 2;
  r.adjust(-dx, -dy, dx, dy);
  canvas.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  canvas.drawText(r, flags | Qt::AlignLeft | Qt::AlignTop, text());
}

}  // namespace vorivuv
