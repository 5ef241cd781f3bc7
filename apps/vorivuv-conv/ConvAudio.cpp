/*
 * Renders a melody as an audio file and reports any trouble on the error stream. The melody's MIDI
 * bytes are rendered with either the buzzer voice or the General MIDI voice. The SoundFont comes
 * from --soundfont or, failing that, from the environment. IsAudioFormat and RenderAudioOutput
 * both go through AudioFormatOf, so an output format left out of its switch is neither treated as
 * audio nor rendered as itself.
 */
#include "vorivuv-conv/ConvAudio.h"

#include <optional>

#include "formats/MidiFile.h"
#include "sound/SoundFontSearch.h"
#include "sound/VoiceAudio.h"
#include "vorivuv-conv/Catalogue.h"
#include "vorivuv-conv/ConvProblems.h"
#include "vorivuv-conv/ConvTexts.h"

namespace vorivuv::cli {

namespace {

// The audio file an output format is, if it is one.
std::optional<AudioFormat> AudioFormatOf(OutputFormat to) {
  switch (to) {
    case OutputFormat::Wav: return AudioFormat::Wav;
    case OutputFormat::Flac: return AudioFormat::Flac;
    case OutputFormat::Ogg: return AudioFormat::Ogg;
    case OutputFormat::Opus: return AudioFormat::Opus;
    case OutputFormat::Mp3: return AudioFormat::Mp3;
    // Every other output format is not audio; RenderAudioOutput's value_or then turns such a
    // format into WAV.
    default: return std::nullopt;
  }
}

}  // namespace

bool IsAudioFormat(OutputFormat to) { return AudioFormatOf(to).has_value(); }

bool RenderAudioOutput(const ConvOptions& o, OutputFormat to, const MelodyRecord& record, std::string& bytes,
                       std::ostream& err) {
  // The SoundFont named by --soundfont, else by $VORIVUV_SOUNDFONT; either must exist.
  const std::string named = o.soundFont.empty() ? SoundFontFromEnvironment() : o.soundFont;
  // The suffix is added only when the name came from the environment, so a missing-SoundFont
  // message shows where the path came from.
  const std::string origin = o.soundFont.empty() ? " ($VORIVUV_SOUNDFONT)" : "";
  const VoiceAudioResult r = RenderMidiAudio(MidiFileBytes(record), o.beep ? VoiceKind::Beep : VoiceKind::Gm, named,
                                             {o.loops, o.fadeSeconds}, AudioFormatOf(to).value_or(AudioFormat::Wav), bytes);
  // The fallback notice does not depend on the status, so a buzzer render can print it and still
  // return true.
  if (r.fellBack) {
    err << "vorivuv-conv: " << Tr("no SoundFont is installed, so the ringtone buzzer plays instead") << "\n";
  }
  if (r.status == SynthStatus::NoSoundFont) {
    // A missing SoundFont is reported under the name that was asked for; other synth failures are
    // reported under r.soundFont.
    err << "vorivuv-conv: " << named << origin << ": " << SynthText(r.status) << "\n";
  } else if (r.status != SynthStatus::Ok) {
    err << "vorivuv-conv: " << r.soundFont << ": " << SynthText(r.status) << "\n";
  } else if (r.render.problem != RenderProblem::None) {
    err << "vorivuv-conv: " << RenderErrorText(r.render) << "\n";
  }
  // The result comes from r.ok() alone; the messages above only describe it.
  return r.ok();
}

}  // namespace vorivuv::cli
