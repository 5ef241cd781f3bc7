// The main window's start and end: the command line, "/CIN" taking the clipboard's text,
// the hand-off at the end for "/CIN" and "/COUT", the companion's "shell" value, errors
// during start-up, and clipboard auto-capture. The clipboard is scripted; the companion's
// settings live in a temporary folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <memory>
#include <optional>

#include "support/MainWindowAccess.h"
#include "support/TestMelody.h"
#include "window/MainWindow.h"
#include "melody/FileIO.h"
#include "melody/MelodyRecord.h"
#include "services/Dialogs.h"
#include "support/CompanionSettings.h"
#include "services/Settings.h"
#include "services/Startup.h"
#include "window/PlayWindow.h"
#include "window/PlayControl.h"
#include "support/TestUtil.h"
#include "support/WindowTest.h"

namespace vorivuv {
namespace {

using test::Sj;
using test::TestMelody;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Before any test runs, settings go to a folder of this program's own, so that nothing
// here can reach the tester's settings; each start-up test then takes a fresh folder.
class PrivateSettingsFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    test::QtTestApp();
    SetSettingsFolder(folder_.path());
  }

 private:
  QTemporaryDir folder_;
};
const auto* const privateSettings = ::testing::AddGlobalTestEnvironment(new PrivateSettingsFolder);

// Tempo 120, instrument 9: a whole ソ.
MelodyRecord SongA() {
  MelodyRecord r = ZeroMelody();
  ResetMelody(r);
  r.Instrument = 9;
  r.NoteCount = 1;
  r.Pitch[0] = 35, r.Length[0] = 30;
  return r;
}

class Startup : public test::WindowTest {
 protected:
  Startup() { SetSettingsFolder(settingsDir_.path()); }

  void Start(std::vector<std::string> args) {
    form_ = std::make_unique<TFormMain>(dialogs, sounds, clipboard, player, std::move(args));
  }
  // The window is destroyed, as at the program's end.
  void End() { form_.reset(); }

  QString Memo() const { return ui().Memo->toPlainText(); }

  std::string Arg(const QString& path) const { return QFile::encodeName(path).toStdString(); }

  QString SettingsFile() const { return test::CompanionSettingsFile(settingsDir_.path()); }
  // "shell" as the settings file holds it, read and written past our own classes.
  std::optional<QString> Shell() const { return test::CompanionShell(settingsDir_.path()); }
  void SetShell(const std::optional<QString>& value) const { test::SetCompanionShell(settingsDir_.path(), value); }

  ScriptedDialogs dialogs;
  RecordingSoundEvents sounds;
  ScriptedClipboard clipboard;
  ScriptedMediaPlayer player;
  QTemporaryDir settingsDir_;
  std::unique_ptr<TFormMain> form_;
  MainWindowTestAccess ui() const { return MainWindowTestAccess(*form_); }
};

TEST_F(Startup, SwitchesInAnyLetterCase) {
  struct Case {
    std::vector<std::string> args;
    bool readsAtStart;  // the clipboard's text converted at start
    bool writesAtEnd;   // the listing on the clipboard at the end
    bool playOnly;
  };
  const Case cases[] = {
      {{"/cin"}, true, true, false},  {{"/Cin"}, true, true, false},    {{"/cOuT"}, false, true, false},
      {{"/s"}, false, false, false},  {{"/p"}, false, false, true},
      {{}, false, false, false},
  };
  for (const Case& c : cases) {
    const std::string name = c.args.empty() ? "(none)" : c.args[0];
    clipboard.content = Sj("ドレミ");
    clipboard.writes = 0;
    clipboard.keptAfterExit = false;
    Start(c.args);
    EXPECT_EQ(HelpFile(), QCoreApplication::applicationDirPath() + QStringLiteral("/VORIVUV.hlp"));
    // No switch is a file name.
    EXPECT_EQ(ui().CurrentFileName, "") << name;
    EXPECT_EQ(ui().EditFile->text(), "") << name;
    EXPECT_FALSE(ui().mnSave->isEnabled()) << name;
    EXPECT_TRUE(ui().mnXIT->isVisible()) << name;
    EXPECT_EQ(form_->CommandLine().PlayOnly, c.playOnly) << name;
    EXPECT_EQ(form_->PlayOnlyWindowShown(), c.playOnly) << name;
    EXPECT_EQ(Memo(), c.readsAtStart ? U("  1 : ド４\n  2 : レ４\n  3 : ミ４\n") : QString()) << name;
    EXPECT_EQ(ui().EditCount->text(), c.readsAtStart ? "  3" : "  0") << name;
    EXPECT_EQ(clipboard.writes, 0) << name;
    End();
    // The listing of what was converted at start, or of the empty melody.
    const std::string atEnd = c.readsAtStart ? Sj("ド４\r\nレ４\r\nミ４\r\n") : std::string();
    EXPECT_EQ(clipboard.content, c.writesAtEnd ? atEnd : Sj("ドレミ")) << name;
    EXPECT_EQ(clipboard.keptAfterExit, c.writesAtEnd) << name;
    EXPECT_TRUE(dialogs.shown.empty()) << name;
  }
}

