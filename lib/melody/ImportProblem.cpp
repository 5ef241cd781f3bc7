/*
 * Turns a ReadError or FitNotice into the text arguments its wording fills in, and builds a text
 * ReadError by counting lines and Shift-JIS characters up to a byte offset.
 */
#include "melody/ImportProblem.h"

#include <cstdio>

#include "melody/Sjis.h"

namespace vorivuv {

std::vector<std::string> ErrorArguments(const ReadError& error) {
  std::vector<std::string> args;
  if (!error.piece.empty()) args.push_back(Cp932ToUtf8(error.piece));
  for (const int64_t n : error.numbers) {
    if (error.problem == ImportProblem::MidiNotAnEvent) {
      char hex[20];
      // Only MidiNotAnEvent's number prints in hex, at least two digits: 244 gives "F4".
      std::snprintf(hex, sizeof hex, "%02llX", static_cast<unsigned long long>(n));
      args.emplace_back(hex);
    } else {
      args.push_back(std::to_string(n));
    }
  }
  return args;
}

std::vector<std::string> NoticeArguments(const FitNotice& notice) {
  std::vector<std::string> args;
  for (const int64_t n : notice.numbers) args.push_back(std::to_string(n));
  return args;
}

ReadError ErrorAt(std::string_view text, size_t pos, ImportProblem problem, std::string piece) {
  ReadError e;
  e.problem = problem;
  e.line = 1;
  e.column = 1;
  e.piece = std::move(piece);
  size_t p = 0;
  while (p < pos && p < text.size()) {
    if (text[p] == '\n' || text[p] == '\r') {
      // CR LF is one line end, so the pair advances the line once.
      if (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n') ++p;
      ++e.line;
      e.column = 1;
      ++p;
      continue;
    }
    // A multi-byte Shift-JIS character counts as one column whatever its byte length.
    p += SjisCharLength(text, p);
    ++e.column;
  }
  return e;
}

}  // namespace vorivuv
