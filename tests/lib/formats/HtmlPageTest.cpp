/*
 * Checks that HtmlDocument renders a melody record as a Shift-JIS HTML page and that WriteHtmlFile
 * puts exactly that page on disk. Each expected page joins four line lists: the fixed kPrologue, a
 * case's body from the title to the table body, its rows, and the fixed kTableEnd. SjLines
 * converts those UTF-8 expectations and CrLfLines splits the output, so a mismatch shows line by
 * line. Further tests use out-of-range note counts, file names holding markup or stray lead bytes,
 * and paths that cannot be written.
 */
#include "formats/HtmlPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "support/FormatTestUtil.h"
#include "support/TempDir.h"

namespace vorivuv {
namespace {

using test::CrLfLines;
using test::Melody;
using test::Sj;
using test::SjLines;
using Lines = std::vector<std::string>;

// Written the same for every record and settings, so each case lists only the lines that vary.
const Lines kPrologue = {
    R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN">)",
    "<HTML>",
    "<HEAD>",
    R"(<META name="GENERATOR" content="vorivuv.exe">)",
    R"(<META http-equiv="Content-Type" content="text/html; charset=Shift_JIS">)",
};
const Lines kTableEnd = {"  </TBODY>", "</TABLE>", "</CENTER>", "</BODY>", "</HTML>"};

// The expected lines between kPrologue and kTableEnd are split into body and rows, so an empty
// rows list stands for a table body with no rows at all.
struct PageCase {
  const char* what;
  MelodyRecord record;
  std::string fileNameBox;  // UTF-8
  THtmlSettings settings;
  Lines body;  // from the title line to "  <TBODY>"
  Lines rows;
};

// Flags go in THtmlSettings member order: six columns, file name, tempo, note labels.
// THtmlSettings{} is not all false: the second case shows it gives six columns, labels and tempo
// but no file name.
THtmlSettings With(bool six, bool fileName, bool tempo, bool numbers) { return {six, fileName, tempo, numbers}; }

TEST(HtmlDocument, WritesThePageLineByLine) {
  // At tempo 120 the lengths 30, 60, 120, 240 and 480 print as 全, ２, ４, ８ and １６. Pitch 28 is ド,
  // 41 is ド＃ marked ▲, 16 is ド marked ▼, and 60 prints ？. Labels count notes from 1, so the second
  // row opens with 7音目 and is padded with full-width spaces.
  const std::vector<PageCase> cases = {
      {"no notes: an empty table body, title and tempo as chosen",
       Melody(120, {}),
       "ソング.mld",
       With(true, true, true, true),
       {"<TITLE>ソング</TITLE>", "</HEAD>", "<BODY>", "<CENTER>", "<P>ソング</P>", "<P>Tempo=120</P>",
        R"(<TABLE border="1">)", "  <TBODY>"},
       {}},
      {"seven notes in six columns: the second row has one note and five empty cells",
       Melody(120, {{28, 120}, {-1, 30}, {41, 240}, {51, 480}, {16, 60}, {60, 120}, {32, 120}}),
       "song.mld",
       THtmlSettings{},
       {"<TITLE></TITLE>", "</HEAD>", "<BODY>", "<CENTER>", "<P>Tempo=120</P>", R"(<TABLE border="1">)",
        "  <TBODY>"},
       {"    <TR>",
        "      <TD>", "        1音目", "      </TD>",
        "      <TD>", "        ド４", "      </TD>",
        "      <TD>", "        ●全", "      </TD>",
        "      <TD>", "        ド＃▲８", "      </TD>",
        "      <TD>", "        シ▲１６", "      </TD>",
        "      <TD>", "        ド▼２", "      </TD>",
        "      <TD>", "        ？４", "      </TD>",
        "    </TR>",
        "    <TR>",
        "      <TD>", "        7音目", "      </TD>",
        "      <TD>", "        ミ４", "      </TD>",
        "      <TD>", "      　", "      </TD>",
        "      <TD>", "      　", "      </TD>",
        "      <TD>", "      　", "      </TD>",
        "      <TD>", "      　", "      </TD>",
        "      <TD>", "      　", "      </TD>",
        "    </TR>"}},
      {"all check boxes off, one column: no label cells, no paragraphs, an empty title",
       Melody(120, {{28, 120}, {-1, 240}}),
       "song.mld",
       With(false, false, false, false),
       {"<TITLE></TITLE>", "</HEAD>", "<BODY>", "<CENTER>", R"(<TABLE border="1">)", "  <TBODY>"},
       {"    <TR>", "      <TD>", "        ド４", "      </TD>", "    </TR>",
        "    <TR>", "      <TD>", "        ●８", "      </TD>", "    </TR>"}},
      {"tempo 144, a name without extension, one column with a label per note",
       Melody(144, {{28, 144}, {30, 72}}),
       "melody",
       With(false, true, true, true),
       {"<TITLE>melody</TITLE>", "</HEAD>", "<BODY>", "<CENTER>", "<P>melody</P>", "<P>Tempo=144</P>",
        R"(<TABLE border="1">)", "  <TBODY>"},
       {"    <TR>", "      <TD>", "        1音目", "      </TD>", "      <TD>", "        ド４", "      </TD>",
        "    </TR>",
        "    <TR>", "      <TD>", "        2音目", "      </TD>", "      <TD>", "        レ２", "      </TD>",
        "    </TR>"}},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The name is converted with Sj first, since the page and its expected lines are both
    // Shift-JIS bytes.
    const std::string page = HtmlDocument(c.record, Sj(c.fileNameBox), c.settings);
    EXPECT_EQ(CrLfLines(page), SjLines({kPrologue, c.body, c.rows, kTableEnd}));
  }
}

TEST(HtmlDocument, NeverReadsPastTheNotesInUse) {
  MelodyRecord r = Melody(120, {{28, 120}});
  r.NoteCount = 100000;  // a record from elsewhere: only 128 notes exist
  const std::string page = HtmlDocument(r, "", With(false, false, false, false));
  const Lines lines = CrLfLines(page);
  // With every flag off each note fills a row of its own, so the row count is the number of notes
  // read: 100000 is held to 128.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "    <TR>"), 128);
  // A negative count reads no notes, so the page equals that of an empty melody.
  r.NoteCount = -5;
  EXPECT_EQ(HtmlDocument(r, "", THtmlSettings{}), HtmlDocument(Melody(120, {}), "", THtmlSettings{}));
}

// The name is cut at its extension and then escaped, so both the title and the paragraph carry the
// entities and no ".mld".
TEST(HtmlDocument, AFileNameCannotBreakThePage) {
  const std::string page = HtmlDocument(Melody(120, {}), Sj("<b>A&B\"ソ\".mld"), With(true, true, true, true));
  const Lines lines = CrLfLines(page);
  EXPECT_NE(std::find(lines.begin(), lines.end(), Sj("<TITLE>&lt;b&gt;A&amp;B&quot;ソ&quot;</TITLE>")), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), Sj("<P>&lt;b&gt;A&amp;B&quot;ソ&quot;</P>")), lines.end());
}

