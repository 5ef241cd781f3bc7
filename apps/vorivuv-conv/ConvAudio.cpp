#include "vorivuv-conv/ConvAudio.h"

#include <memory>

#include "formats/MidiFile.h"
#include "sound/AudioRender.h"
#include "sound/BuzzerVoice.h"
#include "sound/SoundFontSearch.h"
#include "sound/SoundFontSynth.h"
#include "vorivuv-conv/Catalogue.h"
#include "vorivuv-conv/ConvTexts.h"

namespace vorivuv::cli {

namespace {

AudioFormat AudioFormatOf(OutputFormat to) {
  switch (to) {
    case OutputFormat::Flac: return AudioFormat::Flac;
    case OutputFormat::Ogg: return AudioFormat::Ogg;
    case OutputFormat::Opus: return AudioFormat::Opus;
    case OutputFormat::Mp3: return AudioFormat::Mp3;
    default: return AudioFormat::Wav;
  }
}

}  // namespace

bool IsAudioFormat(OutputFormat to) {
  return to == OutputFormat::Wav || to == OutputFormat::Flac || to == OutputFormat::Ogg || to == OutputFormat::Opus ||
         to == OutputFormat::Mp3;
}

bool RenderAudioOutput(const ConvOptions& o, OutputFormat to, const MelodyRecord& record, std::string& bytes,
                       std::ostream& err) {
  const AudioFormat format = AudioFormatOf(to);
  const int rate = AudioSampleRate(format);
  // The SoundFont named by --soundfont, else by $VORIVUV_SOUNDFONT; either must exist.
  const std::string named = o.soundFont.empty() ? SoundFontFromEnvironment() : o.soundFont;
  const std::string origin = o.soundFont.empty() ? " ($VORIVUV_SOUNDFONT)" : "";

  VoicePlan plan;
  if (const SynthStatus s = PlanVoice(o.beep ? VoiceKind::Beep : VoiceKind::Gm, named, plan); s != SynthStatus::Ok) {
    err << "vorivuv-conv: " << named << origin << ": " << SynthText(s) << "\n";
    return false;
  }
  if (plan.fellBack) {
    err << "vorivuv-conv: " << Tr("no SoundFont is installed, so the ringtone buzzer plays instead") << "\n";
  }
  std::unique_ptr<Voice> voice;
  if (plan.kind == VoiceKind::Gm) {
    std::unique_ptr<SoundFontSynth> synth;
    if (const SynthStatus s = SoundFontSynth::Load(plan.soundFont, rate, synth); s != SynthStatus::Ok) {
      err << "vorivuv-conv: " << plan.soundFont << ": " << SynthText(s) << "\n";
      return false;
    }
    voice = std::move(synth);
  } else {
    voice = std::make_unique<BuzzerVoice>(rate);
  }

  std::string error;
  if (!RenderAudio(MidiFileBytes(record), *voice, {o.loops, o.fadeSeconds}, format, bytes, error)) {
    err << "vorivuv-conv: " << error << "\n";
    return false;
  }
  return true;
}

}  // namespace vorivuv::cli
