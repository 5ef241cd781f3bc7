/*
 * Tests the .OMD save dialog TToOnPutDlg: its controls, the title ToOnTitle derives from a path,
 * and how a save reaches the file. Most tests open the dialog through ShowAndPress, which passes
 * the fixture's record and the title ABC, types the genre and artist and presses a button.
 * Meanwhile ScriptedDialogs hands out the queued file names and message answers and records each
 * question and message. Written files are compared byte for byte with kSongLine in Shift-JIS,
 * which is the line the fixture's record and those typed fields give.
 */
#include "dialogs/OmdWriterDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <optional>

#include "support/UiTestUtil.h"
#include "melody/FileIO.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::RunModal;
using test::Sj;

// ド quarter, ド＃ eighth, a sixteenth rest, シ▲ half.
const std::string kSongLine = "AFMML1.00,81,ポップス,誰か,ABC,T120O4C4O4C+8R16O5B2\r\n";
// Two lines in the same layout, in ASCII only. Their bytes are therefore the same in UTF-8 and
// Shift-JIS, so they are written and compared without Sj.
const std::string kOldFile = "AFMML1.00,81,,,old,T120O4C4\r\nAFMML1.00,81,,,older,T144O4D4\r\n";

class ToOnPutDlgTest : public test::TempDir {
 protected:
  template <typename W>
  W* Control(const char* name) {
    return test::Control<W>(dlg, name);
  }
  // Opens the dialog with the title "ABC", types genre and artist, and presses `button`.
  int ShowAndPress(const char* button) {
    return RunModal(dlg, [this] { return dlg.ShowModal(record, QStringLiteral("ABC")); }, [this, button] {
      Control<QComboBox>("ComboBoxJunle")->setEditText(QStringLiteral("ポップス"));
      Control<QLineEdit>("EditArtist")->setText(QStringLiteral("誰か"));
      Control<QPushButton>(button)->click();
    });
  }
  QString QPath(const std::string& name) const { return QString::fromStdString(Path(name)); }

  // The melody kSongLine spells. Pitch 28 is O4C, 29 is O4C+, -1 is the rest R, and 51 is O5B (28
  // + 12 + 11). Length 120 is written 4, 240 is 8, 480 is 16 and 60 is 2, i.e. the length divided
  // by 30. Tempo 120 gives T120.
  MelodyRecord record = Melody(120, {{28, 120}, {29, 240}, {-1, 480}, {51, 60}});
  test::WithQtApp qtApp;
  ScriptedDialogs dialogs;
  // Built after qtApp, because members are constructed in declaration order, and destroyed before
  // it.
  TToOnPutDlg dlg{dialogs};
};

TEST_F(ToOnPutDlgTest, HasItsControlsAndTheGenreList) {
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("音ぷっと形式への保存"));
  auto* country = Control<QComboBox>("ComboBoxCountry");
  EXPECT_FALSE(country->isEditable());
  EXPECT_EQ(country->count(), 1);
  EXPECT_EQ(country->currentText(), QStringLiteral("日本"));

  auto* genre = Control<QComboBox>("ComboBoxJunle");
  EXPECT_TRUE(genre->isEditable());
  // Typed text stays in the edit field and is not added to the list of genres.
  EXPECT_EQ(genre->insertPolicy(), QComboBox::NoInsert);
  EXPECT_EQ(genre->currentText(), QString());
  QStringList genres;
  for (int i = 0; i < genre->count(); ++i) genres << genre->itemText(i);
  EXPECT_EQ(genres, QStringList({"アニメソング", "インストゥルメンタル", "オルタナティブ", "クラシック",
                                 "クラブミュージック", "ゲームミュージック", "ジャズ", "その他",
                                 "ダンスミュージック", "テクノ", "ファンク", "フォーク", "フュージョン",
                                 "ブラックミュージック", "ポップス", "レゲエ", "ロック", "映画音楽", "演歌",
                                 "宗教音楽"}));

  auto* memo = Control<QPlainTextEdit>("Memo1");
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("音ぷっとの曲データに変換します。"));

  const std::pair<const char*, const char*> labels[] = {
      {"国", "ComboBoxCountry"}, {"ジャンル", "ComboBoxJunle"}, {"アーティスト", "EditArtist"}, {"曲名", "EditName"}};
  for (const auto& [text, buddy] : labels) {
    const QLabel* found = nullptr;
    for (const QLabel* label : dlg.findChildren<QLabel*>()) {
      if (label->text() == QString::fromUtf8(text)) found = label;
    }
    ASSERT_NE(found, nullptr) << text;
    ASSERT_NE(found->buddy(), nullptr) << text;
    EXPECT_EQ(found->buddy()->objectName(), QString::fromLatin1(buddy)) << text;
  }
  EXPECT_EQ(Control<QPushButton>("OKBtn")->text(), QStringLiteral("OK"));
  EXPECT_TRUE(Control<QPushButton>("OKBtn")->isDefault());
  EXPECT_EQ(Control<QPushButton>("CancelBtn")->text(), QStringLiteral("キャンセル"));
}

