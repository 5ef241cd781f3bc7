// vorivuv-conv reading XIT step text and 音ぷっと (.OMD) files, and listing .OMD songs.
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"
#include "apps/conv/CliTestUtil.h"
#include "melody/Sjis.h"

namespace vorivuv {
namespace {

using test::Conv;

TEST(ConvXit, StepTextBecomesAMelody) {
  // The expected plain text is the XIT reader's result: five lines, each ended by CR LF.
  const test::ConvRun r = Conv({"--from", "xit", "-", "--to", "plain"}, "c4d4e8 C-_-");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "ド４\r\nレ４\r\nミ２\r\nド▲８\r\n●８\r\n");
  // An 11-digit number is refused by the reader with status 1, and nothing reaches standard
  // output.
  const test::ConvRun tooLarge = Conv({"--from", "xit", "-"}, "c4d99999999999");
  EXPECT_EQ(tooLarge.status, 1);
  EXPECT_NE(tooLarge.err.find("the number '99999999999' is too large"), std::string::npos);
  EXPECT_EQ(tooLarge.out, "");
}

class ConvOmd : public test::TempDir {
 protected:
  void SetUp() override {
    TempDir::SetUp();
    // Written in binary as CP932 so the CR LF endings and Shift-JIS bytes reach the reader
    // unchanged; song 3 is the blank line.
    std::ofstream(Path("songs.omd"), std::ios::binary)
        << Utf8ToCp932("AFMML1.00,81,ポップス,artist,title,T120O4C4O4C+8R16\r\n"
                       "AFMML1.00,81,,,no tempo,O4C4\r\n"
                       "\r\n"
                       "AFMML1.00,81,,,bad octave,T144OXC\r\n"
                       "AFMML1.00,81,,,fast,T144o4c4\r\n");
  }
};

TEST_F(ConvOmd, ListsEverySong) {
  const test::ConvRun r = Conv({"--list", Path("songs.omd")});
  ASSERT_EQ(r.status, 0) << r.err;
  // Columns are number, ×-mark, title, artist, genre and the 81 field; the blank line still counts
  // as song 3, and × marks songs 2 and 4.
  EXPECT_EQ(r.out,
            "1\t\ttitle\tartist\tポップス\t81\n"
            "2\t×\tno tempo\t\t\t81\n"
            "3\t\t\t\t\t\n"
            "4\t×\tbad octave\t\t\t81\n"
            "5\t\tfast\t\t\t81\n");
}

TEST_F(ConvOmd, ConvertsThePickedSong) {
  // Without --song the first song is converted.
  const test::ConvRun first = Conv({Path("songs.omd"), "--to", "plain"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "ド４\r\nド＃８\r\n●１６\r\n");

  ASSERT_EQ(Conv({Path("songs.omd"), "--song", "5", "-o", Path("fast.mld")}).status, 0);
  const test::ConvRun back = Conv({Path("fast.mld")});
  EXPECT_EQ(back.out, "  1 : ド４\r\n");
  std::string bytes;
  ASSERT_EQ(ReadFileBytes(Path("fast.mld"), bytes), 0);
  // Bytes 12 to 15 of the .mld hold the tempo, little-endian: 0x90 is 144, taken from song 5's
  // T144.
  EXPECT_EQ(bytes.substr(12, 4), std::string("\x90\0\0\0", 4));  // tempo 144

  // The blank song converts to nothing, and that is no error.
  const test::ConvRun empty = Conv({"--from", "omd", Path("songs.omd"), "--song", "3"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
}

TEST_F(ConvOmd, RefusesWhatCannotBeConverted) {
  const test::ConvRun marked = Conv({Path("songs.omd"), "--song", "2"});
  EXPECT_EQ(marked.status, 1);
  EXPECT_NE(marked.err.find("this song cannot be converted"), std::string::npos);
  const test::ConvRun missing = Conv({Path("songs.omd"), "--song", "9"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("no song 9"), std::string::npos);
  // --song on non-.OMD input, --list of two files and --list of a missing file are all usage
  // errors.
  EXPECT_EQ(Conv({"-", "--song", "1"}, "ド").status, 2);
  EXPECT_EQ(Conv({"--list", Path("songs.omd"), Path("songs.omd")}).status, 2);
  EXPECT_EQ(Conv({"--list", Path("none.omd")}).status, 2);
}

}  // namespace
}  // namespace vorivuv
