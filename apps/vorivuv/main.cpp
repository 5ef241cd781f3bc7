// vorivuv: the window program for ringtone melodies.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "dialogs/AboutBox.h"
#include "melody/Sjis.h"
#include "window/DesktopFeatures.h"
#include "window/ImportExportMenus.h"
#include "window/MainWindow.h"
#include "window/AudioExport.h"
#include "window/VoiceChoice.h"
#include "services/Clipboard.h"
#include "services/Dialogs.h"
#include "services/FluidMediaPlayer.h"
#include "services/QtTranslation.h"
#include "services/SoundEvents.h"
#include "services/Startup.h"

namespace {

bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0';
}

// Without a desktop to open the window on, Qt would stop with a platform-plugin error
// that tells a person nothing; say plainly what is missing and what to do instead.
bool DisplayAvailable() { return !(Unset("DISPLAY") && Unset("WAYLAND_DISPLAY") && Unset("QT_QPA_PLATFORM")); }

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    // Named as it was started: build/vorivuv from the build tree, vorivuv when installed.
    std::fprintf(stderr,
                 "vorivuv: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Start it from a desktop session, or on a machine without one under a virtual display:\n"
                 "  xvfb-run -a %s\n"
                 "For converting files without a window, see vorivuv-conv --help.\n",
                 argc > 0 && argv[0] != nullptr ? argv[0] : "vorivuv");
    return 2;
  }
  if (!vorivuv::HasCp932Converter()) {
    std::fputs("vorivuv: the C library's iconv cannot convert Shift-JIS (CP932) text\n", stderr);
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vorivuv"));
  QApplication::setWindowIcon(vorivuv::ProgramIcon());
  // The window is Japanese whatever the locale, and Qt's own dialogs and menus with it.
  vorivuv::InstallQtJapanese(app);

  vorivuv::QtClipboard clipboard;
  vorivuv::QtDialogs dialogs;
  vorivuv::DesktopSoundEvents sounds;
  // Made before the window and ended after it: a melody still playing stops as the
  // player goes.
  vorivuv::FluidMediaPlayer mediaPlayer;
  // The voice chosen in the 音源 menu last time, already for a play-only start.
  mediaPlayer.setVoice(vorivuv::RememberedVoice());
  int status = 0;
  {
    // The window's start-up runs as it is created; its hand-off runs as it is destroyed,
    // at the end of this block, while the application still exists: Qt hands the
    // clipboard to a clipboard manager only as the application itself ends, and must find
    // the listing there by then. In play-only mode ("/P") the play-only window is already
    // showing in the main window's place, and the end of playback ends the message loop.
    std::vector<std::string> args = vorivuv::ProgramArguments(argc, argv);
    const QString otherFile = vorivuv::TakeOtherFileArgument(args);
    vorivuv::TFormMain form(dialogs, sounds, clipboard, mediaPlayer, args);
    vorivuv::AddImportExportMenus(form);
    vorivuv::AddAudioExport(form, mediaPlayer);
    vorivuv::TVoiceChoice voiceChoice(form, mediaPlayer);
    // Dropped files, recent files, the window's remembered place, the guide (F1).
    vorivuv::TDesktopFeatures desktop(form);
    if (!form.PlayOnlyWindowShown()) form.show();
    if (!otherFile.isEmpty()) desktop.OpenFile(otherFile);
    // The SoundFont loads in the background once the window is up: start-up does not
    // wait for it, and the first Ctrl+P finds it ready.
    QTimer::singleShot(0, &mediaPlayer, &vorivuv::FluidMediaPlayer::preload);
    status = QApplication::exec();
  }
  return status;
}
