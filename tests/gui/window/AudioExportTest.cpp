#include "window/AudioExport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>

#include "sound/BuzzerVoice.h"
#include "support/AudioCheck.h"
#include "support/TestUtil.h"
#include "support/WindowTest.h"
#include "window/ImportExportMenus.h"
#include "window/MainWindow.h"

namespace vorivuv {
namespace {

using AudioExport = test::WindowTest;

TEST_F(AudioExport, WritesTheMelodyAsTheAudioFileChosenWithTheVoiceChosen) {
  ASSERT_TRUE(dir_.isValid());
  player.setVoice(PlayVoice::Buzzer);
  TFormMain form(dialogs, sounds, clipboard, player);
  AddImportExportMenus(form);
  QAction* item = AddAudioExport(form, player);
  EXPECT_EQ(item->text(), QString::fromUtf8("着信音オーディオ(&A)..."));
  // ド as a quarter note: its note-off 180 + 42 ticks into the file.
  form.SetMelodyUntitled(test::Melody(120, {{28, 120}}), QStringLiteral("x.MLD"));
  const double end = test::SecondsOfTicks(180 + 42);

  for (const auto& [name, rate] : {std::pair{"ring.opus", 48000}, std::pair{"ring.flac", 44100}}) {
    const QString path = Path(name);
    dialogs.files.push_back(path);
    item->trigger();
    const auto audio = test::DecodeWav(test::ReadFile(path).toStdString());
    ASSERT_TRUE(audio) << name;
    EXPECT_EQ(audio->sampleRate, rate) << name;
    EXPECT_NEAR(audio->Seconds(), end + kBuzzerReleaseSeconds, 0.04) << name;
    // The buzzer's square wave at ド (C5).
    EXPECT_GT(test::ToneAmplitude(*audio, 523.25, end - 0.3, end - 0.05), 0.3) << name;
  }
  // Cancelled: nothing written, nothing said.
  item->trigger();
  EXPECT_TRUE(dialogs.shown.empty());

  // A name whose extension is no audio format the program writes is refused by name,
  // not written as WAV under it; an existing file is asked about first.
  dialogs.files.push_back(Path("ring.m4a"));
  item->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("ring.m4a"))) << dialogs.shown[0].text.toStdString();
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral(".wav .flac .ogg .opus .mp3")));
  EXPECT_FALSE(QFile::exists(Path("ring.m4a")));
  dialogs.shown.clear();
  test::WriteFile(Path("ring.mp3"), "keep");
  dialogs.files.push_back(Path("ring.mp3"));
  dialogs.answers.push_back(MsgResult::No);
  item->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("「ring.mp3」は既にあります。\n置き換えますか？"));
  EXPECT_EQ(test::ReadFile(Path("ring.mp3")), "keep");
}

}  // namespace
}  // namespace vorivuv
