// Clipboard auto-capture (the menu item mnClip, F10): while it is on, every text copied
// anywhere is pasted into the main window's text area at the caret.
//
// The rules are those of a clipboard-viewer chain: the window joins the chain and keeps
// the viewer that was first before it as NextViewer, passes every notice on to it, and
// mends its link when a viewer ahead leaves. Qt has no chain: QClipboard tells every
// interested object itself, so QtViewerChain's "join" only starts the notices, no viewer
// ever comes after ours, and passing on does nothing. The rules stay, so that a platform
// with a chain, and the tests, see them kept.
#pragma once

#include <QMetaObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace vorivuv {

class Clipboard;

// A window in the viewer chain; 0 is none.
using ViewerHandle = std::uintptr_t;

class ClipboardViewer {
 public:
  virtual ~ClipboardViewer() = default;
  virtual void clipboardChanged() = 0;
  // The viewer `removed` leaves the chain; `following` is the one that came after it.
  virtual void chainChanged(ViewerHandle removed, ViewerHandle following) = 0;
};

class ViewerChain {
 public:
  virtual ~ViewerChain() = default;
  // Makes the viewer the first in the chain and returns the one that was first before
  // (0 if none). The chain then at once sends the viewer a clipboard-changed notice.
  virtual ViewerHandle join(ClipboardViewer& viewer) = 0;
  virtual void leave(ClipboardViewer& viewer, ViewerHandle next) = 0;
  // Sends a notice on to another viewer; nothing happens when `to` is 0.
  virtual void passClipboardChanged(ViewerHandle to) = 0;
  virtual void passChainChanged(ViewerHandle to, ViewerHandle removed, ViewerHandle following) = 0;
};

// The chain on Qt: joining connects the viewer to the clipboard's change notices.
class QtViewerChain final : public ViewerChain {
 public:
  explicit QtViewerChain(Clipboard& clipboard) : clipboard_(clipboard) {}
  ~QtViewerChain() override;
  ViewerHandle join(ClipboardViewer& viewer) override;
  void leave(ClipboardViewer& viewer, ViewerHandle next) override;
  void passClipboardChanged(ViewerHandle) override {}
  void passChainChanged(ViewerHandle, ViewerHandle, ViewerHandle) override {}

 private:
  Clipboard& clipboard_;
  QMetaObject::Connection connection_;
};

// The main window's caption without and with auto-capture.
QString PlainCaption();      // "Rivu着信音ファイル変換"
QString CapturingCaption();  // "Rivu着信音ファイル変換(クリップボード自動取り込み)"

// What auto-capture does to its window.
struct TClipCaptureWindow {
  std::function<void(bool)> setChecked;             // the item's check mark
  std::function<void(const QString&)> setCaption;   // the main window's caption
  std::function<void()> pasteIntoTextArea;          // PasteIntoTextArea; must not throw
};

class TClipCapture final : public ClipboardViewer {
 public:
  TClipCapture(Clipboard& clipboard, ViewerChain& chain, TClipCaptureWindow window);
  ~TClipCapture() override;
  TClipCapture(const TClipCapture&) = delete;
  TClipCapture& operator=(const TClipCapture&) = delete;

  // The menu command: turns auto-capture on when off, off when on.
  void mnClipClick();
  // The window's end: leaves the chain if auto-capture is still on.
  void formDestroy();

  void clipboardChanged() override;
  void chainChanged(ViewerHandle removed, ViewerHandle following) override;

  bool checked() const { return checked_; }
  ViewerHandle NextViewer() const { return nextViewer_; }

 private:
  Clipboard& clipboard_;
  ViewerChain& chain_;
  TClipCaptureWindow window_;
  bool checked_ = false;
  bool joined_ = false;
  ViewerHandle nextViewer_ = 0;
};

}  // namespace vorivuv
