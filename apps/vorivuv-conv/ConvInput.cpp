#include "vorivuv-conv/ConvInput.h"

#include <algorithm>
#include <cerrno>
#include <istream>
#include <ostream>

#include "melody/FileIO.h"
#include "melody/Sjis.h"
#include "vorivuv-conv/Catalogue.h"
#include "vorivuv-conv/ConvTexts.h"

namespace vorivuv::cli {

std::string InputName(const std::string& path) { return path == "-" ? Tr("standard input") : path; }

namespace {

// A byte that can follow a lead byte in a two-byte character.
bool IsSjisTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

}  // namespace

std::string Printable(std::string_view cp932) {
  std::string out;
  for (size_t pos = 0; pos < cp932.size();) {
    // A lead byte with no trail byte behind it stands alone (it is shown as U+FFFD), so
    // the byte behind it is looked at by itself.
    const bool pair = pos + 1 < cp932.size() && SjisCharLength(cp932, pos) == 2 &&
                      IsSjisTrailByte(static_cast<unsigned char>(cp932[pos + 1]));
    const size_t length = pair ? 2 : 1;
    const auto b = static_cast<unsigned char>(cp932[pos]);
    if (length == 1 && (b < 0x20 || b == 0x7F || b == 0x80)) out += '?';
    else out.append(cp932.substr(pos, length));
    pos += length;
  }
  return out;
}

bool ReadInput(const std::string& path, std::istream& in, size_t limit, std::string& bytes, std::ostream& err) {
  bytes.clear();
  const size_t most = limit + 1;
  if (path != "-") {
    if (const int error = ReadFileBytes(path, bytes, most); error != 0) {
      err << "vorivuv-conv: " << path << ": " << FileErrorText(error, false) << "\n";
      return false;
    }
    return true;
  }
  // istream::read turns a failing descriptor (closed, a folder) into badbit rather than
  // an exception.
  char buffer[65536];
  while (bytes.size() < most && in) {
    const size_t want = std::min(sizeof buffer, most - bytes.size());
    in.read(buffer, static_cast<std::streamsize>(want));
    bytes.append(buffer, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) {
    err << "vorivuv-conv: " << InputName(path) << ": " << Tr("cannot be read") << "\n";
    return false;
  }
  return true;
}

bool ReadTextInput(const std::string& path, std::istream& in, std::string& bytes, std::ostream& err) {
  if (!ReadInput(path, in, kMaxTextInput, bytes, err)) return false;
  if (bytes.size() > kMaxTextInput) {
    err << "vorivuv-conv: " << InputName(path) << ": "
        << Fmt(Tr("too large: a text input may hold at most %s MiB"), {std::to_string(kMaxTextInput >> 20)}) << "\n";
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace vorivuv::cli
