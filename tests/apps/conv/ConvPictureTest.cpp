// vorivuv-conv drawing the piano roll as PNG and SVG pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/conv/CliTestUtil.h"
#include "formats/PianoRollLayout.h"
#include "melody/FileIO.h"
#include "notations/KatakanaText.h"
#include "picture/PianoRollPicture.h"
#include "support/TempDir.h"
#include "support/TestUtil.h"
#include "vorivuv-conv/ConvCli.h"
#include "vorivuv-conv/ConvPicture.h"

namespace vorivuv {
namespace {

using test::Conv;
using test::ConvRun;
using test::Sj;

// Each test starts with 曲.txt in its folder, so every case converts the same four notes and the
// file's stem supplies the default title 曲.
class ConvPicture : public test::TempDir {
 protected:
  void SetUp() override {
    TempDir::SetUp();
    ASSERT_EQ(WriteFileReplacing(Path("曲.txt"), "ド４レ＃８・１６ド＃▲２"), 0);  // UTF-8 text
  }
  // cairo numbers the surfaces it makes in a process: the SVG's one id differs between
  // runs in the same process.
  static std::string WithoutSurfaceIds(std::string svg) {
    // Each match keeps its id="surface prefix and loses everything up to the next quote; the
    // search for that quote starts past the quote inside id=", so id="surface12" becomes
    // id="surface".
    for (size_t at = svg.find("id=\"surface"); at != std::string::npos; at = svg.find("id=\"surface", at + 1)) {
      const size_t end = svg.find('"', at + 4);
      svg.replace(at, end - at, "id=\"surface");
    }
    return svg;
  }
  // The picture the library draws of 曲.txt read at `tempo`, with `title`.
  static std::string Expected(const char* title, PictureFormat format, int32_t tempo = 120) {
    // The melody starts empty at `tempo`, and the katakana reader then adds the notes, so the
    // expected picture comes from the library's own layout and drawing.
    MelodyRecord r = test::Melody(tempo, {});
    TextToMelody(r, Sj("ド４レ＃８・１６ド＃▲２"));
    return *PianoRollPicture(LayOutPianoRoll(r, title), format);
  }
};

TEST_F(ConvPicture, WritesTheRollByOptionOrExtension) {
  const struct {
    std::vector<std::string> options;
    const char* output;  // a file in the folder, or "" for standard output
    const char* title;
    PictureFormat format;
    int32_t tempo;
  } cases[] = {
      {{}, "roll.png", "曲", PictureFormat::Png, 120},
      {{}, "roll.SVG", "曲", PictureFormat::Svg, 120},
      {{"--to", "png", "--title", "ソング"}, "", "ソング", PictureFormat::Png, 120},
      {{"--to=svg", "--tempo", "144"}, "", "曲", PictureFormat::Svg, 144},
      {{"--to", "svg", "--title="}, "roll.txt", "", PictureFormat::Svg, 120},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {Path("曲.txt")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // An empty output name means no -o, so the picture is taken from the program's standard
    // output.
    if (*c.output) args.insert(args.end(), {"-o", Path(c.output)});
    const ConvRun run = Conv(args);
    ASSERT_EQ(run.status, cli::kExitDone) << run.err;
    std::string written = run.out;
    if (*c.output) {
      ASSERT_EQ(ReadFileBytes(Path(c.output), written), 0);
    }
    // EXPECT_TRUE over == keeps a mismatch from printing both pictures in full; only the output
    // name and title are shown.
    EXPECT_TRUE(WithoutSurfaceIds(written) == WithoutSurfaceIds(Expected(c.title, c.format, c.tempo)))
        << c.output << " " << c.title;
  }
}

TEST(ConvPictureTitle, TitlesTheRollWithTheInputsName) {
  const struct {
    std::optional<std::string> title;
    std::string input;
    std::string expected;
  } cases[] = {
      {std::nullopt, "songs/曲.v2.mld", "曲.v2"},
      {std::nullopt, "-", ""},
      {"題", "曲.mld", "題"},
      {std::nullopt, Sj("曲.mld"), "曲"},  // a Shift-JIS file name
  };
  // Traced cases: a given title wins, "-" gives no title, and otherwise only the last extension of
  // the file name is dropped, so songs/曲.v2.mld gives 曲.v2 and a Shift-JIS name still gives 曲 in
  // UTF-8.
  for (const auto& c : cases) EXPECT_EQ(cli::PictureTitle(c.title, c.input), c.expected) << c.input;
}

TEST_F(ConvPicture, RefusesTheTitleWhereNothingShowsIt) {
  // The .mld extension selects an output with no title field, so the run ends with the usage
  // status.
  const ConvRun run = Conv({Path("曲.txt"), "--title", "題", "-o", Path("x.mld")});
  EXPECT_EQ(run.status, cli::kExitUsage);
  EXPECT_NE(run.err.find("--title applies only to --to omd, png and svg"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace vorivuv