TEST_F(Startup, TheLastFileIsLoadedThenReplacedByTheClipboardsText) {
  const QString a = Save("a.mld", SongA());
  const QString b = Save("b.mld", TestMelody());
  clipboard.content = Sj("ドレミ");
  Start({Arg(a), "/CIN", Arg(b)});
  EXPECT_EQ(ui().CurrentFileName, b);
  EXPECT_EQ(ui().EditFile->text(), "b.mld");
  EXPECT_EQ(ApplicationTitle(), U("Rivu着信音ファイル変換 - ") + b);
  EXPECT_EQ(form_->windowTitle(), ApplicationTitle());
  EXPECT_TRUE(ui().mnSave->isEnabled());
  // Converted with b.mld's tempo and instrument, which the conversion keeps.
  const MelodyRecord& r = ui().Melody;
  EXPECT_EQ(r.NoteCount, 3);
  EXPECT_EQ(r.Tempo, 144);
  EXPECT_EQ(r.Instrument, 5);
  EXPECT_EQ(std::vector<int32_t>(r.Length, r.Length + 4), (std::vector<int32_t>{144, 144, 144, -1}));
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : レ４\n  3 : ミ４\n"));
  EXPECT_EQ(ui().ComboBoxTempo->currentText(), "144");
  EXPECT_EQ(ui().EditMidi->text(), "5");
  EXPECT_EQ(ui().EditCount->text(), "  3");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Startup, CinThenCoutTakesNothingAndGivesTheLastConversionAtTheEnd) {
  clipboard.content = Sj("ドレミ");
  Start({"/CIN", "/COUT"});
  EXPECT_EQ(Memo(), "");
  EXPECT_EQ(form_->Melody().NoteCount, 0);
  EXPECT_EQ(clipboard.writes, 0);

  ui().Memo->setPlainText(U("ソ８ラ"));
  ui().mnToData->trigger();
  ui().Memo->setPlainText(U("シ"));  // typed after the last conversion: not handed over
  End();
  EXPECT_EQ(clipboard.content, Sj("ソ８\r\nラ４\r\n"));
  EXPECT_TRUE(clipboard.keptAfterExit);
}

TEST_F(Startup, CoutWithAFileHandsOverItsListingUnchanged) {
  const QString b = Save("b.mld", TestMelody());
  Start({"/COUT", Arg(b)});
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : ●８\n"));
  End();
  EXPECT_EQ(clipboard.content, Sj("ド４\r\n●８\r\n"));
  EXPECT_TRUE(clipboard.keptAfterExit);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Startup, CinWithNoTextOnTheClipboardGivesAnEmptyMelody) {
  const QString b = Save("b.mld", TestMelody());
  clipboard.content.reset();
  Start({Arg(b), "/CIN"});
  // The empty text area's conversion replaces the loaded melody.
  const MelodyRecord& r = ui().Melody;
  EXPECT_EQ(r.NoteCount, 0);
  EXPECT_EQ(r.Pitch[0], -1);
  EXPECT_EQ(r.Length[1], -1);
  EXPECT_EQ(Memo(), "");
  EXPECT_EQ(ui().EditCount->text(), "  0");
  EXPECT_EQ(ui().CurrentFileName, b);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Startup, TheCompanionIsSignalledOnlyWhenShellWaits) {
  struct Case {
    const char* mode;  // "" for no hand-off switch
    std::optional<QString> before;
    std::optional<QString> after;
  };
  const Case cases[] = {
      {"/CIN", QStringLiteral("wait"), QStringLiteral("true")},
      {"/COUT", QStringLiteral("WAIT"), QStringLiteral("true")},
      {"/COUT", QStringLiteral("true"), QStringLiteral("true")},
      {"/COUT", QStringLiteral("Waiting"), QStringLiteral("Waiting")},
      {"/COUT", std::nullopt, std::nullopt},
      {"", QStringLiteral("WAIT"), QStringLiteral("WAIT")},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.mode) + " " + c.before.value_or(QStringLiteral("(missing)")).toStdString();
    SetShell(c.before);
    clipboard.content = Sj("ド");
    clipboard.writes = 0;
    Start(*c.mode ? std::vector<std::string>{c.mode} : std::vector<std::string>{});
    End();
    EXPECT_EQ(Shell(), c.after) << name;
    // Without a hand-off switch nothing is written anywhere.
    EXPECT_EQ(clipboard.writes, *c.mode ? 1 : 0) << name;
    EXPECT_EQ(QFile::exists(SettingsFile()), c.before.has_value() || *c.mode) << name;
  }
}

