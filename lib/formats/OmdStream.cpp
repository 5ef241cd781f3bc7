/*
 * Splits a stream into lines through a fixed buffer: Fill refills it and Next scans it with
 * memchr. The afterCR_ flag carries across refills, so a CR LF split between two reads is still
 * one line break. The tooLong_ flag stops reading for good once a line passes the limit.
 */
#include "formats/OmdStream.h"

#include <cstring>

namespace vorivuv {

bool OmdLineReader::Fill() {
  // After a short read the stream is no longer good, so no further read is tried once the end has
  // been seen.
  if (!in_.good()) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  pos_ = 0;
  end_ = static_cast<size_t>(in_.gcount());
  return end_ > 0;
}

bool OmdLineReader::Next(std::string& line) {
  line.clear();
  if (tooLong_) return false;
  bool started = false;
  for (;;) {
    if (line.size() > maxLine_) {
      tooLong_ = true;
      line.clear();
      return false;
    }
    // Input that ends without a line break still gives its last line, while input that ends right
    // after a break gives nothing more.
    if (pos_ == end_ && !Fill()) {
      if (started) ++lines_;
      return started;
    }
    // The LF of a CR LF can be the first byte of the next fill, so whether to skip it is decided
    // here rather than when the CR was found.
    if (afterCR_) {
      afterCR_ = false;
      if (buffer_[pos_] == '\n') {
        ++pos_;
        continue;
      }
    }
    // The first CR or LF in the buffer, both found with memchr.
    const char* from = buffer_.data() + pos_;
    const size_t left = end_ - pos_;
    const auto* lf = static_cast<const char*>(std::memchr(from, '\n', left));
    const size_t upTo = lf ? static_cast<size_t>(lf - from) : left;
    // The CR is searched only before the first LF, so whichever break comes first ends the line.
    const auto* cr = static_cast<const char*>(std::memchr(from, '\r', upTo));
    const char* hit = cr ? cr : lf;
    started = true;
    if (hit == nullptr) {
      line.append(from, left);
      pos_ = end_;
      continue;
    }
    line.append(from, static_cast<size_t>(hit - from));
    pos_ += static_cast<size_t>(hit - from) + 1;
    afterCR_ = *hit == '\r';
    if (line.size() > maxLine_) continue;  // refused at the top of the loop
    ++lines_;
    return true;
  }
}

}  // namespace vorivuv
