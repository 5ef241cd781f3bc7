/*
 * Shows a PianoRollLayout inside a scroll area. A child TPianoRollCanvas, sized exactly to the
 * layout, paints it through PaintPianoRoll. A QtRollCanvas adapter turns the layout's rectangles
 * and text into QPainter calls. The view owns the layout and the RollHighlight holding the playing
 * and selected slots. Each setter updates a slot, scrolls to it and asks the canvas to repaint.
 * Clicks reach the view through the canvas's friend access to Clicked, and key presses move the
 * selection along layout_.notes.
 */
#include "widgets/PianoRollView.h"

#include <QKeyEvent>
#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace vorivuv {

namespace {

// Only r, g and b are read, so every colour drawn is fully opaque.
QColor Colour(RollColor c) { return QColor(c.r, c.g, c.b); }

// Draws the layout with a QPainter, pixel for pixel.
class QtRollCanvas final : public RollCanvas {
 public:
  explicit QtRollCanvas(QPainter& painter) : p_(painter) {}

  void FillRect(const RollRect& box, RollColor color) override { p_.fillRect(box.x, box.y, box.w, box.h, Colour(color)); }

  void Text(int x, int baseline, int size, Align align, std::string_view utf8, RollColor color) override {
    // A font is built on each call at the given pixel size, so one canvas can draw text of several
    // sizes in turn.
    QFont font(QString::fromLatin1(kRollFontFamily));
    font.setPixelSize(size);
    p_.setFont(font);
    p_.setPen(Colour(color));
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // For right alignment x is the right edge: the left edge is x minus the text's advance. For
    // example, text 30 px wide with x = 100 starts at 70.
    const int left = align == Align::Right ? x - QFontMetrics(font).horizontalAdvance(text) : x;
    p_.drawText(left, baseline, text);
  }

 private:
  QPainter& p_;
};

}  // namespace

// The drawing surface inside the scrolling area, as large as the roll.
class TPianoRollCanvas final : public QWidget {
 public:
  // Made without a parent; setWidget in the view's constructor makes the scroll area its owner.
  explicit TPianoRollCanvas(TPianoRollView& view) : QWidget(nullptr), view_(view) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QtRollCanvas canvas(painter);
    // Reads the view's private layout_ and highlight_ through friendship, so the screen always
    // shows the view's current state.
    PaintPianoRoll(view_.layout_, canvas, view_.highlight_);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The point is in canvas coordinates, which are the layout's own because the canvas is as
    // large as the roll.
    if (event->button() == Qt::LeftButton) view_.Clicked(event->position().toPoint());
  }

 private:
  TPianoRollView& view_;
};

TPianoRollView::TPianoRollView(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("PianoRoll"));
  setAccessibleName(QStringLiteral("ピアノロール"));
  setFocusPolicy(Qt::StrongFocus);
  setBackgroundRole(QPalette::Base);
  canvas_ = new TPianoRollCanvas(*this);
  setWidget(canvas_);
  // Clicks on the canvas give focus to the view, whose keyPressEvent handles the arrow keys.
  canvas_->setFocusProxy(this);
}

QSize TPianoRollView::sizeHint() const {
  // The width is capped at 640 so a long roll opens with a scroll bar rather than a very wide
  // window. The height is the roll's full height. Both add the frame on two sides and the other
  // scroll bar's size.
  const int frame = 2 * frameWidth();
  return {std::min(layout_.width, 640) + frame + verticalScrollBar()->sizeHint().width(),
          layout_.height + frame + horizontalScrollBar()->sizeHint().height()};
}

void TPianoRollView::SetRoll(PianoRollLayout layout) {
  layout_ = std::move(layout);
  // A fixed canvas size makes the scroll range match the roll exactly.
  canvas_->setFixedSize(layout_.width, layout_.height);
  // A note box of width 0 means the slot holds no note in the new layout, so that highlight is
  // dropped.
  if (RollNoteBox(layout_, highlight_.playing).w == 0) highlight_.playing = -1;
  if (RollNoteBox(layout_, highlight_.selected).w == 0) highlight_.selected = -1;
  canvas_->update();
}

