// Reading an .OMD file's lines from a stream, one at a time: the lines are those OmdLines
// gives for the whole text (split at CR LF, CR or LF; a last line without a line break
// counts; an empty input has none), but only the current line and a fixed read buffer are
// held, so a listing's memory does not grow with the file.
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>

namespace vorivuv {

class OmdLineReader {
 public:
  explicit OmdLineReader(std::istream& in) : in_(in) {}

  // The next line, without its line break, into `line`; false at the end of the input
  // (or when reading fails: see Failed).
  bool Next(std::string& line);
  // True when the stream reported a read error rather than its end.
  bool Failed() const { return in_.bad(); }

 private:
  bool Fill();

  std::istream& in_;
  std::array<char, 64 * 1024> buffer_{};
  size_t pos_ = 0, end_ = 0;
  bool afterCR_ = false;  // an LF right after a CR belongs to the same line break
};

}  // namespace vorivuv
