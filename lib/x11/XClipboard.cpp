/*
 * Lets this process own the X CLIPBOARD selection through XCB and hand its text to other clients.
 * connect opens the display, creates a hidden input-only window and interns the atoms. take stores
 * the text, fetches a real server timestamp and claims ownership. serveUntilLost then passes every
 * SelectionRequest to answer until a SelectionClear for CLIPBOARD arrives. answer supports
 * TARGETS, TIMESTAMP, the UTF-8 text targets, and STRING as Latin-1; any other target gets a reply
 * with no property.
 */
#include "x11/XClipboard.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vorivuv {

xcb_atom_t InternAtom(xcb_connection_t* c, const char* name) {
  // With only_if_exists 0 the server creates the atom when it is new; a failed request gives
  // XCB_ATOM_NONE.
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t a = reply->atom;
  // XCB allocates replies with malloc and leaves freeing them to the caller.
  std::free(reply);
  return a;
}

xcb_window_t SelectionOwner(xcb_connection_t* c, xcb_atom_t selection) {
  xcb_get_selection_owner_reply_t* reply =
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
  if (reply == nullptr) return XCB_WINDOW_NONE;
  const xcb_window_t owner = reply->owner;
  std::free(reply);
  return owner;
}

namespace {

// The text as Latin-1 for the old STRING target; false when it holds anything beyond.
bool Utf8ToLatin1(const std::string& utf8, std::string& out) {
  out.clear();
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size()) {
      // Lead bytes C2 and C3 cover U+0080..U+00FF: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
      out += static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      // Any other byte, or a lead byte with nothing after it, refuses STRING for the whole text.
      return false;
    }
  }
  return true;
}

}  // namespace

bool ClipboardManagerPresent(xcb_connection_t* connection) {
  if (connection == nullptr || xcb_connection_has_error(connection)) return false;
  const xcb_atom_t manager = InternAtom(connection, "CLIPBOARD_MANAGER");
  // A clipboard manager counts as present when some client owns the CLIPBOARD_MANAGER selection.
  return manager != XCB_ATOM_NONE && SelectionOwner(connection, manager) != XCB_WINDOW_NONE;
}

XClipboardOwner::~XClipboardOwner() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

bool XClipboardOwner::connect(const char* display) {
  int screenNumber = 0;
  connection_ = xcb_connect(display, &screenNumber);
  // On failure the connection stays stored, and the destructor disconnects it.
  if (xcb_connection_has_error(connection_)) return false;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  // Walks to the screen named by the display string; a number past the last screen fails.
  for (int i = 0; i < screenNumber && it.rem > 0; ++i) xcb_screen_next(&it);
  if (it.rem == 0) return false;
  // An input-only window nobody sees; property changes on it give us the server's time.
  window_ = xcb_generate_id(connection_);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, it.data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  atoms_ = {InternAtom(connection_, "CLIPBOARD"),  InternAtom(connection_, "TARGETS"),
            InternAtom(connection_, "TIMESTAMP"),  InternAtom(connection_, "UTF8_STRING"),
            InternAtom(connection_, "text/plain;charset=utf-8"), InternAtom(connection_, "text/plain"),
            InternAtom(connection_, "TEXT"),       InternAtom(connection_, "VORIVUV_TIMESTAMP")};
  // Of the interned atoms, only CLIPBOARD is checked.
  return !xcb_connection_has_error(connection_) && atoms_.clipboard != XCB_ATOM_NONE;
}

// Selections are taken with a real server time, not CurrentTime, so that requests and
// clears can be told apart from older ones: a zero-length append to our own window's
// property brings a PropertyNotify that carries the time.
uint32_t XClipboardOwner::serverTime() {
  const xcb_atom_t property = atoms_.timeProperty;
  // Appending zero bytes leaves the property unchanged but still makes the server send a
  // PropertyNotify stamped with its time.
  xcb_change_property(connection_, XCB_PROP_MODE_APPEND, window_, property, XCB_ATOM_STRING, 8, 0, "");
  xcb_flush(connection_);
  // Every other event that arrives while waiting is freed and dropped.
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
    const bool found = (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                       reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == property;
    const uint32_t time = found ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
    std::free(event);
    if (found) return time;
  }
  // Reached only when the connection ends before the notify arrives.
  return XCB_CURRENT_TIME;
}