void TPianoRollView::SetPlaying(int slot) {
  // Returning on an unchanged slot avoids a repaint and a re-scroll when the same slot is reported
  // again.
  if (slot == highlight_.playing) return;
  highlight_.playing = slot;
  if (slot >= 0) ScrollTo(slot);
  canvas_->update();
}

void TPianoRollView::SetSelected(int slot) {
  // Empty slots become -1 before the comparison, so selecting one clears the selection.
  if (RollNoteBox(layout_, slot).w == 0) slot = -1;
  if (slot == highlight_.selected) return;
  highlight_.selected = slot;
  if (slot >= 0) ScrollTo(slot);
  canvas_->update();
}

QImage TPianoRollView::Picture() const {
  QImage image(layout_.width, layout_.height, QImage::Format_RGB32);
  QPainter painter(&image);
  QtRollCanvas canvas(painter);
  // Paints the same layout and highlights as the screen, whatever the scroll position or viewport
  // size.
  PaintPianoRoll(layout_, canvas, highlight_);
  return image;
}

void TPianoRollView::ScrollTo(int slot) {
  if (slot < 0 || slot >= static_cast<int>(layout_.slotX.size())) return;
  // The slot's start with some of what comes after it, so the eye can follow.
  const RollRect note = RollNoteBox(layout_, slot);
  const int x = layout_.slotX[static_cast<size_t>(slot)];
  // For a slot without a note, y is the middle of what is shown now, so only horizontal scrolling
  // happens.
  const int y = note.w > 0 ? note.y : verticalScrollBar()->value() + viewport()->height() / 2;
  // ensureVisible keeps x a third of the viewport from either edge (200 px in a 600 px viewport),
  // so the notes that follow stay in view. A note also gets two rows of vertical margin.
  ensureVisible(x, y, viewport()->width() / 3, note.w > 0 ? 2 * kRollRowHeight : 0);
}

void TPianoRollView::Clicked(const QPoint& at) {
  setFocus(Qt::MouseFocusReason);
  const int slot = RollNoteAt(layout_, at.x(), at.y());
  // Clicks on empty space keep the current selection.
  if (slot < 0) return;
  SetSelected(slot);
  // Both signals are emitted even when the note was already selected, so clicking it again sounds
  // it again.
  emit noteSelected(slot);
  emit noteSounded(slot);
}

int TPianoRollView::NeighbourNote(int step) const {
  const auto& notes = layout_.notes;
  if (notes.empty()) return -1;
  // With nothing selected, Right starts at the first note and Left at the last.
  if (highlight_.selected < 0) return step > 0 ? notes.front().index : notes.back().index;
  for (size_t i = 0; i < notes.size(); ++i) {
    if (notes[i].index != highlight_.selected) continue;
    const auto next = static_cast<std::ptrdiff_t>(i) + step;
    // At either end the selection stays. For example, with three notes and the last selected, step
    // 1 gives next = 3, so the current slot is returned.
    if (next < 0 || next >= static_cast<std::ptrdiff_t>(notes.size())) return highlight_.selected;
    return notes[static_cast<size_t>(next)].index;
  }
  // Reached when the selected slot is not among the layout's notes.
  return -1;
}

void TPianoRollView::keyPressEvent(QKeyEvent* event) {
  int slot = -1;
  switch (event->key()) {
    case Qt::Key_Right: slot = NeighbourNote(1); break;
    case Qt::Key_Left: slot = NeighbourNote(-1); break;
    case Qt::Key_Home: slot = layout_.notes.empty() ? -1 : layout_.notes.front().index; break;
    case Qt::Key_End: slot = layout_.notes.empty() ? -1 : layout_.notes.back().index; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // These keys only sound the note and are consumed even when nothing is selected.
      if (highlight_.selected >= 0) emit noteSounded(highlight_.selected);
      return;
    // Other keys, such as Page Up, fall through to the scroll area's own scrolling.
    default: QScrollArea::keyPressEvent(event); return;
  }
  // noteSelected is emitted even when the slot is unchanged, for example Home while the first note
  // is already selected.
  if (slot < 0) return;
  SetSelected(slot);
  emit noteSelected(slot);
}

}  // namespace vorivuv
