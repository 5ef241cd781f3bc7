#include "window/MelodyHistory.h"

namespace vorivuv {

namespace {

// Moves the last state of `from` back into the window and `now` onto `to`.
WindowSnapshot Step(std::deque<WindowSnapshot>& from, std::deque<WindowSnapshot>& to, WindowSnapshot now) {
  WindowSnapshot back = std::move(from.back());
  from.pop_back();
  // The file goes back and forth with the steps that changed it, and only with those.
  if (!back.file) now.file.reset();
  to.push_back(std::move(now));
  return back;
}

}  // namespace

void MelodyHistory::record(WindowSnapshot before) {
  undo_.push_back(std::move(before));
  if (undo_.size() > kMaxSteps) undo_.pop_front();
  redo_.clear();
}

WindowSnapshot MelodyHistory::undo(WindowSnapshot now) { return Step(undo_, redo_, std::move(now)); }

WindowSnapshot MelodyHistory::redo(WindowSnapshot now) { return Step(redo_, undo_, std::move(now)); }

}  // namespace vorivuv
