#include "melody/CommandLine.h"

#include <gtest/gtest.h>

namespace vorivuv {
namespace {

struct CommandLineCase {
  std::vector<std::string> args;
  std::string file;
  bool playOnly;
  std::string handOff;
};

TEST(CommandLine, Table) {
  const CommandLineCase cases[] = {
      {{}, "", false, ""},
      {{"song.mld"}, "song.mld", false, ""},
      // Switches in any letter case.
      {{"/s", "/p", "/cin"}, "", true, "/CIN"},
      {{"/CoUt"}, "", false, "/COUT"},
      {{"/Cin", "x.mld"}, "x.mld", false, "/CIN"},
      // The last file wins; the switch between them still counts.
      {{"a.mld", "/CIN", "b.mld"}, "b.mld", false, "/CIN"},
      // The last hand-off switch wins.
      {{"/CIN", "/COUT"}, "", false, "/COUT"},
      {{"/COUT", "/P", "/cin"}, "", true, "/CIN"},
      // Anything else is a file name, exactly as written: look-alikes included.
      {{"/X"}, "/X", false, ""},
      {{"/CINX"}, "/CINX", false, ""},
      {{"/c"}, "/c", false, ""},
      {{"-P"}, "-P", false, ""},
      {{"/home/u/My Song.MLD"}, "/home/u/My Song.MLD", false, ""},
      {{"ドレミ.mld", "/P"}, "ドレミ.mld", true, ""},
      {{"/P", ""}, "", true, ""},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += "[" + a + "]";
    const TCommandLine r = ParseCommandLine(c.args);
    EXPECT_EQ(r.CurrentFileName, c.file) << joined;
    EXPECT_EQ(r.PlayOnly, c.playOnly) << joined;
    EXPECT_EQ(r.HandOffMode, c.handOff) << joined;
    EXPECT_TRUE(r.ShowSpecial) << joined;
  }
}

TEST(CommandLine, CaseFoldingIsAsciiOnly) {
  EXPECT_TRUE(EqualsIgnoringAsciiCase("wAiT", "WAIT"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("WAIT ", "WAIT"));
  EXPECT_FALSE(EqualsIgnoringAsciiCase("ＷＡＩＴ", "WAIT"));
  // The trail byte of ピ (83 73) is "s"; the lead byte keeps it from matching "/S".
  EXPECT_FALSE(EqualsIgnoringAsciiCase(std::string("\x83\x73", 2), "/S"));
}

TEST(HelpFile, BesideTheProgram) {
  EXPECT_EQ(HelpFilePath("/opt/vorivuv"), "/opt/vorivuv/VORIVUV.hlp");
  EXPECT_EQ(HelpFilePath("/opt/vorivuv/"), "/opt/vorivuv/VORIVUV.hlp");
  EXPECT_EQ(HelpFilePath("/"), "/VORIVUV.hlp");
}

}  // namespace
}  // namespace vorivuv
