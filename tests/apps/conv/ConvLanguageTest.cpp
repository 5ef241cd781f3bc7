// vorivuv-conv speaks one language a run: Japanese under a ja_* locale, English otherwise,
// whether or not the locale is generated on the machine, from the build tree and from an
// installed layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "apps/conv/CliTestUtil.h"
#include "melody/FileIO.h"
#include "support/TempDir.h"

namespace vorivuv {
namespace {

namespace fs = std::filesystem;

using test::ShellRun;

// Runs `program` with only the given locale variables (and PATH) in its environment;
// standard output and error together.
ShellRun RunWith(const std::string& dir, const std::string& environment, const std::string& program,
                 const std::string& args) {
  return test::RunShell("cd '" + dir + "' && env -i PATH=/usr/bin:/bin " + environment + " '" + program + "' " + args +
                        " 2>&1");
}

bool HasJapanese(const std::string& s) {
  return s.find("\xE3") != std::string::npos;  // kana and the Japanese punctuation
}

bool HasEnglishWord(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z'); });
}

struct LanguageCase {
  const char* environment;
  bool japanese;
};

constexpr LanguageCase kLanguageCases[] = {
    {"LANG=C", false},
    {"LANG=ja_JP.UTF-8", true},
    {"LANG=ja_JP.eucJP", true},
    {"LC_MESSAGES=ja_JP.UTF-8 LANG=C", true},
    {"LC_ALL=C LANG=ja_JP.UTF-8", false},
    {"LANG=fr_FR.UTF-8", false},
    {"", false},
};

using ConvLanguage = test::TempDir;

TEST_F(ConvLanguage, AMissingFileIsReportedInOneLanguage) {
  for (const LanguageCase& c : kLanguageCases) {
    const ShellRun run = RunWith(dir_.string(), c.environment, VORIVUV_CONV_PATH, "nosuch.txt");
    EXPECT_EQ(run.status, 2) << c.environment;
    const std::string prefix = "vorivuv-conv: nosuch.txt: ";
    ASSERT_TRUE(run.out.starts_with(prefix)) << c.environment << ": " << run.out;
    const std::string reason = run.out.substr(prefix.size());
    if (c.japanese) {
      EXPECT_EQ(reason, "ファイルが見つかりません\n") << c.environment;
    } else {
      EXPECT_EQ(reason, "no such file\n") << c.environment;
    }
  }
}

TEST_F(ConvLanguage, HelpAndUsageErrorsFollowTheLocale) {
  for (const LanguageCase& c : kLanguageCases) {
    const ShellRun help = RunWith(dir_.string(), c.environment, VORIVUV_CONV_PATH, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.starts_with("使い方: vorivuv-conv"), c.japanese) << c.environment;
    EXPECT_EQ(help.out.find("Converts ringtone melodies") == std::string::npos, c.japanese) << c.environment;

    const ShellRun misuse = RunWith(dir_.string(), c.environment, VORIVUV_CONV_PATH, "--tempo 100 x.txt");
    EXPECT_EQ(misuse.status, 2);
    // Apart from the option, its value and the program's name, one language only.
    std::string words = misuse.out;
    for (const std::string name : {"vorivuv-conv", "--tempo", "--help"}) {
      for (size_t at; (at = words.find(name)) != std::string::npos;) words.erase(at, name.size());
    }
    EXPECT_EQ(HasJapanese(words), c.japanese) << c.environment << ": " << misuse.out;
    EXPECT_EQ(HasEnglishWord(words), !c.japanese) << c.environment << ": " << misuse.out;
  }
}

// What the readers and the audio renderer report comes out worded in the run's language,
// the place (line and column, byte offset) and the characters at fault included.
TEST_F(ConvLanguage, ReadersAndRenderingAreReportedInOneLanguage) {
  struct Case {
    const char* file;
    std::string bytes;
    const char* args;
    const char* english;
    const char* japanese;
  };
  const Case cases[] = {
      {"bad.rtttl", "x:d=4,o=5,b=120:c,q", "",  //
       "bad.rtttl:1:19: 'q' is not an RTTTL note",  //
       "bad.rtttl:1:19: 「q」 は RTTTL の音符ではありません"},
      {"bad.mid", "RIFF....WAVEfmt ", "",  //
       "bad.mid: byte 0: not a MIDI file (it does not begin with MThd)",
       "bad.mid: 0 バイト目: MIDI ファイルではありません (初めに MThd がありません)"},
      {"bad.mml", "cde\n  t0 c", "",  //
       "bad.mml:2:3: 't0': t takes a number from 1 to 999",  //
       "bad.mml:2:3: 「t0」: t は 1〜999 の数と書きます"},
      {"two.rtttl", "a::c\nb::d", "--song 3",  //
       "two.rtttl: there is no ringtone 3 (the text has 2)",  //
       "two.rtttl: 3 曲目はありません (2 曲です)"},
      {"slow.mml", "t100 c", "-o slow.mld",  //
       "slow.mml: note: tempo 100 became 120 (the notes keep their proportions)",
       "slow.mml: 注意: テンポ 100 を 120 にしました (音の長さの比はそのままです)"},
      // Three times 128 whole notes of 2 seconds, each with its lead-in.
      {"long.mml", "l1 " + std::string(128, 'c'), "--voice beep --loop 3 -o long.wav",  //
       "the audio would last 772 seconds, more than the 600 that are written at most: nothing was written",
       "音声が 772 秒になります。書き出せるのは 600 秒までのため、書き出しませんでした"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(WriteFileReplacing((dir_ / c.file).string(), c.bytes), 0);
    for (const bool japanese : {false, true}) {
      const ShellRun run = RunWith(dir_.string(), japanese ? "LANG=ja_JP.UTF-8" : "LANG=C", VORIVUV_CONV_PATH,
                                     std::string(c.file) + " " + c.args);
      EXPECT_EQ(run.out, std::string("vorivuv-conv: ") + (japanese ? c.japanese : c.english) + "\n") << c.file;
    }
  }
}

TEST_F(ConvLanguage, AnInstalledProgramFindsItsCatalogueBesideIt) {
  // prefix/bin/vorivuv-conv with prefix/share/locale, as cmake --install lays them out.
  fs::create_directories(dir_ / "bin");
  fs::copy_file(VORIVUV_CONV_PATH, dir_ / "bin/vorivuv-conv");
  const std::string program = (dir_ / "bin/vorivuv-conv").string();
  EXPECT_EQ(RunWith(dir_.string(), "LANG=ja_JP.UTF-8", program, "nosuch.txt").out,
            "vorivuv-conv: nosuch.txt: no such file\n");
  fs::create_directories(dir_ / "share/locale/ja/LC_MESSAGES");
  fs::copy_file(fs::path(VORIVUV_BINARY_DIR) / "locale/ja/LC_MESSAGES/vorivuv-conv.mo",
                dir_ / "share/locale/ja/LC_MESSAGES/vorivuv-conv.mo");
  EXPECT_EQ(RunWith(dir_.string(), "LANG=ja_JP.UTF-8", program, "nosuch.txt").out,
            "vorivuv-conv: nosuch.txt: ファイルが見つかりません\n");
}

}  // namespace
}  // namespace vorivuv
