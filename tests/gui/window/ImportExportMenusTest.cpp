/*
 * Tests the File menu's Import and Export submenus. Imports of RTTTL, MML and MIDI replace the
 * melody with an untitled one and leave the current file and its Save untouched. Malformed,
 * missing, FIFO or cancelled imports change nothing and show one error or nothing at all. Exports
 * write exactly the bytes of the library writers and ask before replacing a file. The fixture
 * gives AddImportExportMenus a chooser that records the names it offers and returns choice_.
 * ScriptedDialogs answers each file dialog from dialogs.files, where nullopt stands for cancel,
 * and logs what was asked and shown.
 */
#include "window/ImportExportMenus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

#include "formats/MusicXmlWriter.h"
#include "melody/Sjis.h"
#include "notations/MmlWriter.h"
#include "notations/RtttlWriter.h"
#include "services/Dialogs.h"
#include "support/FifoGuard.h"
#include "support/MainWindowAccess.h"
#include "support/SmfBuilder.h"
#include "support/TestMelody.h"
#include "support/TestUtil.h"
#include "support/WindowTest.h"

namespace vorivuv {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class ImportExportMenus : public test::WindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    form_ = std::make_unique<TFormMain>(dialogs, sounds, clipboard, player);
    // The chooser keeps the offered list in offered_ and returns choice_; the nullopt case below
    // shows that a nullopt choice leaves the melody unchanged.
    AddImportExportMenus(*form_, [this](const QStringList& names) {
      offered_ = names;
      return choice_;
    });
  }

  QMenu* Submenu(const char* name) const { return form_->findChild<QMenu*>(QLatin1String(name)); }

  // Triggers the first action whose text matches the caption exactly; FAIL only ends this helper,
  // not the calling test.
  void Run(const char* menu, const char* caption) {
    for (QAction* a : Submenu(menu)->actions()) {
      if (a->text() == U(caption)) return a->trigger();
    }
    FAIL() << caption;
  }

  static std::string ReadFile(const QString& path) { return test::ReadFile(path).toStdString(); }

  // Opens a saved melody, so that the window has a current file an import must not touch.
  void OpenMelody() {
    ASSERT_TRUE(form_->OpenMelodyFile(Save("song.mld")));
    // Save being enabled confirms that the window now has a current file.
    ASSERT_TRUE(ui().mnSave->isEnabled());
  }

  MainWindowTestAccess ui() const { return MainWindowTestAccess(*form_); }

  ScriptedDialogs dialogs;
  RecordingSoundEvents sounds;
  ScriptedClipboard clipboard;
  ScriptedMediaPlayer player;
  std::unique_ptr<TFormMain> form_;
  std::optional<int> choice_ = 0;
  QStringList offered_;
};

TEST_F(ImportExportMenus, StandInTheFileMenuBeforeExit) {
  const QList<QAction*> file = form_->Menu(WindowMenu::File)->actions();
  // Gives the File menu index of the action that opens the given submenu, or -1 when there is
  // none.
  const auto at = [&](QMenu* menu) {
    for (qsizetype i = 0; i < file.size(); ++i) {
      if (file[i]->menu() == menu) return i;
    }
    return qsizetype{-1};
  };
  ASSERT_GE(at(Submenu("mnImport")), 0);
  // Export must come directly after Import, and both must come before Exit.
  EXPECT_EQ(at(Submenu("mnExport")), at(Submenu("mnImport")) + 1);
  EXPECT_LT(at(Submenu("mnExport")), file.indexOf(ui().mnExit));
  EXPECT_EQ(file[at(Submenu("mnImport"))]->text(), U("インポート(&I)"));
  EXPECT_EQ(file[at(Submenu("mnExport"))]->text(), U("エクスポート(&E)"));
  QStringList in, out;
  for (QAction* a : Submenu("mnImport")->actions()) in << a->text();
  for (QAction* a : Submenu("mnExport")->actions()) out << a->text();
  EXPECT_EQ(in, (QStringList{"RTTTL...", "MML...", "MIDI..."}));
  EXPECT_EQ(out, (QStringList{"RTTTL...", "MML...", "MusicXML..."}));
}

