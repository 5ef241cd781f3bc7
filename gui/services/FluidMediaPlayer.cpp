#include "services/FluidMediaPlayer.h"

#include <cstdlib>

#include "melody/FileIO.h"
#include "sound/MidiSynth.h"

namespace vorivuv {

namespace {

// How often the GUI thread looks whether the melody has ended.
constexpr int kPollMs = 20;
// How long the last notes may ring on before the notice; longer releases are cut.
constexpr qint64 kReleaseLimitMs = 1000;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

int ToMediaError(SynthStatus status) {
  switch (status) {
    case SynthStatus::Ok: return kMediaOk;
    case SynthStatus::NotMidi: return kMediaNotMidi;
    case SynthStatus::NoSoundFont: return kMediaNoSoundFont;
    case SynthStatus::BadSoundFont: return kMediaBadSoundFont;
    case SynthStatus::NoSynth: return kMediaNoSynth;
  }
  return kMediaNoSynth;
}

}  // namespace

FluidMediaPlayer::Options FluidMediaPlayer::OptionsFromEnvironment() {
  Options o;
  o.soundFonts = SoundFontCandidatesFromEnvironment();
  o.audioDriver = Env("VORIVUV_AUDIO_DRIVER");
  o.audioFile = Env("VORIVUV_AUDIO_FILE");
  if (o.audioFile.empty()) o.audioFile = "vorivuv.wav";
  return o;
}

FluidMediaPlayer::FluidMediaPlayer(QObject* parent) : FluidMediaPlayer(OptionsFromEnvironment(), parent) {}

FluidMediaPlayer::FluidMediaPlayer(Options options, QObject* parent)
    : MediaPlayer(parent), options_(std::move(options)) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &FluidMediaPlayer::poll);
}

FluidMediaPlayer::~FluidMediaPlayer() { teardown(); }

bool FluidMediaPlayer::open() {
  const bool notify = beginCommand();
  // 1. A device still open is closed first (its play notice, if any, is superseded).
  if (mode_ != MediaMode::NotReady) {
    playEnded(MediaNotice::Superseded);
    teardown();
  }

  // 2. The file, read whole: what plays is the file as it is now.
  std::string midi;
  if (const int e = ReadFileBytes(fileName().toStdString(), midi); e != 0) {
    setError(kMediaFileUnreadable, MediaErrorText(kMediaFileUnreadable) + QStringLiteral(": ") +
                                       QString::fromStdString(IoErrorText(e)));
    return false;
  }

  // 3. Settings, synthesizer, SoundFont and player.
  auto synth = std::make_unique<MidiSynth>();
  if (const SynthStatus s = synth->Create(FindSoundFont(options_.soundFonts), midi); s != SynthStatus::Ok) {
    setError(ToMediaError(s));
    return false;
  }
  synth_ = std::move(synth);

  // 4. The output, which from now on renders the synthesizer.
  if (!startOutput()) {
    teardown();
    setError(kMediaNoAudioOutput);
    return false;
  }
  played_ = false;
  mode_ = MediaMode::Stopped;
  commandEnded(notify);
  return true;
}

bool FluidMediaPlayer::startOutput() { return synth_->StartOutput(options_.audioDriver, options_.audioFile); }

void FluidMediaPlayer::teardown() {
  poll_.stop();
  // The synthesizer stops its output before the player, the synthesizer and the settings.
  synth_.reset();
  mode_ = MediaMode::NotReady;
}

void FluidMediaPlayer::play() {
  const bool notify = beginCommand();
  if (mode_ == MediaMode::NotReady) {
    setError(kMediaNotOpen);
    return;
  }
  // Playing again: a fresh player starts from the beginning. The output is stopped while
  // the player is replaced, since its thread calls into the player.
  if (played_) {
    playEnded(MediaNotice::Superseded);
    synth_->StopOutput();
    const SynthStatus s = synth_->ResetPlayer();
    if (s != SynthStatus::Ok || !startOutput()) {
      teardown();
      setError(s != SynthStatus::Ok ? ToMediaError(s) : kMediaNoAudioOutput);
      return;
    }
  }
  played_ = true;
  synth_->Play();
  mode_ = MediaMode::Playing;
  sinceEvents_.invalidate();
  holdPlayNotice(notify);
  poll_.start();
}

void FluidMediaPlayer::poll() {
  if (mode_ != MediaMode::Playing) {
    poll_.stop();
    return;
  }
  if (!synth_->EventsDone()) return;
  // The last event has played; let the last notes ring out, within a limit.
  if (!sinceEvents_.isValid()) sinceEvents_.start();
  if (synth_->ActiveVoices() > 0 && sinceEvents_.elapsed() < kReleaseLimitMs) return;
  poll_.stop();
  synth_->Stop();
  mode_ = MediaMode::Stopped;
  playEnded(MediaNotice::Successful);
}

void FluidMediaPlayer::stop() {
  const bool notify = beginCommand();
  if (mode_ == MediaMode::NotReady) {
    setError(kMediaNotOpen);
    return;
  }
  if (mode_ == MediaMode::Playing) {
    poll_.stop();
    synth_->Stop();  // the player silences what it started
    mode_ = MediaMode::Stopped;
    playEnded(MediaNotice::Aborted);
  }
  commandEnded(notify);
}

void FluidMediaPlayer::close() {
  const bool notify = beginCommand();
  if (mode_ == MediaMode::Playing) playEnded(MediaNotice::Aborted);
  teardown();
  commandEnded(notify);
}

}  // namespace vorivuv
