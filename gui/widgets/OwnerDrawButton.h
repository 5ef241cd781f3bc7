// TButtonEx: a push button that can draw itself. In bsStandard it is an ordinary push
// button; in bsOwnerDraw and bsOwnerDrawWithFrame the button paints its face, focus mark
// and caption, and OnDrawButton may take over the content. Setting ModalResult also sets
// the standard caption for that result.
#pragma once

#include <QFlags>
#include <QPushButton>
#include <QRect>
#include <functional>

namespace vorivuv {

enum TButtonExStyle { bsStandard, bsOwnerDraw, bsOwnerDrawWithFrame };

// The item states a paint request reports.
enum TOwnerDrawStateFlag {
  odSelected = 0x01,  // pressed
  odGrayed = 0x02,
  odDisabled = 0x04,
  odChecked = 0x08,
  odFocused = 0x10,
};
Q_DECLARE_FLAGS(TOwnerDrawState, TOwnerDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOwnerDrawState)

class TButtonEx;
// Control: the button, whose Canvas() to draw on; Rect: the content rectangle (passed by
// reference); State: the item state.
using TDrawButtonEvent = std::function<void(TButtonEx* Control, QRect& Rect, TOwnerDrawState State)>;

// The standard caption of a modal result 1..8, or an empty string for any other value.
QString ModalResultCaption(int modalResult);

class TButtonEx : public QPushButton {
  Q_OBJECT
  Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
  Q_PROPERTY(int Sytle READ SytleValue WRITE SetSytleValue)

 public:
  explicit TButtonEx(QWidget* parent = nullptr);
  TButtonEx(const QString& caption, QWidget* parent = nullptr);

  TButtonExStyle Sytle() const { return sytle_; }
  void SetSytle(TButtonExStyle style);

  int ModalResult() const { return modalResult_; }
  // Stores the result and, unless the button is being loaded, sets the caption of a
  // result 1..8. Pressing the button gives its dialog this result (when not 0).
  void SetModalResult(int value);

  TDrawButtonEvent OnDrawButton;

  // While the window's stored layout is being applied: a stored caption is kept even
  // when a modal result is stored too.
  void SetLoading(bool loading) { loading_ = loading; }

  // Whether the button is at present its window's default button, as the button keeps it.
  bool DefaultState() const { return defaultState_; }

  // The drawing surface: attached to a painter only while a paint request is served
  // (inside OnDrawButton), null otherwise.
  QPainter* Canvas() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int SytleValue() const { return sytle_; }
  void SetSytleValue(int value) { SetSytle(static_cast<TButtonExStyle>(value)); }
  void DefaultStateChanged(bool isDefault);
  TOwnerDrawState ItemState() const;
  void DrawButton(QPainter& canvas, const QRect& itemRect, TOwnerDrawState state);

  TButtonExStyle sytle_ = bsStandard;
  int modalResult_ = 0;
  bool loading_ = false;
  bool defaultState_ = false;
  QPainter* canvas_ = nullptr;
};

}  // namespace vorivuv
