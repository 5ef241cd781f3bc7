// libfluidsynth, loaded the first time a SoundFont voice or a sound-card output is wanted
// instead of with the program. Its own libraries (SDL, JACK, PulseAudio, GLib, readline,
// libinstpatch ...) take longer to load than the window takes to open, and a window that
// never plays does not need them.
//
// Fluid() loads the library once, from any thread, and returns the table of the functions
// this program calls, or nullptr when the library or one of its functions is missing (then
// there is no SoundFont voice and no sound-card output; audio files with the buzzer voice
// still work). Its own messages to standard error are turned off.
#pragma once

#include <fluidsynth.h>

namespace vorivuv {

// Each function of libfluidsynth this program uses, once.
#define VORIVUV_FLUID_FUNCTIONS(X)                                                                          \
  X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setint)      \
  X(fluid_settings_setstr) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)               \
  X(fluid_is_soundfont) X(fluid_set_log_function) X(fluid_synth_noteon) X(fluid_synth_noteoff)          \
  X(fluid_synth_key_pressure) X(fluid_synth_cc) X(fluid_synth_program_change)                            \
  X(fluid_synth_channel_pressure) X(fluid_synth_pitch_bend) X(fluid_synth_sysex)                         \
  X(fluid_synth_write_float) X(fluid_synth_get_active_voice_count) X(fluid_synth_all_notes_off)          \
  X(new_fluid_audio_driver2) X(delete_fluid_audio_driver)

struct FluidApi {
#define VORIVUV_FLUID_POINTER(name) decltype(&::name) name = nullptr;
  VORIVUV_FLUID_FUNCTIONS(VORIVUV_FLUID_POINTER)
#undef VORIVUV_FLUID_POINTER
};

const FluidApi* Fluid();

}  // namespace vorivuv