TEST(ToOnTitle, IsTheFileNameWithoutFolderAndExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"/home/u/曲.mld", "曲"}, {"/a.b/c.d.MLD", "c.d"}, {"/x/noext", "noext"}, {"rel/y.mld", "y"}};
  for (const auto& [path, title] : cases) {
    EXPECT_EQ(ToOnTitle(QString::fromUtf8(path)), QString::fromUtf8(title)) << path;
  }
}

TEST_F(ToOnPutDlgTest, ANewFileGetsTheSongLineWithoutAQuestion) {
  Control<QComboBox>("ComboBoxCountry")->setCurrentIndex(0);
  dialogs.files.push_back(QPath("songs"));  // typed without extension
  EXPECT_EQ(ShowAndPress("OKBtn"), QDialog::Accepted);
  // The title passed to ShowModal fills the name field.
  EXPECT_EQ(Control<QLineEdit>("EditName")->text(), QStringLiteral("ABC"));
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_TRUE(dialogs.asked[0].save);
  EXPECT_EQ(dialogs.asked[0].options.filter, QStringLiteral("音楽データファイル(*.OMD)|*.OMD"));
  EXPECT_EQ(dialogs.asked[0].options.defaultExtension, QStringLiteral("OMD"));
  EXPECT_TRUE(dialogs.shown.empty());
  // The name typed as songs is saved as songs.OMD. A file that did not exist gets the line without
  // the replace question, so shown stays empty.
  EXPECT_EQ(ReadAll(Path("songs.OMD")), Sj(kSongLine));
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ToOnPutDlgTest, AnExistingFileIsReplacedAddedToOrLeftAlone) {
  const struct {
    MsgResult answer;
    std::string after;
  } cases[] = {{MsgResult::Yes, Sj(kSongLine)},
               {MsgResult::No, kOldFile + Sj(kSongLine)},
               {MsgResult::Cancel, kOldFile}};
  // Each pass first writes the two old lines again. Yes replaces them, No appends the song line
  // after them, and Cancel keeps the file as it was. In every case the dialog itself ends
  // Accepted.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    ASSERT_EQ(WriteFileReplacing(Path("songs.OMD"), kOldFile), 0);
    dialogs.shown.clear();
    dialogs.answers.push_back(c.answer);
    dialogs.files.push_back(QPath("songs.OMD"));
    EXPECT_EQ(ShowAndPress("OKBtn"), QDialog::Accepted);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("ファイルが既にあります。置き換えますか？\r\n\r\n"
                                                    "　　はい　　　：置き換える\r\n"
                                                    "　　いいえ　　：追加する\r\n"
                                                    "　　キャンセル：やめる"));
    EXPECT_EQ(dialogs.shown[0].title, ApplicationTitle());
    EXPECT_EQ(dialogs.shown[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(dialogs.shown[0].defaultButton, MsgResult::No);  // Enter adds
    EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(ReadAll(Path("songs.OMD")), c.after);
  }
}

TEST_F(ToOnPutDlgTest, SavingTwiceAndAddingGivesTwoLines) {
  dialogs.files.push_back(QPath("songs.OMD"));
  ShowAndPress("OKBtn");
  dialogs.answers.push_back(MsgResult::No);
  dialogs.files.push_back(QPath("songs.OMD"));
  ShowAndPress("OKBtn");
  EXPECT_EQ(ReadAll(Path("songs.OMD")), Sj(kSongLine) + Sj(kSongLine));
  EXPECT_EQ(dialogs.asked[1].options.initialPath, QPath("songs.OMD"));
}

