#include "services/SoundEvents.h"

#include <QProcess>
#include <QStandardPaths>

namespace vorivuv {

QString DesktopSoundEvents::ThemeSoundName(const QString& name) {
  if (name == QLatin1String("Minimize")) return QStringLiteral("window-minimized");
  if (name == QLatin1String("RestoreUp")) return QStringLiteral("window-unminimized");
  return {};
}

void DesktopSoundEvents::play(const QString& name) {
  const QString sound = ThemeSoundName(name);
  if (sound.isEmpty()) return;
  // Looked up each time: cheap, and a sound theme installed while the program runs counts.
  const QString player = QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play"));
  if (player.isEmpty()) return;
  // Detached, so a slow or missing sound server never holds up the window.
  QProcess::startDetached(player, {QStringLiteral("--id"), sound, QStringLiteral("--description"), name});
}

}  // namespace vorivuv