TEST_F(Startup, AnErrorReportsAndSkipsTheRestOfTheStartUp) {
  const QString b = Save("b.mld", TestMelody());
  SetShell(QStringLiteral("WAIT"));
  clipboard.content = Sj("ドレミ");
  clipboard.locked = true;
  Start({Arg(b), "/CIN"});
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, U("クリップボードを開くことができません"));
  EXPECT_EQ(dialogs.shown[0].title, U("Rivu着信音ファイル変換 - ") + b);
  EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
  EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::Ok);
  // What was done stays: the file is loaded. The conversion and the refresh were skipped.
  const MelodyRecord song = TestMelody();
  EXPECT_EQ(std::memcmp(form_->Melody().Pitch, song.Pitch, sizeof song.Pitch), 0);
  EXPECT_EQ(form_->Melody().NoteCount, 2);
  EXPECT_EQ(ui().EditFile->text(), "b.mld");
  EXPECT_EQ(Memo(), "");
  EXPECT_EQ(ui().EditCount->text(), "");
  // The window works with it.
  ui().mnDisp->trigger();
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : ●８\n"));

  // Still held at the end: the hand-off is reported and the companion gets no signal.
  End();
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].text, U("クリップボードを開くことができません"));
  EXPECT_EQ(Shell(), QStringLiteral("WAIT"));
  EXPECT_EQ(clipboard.content, Sj("ドレミ"));
}

