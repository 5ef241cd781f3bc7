// The instrument spinner's companion: its box takes a typed number (1..128; Enter or
// leaving the box moves the spinner there, reported as a step, so the window takes it as
// it takes an arrow click), and a label beside it names the General MIDI instrument of
// the number shown ("ピアノ" for 1), shortened with "…" when the window is narrow, in
// full as its tip. The label stretches from where it is placed to its parent's right edge.
#pragma once

#include <QLabel>

namespace vorivuv {

class TUpDown;

class TInstrumentName final : public QLabel {
  Q_OBJECT
 public:
  // `spinner` must have its box (buddy) set; the label is placed at x, y in `parent`.
  TInstrumentName(TUpDown& spinner, QWidget* parent, int x, int y);

  // The full name shown (the label's text may be shortened).
  QString fullName() const { return toolTip(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showName();
  void fitToParent();

  TUpDown& spinner_;
};

}  // namespace vorivuv
