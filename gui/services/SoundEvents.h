// The desktop's sound events, "Minimize" and "RestoreUp", which the main window plays as
// it is minimised and restored. Tests record what would have sounded; the real service
// plays through the desktop's sound theme where one is offered, and is silent otherwise.
#pragma once

#include <QString>

namespace vorivuv {

class SoundEvents {
 public:
  virtual ~SoundEvents() = default;
  // `name` is the event's name: "Minimize" or "RestoreUp".
  virtual void play(const QString& name) = 0;
};

// Plays the event from the freedesktop sound theme through canberra-gtk-play when that
// program is installed; otherwise, or for an event it does not know, plays nothing.
class DesktopSoundEvents final : public SoundEvents {
 public:
  void play(const QString& name) override;

  // The sound-theme name of an event ("window-minimized" for "Minimize"), empty when none.
  static QString ThemeSoundName(const QString& name);
};

}  // namespace vorivuv
