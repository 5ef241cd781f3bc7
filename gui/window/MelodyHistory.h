// Undo and redo for the main window: snapshots of what a command may change (the melody
// record, the text area's text, and for the commands that change it the current file).
// A command records the state it started from once it has changed something; undo puts
// the latest recorded state back and keeps the state it replaced for redo; a new change
// forgets what could be redone. At most kMaxSteps states are kept, the oldest going first.
#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>

#include "melody/MelodyRecord.h"

namespace vorivuv {

// The current file as the window names it: the path shown, and the bytes the file system
// knows it by (a name from the command line need not be UTF-8); and the melody as that
// file (or the source of an untitled melody) last held it.
struct CurrentFileState {
  QString shown;       // full path as shown in the title; empty when there is no file
  std::string local;   // the same path as the file functions take it
  QString nameBox;     // the name box's text (a song's name when there is no file)
  MelodyRecord saved;  // what unsaved changes are measured against
  bool operator==(const CurrentFileState&) const = default;
};

struct WindowSnapshot {
  MelodyRecord melody;
  std::string text;   // the text area's text, Shift-JIS
  std::string shown;  // the text the window last wrote there; `text` beyond it was typed
  // Only for the commands that change the current file (open, clear, song read).
  std::optional<CurrentFileState> file;
};

class MelodyHistory {
 public:
  static constexpr size_t kMaxSteps = 100;

  // A command changed the window, starting from `before`.
  void record(WindowSnapshot before);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  // The state to go back to; `now` (with its file when the step has one) is kept for redo.
  WindowSnapshot undo(WindowSnapshot now);
  WindowSnapshot redo(WindowSnapshot now);

 private:
  std::deque<WindowSnapshot> undo_;
  std::deque<WindowSnapshot> redo_;
};

}  // namespace vorivuv
