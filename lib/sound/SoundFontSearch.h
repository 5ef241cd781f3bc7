// Which SoundFont sounds the General MIDI voice, what went wrong when none can, and the
// Japanese texts of those outcomes.
//
// A SoundFont named explicitly (--soundfont, $VORIVUV_SOUNDFONT) is the only one tried:
// when it is missing or broken that is an error. Otherwise the General MIDI SoundFonts
// Debian installs are looked for in turn; when none is installed the buzzer voice plays
// instead, with a one-line notice.
#pragma once

#include <string>
#include <vector>

#include "sound/Voice.h"

namespace vorivuv {

// The General MIDI SoundFonts looked for when none is named, in order.
std::vector<std::string> StandardSoundFonts();

// $VORIVUV_SOUNDFONT, or "" when it is unset or empty.
std::string SoundFontFromEnvironment();

// The first candidate that is a readable file, or "" when there is none.
std::string FindSoundFont(const std::vector<std::string>& candidates);

enum class SynthStatus {
  Ok,
  NotMidi,       // the bytes are not a Standard MIDI File
  NoSoundFont,   // no SoundFont found
  BadSoundFont,  // the SoundFont could not be loaded
  NoSynth,       // the synthesizer could not be created
};

// Japanese text of a status, UTF-8.
std::string SynthStatusText(SynthStatus status);

// The notice when the buzzer stands in for a missing General MIDI SoundFont, UTF-8.
std::string BuzzerFallbackNotice();

// The voice that will sound and, for the General MIDI voice, its SoundFont.
struct VoicePlan {
  VoiceKind kind = VoiceKind::Gm;
  std::string soundFont;   // the file, for VoiceKind::Gm
  bool fellBack = false;   // the buzzer plays because no SoundFont is installed
};

// Plans the voice `wanted`, with the SoundFont `named` (empty: the first of `standard`).
// A named SoundFont that is not a readable file gives NoSoundFont; no standard SoundFont
// gives the buzzer with `fellBack` set.
SynthStatus PlanVoice(VoiceKind wanted, const std::string& named, VoicePlan& plan,
                      const std::vector<std::string>& standard = StandardSoundFonts());

}  // namespace vorivuv
