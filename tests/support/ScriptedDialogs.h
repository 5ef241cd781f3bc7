// Dialogs answered by a script, for tests: each call takes the next queued answer (a
// message box answers OK/Cancel when nothing is queued; a file dialog cancels) and is
// recorded, so a test can check what the user would have seen.
#pragma once

#include <deque>
#include <vector>

#include "services/Dialogs.h"

namespace vorivuv {

class ScriptedDialogs final : public Dialogs {
 public:
  struct Shown {
    QString text;
    QString title;
    MsgButtons buttons;
    MsgIcon icon;
    std::optional<MsgResult> defaultButton;
  };
  struct FileAsked {
    bool save;
    FileDialogOptions options;
  };

  std::deque<MsgResult> answers;                 // for message boxes
  std::deque<std::optional<QString>> files;      // for file dialogs; nullopt = cancel
  std::vector<Shown> shown;
  std::vector<FileAsked> asked;

  MsgResult messageBox(QWidget*, const QString& text, const QString& title, MsgButtons buttons,
                       MsgIcon icon, std::optional<MsgResult> defaultButton = std::nullopt) override {
    shown.push_back({text, title, buttons, icon, defaultButton});
    if (answers.empty()) return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Cancel;
    const MsgResult r = answers.front();
    answers.pop_front();
    return r;
  }
  std::optional<QString> openFile(QWidget*, const FileDialogOptions& options) override { return next(false, options); }
  std::optional<QString> saveFile(QWidget*, const FileDialogOptions& options) override {
    auto path = next(true, options);
    if (path) path = WithDefaultExtension(*path, options.defaultExtension);
    return path;
  }

 private:
  std::optional<QString> next(bool save, const FileDialogOptions& options) {
    asked.push_back({save, options});
    if (files.empty()) return std::nullopt;
    // Taken apart so that GCC sees every path initialise the result.
    const bool chosen = files.front().has_value();
    QString path = chosen ? *files.front() : QString();
    files.pop_front();
    return chosen ? std::optional<QString>(path) : std::nullopt;
  }
};

}  // namespace vorivuv
