// Reading an .OMD file's lines from a stream, one at a time: the lines are those OmdLines
// gives for the whole text (split at CR LF, CR or LF; a last line without a line break
// counts; an empty input has none), but only the current line and a fixed read buffer are
// held, so a listing's memory does not grow with the file. A line longer than the reader's
// limit (a song line is well under a kilobyte) ends the reading, so an endless line cannot
// take all memory either: TooLong then says so.
#pragma once

#include <array>
#include <cstddef>
#include <istream>
#include <string>

namespace vorivuv {

// The longest line OmdLineReader gives: 1 MiB.
inline constexpr size_t kOmdMaxLine = size_t{1} << 20;

class OmdLineReader {
 public:
  explicit OmdLineReader(std::istream& in, size_t maxLine = kOmdMaxLine) : in_(in), maxLine_(maxLine) {}

  // The next line, without its line break, into `line`; false at the end of the input
  // (or when reading fails or a line is too long: see Failed and TooLong).
  bool Next(std::string& line);
  // True when the stream reported a read error rather than its end.
  bool Failed() const { return in_.bad(); }
  // True when reading stopped at a line longer than the limit; the line number is
  // LinesRead() + 1.
  bool TooLong() const { return tooLong_; }
  size_t LinesRead() const { return lines_; }

 private:
  bool Fill();

  std::istream& in_;
  const size_t maxLine_;
  bool tooLong_ = false;
  size_t lines_ = 0;
  std::array<char, 64 * 1024> buffer_{};
  size_t pos_ = 0, end_ = 0;
  bool afterCR_ = false;  // an LF right after a CR belongs to the same line break
};

}  // namespace vorivuv
