#include "window/PlayControl.h"

#include <QAction>
#include <QCoreApplication>

#include "formats/MidiFile.h"

namespace vorivuv {

QString PlayCaption() { return QStringLiteral("再生(&P)"); }
QString StopCaption() { return QStringLiteral("停止(&P)"); }

TPlayControl::TPlayControl(MediaPlayer& mediaPlayer, Dialogs& dialogs, QAction* playItem, const MelodyRecord& record,
                           QWidget* window, QObject* parent)
    : QObject(parent),
      player_(mediaPlayer),
      dialogs_(dialogs),
      playItem_(playItem),
      record_(record),
      window_(window),
      endProgram_([] { QCoreApplication::quit(); }) {
  playItem_->setText(PlayCaption());
  connect(&player_, &MediaPlayer::notified, this, &TPlayControl::MediaPlayer1Notify);
}

PlayOutcome TPlayControl::TogglePlay() {
  // 1. Playing: stop. The notice handler puts the caption back.
  if (playing_) {
    player_.stop();
    return PlayOutcome::Stopping;
  }

  // 2. The melody as a MIDI file, handed to the player in memory: no file on disk that
  //    another user or another instance could plant, replace or read.
  player_.setMidi(MidiFileBytes(record_));

  // 3. Open the device on it.
  player_.setWait(true);
  if (!player_.open()) {
    dialogs_.errorReport(window_, player_.errorMessage());
    return PlayOutcome::OpenFailed;
  }

  // 4. Only a clean open goes on to play, with a notice when playing ends.
  if (player_.error() != 0) return PlayOutcome::OpenFailed;
  player_.setNotify(true);
  player_.play();
  if (player_.error() != 0) {
    // The device stays open; the next start opens it afresh.
    dialogs_.messageBox(window_, QStringLiteral("MIDI Pley Error: ") + QString::number(player_.error()),
                        ApplicationTitle(), MsgButtons::Ok, MsgIcon::None);
    return PlayOutcome::PlayFailed;
  }
  playing_ = true;
  playItem_->setText(StopCaption());
  emit playingChanged(true);
  return PlayOutcome::Started;
}

void TPlayControl::MediaPlayer1Notify() {
  // 1. Only a stopped device means playing has ended.
  if (player_.mode() != MediaMode::Stopped) return;
  // 2. Idle again.
  playing_ = false;
  playItem_->setText(PlayCaption());
  emit playingChanged(false);
  // 3. Close the device.
  player_.close();
  // 4. In play-only mode that is the end of the program.
  if (playOnly_ && endProgram_) endProgram_();
}

}  // namespace vorivuv
