#include "sound/SoundFontSynth.h"

#include "sound/FluidLibrary.h"

namespace vorivuv {

// Settings and the synthesizer built on them: created in that order, deleted in reverse.
struct SoundFontSynth::Fluid {
  explicit Fluid(const FluidApi& library) : api(library) {}
  ~Fluid() {
    if (synth) api.delete_fluid_synth(synth);
    if (settings) api.delete_fluid_settings(settings);
  }
  Fluid(const Fluid&) = delete;
  Fluid& operator=(const Fluid&) = delete;
  const FluidApi& api;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
};

SoundFontSynth::SoundFontSynth(std::unique_ptr<Fluid> fluid, int sampleRate)
    : fluid_(std::move(fluid)), sampleRate_(sampleRate) {}

SoundFontSynth::~SoundFontSynth() = default;

SynthStatus SoundFontSynth::Load(const std::string& path, int sampleRate, std::unique_ptr<SoundFontSynth>& synth) {
  synth.reset();
  if (path.empty()) return SynthStatus::NoSoundFont;
  const FluidApi* api = vorivuv::Fluid();
  if (!api) return SynthStatus::NoSynth;
  // A file that is no SoundFont is refused here, before the loaders (libinstpatch among
  // them) report it in their own words on standard error.
  if (!api->fluid_is_soundfont(path.c_str())) return SynthStatus::BadSoundFont;
  auto fluid = std::make_unique<Fluid>(*api);
  fluid->settings = api->new_fluid_settings();
  if (!fluid->settings) return SynthStatus::NoSynth;
  api->fluid_settings_setnum(fluid->settings, "synth.sample-rate", sampleRate);
  // FluidSynth's default gain (0.2) leaves room for dense polyphony; a melody sounds one
  // note at a time and would come out some 40 dB below full scale.
  api->fluid_settings_setnum(fluid->settings, "synth.gain", 1.0);
  // Samples are read when a program change picks an instrument, not all at load.
  api->fluid_settings_setint(fluid->settings, "synth.dynamic-sample-loading", 1);
  fluid->synth = api->new_fluid_synth(fluid->settings);
  if (!fluid->synth) return SynthStatus::NoSynth;
  if (api->fluid_synth_sfload(fluid->synth, path.c_str(), 1) == FLUID_FAILED) return SynthStatus::BadSoundFont;
  synth.reset(new SoundFontSynth(std::move(fluid), sampleRate));
  return SynthStatus::Ok;
}

void SoundFontSynth::Send(const MidiEvent& e) {
  const FluidApi& f = fluid_->api;
  fluid_synth_t* s = fluid_->synth;
  const int channel = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80: f.fluid_synth_noteoff(s, channel, e.data1); break;
    case 0x90:
      if (e.data2 == 0) f.fluid_synth_noteoff(s, channel, e.data1);
      else f.fluid_synth_noteon(s, channel, e.data1, e.data2);
      break;
    case 0xA0: f.fluid_synth_key_pressure(s, channel, e.data1, e.data2); break;
    case 0xB0: f.fluid_synth_cc(s, channel, e.data1, e.data2); break;
    case 0xC0: f.fluid_synth_program_change(s, channel, e.data1); break;
    case 0xD0: f.fluid_synth_channel_pressure(s, channel, e.data1); break;
    case 0xE0: f.fluid_synth_pitch_bend(s, channel, e.data1 | (e.data2 << 7)); break;
    case 0xF0:
      // General MIDI System On and the other messages FluidSynth knows; the rest are ignored.
      f.fluid_synth_sysex(s, e.sysex.data(), static_cast<int>(e.sysex.size()), nullptr, nullptr, nullptr, 0);
      break;
    default: break;
  }
}

void SoundFontSynth::Render(float* out, int frames) {
  fluid_->api.fluid_synth_write_float(fluid_->synth, frames, out, 0, 2, out, 1, 2);
}

bool SoundFontSynth::Sounding() const { return fluid_->api.fluid_synth_get_active_voice_count(fluid_->synth) > 0; }

void SoundFontSynth::ReleaseAll() { fluid_->api.fluid_synth_all_notes_off(fluid_->synth, -1); }

}  // namespace vorivuv
