#include "sound/MidiSynth.h"

#include <atomic>
#include <cstdlib>
#include <fluidsynth.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorivuv {

std::vector<std::string> SoundFontCandidates(const std::string& override) {
  std::vector<std::string> list;
  if (!override.empty()) list.push_back(override);
  for (const char* name : {"default-GM.sf2", "FluidR3_GM.sf2", "TimGM6mb.sf2"}) {
    list.push_back(std::string("/usr/share/sounds/sf2/") + name);
  }
  return list;
}

std::vector<std::string> SoundFontCandidatesFromEnvironment() {
  const char* env = std::getenv("VORIVUV_SOUNDFONT");
  return SoundFontCandidates(env ? env : "");
}

std::string FindSoundFont(const std::vector<std::string>& candidates) {
  for (const std::string& path : candidates) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0) return path;
  }
  return {};
}

std::string SynthStatusText(SynthStatus status) {
  switch (status) {
    case SynthStatus::Ok: return {};
    case SynthStatus::NotMidi: return "MIDIファイルではありません";
    case SynthStatus::NoSoundFont: return "音色ファイル(SoundFont)が見つかりません";
    case SynthStatus::BadSoundFont: return "音色ファイル(SoundFont)を読み込めません";
    case SynthStatus::NoSynth: return "シンセサイザーを準備できません";
  }
  return "原因不明のエラー";
}

bool LooksLikeMidi(std::string_view bytes) { return bytes.size() >= 14 && bytes.starts_with("MThd"); }

struct MidiSynth::Fluid {
  std::string midi;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  fluid_audio_driver_t* output = nullptr;
  // Set from the thread that renders (it runs the player), read from any thread.
  std::atomic<bool> eventsDone{false};

  static int OnTick(void* data, int tick) {
    auto* self = static_cast<Fluid*>(data);
    // The player keeps ticking after the end of the file (it waits for reverb to fade);
    // the melody itself is over once the last event's tick is reached.
    if (tick >= fluid_player_get_total_ticks(self->player)) self->eventsDone = true;
    return FLUID_OK;
  }

  SynthStatus CreatePlayer() {
    eventsDone = false;
    player = new_fluid_player(synth);
    if (!player) return SynthStatus::NoSynth;
    if (fluid_player_add_mem(player, midi.data(), midi.size()) != FLUID_OK ||
        fluid_player_set_tick_callback(player, &Fluid::OnTick, this) != FLUID_OK) {
      DestroyPlayer();
      return SynthStatus::NoSynth;
    }
    return SynthStatus::Ok;
  }

  void DestroyPlayer() {
    if (player) {
      delete_fluid_player(player);
      player = nullptr;
    }
  }

  void StopOutput() {
    if (output) {
      delete_fluid_audio_driver(output);
      output = nullptr;
    }
  }

  void Destroy() {
    // Reverse order of creation: the output (its thread drives the player), the player,
    // the synthesizer, then the settings they used.
    StopOutput();
    DestroyPlayer();
    if (synth) {
      delete_fluid_synth(synth);
      synth = nullptr;
    }
    if (settings) {
      delete_fluid_settings(settings);
      settings = nullptr;
    }
    midi.clear();
    eventsDone = false;
  }
};

MidiSynth::MidiSynth() : fluid_(std::make_unique<Fluid>()) {}

MidiSynth::~MidiSynth() { Destroy(); }

bool MidiSynth::Created() const { return fluid_->synth != nullptr; }

SynthStatus MidiSynth::Create(const std::string& soundFont, std::string_view midi) {
  Destroy();
  Fluid& f = *fluid_;
  // 1. The file must at least look like MIDI; the player would otherwise fail silently.
  if (!LooksLikeMidi(midi)) return SynthStatus::NotMidi;
  if (soundFont.empty()) return SynthStatus::NoSoundFont;
  f.midi.assign(midi);

  // 2. Settings, which everything below refers to until it is deleted.
  f.settings = new_fluid_settings();
  if (!f.settings) return SynthStatus::NoSynth;
  fluid_settings_setnum(f.settings, "synth.sample-rate", kSynthSampleRate);
  // FluidSynth's default gain (0.2) leaves room for dense polyphony; a melody sounds one
  // note at a time and would come out some 40 dB below full scale.
  fluid_settings_setnum(f.settings, "synth.gain", 1.0);
  // The player counts time in rendered samples, so a file output or an offline render
  // keeps the melody's timing exactly.
  fluid_settings_setstr(f.settings, "player.timing-source", "sample");

  // 3. The synthesizer and its SoundFont.
  f.synth = new_fluid_synth(f.settings);
  if (!f.synth) {
    Destroy();
    return SynthStatus::NoSynth;
  }
  if (fluid_synth_sfload(f.synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    Destroy();
    return SynthStatus::BadSoundFont;
  }

  // 4. The player with the file.
  if (const SynthStatus s = f.CreatePlayer(); s != SynthStatus::Ok) {
    Destroy();
    return s;
  }
  return SynthStatus::Ok;
}

SynthStatus MidiSynth::ResetPlayer() {
  Fluid& f = *fluid_;
  if (!f.synth) return SynthStatus::NoSynth;
  f.DestroyPlayer();
  // The old player's last notes may still sound in the synthesizer.
  fluid_synth_all_sounds_off(f.synth, -1);
  return f.CreatePlayer();
}

bool MidiSynth::StartOutput(const std::string& driver, const std::string& wavFile) {
  Fluid& f = *fluid_;
  if (!f.synth) return false;
  f.StopOutput();
  if (driver == "file") {
    fluid_settings_setstr(f.settings, "audio.driver", "file");
    fluid_settings_setstr(f.settings, "audio.file.name", wavFile.c_str());
    fluid_settings_setstr(f.settings, "audio.file.type", "wav");
    f.output = new_fluid_audio_driver(f.settings, f.synth);
    return f.output != nullptr;
  }
  // The driver asked for, or the usual Linux outputs in turn: the PulseAudio protocol,
  // which PipeWire desktops serve as well, then PipeWire itself, ALSA and OSS.
  std::vector<std::string> drivers;
  if (!driver.empty()) {
    drivers = {driver};
  } else {
    drivers = {"pulseaudio", "pipewire", "alsa", "oss"};
  }
  for (const std::string& name : drivers) {
    if (fluid_settings_setstr(f.settings, "audio.driver", name.c_str()) != FLUID_OK) continue;
    f.output = new_fluid_audio_driver(f.settings, f.synth);
    if (f.output) return true;
  }
  return false;
}

void MidiSynth::StopOutput() { fluid_->StopOutput(); }

void MidiSynth::Play() {
  if (fluid_->player) fluid_player_play(fluid_->player);
}

void MidiSynth::Stop() {
  if (fluid_->player) fluid_player_stop(fluid_->player);
}

bool MidiSynth::EventsDone() const {
  const Fluid& f = *fluid_;
  return f.eventsDone || (f.player && fluid_player_get_status(f.player) == FLUID_PLAYER_DONE);
}

int MidiSynth::ActiveVoices() const {
  return fluid_->synth ? fluid_synth_get_active_voice_count(fluid_->synth) : 0;
}

void MidiSynth::Render(int frames, std::vector<int16_t>& out) {
  const size_t start = out.size();
  out.resize(start + 2 * static_cast<size_t>(frames));
  int16_t* p = out.data() + start;
  fluid_synth_write_s16(fluid_->synth, frames, p, 0, 2, p, 1, 2);
}

void MidiSynth::Destroy() { fluid_->Destroy(); }

}  // namespace vorivuv
