// The media player on libfluidsynth: a General MIDI SoundFont played through the sound
// card, or, with $VORIVUV_AUDIO_DRIVER=file, written in real time into the WAV file
// $VORIVUV_AUDIO_FILE (how tests and machines without sound play).
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "services/MediaPlayer.h"

namespace vorivuv {

class MidiSynth;

class FluidMediaPlayer final : public MediaPlayer {
  Q_OBJECT

 public:
  struct Options {
    std::vector<std::string> soundFonts;  // searched in order
    std::string audioDriver;              // a FluidSynth driver name; empty: the usual ones
    std::string audioFile;                // the WAV file of the "file" driver
  };
  // The options the environment gives: $VORIVUV_SOUNDFONT before the General MIDI
  // SoundFonts, $VORIVUV_AUDIO_DRIVER, $VORIVUV_AUDIO_FILE (default "vorivuv.wav").
  static Options OptionsFromEnvironment();

  explicit FluidMediaPlayer(QObject* parent = nullptr);
  FluidMediaPlayer(Options options, QObject* parent = nullptr);
  ~FluidMediaPlayer() override;

  bool open() override;
  void play() override;
  void stop() override;
  MediaMode mode() const override { return mode_; }
  void close() override;

 private:
  bool startOutput();
  void teardown();
  void poll();

  Options options_;
  std::unique_ptr<MidiSynth> synth_;
  MediaMode mode_ = MediaMode::NotReady;
  bool played_ = false;  // the player has been started since it was made
  QTimer poll_;
  QElapsedTimer sinceEvents_;  // since the melody's last event was played
};

}  // namespace vorivuv