// Every file dialog of the menus offers its own kind, then "all files" once.
TEST_F(ImportExportMenus, FileDialogsOfferAllFilesOnce) {
  for (const char* menu : {"mnImport", "mnExport"}) {
    for (QAction* a : Submenu(menu)->actions()) {
      dialogs.asked.clear();
      // Cancelling each dialog leaves only its filter to check.
      dialogs.files = {std::nullopt};
      a->trigger();
      ASSERT_EQ(dialogs.asked.size(), 1u) << menu << " " << a->text().toStdString();
      const QStringList filters = FileDialogFilters(dialogs.asked[0].options.filter);
      // Exactly two filters: the item's own kind and one "all files" entry.
      EXPECT_EQ(filters.size(), 2) << filters.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(filters.filter(U("すべてのファイル")).size(), 1) << filters.join(QLatin1Char('|')).toStdString();
    }
  }
}

TEST_F(ImportExportMenus, ImportsEachFormatAsAnUntitledMelody) {
  // Two tones in one RTTTL file; the chooser's zero-based choice_ = 1 picks "two", hence two.MLD
  // and its tempo 140 notice.
  test::WriteFile(Path("tones.rtttl"), "one:d=4,o=5,b=120:c\r\ntwo:d=8,o=5,b=140:e,f#6\r\n");
  test::WriteFile(Path("tune.mml"), "t120 l8 o4 c d+ <b");
  // The MIDI file sets program 40 and plays one note lasting 96 ticks at 96 per quarter; the
  // expected melody has instrument 41.
  test::WriteFile(Path("tune.mid"), test::SmfFile(0, 96, {{test::Ev(0, {0xC0, 40}), test::Ev(0, {0x90, 72, 90}),
                                                      test::Ev(96, {0x80, 72, 0})}}));
  struct Case {
    const char* caption;
    const char* file;
    MelodyRecord melody;
    const char* name;
    const char* notice;  // the information box's text, or nullptr for none
  };
  const std::vector<Case> cases = {
      {"RTTTL...", "tones.rtttl", test::Melody(144, {{32, 288}, {46, 288}}, 5), "two.MLD",
       "tones.rtttl を読み込み、次のように変えました。\n・テンポ 140 を 144 にしました (音の長さの比はそのままです)"},
      {"MML...", "tune.mml", test::Melody(120, {{28, 240}, {31, 240}, {27, 240}}, 5), "tune.MLD", nullptr},
      {"MIDI...", "tune.mid", test::Melody(120, {{28, 120}}, 41), "tune.MLD", nullptr},
  };
  for (const Case& c : cases) {
    // Each case reopens song.mld, so every import starts from a saved current file whose bytes are
    // compared afterwards.
    OpenMelody();
    const std::string saved = ReadFile(Path("song.mld"));
    dialogs.shown.clear();
    choice_ = 1;
    dialogs.files = {Path(c.file)};
    Run("mnImport", c.caption);
    EXPECT_EQ(test::Notes(form_->Melody()), test::Notes(c.melody)) << c.file;
    EXPECT_EQ(form_->Melody().Tempo, c.melody.Tempo) << c.file;
    EXPECT_EQ(form_->Melody().Instrument, c.melody.Instrument) << c.file;
    EXPECT_EQ(ui().EditFile->text(), U(c.name));
    EXPECT_TRUE(form_->CurrentFile().isEmpty());
    EXPECT_FALSE(ui().mnSave->isEnabled()) << "Ctrl+S must not overwrite song.mld";
    EXPECT_EQ(ReadFile(Path("song.mld")), saved);
    if (c.notice) {
      ASSERT_EQ(dialogs.shown.size(), 1u) << c.file;
      EXPECT_EQ(dialogs.shown[0].text, U(c.notice));
      EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Information);
    } else {
      EXPECT_TRUE(dialogs.shown.empty()) << c.file;
    }
  }
  // The offered names are numbered from 1, while choice_ counts from 0.
  EXPECT_EQ(offered_, (QStringList{"1: one", "2: two"}));
}

