/*
 * Routes every CP932/UTF-8 conversion through one iconv loop, Convert. In strict mode it fails on
 * any unconvertible input; otherwise it emits a replacement and steps past the bad bytes. The
 * CP932 charset name lives in a global that is read at each iconv_open, so SetCp932CharsetName
 * affects later conversions. IsValidUtf8 decides how incoming text is treated. ToFullWidth uses a
 * table that is built once, on first use, by Convert itself.
 */
#include "melody/Sjis.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace vorivuv {
namespace {

// An invalid lead byte or a stray continuation byte counts as 1, so a skip always advances.
size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

const char* gCp932Name = "CP932";

// One iconv conversion of a whole string. Returns nullopt on failure when strict;
// otherwise replaces what cannot be converted with `replacement` and goes on.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in, bool strict,
                                   std::string_view replacement, size_t badInputStep) {
  // Only the exact name "CP932" is swapped for the configured name.
  iconv_t cd = iconv_open(std::string_view(to) == "CP932" ? gCp932Name : to,
                          std::string_view(from) == "CP932" ? gCp932Name : from);
  // Fails even in tolerant mode; the public wrappers then fall back to their input through
  // value_or.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.reserve(in.size() * 2 + 8);
  // iconv's input parameter is a non-const char**.
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[4096];
  bool failed = false;
  while (true) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    // Once the input is exhausted, the call with null input flushes any pending shift state into
    // the buffer.
    const size_t rc = srcLeft > 0 ? iconv(cd, &src, &srcLeft, &dst, &dstLeft) : iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    // errno is saved before the append, which may overwrite it.
    const int err = errno;
    // Output produced before iconv stopped is kept, including on an error.
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (rc != static_cast<size_t>(-1)) {
      if (srcLeft == 0) break;
      continue;
    }
    // The buffer was full; it has already been appended, so conversion continues into a fresh
    // buffer.
    if (err == E2BIG) continue;
    // EILSEQ (no such character) or EINVAL (cut off at the end).
    if (strict) {
      failed = true;
      break;
    }
    out.append(replacement);
    // badInputStep 0: step over one whole UTF-8 sequence.
    const size_t bad = badInputStep != 0 ? badInputStep : Utf8SequenceLength(static_cast<unsigned char>(*src));
    // EINVAL drops all the remaining bytes. Otherwise the bad character is skipped; for example, a
    // 4-byte UTF-8 character that CP932 lacks becomes one replacement. The min keeps a lead byte
    // that promises more bytes than remain from stepping past the end.
    const size_t step = std::min(srcLeft, err == EINVAL ? srcLeft : bad);
    src += step;
    srcLeft -= step;
    if (srcLeft == 0) break;
  }
  iconv_close(cd);
  if (failed) return std::nullopt;
  return out;
}

// Full-width forms of 0x20..0x7E in CP932, built once from Unicode's full-width block
// (U+3000 for the space, U+FF01..U+FF5E for the rest) through iconv.
const std::array<std::string, 95>& FullWidthTable() {
  // Initialised on the first call, thread-safely as a function-local static.
  static const std::array<std::string, 95> table = [] {
    std::array<std::string, 95> t;
    for (int c = 0x20; c <= 0x7E; ++c) {
      // For example, '0' (0x30) maps to U+FF10. Every code point here encodes as three UTF-8
      // bytes.
      const char32_t wide = c == 0x20 ? U'\u3000' : static_cast<char32_t>(c + 0xFEE0);
      char utf8[3] = {static_cast<char>(0xE0 | (wide >> 12)), static_cast<char>(0x80 | ((wide >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (wide & 0x3F))};
      auto mapped = Convert("CP932", "UTF-8", std::string_view(utf8, 3), true, {}, 1);
      // When the conversion fails, the ASCII byte itself is used, so digits stay half-width.
      t[static_cast<size_t>(c - 0x20)] = mapped ? *mapped : std::string(1, static_cast<char>(c));
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  // A bad lead byte swallows itself only, so the text after it survives.
  return Convert("UTF-8", "CP932", cp932, false, "\xEF\xBF\xBD", 1).value_or(std::string(cp932));
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8, bool strict) {
  // Validating first means strict mode refuses overlong or surrogate encodings, whatever iconv
  // would do with them.
  if (strict && !IsValidUtf8(utf8)) return std::nullopt;
  // A badInputStep of 0 gives one "?" per unconvertible UTF-8 character rather than one per byte.
  return Convert("CP932", "UTF-8", utf8, strict, "?", 0);
}

std::string Utf8ToCp932(std::string_view utf8) { return Utf8ToCp932(utf8, false).value_or(std::string(utf8)); }

bool HasCp932Converter() {
  const iconv_t cd = iconv_open("UTF-8", gCp932Name);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

void SetCp932CharsetName(const char* name) { gCp932Name = name; }

std::string IncomingTextToCp932(std::string_view bytes) {
  // The three-byte mark is stripped, and the rest is converted tolerantly even if it is not
  // well-formed.
  if (bytes.starts_with("\xEF\xBB\xBF")) return Utf8ToCp932(bytes.substr(3));
  return IsValidUtf8(bytes) ? Utf8ToCp932(bytes) : std::string(bytes);
}

std::string ShownAsUtf8(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp932ToUtf8(bytes);
}

std::optional<std::string> FirstCharacterWithoutCp932(std::string_view utf8) {
  // Fast path: when the whole text converts, there is nothing to report.
  if (Utf8ToCp932(utf8, true)) return std::nullopt;
  for (size_t pos = 0; pos < utf8.size();) {
    size_t length = 1;
    while (pos + length < utf8.size() && (static_cast<unsigned char>(utf8[pos + length]) & 0xC0) == 0x80) ++length;
    const std::string_view character = utf8.substr(pos, length);
    if (!Utf8ToCp932(character, true)) return "'" + std::string(character) + "'";
    pos += length;
  }
  return std::nullopt;
}

// Rejects bad lead bytes, truncated sequences, overlong forms, surrogates and values above
// U+10FFFF. For example, C0 80 decodes to 0, below kMin[2], and is refused.
bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    size_t len;
    char32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > bytes.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(bytes[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Indexed by sequence length: the smallest code point that needs that many bytes.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

std::string ToFullWidth(std::string_view s) {
  const auto& table = FullWidthTable();
  std::string out;
  out.reserve(s.size() * 2);
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Stepping over two-byte characters whole keeps trail bytes in the ASCII range from being
    // widened. A lead byte at the very end is copied alone, and i then passes the end.
    if (IsSjisLeadByte(b)) {
      out.append(s.substr(i, 2));
      i += 2;
    } else if (b >= 0x20 && b <= 0x7E) {
      out += table[b - 0x20];
      ++i;
    } else {
      // Control bytes and bytes from 0x80 up that are not lead bytes are copied unchanged.
      out += static_cast<char>(b);
      ++i;
    }
  }
  return out;
}

}  // namespace vorivuv