TEST(HtmlDocument, ALoneLeadByteCannotHideMarkupInTheName) {
  // 93 and 81 lead double-byte characters, but "<", ">", '"' and "&" are never trail bytes:
  // a browser reads each of them as itself, so they are escaped there too.
  const std::string page =
      HtmlDocument(Melody(120, {}), "\x93<b\x81>x\x9F\"\xE0&.mld", With(true, true, true, true));
  const Lines lines = CrLfLines(page);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<TITLE>\x93&lt;b\x81&gt;x\x9F&quot;\xE0&amp;</TITLE>"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<P>\x93&lt;b\x81&gt;x\x9F&quot;\xE0&amp;</P>"), lines.end());
}

using HtmlFile = test::TempDir;

// The 5000-byte file is longer than this page, so an equal read shows the old bytes were truncated
// rather than partly left behind.
TEST_F(HtmlFile, ReplacesTheFileWithThePage) {
  const MelodyRecord r = Melody(120, {{28, 120}, {30, 240}});
  const std::string path = Path("page.html");
  ASSERT_EQ(WriteFileReplacing(path, std::string(5000, 'x')), 0);
  ASSERT_EQ(WriteHtmlFile(path, r, Sj("曲.mld"), With(true, true, true, true)), 0);
  EXPECT_EQ(ReadAll(path), HtmlDocument(r, Sj("曲.mld"), With(true, true, true, true)));
}

// dir_ is the fixture's own directory. Writing to it returns EISDIR, and writing into a folder
// that does not exist returns ENOENT.
TEST_F(HtmlFile, ReportsAFailureAsItsError) {
  const MelodyRecord r = Melody(120, {{28, 120}});
  EXPECT_EQ(WriteHtmlFile(Path("no-such-folder/page.html"), r, "", THtmlSettings{}), ENOENT);
  EXPECT_EQ(WriteHtmlFile(dir_.string(), r, "", THtmlSettings{}), EISDIR);
}

}  // namespace
}  // namespace vorivuv
