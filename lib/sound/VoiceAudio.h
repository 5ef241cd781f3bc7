// A MIDI file rendered into an audio file with the voice asked for: the General MIDI
// SoundFont (the one named, which must exist, or else the first installed, or the buzzer
// when none is installed) or the phone buzzer. What the converter's audio output and the
// window's audio export share; each words the outcome in its own messages.
#pragma once

#include <string>
#include <string_view>

#include "sound/AudioRender.h"
#include "sound/SoundFontSearch.h"
#include "sound/Voice.h"

namespace vorivuv {

struct VoiceAudioResult {
  SynthStatus status = SynthStatus::Ok;  // not Ok: `soundFont` could not be used
  std::string soundFont;                 // the SoundFont named or found
  bool fellBack = false;                 // the buzzer stood in for a missing SoundFont
  RenderError render;                    // why rendering failed (RenderAudio), when it did
  bool ok() const { return status == SynthStatus::Ok && render.problem == RenderProblem::None; }
};

// Renders `midi` as `format` into `bytes` with the voice `wanted`, the SoundFont `named`
// (empty: the installed ones).
VoiceAudioResult RenderMidiAudio(std::string_view midi, VoiceKind wanted, const std::string& named,
                                 const RenderOptions& options, AudioFormat format, std::string& bytes);

}  // namespace vorivuv
