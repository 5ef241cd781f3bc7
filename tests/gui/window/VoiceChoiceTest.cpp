/*
 * Checks that TVoiceChoice puts a sound-source menu with two checkable items just before the main
 * window's play item. Choosing an item sets the player's voice and writes the choice to a settings
 * file in the test's own folder. A later TVoiceChoice on the same file starts from that remembered
 * voice. The player's remarks become one information dialog per run, however often they are
 * emitted.
 */
#include "window/VoiceChoice.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "support/WindowTest.h"
#include "window/MainWindow.h"
#include "window/PlayControl.h"

namespace vorivuv {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class VoiceChoiceTest : public test::WindowTest {
 protected:
  // Settings() builds its path inside dir_, so a folder that failed to be created would send every
  // run's choice to a wrong place.
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Settings() const { return dir_.filePath(QStringLiteral("vorivuv.conf")); }
  std::unique_ptr<TFormMain> Form() { return std::make_unique<TFormMain>(dialogs, sounds, clipboard, player); }

};

TEST_F(VoiceChoiceTest, TheMenuStandsBeforeThePlayItemAndTheChoiceIsRemembered) {
  {
    const auto form = Form();
    const TVoiceChoice choice(*form, player, Settings());
    // 音源 comes right before the play item, with the SoundFont chosen at first.
    const QList<QAction*> bar = form->menuBar()->actions();
    const auto play = std::find_if(bar.begin(), bar.end(), [](QAction* a) { return a->text() == PlayCaption(); });
    ASSERT_NE(play, bar.end());
    // The play item must not be first, because the next lines read the item at play - 1.
    ASSERT_NE(play, bar.begin());
    EXPECT_EQ((*(play - 1))->text(), U("音源(&S)"));
    EXPECT_EQ((*(play - 1))->menu()->actions(), (QList<QAction*>{choice.SoundFontItem(), choice.BuzzerItem()}));
    EXPECT_EQ(choice.SoundFontItem()->text(), U("GMサウンドフォント(&G)"));
    EXPECT_EQ(choice.BuzzerItem()->text(), U("着信音ブザー(&B)"));
    EXPECT_TRUE(choice.SoundFontItem()->isChecked());
    EXPECT_EQ(player.voice(), PlayVoice::SoundFont);
    EXPECT_EQ(RememberedVoice(Settings()), PlayVoice::SoundFont);

    choice.BuzzerItem()->trigger();
    EXPECT_TRUE(choice.BuzzerItem()->isChecked());
    EXPECT_FALSE(choice.SoundFontItem()->isChecked());
    EXPECT_EQ(player.voice(), PlayVoice::Buzzer);
  }
  // The next run starts with the buzzer.
  EXPECT_EQ(RememberedVoice(Settings()), PlayVoice::Buzzer);
  // The player is put back to SoundFont first, so the Buzzer expected below can only come from the
  // constructor reading the remembered choice.
  player.setVoice(PlayVoice::SoundFont);
  const auto form = Form();
  const TVoiceChoice choice(*form, player, Settings());
  EXPECT_TRUE(choice.BuzzerItem()->isChecked());
  EXPECT_EQ(player.voice(), PlayVoice::Buzzer);
  choice.SoundFontItem()->trigger();
  EXPECT_EQ(RememberedVoice(Settings()), PlayVoice::SoundFont);
}

TEST_F(VoiceChoiceTest, TheBuzzerStandingInIsSaidOnceARun) {
  const auto form = Form();
  const TVoiceChoice choice(*form, player, Settings());
  // The same remark is sent twice and processEvents runs any queued handling before counting;
  // exactly one dialog must come of it.
  emit player.remark(U("ブザーで鳴らします"));
  emit player.remark(U("ブザーで鳴らします"));
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, U("ブザーで鳴らします"));
  EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Information);
}

}  // namespace
}  // namespace vorivuv
