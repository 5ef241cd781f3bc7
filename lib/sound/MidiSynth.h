// The General MIDI synthesizer behind playback and WAV rendering: libfluidsynth with a
// SoundFont, playing one MIDI file held in memory. Used by the media player (which adds a
// sound-card or file output) and by vorivuv-conv (which pulls the samples itself).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuv {

inline constexpr int kSynthSampleRate = 44100;

// Where a SoundFont is looked for, in order: `override` (a --soundfont argument or
// $VORIVUV_SOUNDFONT, when not empty), then the General MIDI SoundFonts Debian installs.
std::vector<std::string> SoundFontCandidates(const std::string& override);

// The candidates list for the environment: $VORIVUV_SOUNDFONT first when it is set.
std::vector<std::string> SoundFontCandidatesFromEnvironment();

// The first candidate that is a readable file, or "" when there is none.
std::string FindSoundFont(const std::vector<std::string>& candidates);

enum class SynthStatus {
  Ok,
  NotMidi,        // the bytes are not a Standard MIDI File
  NoSoundFont,    // no SoundFont found
  BadSoundFont,   // the SoundFont could not be loaded
  NoSynth,        // the synthesizer or its player could not be created
};

// Japanese text of a status, UTF-8.
std::string SynthStatusText(SynthStatus status);

// True when the bytes start like a Standard MIDI File.
bool LooksLikeMidi(std::string_view bytes);

// Settings, synthesizer, SoundFont and a player loaded with one MIDI file, created in
// that order and torn down in reverse; the settings outlive everything built on them.
// An output (sound card, WAV file) renders the synthesizer in real time from its own
// thread, which drives the player; it is stopped before anything it uses goes.
// FluidSynth stays behind this class: no caller sees its types.
class MidiSynth {
 public:
  MidiSynth();
  ~MidiSynth();
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;

  // Builds everything for the given MIDI file bytes (copied). On failure whatever was
  // built is torn down again.
  SynthStatus Create(const std::string& soundFont, std::string_view midi);

  // Puts a fresh player on the same file, so the next Play starts from its beginning.
  // Only while no output is started.
  SynthStatus ResetPlayer();

  // Starts the real-time output: driver "file" writes a WAV file `wavFile`; another name
  // opens that FluidSynth audio driver; an empty name tries the usual Linux outputs in
  // turn. False when no output could be opened.
  bool StartOutput(const std::string& driver, const std::string& wavFile);
  // Stops the output, if any; the player no longer moves on.
  void StopOutput();

  // Starts the player; the attached output (or Render) moves it on.
  void Play();
  // Stops the player; sounding notes are cut at the next block the output renders.
  void Stop();

  // True once the player has sent the file's last event, or has given up on the file.
  bool EventsDone() const;
  // Voices still sounding (notes in their release).
  int ActiveVoices() const;

  // Renders `frames` stereo frames of 16-bit samples onto the end of `out` (offline use,
  // no output started).
  void Render(int frames, std::vector<int16_t>& out);

  bool Created() const;

  // Output, player, synthesizer and settings, in that order.
  void Destroy();

 private:
  struct Fluid;  // the FluidSynth objects
  std::unique_ptr<Fluid> fluid_;
};

}  // namespace vorivuv
