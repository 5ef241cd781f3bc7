// Keeping a text on the clipboard after the program has ended.
//
// On X11 and Wayland the clipboard's content belongs to the program that set it and goes
// with it. On X11, when a clipboard manager runs (some program owns CLIPBOARD_MANAGER), Qt
// asks it to save the content as the application shuts down, and nothing more is needed.
// Without one, vorivuv-clipkeeper is left behind to serve the text until another program
// takes the clipboard. On Wayland wl-copy does the same where it is installed; otherwise
// the keeper serves it through XWayland. Other platforms keep clipboard content themselves.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorivuv {

enum class KeepOutcome {
  NotNeeded,         // the platform keeps the clipboard by itself
  ClipboardManager,  // a clipboard manager will save it when the application ends
  Served,            // a process of ours (or wl-copy) has taken the clipboard and serves it
  Failed,            // none of that was possible: the text goes when the program ends
};

// `utf8` is the text just set on the clipboard.
KeepOutcome KeepClipboardTextAfterExit(const QByteArray& utf8, const QString& keeperPath);

// vorivuv-clipkeeper beside this program (the build tree), else where it is installed
// (libexec/vorivuv seen from the program's folder), else the one on the PATH.
QString DefaultClipboardKeeperPath();

// Starts `program` in a session of its own, with `input` on its standard input and its
// output going nowhere, and waits up to `timeoutMs` for it to end. True when it ended
// with status 0. Nothing of ours stays open in it.
bool RunDetachedWithInput(const QString& program, const QStringList& args, const QByteArray& input, int timeoutMs);

}  // namespace vorivuv
