/*
 * These tests cover the katakana notation in both directions. TextToMelody reads text converted
 * with Sj into a MelodyRecord and skips what it cannot read. FindNote, FindLength and FindModifier
 * return the row of the token table that matches at a byte offset. MelodyToText writes a listing,
 * plain or numbered, which Cp932ToUtf8 turns back into UTF-8 for comparison.
 */
#include "notations/KatakanaText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestUtil.h"

namespace vorivuv {
namespace {

using test::Melody;
using test::Note;
using test::Notes;
using test::Sj;

TEST(TextToMelody, ReadsTheNotationTolerantly) {
  // At tempo 120 a length mark maps to a count that grows as the note gets shorter: 全 is 30, 8 is
  // 240 and 16 is 480. At tempo 144 the counts scale by 144/120, so 2 becomes 72. ＃ adds 1 to the
  // pitch and ▲ adds 12, so ド＃▲ gives 28 + 1 + 12 = 41.
  test::ExpectReads(TextToMelody, {
      {"", 120, {}},
      {"こんにちは abc", 120, {}},
      {"ドレミ", 120, {{28, 120}, {30, 120}, {32, 120}}},
      {"ドレミ", 144, {{28, 144}, {30, 144}, {32, 144}}},
      {"ド８　レ１６ ミ全", 120, {{28, 240}, {30, 480}, {32, 30}}},
      {"ド、４", 120, {{28, 120}}},
      {"ド16", 120, {{28, 480}}},
      {"ド1６", 120, {{28, 30}}},
      {"ファﾌｧフﾚﾐ", 120, {{33, 120}, {33, 120}}},
      {"ド・レ", 120, {{28, 120}, {-1, 120}, {30, 120}}},
      {"●△○", 120, {{-1, 120}, {-1, 120}, {-1, 120}}},
      {"ド３", 120, {{28, 120}}},
      {"ソ▼＿", 120, {{11, 120}}},
      {"シ▲▲", 120, {{63, 120}}},
      {"ド▲▲", 120, {{52, 120}}},
      {"●４", 120, {{-1, 120}}},
      {"●＃", 120, {{0, 120}}},
      {"＃ド", 120, {{28, 120}}},
      {"ド＃４", 120, {{29, 120}}},
      {"ド４＃", 120, {{29, 120}}},
      {"ド＃▲", 120, {{41, 120}}},
      {"ド４８＃", 120, {{28, 120}}},
      {"ド ♯ # _ ￣", 120, {{30, 120}}},
      {"ド\r\n４", 120, {{28, 120}}},
      {"ド２ レ１ ミ全", 144, {{28, 72}, {30, 36}, {32, 36}}},
  });
}

// There are 127 notes of レ８ at 240 each, and ミ (32) fills the last slot with the default 120.
TEST(TextToMelody, StopsAtThe128thNote) {
  std::string text;
  for (int i = 0; i < 127; ++i) text += "レ８";
  text += "ミ";    // the 128th note: no length of its own
  text += "ドド";  // the 129th and 130th are dropped
  MelodyRecord r = Melody(120, {});
  TextToMelody(r, Sj(text));
  ASSERT_EQ(r.NoteCount, 128);
  EXPECT_EQ(r.Pitch[127], 32);
  EXPECT_EQ(r.Length[127], 120);
  EXPECT_EQ(r.Length[126], 240);

  std::string withLength;
  for (int i = 0; i < 128; ++i) withLength += "レ１６";
  withLength += "ドド";
  TextToMelody(r, Sj(withLength));
  ASSERT_EQ(r.NoteCount, 128);
  EXPECT_EQ(r.Length[127], 480);

  // The 128th note still takes its length and marks, behind spaces too.
  std::string full;
  for (int i = 0; i < 128; ++i) full += "レ";
  // The 128th レ (30) still takes ＃▲ to become 30 + 1 + 12 = 43 and takes ８ as 240. The ド after it
  // is dropped.
  TextToMelody(r, Sj(full + " ８ ＃▲ ド"));
  ASSERT_EQ(r.NoteCount, 128);
  EXPECT_EQ(r.Pitch[127], 43);
  EXPECT_EQ(r.Length[127], 240);
}

TEST(TextToMelody, TokensNeverMatchAcrossCharacters) {
  // 83 68 is ド; here its bytes straddle two characters (x83 trail of 82 83, then 68 'h').
  MelodyRecord r = Melody(120, {});
  TextToMelody(r, std::string("\x82\x83\x68", 3));
  EXPECT_EQ(r.NoteCount, 0);
  // A lone lead byte at the very end is skipped whole.
  TextToMelody(r, Sj("ド") + "\x83");
  EXPECT_EQ(Notes(r), (std::vector<Note>{{28, 120}}));
}

TEST(FindTokens, RowNumbersAndTheEndOfText) {
  const std::string text = Sj("ファ１６") + "16";
  // In ファ１６16, the ファ token covers bytes 0–3 and １６ covers 4–7. The ASCII 16 at byte 8 matches a
  // different row, and its lone 6 at byte 9 matches nothing.
  EXPECT_EQ(FindNote(text, 0), 4);
  EXPECT_EQ(FindLength(text, 4), 1);
  EXPECT_EQ(FindLength(text, 8), 7);
  EXPECT_EQ(FindLength(text, 9), -1);  // "6" is no token
  EXPECT_EQ(FindNote(text, 10), -1);   // past the end
  EXPECT_EQ(FindNote(Sj("ファ").substr(0, 3), 0), -1);  // ファ cut short does not match
  EXPECT_EQ(FindModifier("#", 0), 8);
}

TEST(MelodyToText, ListsNumberedAndPlain) {
  for (const int32_t tempo : {120, 144}) {
    // q, e and w are the quarter, eighth and whole counts at each tempo.
    const int32_t q = tempo == 120 ? 120 : 144, e = tempo == 120 ? 240 : 288, w = tempo == 120 ? 30 : 36;
    const MelodyRecord r = Melody(tempo, {{28, q}, {31, e}, {-1, w}});
    EXPECT_EQ(Cp932ToUtf8(MelodyToText(r, true)), "ド４\r\nレ＃８\r\n●全\r\n") << tempo;
    // The numbered form pads each index to three characters before " : ".
    EXPECT_EQ(Cp932ToUtf8(MelodyToText(r, false)), "  1 : ド４\r\n  2 : レ＃８\r\n  3 : ●全\r\n") << tempo;
  }
}

TEST(MelodyToText, EdgesOfTheListing) {
  EXPECT_EQ(MelodyToText(Melody(120, {}), false), "");
  EXPECT_EQ(MelodyToText(Melody(120, {}), true), "");
  // Values outside the tables are still written. Pitch 5 comes out as ？, the -1 length as ０, and
  // 45 as 全.
  EXPECT_EQ(Cp932ToUtf8(MelodyToText(Melody(120, {{-1, -1}, {28, 45}, {34, 240}, {51, 60}, {16, 480}, {5, 120}}), true)),
            "●０\r\n"
            "ド全\r\n"
            "ファ＃８\r\n"
            "シ▲２\r\n"
            "ド▼１６\r\n"
            "？４\r\n");
  MelodyRecord hundred = Melody(120, {});
  for (int i = 0; i < 100; ++i) {
    hundred.Pitch[i] = 28;
    hundred.Length[i] = 120;
  }
  hundred.NoteCount = 100;
  const std::string listing = Cp932ToUtf8(MelodyToText(hundred, false));
  // A one-digit index is padded with two spaces and a three-digit index with none.
  EXPECT_NE(listing.find("\r\n  7 : ド４\r\n"), std::string::npos);
  EXPECT_NE(listing.find("\r\n100 : ド４\r\n"), std::string::npos);
}

TEST(MelodyToText, ReadsBackToTheSameNotes) {
  for (const int32_t tempo : {120, 144}) {
    MelodyRecord r = Melody(tempo, {});
    const int32_t nominal[] = {30, 60, 120, 240, 480};
    int i = 0;
    // Pitches run from 15 to 51 and give 37 notes. The first, 15, is replaced by a rest, so every
    // pitch from 16 to 51 and a rest are covered.
    for (int32_t p = 15; p <= 51; ++p, ++i) {
      r.Pitch[i] = p == 15 ? -1 : p;
      // The length cycles through the five nominal tempo-120 counts, converted by LengthToRecord
      // to the record's tempo.
      r.Length[i] = LengthToRecord(r, nominal[i % 5]);
    }
    r.NoteCount = i;
    for (const bool plain : {false, true}) {
      MelodyRecord back = Melody(tempo, {});
      // Both the plain and the numbered listing must read back to the same notes.
      TextToMelody(back, MelodyToText(r, plain));
      EXPECT_EQ(Notes(back), Notes(r)) << tempo << plain;
    }
  }
}

}  // namespace
}  // namespace vorivuv
