/*
 * Builds the two exclusive voice items of the sound menu, sets the player's voice from the
 * settings file and writes each new choice back under "sound/voice". The player's remark is shown
 * at most once per object, as an information box queued behind the current event.
 */
#include "window/VoiceChoice.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>
#include <QTimer>

#include "services/Dialogs.h"
#include "services/Settings.h"
#include "window/MainWindow.h"
#include "window/PlayControl.h"

namespace vorivuv {

namespace {

const QString kVoiceKey = QStringLiteral("sound/voice");

QString SettingsFile(const QString& given) { return given.isEmpty() ? ProgramSettingsFile() : given; }

}  // namespace

PlayVoice RememberedVoice(const QString& settingsFile) {
  const QSettings settings(SettingsFile(settingsFile), QSettings::IniFormat);
  // Only the stored text "beep" picks the buzzer; a missing key or any other value gives the
  // SoundFont.
  return settings.value(kVoiceKey).toString() == QStringLiteral("beep") ? PlayVoice::Buzzer : PlayVoice::SoundFont;
}

TVoiceChoice::TVoiceChoice(TFormMain& form, MediaPlayer& player, const QString& settingsFile)
    : QObject(&form), form_(form), player_(player), settingsFile_(SettingsFile(settingsFile)) {
  QMenu* menu = form.Menu(WindowMenu::Sound);
  // The group, owned by this object, keeps exactly one of the two items checked.
  auto* group = new QActionGroup(this);
  soundFont_ = menu->addAction(QStringLiteral("GMサウンドフォント(&G)"));
  buzzer_ = menu->addAction(QStringLiteral("着信音ブザー(&B)"));
  for (QAction* item : {soundFont_, buzzer_}) {
    item->setCheckable(true);
    group->addAction(item);
  }
  const PlayVoice voice = RememberedVoice(settingsFile_);
  (voice == PlayVoice::Buzzer ? buzzer_ : soundFont_)->setChecked(true);
  player_.setVoice(voice);
  connect(soundFont_, &QAction::triggered, this, [this] { choose(PlayVoice::SoundFont); });
  connect(buzzer_, &QAction::triggered, this, [this] { choose(PlayVoice::Buzzer); });
  connect(&player_, &MediaPlayer::remark, this, &TVoiceChoice::showRemark);
}

void TVoiceChoice::choose(PlayVoice voice) {
  player_.setVoice(voice);
  QSettings settings(settingsFile_, QSettings::IniFormat);
  // The value is written out when the settings object is destroyed at the end of this method.
  settings.setValue(kVoiceKey, voice == PlayVoice::Buzzer ? QStringLiteral("beep") : QStringLiteral("gm"));
}

void TVoiceChoice::showRemark(const QString& text) {
  // Once a run, after the play has started, and not over the play-only window.
  if (remarked_ || form_.PlayControl().PlayOnly()) return;
  remarked_ = true;
  // The zero timer opens the modal box from the event loop after the emitting code has returned;
  // the text is captured by value.
  QTimer::singleShot(0, this, [this, text] {
    form_.dialogs().messageBox(&form_, text, ApplicationTitle(), MsgButtons::Ok, MsgIcon::Information);
  });
}

}  // namespace vorivuv
