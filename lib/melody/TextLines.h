// The lines of a text, as the readers of line-based notations (.OMD song lists, RTTTL) take
// them: split at CR LF, CR or LF; a last line without a line break counts; an empty text has
// no lines. ForEachLine hands each line (a view into the text, without its break) to
// `visit` in order until `visit` returns false; nothing is copied.
#pragma once

#include <string_view>

namespace vorivuv {

template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (!visit(text.substr(start, end - start))) return;
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

}  // namespace vorivuv