// A file argument that cannot be read is reported, naming the file and the cause, and the
// window starts without it: nothing is named, so no save can go over it. "/P" then shows
// the main window instead of playing nothing; "/CIN" still converts the clipboard.
TEST_F(Startup, AFileThatCannotBeReadIsReportedAndNotTaken) {
  ASSERT_EQ(::mkfifo(Arg(Path("pipe.mld")).c_str(), 0600), 0);
  ASSERT_TRUE(QDir().mkpath(Path("folder.mld")));
  struct Case {
    std::vector<std::string> args;
    const char* named;
    const char* cause;
    const char* memo;
  };
  const Case cases[] = {
      {{"/X"}, "X", "ファイルが見つかりません", ""},
      {{Arg(Path("nosuch.mld")), "/P"}, "nosuch.mld", "ファイルが見つかりません", ""},
      {{"/CIN", Arg(Path("pipe.mld"))}, "pipe.mld", "通常のファイルではありません", "  1 : ド４\n"},
      {{Arg(Path("folder.mld"))}, "folder.mld", "フォルダーです", ""},
  };
  for (const Case& c : cases) {
    dialogs.shown.clear();
    clipboard.content = Sj("ド");
    Start(c.args);
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.named;
    EXPECT_TRUE(dialogs.shown[0].text.contains(U("「") + U(c.named) + U("」を開けませんでした")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains(U(c.cause))) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
    EXPECT_EQ(ui().CurrentFileName, "") << c.named;
    EXPECT_EQ(ui().EditFile->text(), "") << c.named;
    EXPECT_EQ(ApplicationTitle(), U("Rivu着信音ファイル変換"));
    EXPECT_FALSE(ui().mnSave->isEnabled()) << c.named;
    EXPECT_FALSE(form_->PlayOnlyWindowShown()) << c.named;
    EXPECT_EQ(Memo(), U(c.memo)) << c.named;
    End();
  }
}

// A name that is not UTF-8 (Shift-JIS from an old archive) opens the file it names, shows
// as the name it is, and saves back to the same file.
TEST_F(Startup, AShiftJisFileNameOpensAndSavesTheFileItNames) {
  const std::string local = Arg(dir_.path()) + "/" + Sj("曲.mld");
  MelodyRecord song = TestMelody();
  ASSERT_TRUE(SaveMelodyFile(song, local).ok());
  Start({local});
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(ui().EditFile->text(), U("曲.mld"));
  EXPECT_EQ(form_->Melody().NoteCount, 2);
  ui().mnTonePlus->trigger();
  ui().mnSave->trigger();
  std::string bytes;
  ASSERT_EQ(ReadFileBytes(local, bytes), 0);
  EXPECT_EQ(bytes, MelodyFileBytes(ui().Melody));
  // No file under the name read as UTF-8 came beside it.
  EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(::unlink(local.c_str()), 0);
}

// The companion waits for the program: in the hand-off modes closing never asks.
TEST_F(Startup, HandOffModesCloseWithoutAsking) {
  for (const char* mode : {"/CIN", "/COUT"}) {
    dialogs.shown.clear();
    Start({mode});
    ui().Memo->setPlainText(U("ドレ"));
    ui().mnToData->trigger();
    ui().Memo->setPlainText(U("ミ"));
    EXPECT_TRUE(form_->close()) << mode;
    EXPECT_TRUE(dialogs.shown.empty()) << mode;
    End();
  }
}

TEST_F(Startup, AFileThatIsNoMelodyIsRefusedAndTheStartUpGoesOn) {
  MelodyRecord bad = TestMelody();
  bad.NoteCount = 200;
  QFile file(Path("bad.mld"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const std::string bytes = MelodyFileBytes(bad);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  file.close();

  clipboard.content = Sj("ド");
  Start({Arg(file.fileName()), "/CIN"});
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(U("着信音ファイルではありません"))) << dialogs.shown[0].text.toStdString();
  EXPECT_EQ(ui().CurrentFileName, "");
  EXPECT_EQ(ui().EditFile->text(), "");
  EXPECT_EQ(ApplicationTitle(), U("Rivu着信音ファイル変換"));
  EXPECT_FALSE(ui().mnSave->isEnabled());
  EXPECT_EQ(Memo(), U("  1 : ド４\n"));
}

// Runs the program's message loop, as main() does after start-up, until something ends
// it; a loop still running after ten seconds is a failure and is ended with status 99.
int RunMessageLoop() {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    ADD_FAILURE() << "the program did not end by itself";
    QCoreApplication::exit(99);
  });
  guard.start(10000);
  return QCoreApplication::exec();
}

