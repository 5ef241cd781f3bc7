/*
 * Tests TInOnPut, the picker that reads an .OMD file into the Songs model, one row per line, and
 * converts the chosen row into the MelodyRecord passed to Run. The fixture writes kSongs as
 * Shift-JIS into songs.omd and builds a new picker for each test. Files are read either through
 * ButtonRead, which takes its name from the queued dialogs.files, or directly with ReadFile. Rows
 * are then picked inside RunModal, and the checks look at the model's cells, the record, the
 * returned bool and the messages in dialogs.shown.
 */
#include "dialogs/SongPicker.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <fstream>

#include "support/UiTestUtil.h"
#include "melody/Sjis.h"
#include "support/FifoGuard.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::RunModal;

// Four lines: a full song, one without a T tempo, an empty line, and one whose octave is the
// letter X. The second and fourth are listed with a × mark, and the empty line gives empty cells.
const char kSongs[] =
    "AFMML1.00,81,ポップス,artist,title,T120O4C4O4C+8R16\r\n"
    "AFMML1.00,81,,,no tempo,O4C4\r\n"
    "\r\n"
    "AFMML1.00,81,,,bad,T120OXC4\r\n";

class InOnPutTest : public test::TempDir {
 protected:
  void SetUp() override {
    TempDir::SetUp();
    test::QtTestApp();
    // Written as Shift-JIS bytes. The same kind of text written as UTF-8 is refused, as the
    // utf8.omd case below shows.
    std::ofstream(Path("songs.omd"), std::ios::binary) << Utf8ToCp932(kSongs);
    picker = std::make_unique<TInOnPut>(dialogs);
  }
  void TearDown() override {
    picker.reset();
    TempDir::TearDown();
  }
  QString Cell(int row, int column) const {
    return picker->Songs->data(picker->Songs->index(row, column), Qt::DisplayRole).toString();
  }
  void Select(int row) { picker->ListView1->setCurrentIndex(picker->Songs->index(row, 0)); }
  // Shows the picker, selects `row` (none for -1) and presses OK; the picker is closed
  // with Cancel when it is still open afterwards.
  bool PickRow(int row) {
    bool converted = false;
    // Run's bool becomes the modal's int result, and converted keeps it for the caller.
    RunModal(*picker, [&] { converted = picker->Run(record); return converted ? 1 : 0; }, [this, row] {
      if (row >= 0) Select(row);
      picker->ButtonOK->click();
      if (picker->isVisible()) picker->ButtonCancel->click();
    });
    return converted;
  }

  ScriptedDialogs dialogs;
  std::unique_ptr<TInOnPut> picker;
  // Tempo 144 and instrument 5 differ from what the songs give, so a test can see which of them a
  // conversion changes. The tempo becomes 120 and the instrument stays 5.
  MelodyRecord record = Melody(144, {{30, 144}}, 5);
};

TEST_F(InOnPutTest, ListsEveryLineWithItsFieldsAndMarks) {
  dialogs.files.push_back(QString::fromStdString(Path("songs.omd")));
  picker->ButtonRead->click();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].options.filter, QStringLiteral("音ぷっと音楽データファイル(*.OMD)|*.OMD"));
  EXPECT_EQ(picker->StaticText1->text(), QString::fromStdString(Path("songs.omd")));
  ASSERT_EQ(picker->Songs->rowCount(), 4);
  EXPECT_EQ(picker->Songs->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("アーティスト"));
  // The columns are title, artist, genre, country and melody text, and the country shows 日本.
  EXPECT_EQ(Cell(0, 0), QStringLiteral("title"));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("artist"));
  EXPECT_EQ(Cell(0, 2), QStringLiteral("ポップス"));
  EXPECT_EQ(Cell(0, 3), QStringLiteral("日本"));
  EXPECT_EQ(Cell(1, 0), QStringLiteral("× no tempo"));  // seen without scrolling
  EXPECT_EQ(Cell(0, 4), QStringLiteral("T120O4C4O4C+8R16"));
  EXPECT_EQ(Cell(1, 4), QStringLiteral("×O4C4"));
  EXPECT_EQ(Cell(2, 0), QString());
  EXPECT_EQ(Cell(2, 4), QString());
  EXPECT_EQ(Cell(3, 4), QStringLiteral("×T120OXC4"));

  // Cancelling the file dialog keeps the list; a file that cannot be read empties it.
  picker->ButtonRead->click();
  EXPECT_EQ(picker->Songs->rowCount(), 4);
  dialogs.files.push_back(QString::fromStdString(Path("missing.omd")));
  picker->ButtonRead->click();
  // A file that cannot be read empties the list and is reported as not found, with an error icon.
  EXPECT_EQ(picker->Songs->rowCount(), 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("ファイルが見つかりません"));
  EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Error);
}

