// The system clipboard, behind an interface so that tests can script it. Text crosses
// here between the program's Shift-JIS (CP932) and the desktop's Unicode: what cannot be
// written in CP932 arrives as "?". Qt opens and closes the clipboard itself, so there is
// no open or close; every operation that finds the clipboard unusable throws EClipboard.
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace vorivuv {

// A clipboard that cannot be used: "クリップボードを開くことができません".
class EClipboard : public std::runtime_error {
 public:
  EClipboard();
};

class Clipboard : public QObject {
  Q_OBJECT

 public:
  virtual bool hasText() const = 0;
  // The text on the clipboard as CP932; empty when it holds none.
  virtual std::string getText() const = 0;
  // Replaces the whole content with the text.
  virtual void setText(std::string_view cp932) = 0;
  // Removes all content.
  virtual void empty() = 0;
  // Makes the text last set stay on the clipboard after the program has ended. Where the
  // content belongs to the program that set it (X11, Wayland) that needs a clipboard manager
  // to take it over, or a process of ours left behind to serve it.
  virtual void keepAfterExit() = 0;

 signals:
  // The clipboard's content changed, by us or by any other program.
  void changed();
};

// The clipboard of the running Qt application.
class QtClipboard final : public Clipboard {
 public:
  // `keeperPath`: the program that serves the text after exit; empty for the one installed
  // beside this program.
  explicit QtClipboard(QString keeperPath = {});

  bool hasText() const override;
  std::string getText() const override;
  void setText(std::string_view cp932) override;
  void empty() override;
  void keepAfterExit() override;

 private:
  QString keeperPath_;
  QString lastSet_;
};

// Paste into the text area: the clipboard's text inserted at the caret, replacing the
// selection; nothing when the clipboard holds no text or cannot be used (a text area's
// own paste reports nothing either).
void PasteIntoTextArea(const Clipboard& clipboard, QPlainTextEdit& textArea);

}  // namespace vorivuv
