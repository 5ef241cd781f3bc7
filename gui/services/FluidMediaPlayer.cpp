#include "services/FluidMediaPlayer.h"

#include <cstdlib>
#include <future>
#include <mutex>

#include "sound/AudioOutput.h"
#include "sound/BuzzerVoice.h"
#include "sound/MidiTimeline.h"
#include "sound/Sequencer.h"
#include "sound/SoundFontSearch.h"
#include "sound/SoundFontSynth.h"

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

struct LoadedSoundFont {
  SynthStatus status = SynthStatus::NoSoundFont;
  std::shared_ptr<SoundFontSynth> synth;
};

}  // namespace

// What the output's thread shares with the GUI thread, under `mutex`; and the SoundFont,
// loaded once.
struct FluidMediaPlayer::State {
  std::string soundFontPath;  // what `soundFont` was started for
  std::shared_future<LoadedSoundFont> soundFont;

  std::mutex mutex;
  std::unique_ptr<BuzzerVoice> buzzer;
  Voice* voice = nullptr;  // the SoundFont's synthesizer or the buzzer
  std::unique_ptr<MidiTimeline> timeline;
  std::unique_ptr<Sequencer> sequencer;
  bool playing = false;
  std::unique_ptr<AudioOutput> output;

  // The output's source: the melody while playing, otherwise the last notes fading.
  void Render(float* out, int frames) {
    const std::lock_guard lock(mutex);
    if (playing && sequencer) sequencer->Render(out, frames);
    else if (voice) voice->Render(out, frames);
    else std::fill(out, out + 2 * frames, 0.0F);
  }

  // A new sequencer at the melody's first note, the messages before it sent.
  void Rewind() {
    sequencer = std::make_unique<Sequencer>(*timeline, *voice);
    sequencer->SkipLeadIn();
  }
};

FluidMediaPlayer::Options FluidMediaPlayer::OptionsFromEnvironment() {
  Options o;
  o.soundFont = SoundFontFromEnvironment();
  o.soundFontOrigin = "VORIVUV_SOUNDFONT";
  o.audioDriver = Env("VORIVUV_AUDIO_DRIVER");
  o.audioFile = Env("VORIVUV_AUDIO_FILE");
  return o;
}

FluidMediaPlayer::FluidMediaPlayer(QObject* parent) : FluidMediaPlayer(OptionsFromEnvironment(), parent) {}

FluidMediaPlayer::FluidMediaPlayer(Options options, QObject* parent)
    : MediaPlayer(parent), options_(std::move(options)), state_(std::make_unique<State>()) {
  poll_.setInterval(kPollMs);
  connect(&poll_, &QTimer::timeout, this, &FluidMediaPlayer::poll);
}

FluidMediaPlayer::~FluidMediaPlayer() {
  teardown();
  // A load still running finishes before the player goes.
  if (state_->soundFont.valid()) state_->soundFont.wait();
}

std::vector<std::string> FluidMediaPlayer::standardSoundFonts() const {
  return options_.standardSoundFonts.value_or(StandardSoundFonts());
}

void FluidMediaPlayer::preload() {
  if (voice() != PlayVoice::SoundFont) return;
  VoicePlan plan;
  if (PlanVoice(VoiceKind::Gm, options_.soundFont, plan, standardSoundFonts()) != SynthStatus::Ok ||
      plan.kind != VoiceKind::Gm) {
    return;
  }
  if (state_->soundFont.valid() && state_->soundFontPath == plan.soundFont) return;
  state_->soundFontPath = plan.soundFont;
  state_->soundFont = std::async(std::launch::async, [path = plan.soundFont] {
                        LoadedSoundFont loaded;
                        std::unique_ptr<SoundFontSynth> synth;
                        loaded.status = SoundFontSynth::Load(path, kSynthSampleRate, synth);
                        loaded.synth = std::move(synth);
                        return loaded;
                      }).share();
}

