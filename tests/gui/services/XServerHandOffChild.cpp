// The window program's end for the X server hand-off tests, as a program of its own: it
// reads a plain listing (CP932) on standard input and hands it off to the companion on
// the X server named by DISPLAY, with the settings folder $VORIVUV_TEST_SETTINGS, then
// ends as the window program does after its main window has gone.
// Exit status 0; 2 when Qt did not come up on X11.
#include <QGuiApplication>
#include <iostream>
#include <iterator>
#include <string>

#include "services/Clipboard.h"
#include "services/Settings.h"
#include "services/Startup.h"

int main(int argc, char** argv) {
  const std::string listing{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  QGuiApplication app(argc, argv);
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    std::cerr << "xserver_handoff_child: the platform is " << QGuiApplication::platformName().toStdString()
              << ", not xcb\n";
    return 2;
  }
  vorivuv::SetSettingsFolder(QString::fromLocal8Bit(qgetenv("VORIVUV_TEST_SETTINGS")));
  vorivuv::QtClipboard clipboard(QStringLiteral(VORIVUV_CLIPKEEPER_PATH));
  vorivuv::HandOffToCompanion(clipboard, listing);
  return 0;
}
