// The piano roll following real playback, on an X display (run under xvfb-run): a melody
// converted in the window, played by the synthesizer into a WAV file, and the note the
// roll and the listing highlight read at several moments against the MIDI file's timing;
// the WAV file shows the first note heard when the roll's clock says.
// With VORIVUV_SCREENSHOT_DIR set, a picture of the window in mid-play is saved there
// (docs/pianoroll.png: VORIVUV_SCREENSHOT_DIR=$PWD/docs ctest --test-dir build -R PianoRollPlayback).
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "formats/MelodyTiming.h"
#include "services/FluidMediaPlayer.h"
#include "services/Settings.h"
#include "support/RecordingSoundEvents.h"
#include "support/MainWindowAccess.h"
#include "support/QtTestApp.h"
#include "support/ScriptedClipboard.h"
#include "support/ScriptedDialogs.h"
#include "support/TestUtil.h"
#include "support/WavCheck.h"
#include "melody/FileIO.h"
#include "widgets/PianoRollView.h"
#include "window/MainWindow.h"
#include "window/PianoRollPane.h"
#include "window/PlayControl.h"

namespace vorivuv {
namespace {

TEST(PianoRollPlayback, HighlightsTheNoteHeardAsTheMidiFileTimesIt) {
  test::QtTestApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SetSettingsFolder(dir.path());
  qputenv("VORIVUV_AUDIO_DRIVER", "file");
  qputenv("VORIVUV_AUDIO_FILE", dir.filePath(QStringLiteral("out.wav")).toUtf8());

  ScriptedDialogs dialogs;
  RecordingSoundEvents sounds;
  ScriptedClipboard clipboard;
  FluidMediaPlayer player;
  TFormMain form(dialogs, sounds, clipboard, player);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  MainWindowTestAccess ui(form);
  TPianoRollView& view = form.findChild<TPianoRollPane*>()->View();

  // Tempo 144: a sixteenth lasts 12 ticks, about 104 ms, the most the highlight may be
  // off. Leading rest, notes of every length, a rest between them.
  ui.ComboBoxTempo->setCurrentIndex(1);
  ui.Memo->setPlainText(QStringLiteral("・８ド８レ１６ミ４・８ファ８ソ２ラ１６シ８"));
  ui.mnToData->trigger();
  const MelodyRecord& melody = form.Melody();
  ASSERT_EQ(melody.NoteCount, 9);
  const auto timings = MidiSlotTimings(melody);
  const double tickMs = MidiTickMs(melody);
  const double sixteenthMs = 12 * tickMs;
  const TPlaybackFollower& follower = form.findChild<TPianoRollPane*>()->Follower();

  ui.mnPlay->trigger();
  if (!form.PlayControl().Playing()) GTEST_SKIP() << "the synthesizer cannot play here (no SoundFont?)";
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(follower.Following());
  // Where the file stands when playing starts: at its first note, as the player skips the
  // silent lead-in.
  const double startMs = FirstNoteTick(timings) * tickMs;
  const double endMs = timings.back().endTick * tickMs - startMs;

  // The slot the file plays `ms` after playing started.
  auto slotAt = [&](double ms) { return SlotPlayingAt(timings, tickMs, startMs + ms); };
  int samples = 0;
  bool saved = false;
  for (double at = 30; at < endMs; at += 55) {
    // The window runs its events before each look, however late the loop is.
    do {
      QTest::qWait(2);
    } while (static_cast<double>(clock.elapsed()) < at);
    const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const int shown = view.Playing();
    // What the roll shows is what the file plays at some moment within a sixteenth.
    const bool inStep = shown == slotAt(now) || shown == slotAt(now - sixteenthMs) || shown == slotAt(now + sixteenthMs);
    EXPECT_TRUE(inStep) << "at " << now << " ms the roll shows slot " << shown << ", the file plays " << slotAt(now);
    // The listing marks the same line.
    const auto marks = ui.Memo->extraSelections();
    if (shown >= 0) {
      ASSERT_EQ(marks.size(), 1) << now;
      EXPECT_EQ(marks[0].cursor.blockNumber(), shown) << now;
    }
    ++samples;
    if (const char* shots = std::getenv("VORIVUV_SCREENSHOT_DIR"); shots && !saved && shown == 5) {
      saved = form.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/pianoroll.png"));
    }
  }
  EXPECT_GE(samples, 20);
  // The end of playing clears the highlight.
  QTRY_VERIFY_WITH_TIMEOUT(!form.PlayControl().Playing(), 5000);
  EXPECT_EQ(view.Playing(), -1);
  EXPECT_TRUE(ui.Memo->extraSelections().isEmpty());

  // What was heard: the first note sounds in the WAV file at once, when the roll's clock has it.
  std::string bytes;
  ASSERT_EQ(ReadFileBytes(dir.filePath(QStringLiteral("out.wav")).toStdString(), bytes), 0);
  const auto wav = test::ParseWav(bytes);
  ASSERT_TRUE(wav);
  EXPECT_NEAR(wav->FirstSoundAt(0.001) * 1000.0, 0.0, sixteenthMs);
}

}  // namespace
}  // namespace vorivuv
