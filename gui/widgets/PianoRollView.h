// The piano roll on screen: the layout of lib/formats drawn with QPainter in a scrolling
// area, with the note sounding now and the selected note shown apart. A click on a note,
// or Space or Enter on the selected one, asks for it to be heard; the arrow keys, Home
// and End move the selection from note to note. The roll scrolls to follow the note
// playing and the note selected.
#pragma once

#include <QImage>
#include <QScrollArea>

#include "formats/PianoRollLayout.h"
#include "formats/PianoRollPaint.h"

namespace vorivuv {

class TPianoRollView : public QScrollArea {
  Q_OBJECT

 public:
  explicit TPianoRollView(QWidget* parent = nullptr);

  // The roll to show; the highlights are kept as far as their slots still hold notes.
  void SetRoll(PianoRollLayout layout);
  const PianoRollLayout& Roll() const { return layout_; }

  // The slot playing now (its note drawn apart, the roll scrolled to it), or -1.
  void SetPlaying(int slot);
  int Playing() const { return highlight_.playing; }
  // The selected note's slot, or -1; a slot without a note selects nothing.
  void SetSelected(int slot);
  int Selected() const { return highlight_.selected; }

  // The whole roll as drawn now, for pictures of the window.
  QImage Picture() const;

  QSize sizeHint() const override;

 signals:
  // The user chose a note: by a click, or by moving the selection with the keys.
  void noteSelected(int slot);
  // The user asked to hear a note: a click on it, or Space or Enter.
  void noteSounded(int slot);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class TPianoRollCanvas;
  void Clicked(const QPoint& at);
  void ScrollTo(int slot);
  // The note after (step 1) or before (step -1) the selection, or the first / last.
  int NeighbourNote(int step) const;

  QWidget* canvas_;
  PianoRollLayout layout_;
  RollHighlight highlight_;
};

}  // namespace vorivuv
