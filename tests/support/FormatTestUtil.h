// Helpers for the page and song-line tests: documents as lists of CR LF lines.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/TestUtil.h"

namespace vorivuv::test {

// Splits Shift-JIS text into its lines; every line must end with CR LF, and no lone CR
// or LF may occur.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "the text does not end with CR LF";
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    const std::string line = text.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a lone CR or LF in: " << line;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// UTF-8 lines to the Shift-JIS lines the library writes.
inline std::vector<std::string> SjLines(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) {
    for (const auto& line : part) out.push_back(Sj(line));
  }
  return out;
}

}  // namespace vorivuv::test
