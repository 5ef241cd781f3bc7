// A media player for tests: it plays nothing, records the commands it is given, and
// fails or finishes when the test says so.
#pragma once

#include <QStringList>
#include <optional>

#include "services/MediaPlayer.h"

namespace vorivuv {

class ScriptedMediaPlayer final : public MediaPlayer {
 public:
  using MediaPlayer::MediaPlayer;

  struct Failure {
    int code;
    QString text;  // empty: the text of the code
  };

  // The script.
  std::optional<Failure> openFailure;  // the next opens fail so
  int playError = kMediaOk;            // the code plays end with

  // What happened: "open", "play", "stop", "close". The melody opened is midi().
  QStringList calls;

  bool open() override {
    const bool notify = beginCommand();
    calls << QStringLiteral("open");
    if (mode_ == MediaMode::Playing) playEnded(MediaNotice::Superseded);
    mode_ = MediaMode::NotReady;
    if (openFailure) {
      setError(openFailure->code, openFailure->text);
      return false;
    }
    mode_ = MediaMode::Stopped;
    commandEnded(notify);
    return true;
  }
  void play() override {
    const bool notify = beginCommand();
    calls << QStringLiteral("play");
    if (mode_ == MediaMode::NotReady) {
      setError(kMediaNotOpen);
      return;
    }
    if (playError != kMediaOk) {
      setError(playError);
      return;
    }
    mode_ = MediaMode::Playing;
    holdPlayNotice(notify);
  }
  void stop() override {
    const bool notify = beginCommand();
    calls << QStringLiteral("stop");
    if (mode_ == MediaMode::Playing) {
      mode_ = MediaMode::Stopped;
      playEnded(MediaNotice::Aborted);
    }
    commandEnded(notify);
  }
  MediaMode mode() const override { return mode_; }
  void close() override {
    const bool notify = beginCommand();
    calls << QStringLiteral("close");
    if (mode_ == MediaMode::Playing) playEnded(MediaNotice::Aborted);
    mode_ = MediaMode::NotReady;
    commandEnded(notify);
  }

  // The melody has played to its end.
  void finishPlaying() {
    if (mode_ != MediaMode::Playing) return;
    mode_ = MediaMode::Stopped;
    playEnded(MediaNotice::Successful);
  }
  // A notice that arrives whatever the device is doing (a late or foreign one).
  void sendNotice(MediaNotice notice = MediaNotice::Successful) { emit notified(notice); }

 private:
  MediaMode mode_ = MediaMode::NotReady;
};

}  // namespace vorivuv
