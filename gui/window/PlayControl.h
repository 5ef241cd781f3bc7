// The play/stop command of the main window. Whether it is playing is kept here; the play
// item's caption shows it, "再生(&P)" or "停止(&P)". Starting hands the melody as a MIDI
// file, in memory, to the media player to play; the player's notice at the end turns the
// caption back.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "melody/MelodyRecord.h"
#include "services/Dialogs.h"
#include "services/MediaPlayer.h"

class QAction;
class QWidget;

namespace vorivuv {

QString PlayCaption();  // "再生(&P)": idle
QString StopCaption();  // "停止(&P)": playing

// What TogglePlay did.
enum class PlayOutcome {
  Stopping,    // it was playing: the player was told to stop; the notice follows
  Started,     // playing; the caption reads "停止(&P)"
  OpenFailed,  // the device did not open; the general error report has shown why
  PlayFailed,  // play failed; "MIDI Pley Error: " and the code have been shown
};

class TPlayControl : public QObject {
  Q_OBJECT

 public:
  // The player, the dialogs, the play item (its caption shows the state) and the melody
  // record are the main window's and must outlive this object; `window` is the parent of
  // the messages shown.
  TPlayControl(MediaPlayer& mediaPlayer, Dialogs& dialogs, QAction* playItem, const MelodyRecord& record,
               QWidget* window = nullptr, QObject* parent = nullptr);

  // The play/stop command (mnPlay, and the start in play-only mode).
  PlayOutcome TogglePlay();
  // The handler of the player's notices; connected by the constructor.
  void MediaPlayer1Notify();

  // Play-only mode ("/P"): the end of playback ends the program.
  void SetPlayOnly(bool on) { playOnly_ = on; }
  bool PlayOnly() const { return playOnly_; }
  // How the program is ended; QCoreApplication::quit unless set.
  void SetEndProgram(std::function<void()> end) { endProgram_ = std::move(end); }
  MediaPlayer& MediaPlayer1() const { return player_; }
  // True from a started play until the player's notice that it has stopped.
  bool Playing() const { return playing_; }

 signals:
  // Playing has started (sent as the player starts) or has ended.
  void playingChanged(bool playing);

 private:
  MediaPlayer& player_;
  Dialogs& dialogs_;
  QAction* playItem_;
  const MelodyRecord& record_;
  QWidget* window_;
  bool playing_ = false;
  bool playOnly_ = false;
  std::function<void()> endProgram_;
};

}  // namespace vorivuv
