// The match loops: takes the DFA of the selected pattern and a text, and gives the
// leftmost-longest match as a byte range. FindPlain serves patterns without anchors,
// FindAnchored those with ^ or $; the line separator decides which byte ends a line for $.
// The text ends at its first zero byte.
#pragma once

#include <cstddef>
#include <string_view>

#include "regex/RECache.h"

namespace vorivuv {

// A match: the bytes [Start, End) of the text.
struct TREMatch {
  bool Found = false;
  size_t Start = 0, End = 0;
};

class TMatchCORE : public TRegularExpression {
 public:
  TMatchCORE_LineSeparator LineSeparator() const { return FLineSeparator; }
  void SetLineSeparator(TMatchCORE_LineSeparator value) { FLineSeparator = value; }

  TREMatch FindPlain(std::string_view text) const;
  TREMatch FindAnchored(std::string_view text) const;

 private:
  TMatchCORE_LineSeparator FLineSeparator = mcls_CRLF;
};

}  // namespace vorivuv
