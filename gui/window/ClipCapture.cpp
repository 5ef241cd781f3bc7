/*
 * Toggles clipboard auto-capture. Turning it on connects the Clipboard's changed signal to the
 * window's paste callback and keeps that connection in listening_, so turning it off or destroying
 * the object cuts it.
 */
#include "window/ClipCapture.h"

#include "services/Clipboard.h"
#include "services/Dialogs.h"

namespace vorivuv {

QString PlainCaption() { return QString::fromUtf8(kMainCaption); }
QString CapturingCaption() { return PlainCaption() + QStringLiteral("(クリップボード自動取り込み)"); }

TClipCapture::TClipCapture(Clipboard& clipboard, TClipCaptureWindow window)
    : clipboard_(clipboard), window_(std::move(window)) {}

// Disconnecting here means no notice can call back into a destroyed object.
TClipCapture::~TClipCapture() { formDestroy(); }

void TClipCapture::mnClipClick() {
  if (!checked_) {
    checked_ = true;
    window_.setChecked(true);
    try {
      // A clipboard that throws is left as it is and capture still starts.
      clipboard_.empty();
    } catch (const EClipboard&) {
    }
    listening_ = QObject::connect(&clipboard_, &Clipboard::changed, [this] { clipboardChanged(); });
    // Handled once at once, as if a change notice had arrived.
    clipboardChanged();
    window_.setCaption(CapturingCaption());
  } else {
    checked_ = false;
    window_.setChecked(false);
    QObject::disconnect(listening_);
    window_.setCaption(PlainCaption());
  }
}

void TClipCapture::formDestroy() { QObject::disconnect(listening_); }

void TClipCapture::clipboardChanged() { window_.pasteIntoTextArea(); }

}  // namespace vorivuv
