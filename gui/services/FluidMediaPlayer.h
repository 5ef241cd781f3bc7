// The media player on our synthesizer: the melody played with a General MIDI SoundFont
// (libfluidsynth) or the built-in phone buzzer, through the sound card or, with
// $VORIVUV_AUDIO_DRIVER=file, into the WAV file $VORIVUV_AUDIO_FILE in real time (how
// tests and machines without sound play).
//
// Sound at once: the SoundFont is loaded once (preload() starts that in the background)
// and kept for every play; open sends the messages before the melody's first note (the
// reset and the instrument), and play starts at that note, so the file's silent lead-in
// is not waited for.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/MediaPlayer.h"

namespace vorivuv {

class FluidMediaPlayer final : public MediaPlayer {
  Q_OBJECT

 public:
  struct Options {
    std::string soundFont;    // the SoundFont named; empty: the General MIDI ones installed
    std::string audioDriver;  // a FluidSynth driver name, "file", or empty for the usual ones
    std::string audioFile;    // the WAV file of the "file" driver
    // Where the settings above came from, for messages ("VORIVUV_SOUNDFONT").
    std::string soundFontOrigin;
    // The General MIDI SoundFonts looked for when none is named; unset: those Debian installs.
    std::optional<std::vector<std::string>> standardSoundFonts;
  };
  // The options the environment gives: $VORIVUV_SOUNDFONT, $VORIVUV_AUDIO_DRIVER,
  // $VORIVUV_AUDIO_FILE.
  static Options OptionsFromEnvironment();

  explicit FluidMediaPlayer(QObject* parent = nullptr);
  FluidMediaPlayer(Options options, QObject* parent = nullptr);
  ~FluidMediaPlayer() override;

  // Starts loading the SoundFont in the background, when the voice is the SoundFont's and
  // it is not loaded yet. open waits for it.
  void preload();

  bool open() override;
  void play() override;
  void stop() override;
  MediaMode mode() const override { return mode_; }
  void close() override;

 private:
  struct State;
  std::vector<std::string> standardSoundFonts() const;
  bool startOutput();
  void teardown();
  void poll();

  Options options_;
  std::unique_ptr<State> state_;
  MediaMode mode_ = MediaMode::NotReady;
  bool played_ = false;  // played since it was opened
  QTimer poll_;
  QElapsedTimer sinceEvents_;  // since the melody's last event was played
};

}  // namespace vorivuv
