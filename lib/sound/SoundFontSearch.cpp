/*
 * Decides which voice will sound and where its SoundFont lies: an explicit name, the environment,
 * or the first readable standard path. Status codes get Japanese texts for display. PlanVoice ties
 * these together and turns a missing installed SoundFont into the buzzer fallback.
 */
#include "sound/SoundFontSearch.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace vorivuv {

std::vector<std::string> StandardSoundFonts() {
  std::vector<std::string> list;
  for (const char* name : {"default-GM.sf2", "FluidR3_GM.sf2", "TimGM6mb.sf2"}) {
    list.push_back(std::string("/usr/share/sounds/sf2/") + name);
  }
  return list;
}

std::string SoundFontFromEnvironment() {
  const char* env = std::getenv("VORIVUV_SOUNDFONT");
  // An unset variable gives the same empty string as one set to nothing.
  return env ? env : "";
}

std::string FindSoundFont(const std::vector<std::string>& candidates) {
  for (const std::string& path : candidates) {
    struct stat st {};
    // Only a regular file this process can read counts; directories and unreadable paths are
    // passed over.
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

std::string BuzzerFallbackNotice() {
  return "音色ファイル(SoundFont)がインストールされていないため、着信音ブザーで鳴らします";
}

SynthStatus PlanVoice(VoiceKind wanted, const std::string& named, VoicePlan& plan,
                      const std::vector<std::string>& standard) {
  plan = VoicePlan{};
  plan.kind = wanted;
  if (wanted == VoiceKind::Beep) return SynthStatus::Ok;
  // A named SoundFont is the only candidate, so a missing one never falls back to the standard
  // list.
  plan.soundFont = named.empty() ? FindSoundFont(standard) : FindSoundFont({named});
  if (!plan.soundFont.empty()) return SynthStatus::Ok;
  if (!named.empty()) return SynthStatus::NoSoundFont;
  // Reached only when nothing was named: the General MIDI request becomes the buzzer.
  plan.kind = VoiceKind::Beep;
  plan.fellBack = true;
  return SynthStatus::Ok;
}

}  // namespace vorivuv