TEST_F(ToOnPutDlgTest, AFailedWriteIsReportedAndTheDialogCloses) {
  dialogs.files.push_back(QPath("missing/songs.OMD"));
  // Unlike the HTML dialog, a failed write here is reported and the dialog still closes with
  // Accepted.
  EXPECT_EQ(ShowAndPress("OKBtn"), QDialog::Accepted);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("ファイルが見つかりません"));
  EXPECT_EQ(dialogs.shown[0].title, ApplicationTitle());
  EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ToOnPutDlgTest, CancellingEitherDialogWritesNothing) {
  EXPECT_EQ(ShowAndPress("OKBtn"), QDialog::Accepted);  // the file dialog is cancelled: OK still closes
  EXPECT_EQ(dialogs.asked.size(), 1u);
  // Cancel asks for no file, so asked stays at the one question from the first run.
  EXPECT_EQ(ShowAndPress("CancelBtn"), QDialog::Rejected);
  EXPECT_EQ(dialogs.asked.size(), 1u);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// A field the .OMD reader would read back differently is never written. A half-width comma
// (the field separator) may become the full-width "，" on the user's word; any other such
// character is refused by name. Either way the dialog stays open with what was typed.
TEST_F(ToOnPutDlgTest, FieldsTheReaderWouldMisreadAreMendedOrRefused) {
  struct Case {
    const char* artist;
    const char* title;
    std::optional<MsgResult> answer;  // to the comma question
    const char* shown;                // the message
    bool written;
    std::string line;  // the artist and title fields written
  };
  // A comma in the artist is asked about first: Yes writes a，b followed by the separator comma and
  // the title, and No writes nothing. A character the format cannot hold is refused without a
  // question: an emoji is quoted as itself, and a tab by its code U+0009.
  const Case cases[] = {
      {"a,b", "ABC", MsgResult::Yes,
       "アーティストに半角の「,」があります。音ぷっと形式では区切りになるため、全角の「，」にして保存しますか？",
       true, "a，b,ABC"},
      {"a,b", "ABC", MsgResult::No,
       "アーティストに半角の「,」があります。音ぷっと形式では区切りになるため、全角の「，」にして保存しますか？",
       false, ""},
      {"誰か", "x😀", std::nullopt, "曲名の文字 '😀' は音ぷっと形式に書けません", false, ""},
      {"a\tb", "ABC", std::nullopt, "アーティストの文字 U+0009 は音ぷっと形式に書けません", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.artist + std::string(" / ") + c.title);
    // Each case starts without the file, so the exists check below reflects only this case.
    std::filesystem::remove(Path("songs.OMD"));
    dialogs.shown.clear();
    dialogs.asked.clear();
    // An answer is queued only where the comma question will be asked. An unused answer would stay
    // queued and be used by a later case.
    if (c.answer) dialogs.answers.push_back(*c.answer);
    dialogs.files.push_back(QPath("songs.OMD"));
    bool stayedOpen = false;
    RunModal(dlg, [this] { return dlg.ShowModal(record, QStringLiteral("ABC")); }, [&] {
      Control<QLineEdit>("EditArtist")->setText(QString::fromUtf8(c.artist));
      Control<QLineEdit>("EditName")->setText(QString::fromUtf8(c.title));
      Control<QPushButton>("OKBtn")->click();
      // Recorded right after OK. A dialog that stayed open is then closed with Cancel so that
      // RunModal can return.
      stayedOpen = dlg.isVisible();
      if (stayedOpen) Control<QPushButton>("CancelBtn")->click();
    });
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.shown));
    // A question icon appears exactly in the comma cases, and an error icon for a refusal.
    EXPECT_EQ(dialogs.shown[0].icon, c.answer ? MsgIcon::Question : MsgIcon::Error);
    EXPECT_EQ(stayedOpen, !c.written);
    // The file is asked for only after the fields pass, so a refused field leads to no file
    // question.
    EXPECT_EQ(dialogs.asked.size(), c.written ? 1u : 0u);
    EXPECT_EQ(std::filesystem::exists(Path("songs.OMD")), c.written);
    if (c.written) {
      EXPECT_NE(ReadAll(Path("songs.OMD")).find(Sj(c.line)), std::string::npos);
      // After Yes, the mended text is also put back into the artist field.
      EXPECT_EQ(Control<QLineEdit>("EditArtist")->text(), QString::fromUtf8("a，b"));
    } else {
      EXPECT_EQ(Control<QLineEdit>("EditArtist")->text(), QString::fromUtf8(c.artist));  // as typed
    }
    // A refused case leaves its queued file unused. Clearing the queue keeps that file from being
    // handed to the next case.
    dialogs.files.clear();
  }
}

}  // namespace
}  // namespace vorivuv
