// The fuzzy-character dictionary: takes nothing and gives the program's one dictionary of
// 145 rows that let a pattern match full- and half-width, hiragana and katakana spellings
// alike; plus the comma-text reader its rows are stored in.
#pragma once

#include <string_view>

#include "regex/REPreProcessor.h"

namespace vorivuv {

// Built on first use, never changed afterwards; shared by every component, owned by none.
const TREDictionary& FuzzyCharDic();

// Reads comma text: items are separated by commas; blanks and control characters around an
// item are skipped; an item that begins with a double quote runs to the closing quote, a
// doubled quote inside standing for one; other items end at a comma or at a byte below
// 0x21; a comma at the very end adds no empty item. Walks whole Shift-JIS characters.
TREDicRow ReadCommaText(std::string_view text);

}  // namespace vorivuv
