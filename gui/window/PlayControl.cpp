#include "window/PlayControl.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "formats/MidiFile.h"

namespace vorivuv {

QString PlayCaption() { return QStringLiteral("再生(&P)"); }
QString StopCaption() { return QStringLiteral("停止(&P)"); }

QString PlayFileLocation(const QString& programDir, bool programDirWritable, const QString& xdgCacheHome,
                         const QString& home) {
  const QString name = QStringLiteral("Play.mid");
  if (programDirWritable) return QDir(programDir).filePath(name);
  // On Linux the program's folder is usually read-only; playback must work all the same.
  const QString cache = QDir::isAbsolutePath(xdgCacheHome) ? xdgCacheHome : QDir(home).filePath(QStringLiteral(".cache"));
  return QDir(QDir(cache).filePath(QStringLiteral("vorivuv"))).filePath(name);
}

QString PlayFilePath() {
  const QString programDir = QCoreApplication::applicationDirPath();
  const QString path = PlayFileLocation(programDir, QFileInfo(programDir).isWritable(),
                                        qEnvironmentVariable("XDG_CACHE_HOME"), QDir::homePath());
  QDir().mkpath(QFileInfo(path).absolutePath());
  return path;
}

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

QString TPlayControl::PlayFile() const { return playFile_.isEmpty() ? PlayFilePath() : playFile_; }

PlayOutcome TPlayControl::TogglePlay() {
  // 1. Playing: stop. The notice handler puts the caption back.
  if (playing_) {
    player_.stop();
    return PlayOutcome::Stopping;
  }

  // 2. Write the melody. A file that cannot be written is not reported here: the player
  //    then opens an older file of that name, or fails to open.
  const QString playFile = PlayFile();
  WriteMidiFile(record_, playFile.toStdString());

  // 3. Open the device on it.
  player_.setFileName(playFile);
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
  return PlayOutcome::Started;
}

void TPlayControl::MediaPlayer1Notify() {
  // 1. Only a stopped device means playing has ended.
  if (player_.mode() != MediaMode::Stopped) return;
  // 2. Idle again.
  playing_ = false;
  playItem_->setText(PlayCaption());
  // 3. Close the device.
  player_.close();
  // 4. In play-only mode that is the end of the program.
  if (playOnly_ && endProgram_) endProgram_();
}

}  // namespace vorivuv
