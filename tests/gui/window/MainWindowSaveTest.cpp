// Saving from the main window: Save As on a melody that has no file yet, and a save
// that fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "melody/MelodyRecord.h"
#include "services/Dialogs.h"
#include "support/MainWindowAccess.h"
#include "support/WindowTest.h"
#include "support/TestMelody.h"
#include "window/MainWindow.h"

namespace vorivuv {
namespace {

class MainWindowSave : public test::WindowTest {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  MainWindowTestAccess ui() { return MainWindowTestAccess(form_); }

  TFormMain form_{dialogs, sounds, clipboard, player};
};

TEST_F(MainWindowSave, SaveAsGivesAMelodyWithoutAFileItsFile) {
  const struct {
    const char* how;
    bool picked;  // a song picked from an .OMD file, else text converted in the window
  } cases[] = {{"converted text", false}, {"picked song", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    if (c.picked) {
      form_.SetMelodyUntitled(test::TestMelody(), QStringLiteral("誰か 曲.MLD"));
    } else {
      ui().mnClear->trigger();
      ui().Memo->setPlainText(QStringLiteral("ドレミ"));
      ui().mnToData->trigger();
    }
    ASSERT_TRUE(ui().CurrentFileName.isEmpty());
    ASSERT_FALSE(ui().mnSave->isEnabled());

    const QString path = Path(c.picked ? "picked.mld" : "typed.mld");
    dialogs.files.push_back(path);
    ui().mnSaveAs->trigger();
    EXPECT_EQ(test::FileBytes(path), test::MldBytes(form_.Melody()));
    EXPECT_EQ(form_.Melody().NoteCount, c.picked ? 2 : 3);
    EXPECT_EQ(ui().CurrentFileName, path);
    EXPECT_EQ(ui().EditFile->text(), QFileInfo(path).fileName());
    EXPECT_TRUE(ui().mnSave->isEnabled());
    EXPECT_TRUE(dialogs.shown.empty());
  }
}

TEST_F(MainWindowSave, AFailedSaveIsReportedWithTheFileAndTheReason) {
  // Save As into a folder that does not exist, and Save over a file whose folder has gone.
  const QString missing = Path("no-such-folder/song.mld");
  form_.SetMelodyUntitled(test::TestMelody(), QString());
  dialogs.files.push_back(missing);
  ui().mnSaveAs->trigger();

  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("gone")));
  const QString opened = Save("gone/song.mld");
  dialogs.answers.push_back(MsgResult::No);  // the unsaved melody may go
  ASSERT_TRUE(form_.OpenMelodyFile(opened));
  ASSERT_EQ(dialogs.shown.size(), 2u);  // the failed Save As, then the unsaved-changes question
  EXPECT_EQ(dialogs.shown[1].buttons, MsgButtons::YesNoCancel);
  dialogs.shown.pop_back();
  ASSERT_TRUE(QDir(Path("gone")).removeRecursively());
  ui().mnSave->trigger();

  ASSERT_EQ(dialogs.shown.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const QString path = i == 0 ? missing : opened;
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(dialogs.shown[i].text, path + QStringLiteral("\nファイルが見つかりません"));
    EXPECT_EQ(dialogs.shown[i].icon, MsgIcon::Error);
    EXPECT_FALSE(QFile::exists(path));
  }
}

}  // namespace
}  // namespace vorivuv
