// Clipboard auto-capture (the menu item mnClip, F10): while it is on, every text copied
// anywhere is pasted into the main window's text area at the caret.
//
// Turning it on checks the item, empties the clipboard (so that what was there before is
// not pasted; a clipboard that cannot be used is left as it is, without a message), starts
// listening to the clipboard's change notices, takes the first notice at once, and shows
// the capturing caption. Turning it off, or the window's end, stops listening, so that the
// hand-off's own clipboard text is never pasted back while the window closes.
#pragma once

#include <QMetaObject>
#include <QString>
#include <functional>

namespace vorivuv {

class Clipboard;

// The main window's caption without and with auto-capture.
QString PlainCaption();      // "Rivu着信音ファイル変換"
QString CapturingCaption();  // "Rivu着信音ファイル変換(クリップボード自動取り込み)"

// What auto-capture does to its window.
struct TClipCaptureWindow {
  std::function<void(bool)> setChecked;             // the item's check mark
  std::function<void(const QString&)> setCaption;   // the main window's caption
  std::function<void()> pasteIntoTextArea;          // PasteIntoTextArea; must not throw
};

class TClipCapture final {
 public:
  TClipCapture(Clipboard& clipboard, TClipCaptureWindow window);
  ~TClipCapture();
  TClipCapture(const TClipCapture&) = delete;
  TClipCapture& operator=(const TClipCapture&) = delete;

  // The menu command: turns auto-capture on when off, off when on.
  void mnClipClick();
  // The window's end: stops listening if auto-capture is still on.
  void formDestroy();

  bool checked() const { return checked_; }

 private:
  void clipboardChanged();

  Clipboard& clipboard_;
  TClipCaptureWindow window_;
  bool checked_ = false;
  QMetaObject::Connection listening_;
};

}  // namespace vorivuv