bool FluidMediaPlayer::open() {
  const bool notify = beginCommand();
  // 1. A device still open is closed first (its play notice, if any, is superseded).
  if (mode_ != MediaMode::NotReady) {
    playEnded(MediaNotice::Superseded);
    teardown();
  }

  // 2. The melody, from the bytes in memory.
  auto timeline = ReadMidiTimeline(midi(), kSynthSampleRate);
  if (!timeline) {
    setError(kMediaNotMidi);
    return false;
  }
  if (options_.audioDriver == "file" && options_.audioFile.empty()) {
    setError(kMediaNoAudioOutput,
             QStringLiteral("VORIVUV_AUDIO_DRIVER=file には書き込むファイル名(VORIVUV_AUDIO_FILE)が必要です"));
    return false;
  }

  // 3. The voice: the SoundFont, loaded once, or the buzzer.
  VoicePlan plan;
  const VoiceKind wanted = voice() == PlayVoice::Buzzer ? VoiceKind::Beep : VoiceKind::Gm;
  if (const SynthStatus s = PlanVoice(wanted, options_.soundFont, plan, standardSoundFonts()); s != SynthStatus::Ok) {
    setError(ToMediaError(s), MediaErrorText(ToMediaError(s)) + QStringLiteral(": ") +
                                  QString::fromStdString(options_.soundFont + " (" + options_.soundFontOrigin + ")"));
    return false;
  }
  Voice* voice = nullptr;
  if (plan.kind == VoiceKind::Gm) {
    preload();
    const LoadedSoundFont& loaded = state_->soundFont.get();
    if (loaded.status != SynthStatus::Ok) {
      setError(ToMediaError(loaded.status), MediaErrorText(ToMediaError(loaded.status)) + QStringLiteral(": ") +
                                                QString::fromStdString(plan.soundFont));
      state_->soundFont = {};  // tried again at the next open
      return false;
    }
    voice = loaded.synth.get();
  } else {
    state_->buzzer = std::make_unique<BuzzerVoice>(kSynthSampleRate);
    voice = state_->buzzer.get();
  }
  if (plan.fellBack) emit remark(QString::fromStdString(BuzzerFallbackNotice()));

  // 4. The reset and the instrument go to the voice now; play starts at the first note.
  state_->voice = voice;
  state_->timeline = std::make_unique<MidiTimeline>(std::move(*timeline));
  state_->Rewind();

  // 5. The output, which from now on renders the voice.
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

bool FluidMediaPlayer::startOutput() {
  State* state = state_.get();
  auto source = [state](float* out, int frames) { state->Render(out, frames); };
  if (options_.audioDriver == "file") {
    state_->output = AudioOutput::OpenFile(options_.audioFile, kSynthSampleRate, source);
  } else {
    state_->output = AudioOutput::OpenDevice(options_.audioDriver, kSynthSampleRate, source);
  }
  return state_->output != nullptr;
}

void FluidMediaPlayer::teardown() {
  poll_.stop();
  // The output's thread renders the voice, so it goes first.
  state_->output.reset();
  if (state_->voice) state_->voice->ReleaseAll();
  state_->sequencer.reset();
  state_->timeline.reset();
  state_->voice = nullptr;
  state_->buzzer.reset();
  state_->playing = false;
  mode_ = MediaMode::NotReady;
}

void FluidMediaPlayer::play() {
  const bool notify = beginCommand();
  if (mode_ == MediaMode::NotReady) {
    setError(kMediaNotOpen);
    return;
  }
  {
    const std::lock_guard lock(state_->mutex);
    // Playing again: from the first note, the reset and the instrument sent again.
    if (played_) {
      playEnded(MediaNotice::Superseded);
      state_->voice->ReleaseAll();
      state_->Rewind();
    }
    state_->playing = true;
  }
  played_ = true;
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
  const std::lock_guard lock(state_->mutex);
  if (!state_->sequencer->EventsDone()) return;
  // The last event has played; let the last notes ring out, within a limit.
  if (!sinceEvents_.isValid()) sinceEvents_.start();
  if (state_->voice->Sounding() && sinceEvents_.elapsed() < kReleaseLimitMs) return;
  poll_.stop();
  state_->playing = false;
  state_->voice->ReleaseAll();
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
    {
      const std::lock_guard lock(state_->mutex);
      state_->playing = false;
      state_->voice->ReleaseAll();
    }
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
