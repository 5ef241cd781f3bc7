#include "window/ClipCapture.h"

#include "services/Clipboard.h"

namespace vorivuv {

QtViewerChain::~QtViewerChain() { QObject::disconnect(connection_); }

ViewerHandle QtViewerChain::join(ClipboardViewer& viewer) {
  QObject::disconnect(connection_);
  connection_ = QObject::connect(&clipboard_, &Clipboard::changed, [&viewer] { viewer.clipboardChanged(); });
  viewer.clipboardChanged();
  return 0;
}

void QtViewerChain::leave(ClipboardViewer&, ViewerHandle) { QObject::disconnect(connection_); }

QString PlainCaption() { return QStringLiteral("Rivu着信音ファイル変換"); }
QString CapturingCaption() { return QStringLiteral("Rivu着信音ファイル変換(クリップボード自動取り込み)"); }

TClipCapture::TClipCapture(Clipboard& clipboard, ViewerChain& chain, TClipCaptureWindow window)
    : clipboard_(clipboard), chain_(chain), window_(std::move(window)) {}

TClipCapture::~TClipCapture() { formDestroy(); }

void TClipCapture::mnClipClick() {
  if (!checked_) {
    checked_ = true;
    window_.setChecked(true);
    // Emptied first, so that the notice joining brings pastes nothing. A clipboard that
    // cannot be used is left as it is, without a message.
    try {
      clipboard_.empty();
    } catch (const EClipboard&) {
    }
    joined_ = true;
    nextViewer_ = chain_.join(*this);
    window_.setCaption(CapturingCaption());
  } else {
    checked_ = false;
    window_.setChecked(false);
    chain_.leave(*this, nextViewer_);
    joined_ = false;
    window_.setCaption(PlainCaption());
    nextViewer_ = 0;
  }
}

// The chain is left whenever auto-capture is still on, not only when a viewer follows
// ours: on Qt none ever does, and a window still listening would paste the hand-off's own
// clipboard text into its text area while it closes.
void TClipCapture::formDestroy() {
  if (joined_) chain_.leave(*this, nextViewer_);
  joined_ = false;
  nextViewer_ = 0;
}

void TClipCapture::clipboardChanged() {
  window_.pasteIntoTextArea();
  chain_.passClipboardChanged(nextViewer_);
}

void TClipCapture::chainChanged(ViewerHandle removed, ViewerHandle following) {
  if (removed == nextViewer_) nextViewer_ = following;
  chain_.passChainChanged(nextViewer_, removed, following);
}

}  // namespace vorivuv