TEST_F(InOnPutTest, RefusesNoSelectionAndMarkedSongs) {
  ASSERT_TRUE(picker->ReadFile(QString::fromStdString(Path("songs.omd"))));
  const auto before = MelodyToBytes(record);
  // No selected row gives the select message. Row 1, the song without a tempo, is marked and gives
  // the cannot-convert message. Neither changes the record, which is compared byte for byte.
  EXPECT_FALSE(PickRow(-1));
  EXPECT_FALSE(PickRow(1));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("対象データを選択してください"));
  EXPECT_EQ(dialogs.shown[0].title, ApplicationTitle());
  EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(dialogs.shown[1].text,
            QStringLiteral("選択したデータは変換できません。\r\n"
                           "一度、携帯電話に転送して、携帯電話から読み込んだデータを使用してください。"));
  EXPECT_EQ(MelodyToBytes(record), before);
}

TEST_F(InOnPutTest, ConvertsTheChosenSongAndCloses) {
  ASSERT_TRUE(picker->ReadFile(QString::fromStdString(Path("songs.omd"))));
  EXPECT_TRUE(PickRow(0));
  EXPECT_TRUE(dialogs.shown.empty());
  // The name is the artist and title joined by a space, plus .MLD. T120O4C4O4C+8R16 gives three
  // entries, C4, C+8 and the rest R16, so NoteCount is 3. The second entry, C+, is one above C
  // (pitch 29), and an eighth has length 240.
  EXPECT_EQ(picker->ConvertedName(), QStringLiteral("artist title.MLD"));
  EXPECT_EQ(record.Tempo, 120);
  EXPECT_EQ(record.Instrument, 5);
  ASSERT_EQ(record.NoteCount, 3);
  EXPECT_EQ(record.Pitch[1], 29);
  EXPECT_EQ(record.Length[1], 240);

  // The empty line gives an empty melody and keeps the tempo.
  record.Tempo = 144;
  EXPECT_TRUE(PickRow(2));
  EXPECT_EQ(record.NoteCount, 0);
  EXPECT_EQ(record.Tempo, 144);
}

TEST_F(InOnPutTest, ListsTenThousandSongs) {
  std::string many;
  for (int i = 0; i < 10000; ++i) many += "AFMML1.00,81,,,song " + std::to_string(i) + ",T120O4C4O4D8O4E16\r\n";
  std::ofstream(Path("many.omd"), std::ios::binary) << many;
  ASSERT_TRUE(picker->ReadFile(QString::fromStdString(Path("many.omd"))));
  EXPECT_EQ(picker->Songs->rowCount(), 10000);
  EXPECT_EQ(Cell(9999, 0), QStringLiteral("song 9999"));
}

TEST_F(InOnPutTest, DoubleClickOrEnterPicksTheSong) {
  ASSERT_TRUE(picker->ReadFile(QString::fromStdString(Path("songs.omd"))));
  const struct {
    const char* name;
    bool selectFirst;  // false: the list as it opens, its first song only the current one
    std::function<void()> gesture;
  } gestures[] = {
      {"Enter", true, [this] { QTest::keyClick(picker->ListView1, Qt::Key_Return); }},
      {"Enter on the list as it opens", false,
       [this] {
         picker->ListView1->setCurrentIndex(picker->Songs->index(0, 0));
         // The first row is current but not selected, as the list is when it opens, and Enter must
         // still pick that first song.
         picker->ListView1->selectionModel()->clearSelection();
         QTest::keyClick(picker->ListView1, Qt::Key_Return);
       }},
      {"double-click", true,
       [this] {
         const QRect cell = picker->ListView1->visualRect(picker->Songs->index(0, 0));
         QTest::mousePress(picker->ListView1->viewport(), Qt::LeftButton, {}, cell.center());
         QTest::mouseRelease(picker->ListView1->viewport(), Qt::LeftButton, {}, cell.center());
         QTest::mouseDClick(picker->ListView1->viewport(), Qt::LeftButton, {}, cell.center());
       }},
  };
  for (const auto& g : gestures) {
    // Reset so that NoteCount 3 below comes from this gesture's conversion, not the previous one.
    record.NoteCount = 0;
    dialogs.shown.clear();
    bool converted = false;
    RunModal(*picker, [&] { converted = picker->Run(record); return converted ? 1 : 0; }, [&] {
      if (g.selectFirst) Select(0);
      picker->ListView1->setFocus();
      g.gesture();
      // A gesture that did not close the picker is followed by Cancel so RunModal returns, and
      // converted then stays false.
      if (picker->isVisible()) picker->ButtonCancel->click();
    });
    EXPECT_TRUE(converted) << g.name;
    EXPECT_EQ(record.NoteCount, 3) << g.name;
    EXPECT_TRUE(dialogs.shown.empty()) << g.name;
  }
}

