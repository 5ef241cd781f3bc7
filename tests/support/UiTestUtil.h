// Helpers for the dialog tests: finding controls, and running a modal dialog while a
// script acts on it.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>
#include <functional>

#include "support/QtTestApp.h"

namespace vorivuv::test {

// The child control of that object name and kind; a failure when there is none.
template <typename W>
W* Control(QWidget& window, const char* name) {
  W* w = window.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Runs `show` (which opens `dialog` modally) and, once the dialog's event loop runs,
// `act`. A dialog still open after ten seconds is a failure and is closed with -1.
inline int RunModal(QDialog& dialog, const std::function<int()>& show, const std::function<void()>& act) {
  QTimer::singleShot(0, &dialog, act);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &dialog, [&dialog] {
    ADD_FAILURE() << "the dialog did not close";
    dialog.done(-1);
  });
  guard.start(10000);
  return show();
}

}  // namespace vorivuv::test
