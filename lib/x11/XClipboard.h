// The X11 clipboard seen from outside Qt, on plain xcb.
//
// On X11 the clipboard's content lives in the program that owns the CLIPBOARD selection and
// goes when that program ends, unless a clipboard manager (the owner of the selection
// CLIPBOARD_MANAGER) has been asked to save it first. XClipboardOwner owns CLIPBOARD with one
// text and answers every request for it until another program takes the clipboard; it is
// what vorivuv-clipkeeper runs after the window program has gone.
#pragma once

#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace vorivuv {

// The atom of `name`, made if the server has none yet; XCB_ATOM_NONE (0) when the server
// does not answer.
uint32_t InternAtom(xcb_connection_t* connection, const char* name);

// The window that owns `selection`; XCB_WINDOW_NONE (0) when none does or the server does
// not answer.
uint32_t SelectionOwner(xcb_connection_t* connection, uint32_t selection);

// True when some program owns CLIPBOARD_MANAGER on this display.
bool ClipboardManagerPresent(xcb_connection_t* connection);

class XClipboardOwner {
 public:
  XClipboardOwner() = default;
  ~XClipboardOwner();
  XClipboardOwner(const XClipboardOwner&) = delete;
  XClipboardOwner& operator=(const XClipboardOwner&) = delete;

  // Connects to the display (nullptr: $DISPLAY). False when there is none.
  bool connect(const char* display);
  xcb_connection_t* connection() const { return connection_; }

  // Takes CLIPBOARD with this UTF-8 text. True once the server names us the owner.
  bool take(std::string utf8);

  // Answers requests until another program takes the clipboard (returns true) or the
  // display goes away (returns false).
  bool serveUntilLost();

  // The window that owns the clipboard while we serve it.
  uint32_t window() const { return window_; }

 private:
  uint32_t serverTime();
  void answer(const void* request);

  struct Atoms {
    uint32_t clipboard, targets, timestamp, utf8String, textPlainUtf8, textPlain, text, timeProperty;
  };

  xcb_connection_t* connection_ = nullptr;
  Atoms atoms_{};
  uint32_t window_ = 0;
  uint32_t time_ = 0;
  std::string text_;
};

}  // namespace vorivuv
