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
#include "support/QtTestApp.h"
#include "support/RecordingSoundEvents.h"
#include "support/ScriptedClipboard.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMediaPlayer.h"
#include "support/TestMelody.h"
#include "window/MainWindow.h"

namespace vorivuv {
namespace {

class MainWindowSave : public ::testing::Test, protected test::WithQtApp {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  MainWindowTestAccess ui() { return MainWindowTestAccess(form_); }

  static QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QByteArray RecordBytes(MelodyRecord r) { return QByteArray::fromStdString(MelodyFileBytes(r)); }

  ScriptedDialogs dialogs_;
  RecordingSoundEvents sounds_;
  ScriptedClipboard clipboard_;
  ScriptedMediaPlayer player_;
  QTemporaryDir dir_;
  TFormMain form_{dialogs_, sounds_, clipboard_, player_};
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
    dialogs_.files.push_back(path);
    ui().mnSaveAs->trigger();
    EXPECT_EQ(FileBytes(path), RecordBytes(form_.Melody()));
    EXPECT_EQ(form_.Melody().NoteCount, c.picked ? 2 : 3);
    EXPECT_EQ(ui().CurrentFileName, path);
    EXPECT_EQ(ui().EditFile->text(), QFileInfo(path).fileName());
    EXPECT_TRUE(ui().mnSave->isEnabled());
    EXPECT_TRUE(dialogs_.shown.empty());
  }
}

TEST_F(MainWindowSave, AFailedSaveIsReportedWithTheFileAndTheReason) {
  // Save As into a folder that does not exist, and Save over a file whose folder has gone.
  const QString missing = Path("no-such-folder/song.mld");
  form_.SetMelodyUntitled(test::TestMelody(), QString());
  dialogs_.files.push_back(missing);
  ui().mnSaveAs->trigger();

  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("gone")));
  const QString opened = Path("gone/song.mld");
  MelodyRecord song = test::TestMelody();
  ASSERT_TRUE(SaveMelodyFile(song, opened.toStdString()).ok());
  ASSERT_TRUE(form_.OpenMelodyFile(opened));
  ASSERT_TRUE(QDir(Path("gone")).removeRecursively());
  ui().mnSave->trigger();

  ASSERT_EQ(dialogs_.shown.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const QString path = i == 0 ? missing : opened;
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(dialogs_.shown[i].text, path + QStringLiteral("\nファイルが見つかりません"));
    EXPECT_EQ(dialogs_.shown[i].icon, MsgIcon::Error);
    EXPECT_FALSE(QFile::exists(path));
  }
}

}  // namespace
}  // namespace vorivuv
