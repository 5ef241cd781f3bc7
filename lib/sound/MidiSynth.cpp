#include "sound/MidiSynth.h"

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

MidiSynth::~MidiSynth() { Destroy(); }

SynthStatus MidiSynth::Create(const std::string& soundFont, std::string_view midi) {
  Destroy();
  // 1. The file must at least look like MIDI; the player would otherwise fail silently.
  if (!LooksLikeMidi(midi)) return SynthStatus::NotMidi;
  if (soundFont.empty()) return SynthStatus::NoSoundFont;
  midi_.assign(midi);

  // 2. Settings, which everything below refers to until it is deleted.
  settings_ = new_fluid_settings();
  if (!settings_) return SynthStatus::NoSynth;
  fluid_settings_setnum(settings_, "synth.sample-rate", kSynthSampleRate);
  // FluidSynth's default gain (0.2) leaves room for dense polyphony; a melody sounds one
  // note at a time and would come out some 40 dB below full scale.
  fluid_settings_setnum(settings_, "synth.gain", 1.0);
  // The player counts time in rendered samples, so a file output or an offline render
  // keeps the melody's timing exactly.
  fluid_settings_setstr(settings_, "player.timing-source", "sample");

  // 3. The synthesizer and its SoundFont.
  synth_ = new_fluid_synth(settings_);
  if (!synth_) {
    Destroy();
    return SynthStatus::NoSynth;
  }
  if (fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
    Destroy();
    return SynthStatus::BadSoundFont;
  }

  // 4. The player with the file.
  if (const SynthStatus s = CreatePlayer(); s != SynthStatus::Ok) {
    Destroy();
    return s;
  }
  return SynthStatus::Ok;
}

SynthStatus MidiSynth::CreatePlayer() {
  eventsDone_ = false;
  player_ = new_fluid_player(synth_);
  if (!player_) return SynthStatus::NoSynth;
  if (fluid_player_add_mem(player_, midi_.data(), midi_.size()) != FLUID_OK ||
      fluid_player_set_tick_callback(player_, &MidiSynth::OnTick, this) != FLUID_OK) {
    DestroyPlayer();
    return SynthStatus::NoSynth;
  }
  return SynthStatus::Ok;
}

void MidiSynth::DestroyPlayer() {
  if (player_) {
    delete_fluid_player(player_);
    player_ = nullptr;
  }
}

SynthStatus MidiSynth::ResetPlayer() {
  if (!synth_) return SynthStatus::NoSynth;
  DestroyPlayer();
  // The old player's last notes may still sound in the synthesizer.
  fluid_synth_all_sounds_off(synth_, -1);
  return CreatePlayer();
}

int MidiSynth::OnTick(void* data, int tick) {
  auto* self = static_cast<MidiSynth*>(data);
  // The player keeps ticking after the end of the file (it waits for reverb to fade);
  // the melody itself is over once the last event's tick is reached.
  if (tick >= fluid_player_get_total_ticks(self->player_)) self->eventsDone_ = true;
  return FLUID_OK;
}

void MidiSynth::Play() {
  if (player_) fluid_player_play(player_);
}

void MidiSynth::Stop() {
  if (player_) fluid_player_stop(player_);
}

bool MidiSynth::EventsDone() const {
  return eventsDone_ || (player_ && fluid_player_get_status(player_) == FLUID_PLAYER_DONE);
}

int MidiSynth::ActiveVoices() const { return synth_ ? fluid_synth_get_active_voice_count(synth_) : 0; }

void MidiSynth::Render(int frames, std::vector<int16_t>& out) {
  const size_t start = out.size();
  out.resize(start + 2 * static_cast<size_t>(frames));
  int16_t* p = out.data() + start;
  fluid_synth_write_s16(synth_, frames, p, 0, 2, p, 1, 2);
}

void MidiSynth::Destroy() {
  // Reverse order of creation: player, synthesizer, then the settings they used.
  DestroyPlayer();
  if (synth_) {
    delete_fluid_synth(synth_);
    synth_ = nullptr;
  }
  if (settings_) {
    delete_fluid_settings(settings_);
    settings_ = nullptr;
  }
  midi_.clear();
  eventsDone_ = false;
}

}  // namespace vorivuv
