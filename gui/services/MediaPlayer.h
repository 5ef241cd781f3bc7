// The media player the play command drives: open a MIDI file, play it in the background,
// stop, close, and a completion notice when playing ends. Stands in for the MCI media
// player control the program was written against, with the same operations; the MIDI
// file is handed over in memory and never goes through a file another user could plant.
//
// Wait and notify apply to the next command only. A command given with notify sends a
// notice when it has ended; for play that is when the melody ends, when it is stopped, or
// when the device is closed under it. Notices always arrive later, through the event loop
// of the GUI thread, never from inside the command.
#pragma once

#include <QObject>
#include <QString>
#include <string>

namespace vorivuv {

// What a device is doing.
enum class MediaMode { NotReady, Stopped, Playing };

// How the command that sends a notice ended.
enum class MediaNotice { Successful, Aborted, Superseded };

// The voice the melody is played with (音源).
enum class PlayVoice {
  SoundFont,  // GMサウンドフォント: the General MIDI SoundFont
  Buzzer,     // 着信音ブザー: the built-in phone buzzer
};

// Error codes of the media player (0 = success) and their texts.
enum MediaError : int {
  kMediaOk = 0,
  kMediaFileUnreadable = 1,   // the file cannot be read
  kMediaNotMidi = 2,          // the file is not a Standard MIDI File
  kMediaNoSoundFont = 3,      // no SoundFont found
  kMediaBadSoundFont = 4,     // the SoundFont cannot be loaded
  kMediaNoSynth = 5,          // the synthesizer cannot be created
  kMediaNoAudioOutput = 6,    // no sound card or output file can be opened
  kMediaNotOpen = 7,          // a command that needs an open device
};

// The text of an error code, or "原因不明のエラー" for a code that has none.
QString MediaErrorText(int code);

class MediaPlayer : public QObject {
  Q_OBJECT

 public:
  explicit MediaPlayer(QObject* parent = nullptr) : QObject(parent) {}
  ~MediaPlayer() override = default;

  // The Standard MIDI File the next open plays, held in memory.
  void setMidi(const std::string& bytes) { midi_ = bytes; }
  const std::string& midi() const { return midi_; }
  // The voice the next open plays with.
  void setVoice(PlayVoice voice) { voice_ = voice; }
  PlayVoice voice() const { return voice_; }
  // The next command completes before it returns. Every command here but play does so
  // anyway; play always returns at once and reports its end by a notice.
  void setWait(bool on) { wait_ = on; }
  // The next command sends a notice when it ends.
  void setNotify(bool on) { notify_ = on; }

  // Opens the device on the file, closing a device still open first. On failure returns
  // false; error() holds the code and errorMessage() the text to show.
  virtual bool open() = 0;
  // Starts playing from the start and returns at once; error() is 0 on success.
  virtual void play() = 0;
  // Stops playing; the notice of the play command follows.
  virtual void stop() = 0;
  virtual MediaMode mode() const = 0;
  // Closes the device.
  virtual void close() = 0;

  // The code of the last command's error, 0 when it succeeded.
  int error() const { return error_; }
  // The text for the last error: the device's own description, or MediaErrorText.
  QString errorMessage() const { return errorMessage_.isEmpty() ? MediaErrorText(error_) : errorMessage_; }

 signals:
  // The completion notice, delivered on the GUI thread.
  void notified(vorivuv::MediaNotice notice);
  // A one-line remark on how the melody is played (the buzzer standing in for a missing
  // SoundFont), sent by open.
  void remark(const QString& text);

 protected:
  // Starts a command: records its result and takes the wait and notify flags for it.
  // Returns whether the command is to send a notice.
  bool beginCommand();
  void setError(int code, const QString& text = {});

  // A command that has ended: sends its notice later when it asked for one.
  void commandEnded(bool notify, MediaNotice notice = MediaNotice::Successful);

  // Playing: the play command's notice is held until playing ends.
  void holdPlayNotice(bool notify) { playNotice_ = notify; }
  // Playing has ended (completed, stopped or superseded): sends the held notice.
  void playEnded(MediaNotice notice);

 private:
  std::string midi_;
  PlayVoice voice_ = PlayVoice::SoundFont;
  bool wait_ = false;
  bool notify_ = false;
  bool playNotice_ = false;
  int error_ = 0;
  QString errorMessage_;
};

}  // namespace vorivuv
