// The converter's input, read with a bound: a .MLD file is read to 1044 bytes and one
// more (to see that the file is longer), a text at most kMaxTextInput bytes, so that no
// input (an endless device, a FIFO, standard input) can make the program grow. Standard
// input that is closed or cannot be read is reported like a file that cannot be read.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vorivuv::cli {

// The most a text input (katakana, keys, XIT, RTTTL, MML) or a MIDI file may hold: 16 MiB.
// (.OMD files are read line by line, each line bounded by formats/OmdStream.h kOmdMaxLine.)
inline constexpr size_t kMaxTextInput = size_t{16} << 20;

// The name a message uses for INPUT ("-" is standard input).
std::string InputName(const std::string& path);

// Shift-JIS text of a file as it may go to a terminal: control characters (C0, DEL, and
// the single byte 80 that becomes the C1 control U+0080) each become "?", also right
// behind a lead byte, which then stands alone.
std::string Printable(std::string_view cp932);

// Reads INPUT ("-" for `in`) into `bytes`, at most `limit` bytes and one more; the caller
// tells a longer input by the size. False, with the message written to `err`, when it
// cannot be read.
bool ReadInput(const std::string& path, std::istream& in, size_t limit, std::string& bytes, std::ostream& err);

// ReadInput for a text reader: an input longer than kMaxTextInput is refused with a
// message saying so.
bool ReadTextInput(const std::string& path, std::istream& in, std::string& bytes, std::ostream& err);

}  // namespace vorivuv::cli
