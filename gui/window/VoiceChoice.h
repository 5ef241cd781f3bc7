// The 音源 menu of the main window: which voice plays the melody, GMサウンドフォント (the
// General MIDI SoundFont) or 着信音ブザー (the built-in phone buzzer). The choice is
// remembered between runs in the program's settings file ("sound/voice" = gm or beep,
// by default $XDG_CONFIG_HOME/vorivuv/vorivuv.conf). When the SoundFont is chosen but
// none is installed, the first play says once that the buzzer stands in.
#pragma once

#include <QObject>
#include <QString>

#include "services/MediaPlayer.h"

class QAction;

namespace vorivuv {

class TFormMain;

// The voice remembered in the settings file (`settingsFile` empty: the default one).
PlayVoice RememberedVoice(const QString& settingsFile = {});

class TVoiceChoice final : public QObject {
  Q_OBJECT
 public:
  // Adds the 音源 menu to `form` with the remembered choice checked and sets `player`'s
  // voice to it. Both must outlive this object.
  TVoiceChoice(TFormMain& form, MediaPlayer& player, const QString& settingsFile = {});

  QAction* SoundFontItem() const { return soundFont_; }
  QAction* BuzzerItem() const { return buzzer_; }

 private:
  void choose(PlayVoice voice);
  void showRemark(const QString& text);

  TFormMain& form_;
  MediaPlayer& player_;
  QString settingsFile_;
  QAction* soundFont_;
  QAction* buzzer_;
  bool remarked_ = false;
};

}  // namespace vorivuv