bool XClipboardOwner::take(std::string utf8) {
  if (connection_ == nullptr || xcb_connection_has_error(connection_)) return false;
  text_ = std::move(utf8);
  // The time is fetched before claiming, and answer refuses requests stamped earlier than time_.
  time_ = serverTime();
  xcb_set_selection_owner(connection_, window_, atoms_.clipboard, time_);
  // Setting the owner has no reply, so success is confirmed by asking who owns the selection now.
  return SelectionOwner(connection_, atoms_.clipboard) == window_;
}

void XClipboardOwner::answer(const void* raw) {
  const auto* request = static_cast<const xcb_selection_request_event_t*>(raw);
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request->time;
  notify.requestor = request->requestor;
  notify.selection = request->selection;
  notify.target = request->target;
  notify.property = XCB_ATOM_NONE;  // refused unless set below

  // Old clients name no property; the target then serves as one.
  const xcb_atom_t property = request->property != XCB_ATOM_NONE ? request->property : request->target;
  // Requests stamped CurrentTime, or at or after the time of taking, are served; older ones get a
  // refusal.
  const bool ours = request->selection == atoms_.clipboard &&
                    (request->time == XCB_CURRENT_TIME || request->time >= time_);
  // A reply must fit one request; the texts we hand over are far smaller than that.
  const size_t limit = static_cast<size_t>(xcb_get_maximum_request_length(connection_)) * 4 - 64;

  const xcb_atom_t utf8String = atoms_.utf8String;
  const xcb_atom_t targets = atoms_.targets;
  const xcb_atom_t timestamp = atoms_.timestamp;
  const std::vector<xcb_atom_t> textTargets = {utf8String, atoms_.textPlainUtf8, atoms_.textPlain, atoms_.text};
  if (ours) {
    if (request->target == targets) {
      // TARGETS lists every conversion this owner makes, including TARGETS and TIMESTAMP
      // themselves.
      std::vector<xcb_atom_t> list = {targets, timestamp, XCB_ATOM_STRING};
      list.insert(list.end(), textTargets.begin(), textTargets.end());
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_ATOM, 32,
                          static_cast<uint32_t>(list.size()), list.data());
      notify.property = property;
    } else if (request->target == timestamp) {
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request->requestor, property, XCB_ATOM_INTEGER, 32,
                          1, &time_);
      notify.property = property;
    } else {
      std::string latin1;
      const bool isText = std::find(textTargets.begin(), textTargets.end(), request->target) != textTargets.end();
      // STRING is served only when the whole text converts to Latin-1.
      const bool isString = request->target == XCB_ATOM_STRING && Utf8ToLatin1(text_, latin1);
      const std::string& data = isString ? latin1 : text_;
      if ((isText || isString) && data.size() <= limit) {
        // TEXT lets the owner choose the encoding: ours is UTF-8.
        const xcb_atom_t type = request->target == textTargets.back() ? utf8String : request->target;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request->requestor, property, type, 8,
                            static_cast<uint32_t>(data.size()), data.data());
        notify.property = property;
      }
    }
  }
  // A notify is sent whether or not the request was served; a property of NONE tells the requestor
  // the conversion failed.
  xcb_send_event(connection_, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
  xcb_flush(connection_);
}

bool XClipboardOwner::serveUntilLost() {
  const xcb_atom_t clipboard = atoms_.clipboard;
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
    const uint8_t type = event->response_type & 0x7F;
    bool lost = false;
    if (type == XCB_SELECTION_REQUEST) {
      answer(event);
    } else if (type == XCB_SELECTION_CLEAR) {
      // A clear for any other selection leaves the loop running.
      lost = reinterpret_cast<xcb_selection_clear_event_t*>(event)->selection == clipboard;
    }
    std::free(event);
    if (lost) return true;
  }
  // The event wait ended with the connection gone, before ownership was lost.
  return false;
}

}  // namespace vorivuv
