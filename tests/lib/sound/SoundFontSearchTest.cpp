/*
 * Tests how a SoundFont is chosen. FindSoundFont returns the first candidate that is a readable
 * file. PlanVoice turns the wanted voice, a named file and the standard list into a VoicePlan: a
 * named file must exist, while a missing standard one falls back to the buzzer. The fixture's
 * temporary folder holds two tiny files and a directory named folder.sf2, so merely existing is
 * not enough.
 */
#include "sound/SoundFontSearch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/TempDir.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;

class SoundFontSearch : public test::TempDir {
 protected:
  void SetUp() override {
    TempDir::SetUp();
    // A directory with a SoundFont name must be passed over.
    fs::create_directories(Path("folder.sf2"));
    // The content is no real SoundFont; only the finding of the file is tested.
    for (const char* name : {"a.sf2", "b.sf2"}) std::ofstream(Path(name)) << "x";
  }
};

TEST_F(SoundFontSearch, TakesTheFirstReadableFile) {
  EXPECT_EQ(FindSoundFont({Path("missing.sf2"), Path("folder.sf2"), Path("b.sf2"), Path("a.sf2")}), Path("b.sf2"));
  EXPECT_EQ(FindSoundFont({Path("missing.sf2"), Path("folder.sf2")}), "");
  EXPECT_EQ(FindSoundFont({}), "");
  EXPECT_EQ(StandardSoundFonts(), (std::vector<std::string>{"/usr/share/sounds/sf2/default-GM.sf2",
                                                            "/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                                            "/usr/share/sounds/sf2/TimGM6mb.sf2"}));
}

TEST_F(SoundFontSearch, ANamedSoundFontMustExistAMissingStandardOneFallsBackToTheBuzzer) {
  const std::vector<std::string> installed = {Path("missing.sf2"), Path("a.sf2")};
  const std::vector<std::string> none = {Path("missing.sf2")};
  const struct {
    VoiceKind wanted;
    std::string named;
    std::vector<std::string> standard;
    SynthStatus status;
    VoiceKind kind;
    std::string soundFont;
    bool fellBack;
  } cases[] = {
      {VoiceKind::Gm, "", installed, SynthStatus::Ok, VoiceKind::Gm, Path("a.sf2"), false},
      {VoiceKind::Gm, Path("b.sf2"), installed, SynthStatus::Ok, VoiceKind::Gm, Path("b.sf2"), false},
      // Named and missing: an error, never another SoundFont in its place.
      {VoiceKind::Gm, Path("missing.sf2"), installed, SynthStatus::NoSoundFont, VoiceKind::Gm, "", false},
      {VoiceKind::Gm, Path("folder.sf2"), none, SynthStatus::NoSoundFont, VoiceKind::Gm, "", false},
      {VoiceKind::Gm, "", none, SynthStatus::Ok, VoiceKind::Beep, "", true},
      {VoiceKind::Beep, Path("missing.sf2"), none, SynthStatus::Ok, VoiceKind::Beep, "", false},
  };
  for (const auto& c : cases) {
    VoicePlan plan;
    const std::string what = c.named + " / " + c.standard.back();
    EXPECT_EQ(PlanVoice(c.wanted, c.named, plan, c.standard), c.status) << what;
    // When PlanVoice refuses, the plan's fields are not compared.
    if (c.status != SynthStatus::Ok) continue;
    EXPECT_EQ(plan.kind, c.kind) << what;
    EXPECT_EQ(plan.soundFont, c.soundFont) << what;
    EXPECT_EQ(plan.fellBack, c.fellBack) << what;
  }
}

// An empty value counts as no SoundFont named. The variable is removed at the end so that the
// process environment is left as other tests expect.
TEST_F(SoundFontSearch, TheEnvironmentNamesOneSoundFont) {
  ::setenv("VORIVUV_SOUNDFONT", Path("missing.sf2").c_str(), 1);
  EXPECT_EQ(SoundFontFromEnvironment(), Path("missing.sf2"));
  VoicePlan plan;
  EXPECT_EQ(PlanVoice(VoiceKind::Gm, SoundFontFromEnvironment(), plan, {Path("a.sf2")}), SynthStatus::NoSoundFont);
  ::setenv("VORIVUV_SOUNDFONT", "", 1);
  EXPECT_EQ(SoundFontFromEnvironment(), "");
  ::unsetenv("VORIVUV_SOUNDFONT");
  EXPECT_EQ(SoundFontFromEnvironment(), "");
}

}  // namespace
}  // namespace vorivuv
