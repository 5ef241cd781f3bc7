// The vocabulary every stage of the pattern engine shares: the 16-bit character code and
// the codes the engine keeps for itself, the Shift-JIS lead-byte test that text and
// patterns are read by, and the exception a malformed pattern raises.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorivuv {

// A single-byte character is its byte value; a double-byte character is lead*256 + trail.
// Code 0 is the end of a string.
using REChar = uint16_t;

// Codes that reading text never produces: the labels of the line-head and line-tail
// anchors, and the one-code range that marks an empty transition. The highest code a
// well-formed text character has is 0xFCFC.
constexpr REChar LineHeadWChar = 0xFFFD;
constexpr REChar LineTailWChar = 0xFFFE;
constexpr REChar EmptyWChar = 0xFFFF;
constexpr REChar MaxTextWChar = 0xFCFC;

// A transition label: low bound in the low 16 bits, high bound in the high 16 bits.
constexpr uint32_t MakeLabel(REChar lo, REChar hi) { return uint32_t{lo} | (uint32_t{hi} << 16); }
constexpr REChar LabelLo(uint32_t label) { return static_cast<REChar>(label & 0xFFFF); }
constexpr REChar LabelHi(uint32_t label) { return static_cast<REChar>(label >> 16); }
constexpr uint32_t EmptyLabel = 0xFFFFFFFF;

// The fixed Shift-JIS (code page 932) lead-byte test: 0x81..0x9F and 0xE0..0xFC.
// Half-width katakana 0xA1..0xDF are single-byte characters.
constexpr bool REIsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The same test as a table, for the match loops.
inline constexpr std::array<uint8_t, 256> RELeadByteTable = [] {
  std::array<uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) t[static_cast<size_t>(b)] = REIsLeadByte(static_cast<uint8_t>(b)) ? 1 : 0;
  return t;
}();

// Which byte ends a line for the line-tail anchor: CR (mcls_CRLF) or LF (mcls_LF). A line
// head always follows an LF.
enum TMatchCORE_LineSeparator : uint8_t { mcls_CRLF = 0, mcls_LF = 1 };

// Patterns and texts end at their first zero byte, as zero-terminated strings do.
inline size_t REZeroTerminatedLength(std::string_view s) {
  if (s.empty()) return 0;
  const void* zero = std::memchr(s.data(), 0, s.size());
  return zero ? static_cast<size_t>(static_cast<const char*>(zero) - s.data()) : s.size();
}

// Raised for a pattern that does not follow the syntax. what() is the Japanese message in
// UTF-8; ErrorPos is the 1-based byte position of the scanner when the error was found.
struct ERegExpParser : std::runtime_error {
  ERegExpParser(const std::string& message, uint16_t pos) : std::runtime_error(message), ErrorPos(pos) {}
  uint16_t ErrorPos;
};

// The engine's messages, exactly as the user sees them.
namespace remsg {
inline constexpr const char* BadDoubleByte = "不正な２バイト文字コードです。";
inline constexpr const char* BackslashNeedsChar = "\"\\\"の次には文字が必要です。";
inline constexpr const char* BadHex = "不正な１６進数コード表記です。";
inline constexpr const char* BadOctal = "不正な８進数コード表記です。";
inline constexpr const char* NeedRBracket = "右ブラケット\"]\"が必要です";
inline constexpr const char* BadRange = "不正なキャラクタ範囲です";
inline constexpr const char* BadClass = "不正なキャラクタクラス指定です。";
inline constexpr const char* NeedRPar = "右(閉じ)括弧が必要です";
inline constexpr const char* NeedPrimary = "普通の文字、または左括弧\"(\"が必要です";
inline constexpr const char* ExtraChars = "正規表現に余分な文字があります";
inline constexpr const char* TreeFatal = "TREParseTree : 致命的エラー";
inline constexpr const char* NfaFatal = "This cannot happen in TRE_NFA.GenerateStateList";
}  // namespace remsg

// A code as the dumps write it: upper-case hex, at least two digits ("61", "829F").
std::string RECharText(REChar c);
// A range as the dumps write it: "61" for one code, "30-39" for more.
std::string RERangeText(REChar lo, REChar hi);

}  // namespace vorivuv