TEST_F(ImportExportMenus, MalformedOrCancelledImportsChangeNothing) {
  test::WriteFile(Path("bad.mml"), "c\n  cxd");
  // A WAV header in place of MThd fails at byte 0.
  test::WriteFile(Path("bad.mid"), "RIFF....WAVEfmt ");
  // A valid RTTTL list with a nullopt choice is the picker being cancelled.
  test::WriteFile(Path("tones.rtttl"), "one::c\ntwo::d\n");
  // The FIFO must be refused without ever being opened for reading, which is checked at the end.
  test::FifoGuard fifo(Path("pipe.mid").toStdString());
  ASSERT_TRUE(fifo.made());
  struct Case {
    const char* caption;
    const char* file;  // nullptr: the file dialog is cancelled
    std::optional<int> choice;
    const char* error;  // nullptr: nothing is shown
  };
  const std::vector<Case> cases = {
      {"MML...", "bad.mml", 0, "bad.mml\n2 行 4 文字目: 「x」 は MML の命令ではありません"},
      {"MIDI...", "bad.mid", 0, "bad.mid\n0 バイト目: MIDI ファイルではありません (初めに MThd がありません)"},
      {"MIDI...", "missing.mid", 0, "missing.mid\nファイルが見つかりません"},
      {"MIDI...", "pipe.mid", 0, "pipe.mid\n通常のファイルではありません（パイプや装置からは読み込みません）"},
      {"RTTTL...", "tones.rtttl", std::nullopt, nullptr},
      {"RTTTL...", nullptr, 0, nullptr},
  };
  OpenMelody();
  const MelodyRecord before = form_->Melody();
  for (const Case& c : cases) {
    dialogs.shown.clear();
    choice_ = c.choice;
    // A null file entry makes the dialog return nullopt, i.e. cancel.
    dialogs.files = {c.file ? std::optional<QString>(Path(c.file)) : std::nullopt};
    Run("mnImport", c.caption);
    // Comparing serialised MLD bytes catches any change to the melody record.
    EXPECT_EQ(MelodyToBytes(form_->Melody()), MelodyToBytes(before)) << c.caption;
    EXPECT_EQ(form_->CurrentFile(), Path("song.mld"));
    EXPECT_TRUE(ui().mnSave->isEnabled());
    if (c.error) {
      ASSERT_EQ(dialogs.shown.size(), 1u) << c.error;
      EXPECT_EQ(dialogs.shown[0].text, U(c.error));
      EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
    } else {
      EXPECT_TRUE(dialogs.shown.empty());
    }
  }
  EXPECT_FALSE(fifo.readerOpened());
}

TEST_F(ImportExportMenus, ExportsEachFormatThroughTheLibraryWriters) {
  OpenMelody();
  const MelodyRecord m = form_->Melody();
  struct Case {
    const char* caption;
    const char* typed;     // the name typed into the save dialog
    const char* written;   // the file that comes of it
    const char* proposed;  // the dialog's starting file
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"RTTTL...", "ring", "ring.rtttl", "song.rtttl", MldToRtttl(m, "ring")},
      {"MML...", "tune.mml", "tune.mml", "song.mml", MldToMml(m)},
      {"MusicXML...", "曲", "曲.musicxml", "song.musicxml", MldToMusicXml(m, test::Sj("曲"))},
  };
  for (const Case& c : cases) {
    dialogs.asked.clear();
    dialogs.files = {Path(c.typed)};
    Run("mnExport", c.caption);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The proposed file is the current file's base name with the export's extension, e.g. song.mld
    // → song.rtttl.
    EXPECT_EQ(dialogs.asked[0].options.initialPath, Path(c.proposed));
    EXPECT_EQ(ReadFile(Path(c.written)), c.bytes) << c.written;
  }
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(MelodyToBytes(form_->Melody()), MelodyToBytes(m));
}

// An export over an existing file asks first, as 名前を指定して保存 does: the dialog may well
// offer the file the melody was imported from. いいえ writes nothing.
TEST_F(ImportExportMenus, AnExportAsksBeforeReplacingAFile) {
  OpenMelody();
  const QString path = Path("tones.rtttl");
  // No first, then Yes; the file is reset to "keep" each time so that each answer's effect shows.
  for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    test::WriteFile(path, "keep");
    dialogs.shown.clear();
    dialogs.files = {path};
    dialogs.answers = {answer};
    Run("mnExport", "RTTTL...");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, U("「tones.rtttl」は既にあります。\n置き換えますか？"));
    EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::YesNo);
    // The contents stay "keep" exactly when the answer was No.
    EXPECT_EQ(ReadFile(path) == "keep", answer == MsgResult::No);
  }
}

}  // namespace
}  // namespace vorivuv