TEST_F(InOnPutTest, SaysWhatToDoWhenThereAreNoSongs) {
  EXPECT_TRUE(picker->StaticText1->text().contains(QStringLiteral("「読み込み」を押して"))) ;
  // An empty file is read without an error, since ReadFile returns true, and the text says the
  // file has no songs.
  std::ofstream(Path("empty.omd"), std::ios::binary) << "";
  ASSERT_TRUE(picker->ReadFile(QString::fromStdString(Path("empty.omd"))));
  EXPECT_TRUE(picker->StaticText1->text().contains(QStringLiteral("このファイルには曲がありません")));
}

TEST_F(InOnPutTest, RefusesFilesThatAreNotShiftJisText) {
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"song.mld", std::string("MDL0001b\0\0\0\x01", 12), "テキストファイルではありません"},
      {"utf8.omd", "AFMML1.00,81,ポップス,artist,曲,T120O4C4\r\n", "UTF-8 で書かれています"},
  };
  for (const auto& c : cases) {
    // A good file is read first in each case, so a row count of 0 afterwards shows that the
    // refusal emptied the list.
    ASSERT_TRUE(picker->ReadFile(QString::fromStdString(Path("songs.omd"))));
    dialogs.shown.clear();
    std::ofstream(Path(c.name), std::ios::binary) << c.bytes;
    EXPECT_FALSE(picker->ReadFile(QString::fromStdString(Path(c.name)))) << c.name;
    EXPECT_EQ(picker->Songs->rowCount(), 0) << c.name;
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.name;
    EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromUtf8(c.name) +
                                               QStringLiteral("」は音ぷっとの音楽データファイルではありません")))
        << dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromUtf8(c.why))) << c.name;
  }
}

// A file too large to be songs is not read into memory, and a FIFO is refused without
// waiting for a writer; the songs listed before are gone, as for any other file refused.
TEST_F(InOnPutTest, RefusesAFileTooLargeAndAFifo) {
  const std::string line = "AFMML1.00,81,,,song,T120O4C4\r\n";
  std::string large;
  while (large.size() <= TInOnPut::kMaxFileBytes) large += line;
  std::ofstream(Path("large.omd"), std::ios::binary) << large;
  test::FifoGuard fifo(Path("pipe.omd"));
  ASSERT_TRUE(fifo.made());
  const struct {
    const char* name;
    const char* why;
  } cases[] = {
      {"large.omd", "大きすぎて音ぷっとの音楽データファイルではありません"},
      {"pipe.omd", "通常のファイルではありません"},
  };
  for (const auto& c : cases) {
    // Reading songs.omd first gives rows to lose, so the count of 0 below shows the refusal
    // cleared them.
    ASSERT_TRUE(picker->ReadFile(QString::fromStdString(Path("songs.omd"))));
    dialogs.shown.clear();
    EXPECT_FALSE(picker->ReadFile(QString::fromStdString(Path(c.name)))) << c.name;
    EXPECT_EQ(picker->Songs->rowCount(), 0) << c.name;
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.name;
    EXPECT_TRUE(dialogs.shown[0].text.contains(QString::fromUtf8(c.why))) << dialogs.shown[0].text.toStdString();
  }
  EXPECT_FALSE(fifo.readerOpened());
}

}  // namespace
}  // namespace vorivuv
