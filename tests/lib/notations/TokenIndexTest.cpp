// The index by first byte finds, at every position, the row the plain table scan finds.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "melody/TokenTable.h"
#include "notations/KatakanaText.h"
#include "notations/KeypadKeys.h"
#include "notations/XitText.h"
#include "support/TestUtil.h"

namespace vorivuv {
namespace {

TEST(TokenIndex, FindsTheRowTheTableScanFinds) {
  const std::vector<std::span<const TMLDConst>> tables = {NoteTokens, LengthTokens, ModifierTokens, KeyTexts,
                                                           KeyLengths, LengthMarks,  XitNotes};
  // Every token of every table, tokens cut short, and bytes no token starts with.
  std::string text = test::Sj("ファ１６ﾌｧ全▲＿♯") + "1111111**##0777#_cC16" + "\x83" + "\x82\x50" + "\x83\x74 xyz";
  for (const auto table : tables) {
    const TokenIndex index(table);
    for (size_t pos = 0; pos <= text.size() + 1; ++pos) {
      ASSERT_EQ(index.Find(text, pos), FindToken(table, text, pos)) << "row " << table[0].text << " at " << pos;
    }
  }
}

}  // namespace
}  // namespace vorivuv
