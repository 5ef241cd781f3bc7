/*
 * Plans the voice with PlanVoice, loads a SoundFontSynth at the format's rate or builds a
 * BuzzerVoice, and hands the voice to RenderAudio. A planning or loading failure returns early,
 * carrying the status and the SoundFont path for the caller's message.
 */
#include "sound/VoiceAudio.h"

#include <memory>

#include "sound/BuzzerVoice.h"
#include "sound/SoundFontSynth.h"

namespace vorivuv {

VoiceAudioResult RenderMidiAudio(std::string_view midi, VoiceKind wanted, const std::string& named,
                                 const RenderOptions& options, AudioFormat format, std::string& bytes) {
  VoiceAudioResult result;
  const int rate = AudioSampleRate(format);
  VoicePlan plan;
  result.status = PlanVoice(wanted, named, plan);
  // When no SoundFont was found, the named path is reported instead.
  result.soundFont = plan.soundFont.empty() ? named : plan.soundFont;
  result.fellBack = plan.fellBack;
  if (result.status != SynthStatus::Ok) return result;
  std::unique_ptr<Voice> voice;
  if (plan.kind == VoiceKind::Gm) {
    std::unique_ptr<SoundFontSynth> synth;
    result.status = SoundFontSynth::Load(plan.soundFont, rate, synth);
    if (result.status != SynthStatus::Ok) return result;
    voice = std::move(synth);
  } else {
    voice = std::make_unique<BuzzerVoice>(rate);
  }
  RenderAudio(midi, *voice, options, format, bytes, result.render);
  return result;
}

}  // namespace vorivuv