TEST_F(Startup, PlayOnlyPlaysAtOnceAndEndsWhenPlaybackEndsThenHandsOff) {
  const QString b = Save("b.mld", TestMelody());
  for (const bool handOff : {false, true}) {
    SCOPED_TRACE(handOff ? "/P /COUT" : "/P");
    clipboard.content = Sj("ド");
    clipboard.writes = 0;
    player.calls.clear();
    std::vector<std::string> args{"/p", Arg(b)};
    if (handOff) args.push_back("/COUT");
    Start(args);

    // Playing before the message loop runs, in the play-only window, which shows the
    // refreshed status panel; the main window stays hidden.
    EXPECT_EQ(player.calls, (QStringList{"open", "play"}));
    EXPECT_EQ(player.mode(), MediaMode::Playing);
    EXPECT_EQ(ui().mnPlay->text(), U("停止(&P)"));
    ASSERT_TRUE(form_->PlayOnlyWindowShown());
    auto* play = qobject_cast<TFormPlay*>(form_->PlayOnlyWindow());
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->isVisible());
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(play->EditFile->text(), "b.mld");
    EXPECT_EQ(play->EditTempo->text(), "144");
    EXPECT_EQ(play->EditMidi->text(), "5");
    EXPECT_EQ(play->EditCount->text(), "  2");

    // The melody plays to its end: the player's notice ends the message loop, with no
    // one touching anything.
    QTimer::singleShot(0, [this] { player.finishPlaying(); });
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(ui().mnPlay->text(), U("再生(&P)"));
    EXPECT_EQ(player.calls.last(), "close");
    // The hand-off comes only with the window's destruction.
    EXPECT_EQ(clipboard.writes, 0);
    End();
    EXPECT_EQ(clipboard.content, handOff ? Sj("ド４\r\n●８\r\n") : Sj("ド"));
    EXPECT_EQ(clipboard.writes, handOff ? 1 : 0);
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

TEST_F(Startup, PlayOnlyWhoseDeviceDoesNotOpenLeavesTheMainWindowAsUsual) {
  const QString b = Save("b.mld", TestMelody());
  player.openFailure = ScriptedMediaPlayer::Failure{kMediaNoAudioOutput, {}};
  Start({"/P", Arg(b)});
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, MediaErrorText(kMediaNoAudioOutput));
  EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
  EXPECT_EQ(dialogs.shown[0].title, U("Rivu着信音ファイル変換 - ") + b);
  EXPECT_FALSE(form_->PlayOnlyWindowShown());
  EXPECT_EQ(ui().mnPlay->text(), U("再生(&P)"));
  // What was done before stays: the file is loaded and shown.
  EXPECT_EQ(Memo(), U("  1 : ド４\n  2 : ●８\n"));

  // The program shows the main window, which plays as usual and stays after playing.
  form_->show();
  player.openFailure.reset();
  ui().mnPlay->trigger();
  EXPECT_EQ(ui().mnPlay->text(), U("停止(&P)"));
  bool ended = false;
  QTimer::singleShot(0, [this] { player.finishPlaying(); });
  QTimer::singleShot(200, [&ended] {
    ended = true;
    QCoreApplication::exit(7);
  });
  EXPECT_EQ(QCoreApplication::exec(), 7);  // ended by the test, not by the playback's end
  EXPECT_TRUE(ended);
  EXPECT_EQ(ui().mnPlay->text(), U("再生(&P)"));
  EXPECT_TRUE(form_->isVisible());

  // And it keeps the user's work as usual: a changed melody is asked about at the end.
  ui().mnTonePlus->trigger();
  dialogs.shown.clear();
  dialogs.answers.push_back(MsgResult::Cancel);
  EXPECT_FALSE(form_->close());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, U("「b.mld」の変更はまだ保存されていません。保存しますか？"));
}

TEST_F(Startup, AutoCapturePastesEachLaterCopyAtTheCaret) {
  Start({});
  form_->show();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  EXPECT_TRUE(ui().mnClip->isCheckable());
  EXPECT_FALSE(ui().mnClip->isChecked());
  ui().Memo->setPlainText(U("ドミ"));
  clipboard.content = Sj("ソラ");

  ui().Memo->setFocus();
  QTest::keyClick(ui().Memo, Qt::Key_F10);
  EXPECT_TRUE(ui().mnClip->isChecked());
  EXPECT_EQ(form_->windowTitle(), U("Rivu着信音ファイル変換(クリップボード自動取り込み)"));
  EXPECT_FALSE(clipboard.content.has_value());  // emptied, so joining pasted nothing
  EXPECT_EQ(Memo(), U("ドミ"));

  QTextCursor caret = ui().Memo->textCursor();
  caret.setPosition(1);
  ui().Memo->setTextCursor(caret);
  clipboard.copyElsewhere(Sj("レ"));
  EXPECT_EQ(Memo(), U("ドレミ"));
  EXPECT_EQ(form_->Melody().NoteCount, 0);  // pasted, not converted

  // The open file's path follows the caption; off brings back the plain caption.
  const QString b = Save("b.mld", TestMelody());
  dialogs.files.push_back(b);
  ui().mnOpen->trigger();
  EXPECT_EQ(form_->windowTitle(), U("Rivu着信音ファイル変換(クリップボード自動取り込み) - ") + b);
  ui().Memo->setFocus();
  QTest::keyClick(ui().Memo, Qt::Key_F10);
  EXPECT_FALSE(ui().mnClip->isChecked());
  EXPECT_EQ(form_->windowTitle(), U("Rivu着信音ファイル変換 - ") + b);
  const QString shown = Memo();
  clipboard.copyElsewhere(Sj("シ"));
  EXPECT_EQ(Memo(), shown);
}

}  // namespace
}  // namespace vorivuv
