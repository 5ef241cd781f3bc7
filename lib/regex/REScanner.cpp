#include "regex/REScanner.h"

namespace vorivuv {

TREScanner::TREScanner(std::string_view source) { SetSource(source); }

void TREScanner::SetSource(std::string_view s) {
  source_.assign(s.substr(0, REZeroTerminatedLength(s)));
  pos_ = 1;
  inClass_ = false;
}

void TREScanner::Fail(const char* message) const { throw ERegExpParser(message, static_cast<uint16_t>(pos_)); }

REChar TREScanner::GetChar() {
  const auto len = static_cast<int32_t>(source_.size());
  if (pos_ < 1 || pos_ > len) return 0;
  const auto b = static_cast<uint8_t>(source_[static_cast<size_t>(pos_ - 1)]);
  if (REIsLeadByte(b)) {
    if (pos_ == len) Fail(remsg::BadDoubleByte);
    const auto trail = static_cast<uint8_t>(source_[static_cast<size_t>(pos_)]);
    pos_ += 2;
    return static_cast<REChar>(b * 256 + trail);
  }
  pos_ += 1;
  return b;
}

void TREScanner::UnGetChar() {
  if (pos_ <= 1) return;
  // The byte before pos_ ends the character just read. It is a trail byte exactly when an
  // odd number of lead-byte values stands right before it: the first byte before that run
  // that is no lead value ends a character, and from there the run pairs up.
  int32_t run = 0;
  for (int32_t i = pos_ - 2; i >= 1 && REIsLeadByte(static_cast<uint8_t>(source_[static_cast<size_t>(i - 1)])); --i) ++run;
  pos_ -= (run % 2 == 1 && pos_ >= 3) ? 2 : 1;
}

static int HexDigit(REChar c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// After a backslash: the character the escape stands for. An escaped character never has
// a special meaning.
REChar TREScanner::Escape() {
  const REChar c = GetChar();
  switch (c) {
    case 0: Fail(remsg::BackslashNeedsChar);
    case 'b': return 8;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'x': {
      uint32_t value = 0;
      for (int digits = 0;; ++digits) {
        const REChar d = GetChar();
        const int v = HexDigit(d);
        if (digits < 4 && v >= 0) {
          value = value * 16 + static_cast<uint32_t>(v);
          continue;
        }
        if (digits == 0) Fail(remsg::BadHex);
        if (d != 0) UnGetChar();  // the first non-digit, or a fifth character
        return static_cast<REChar>(value);
      }
    }
    default:
      break;
  }
  if (c >= '0' && c <= '7') {
    UnGetChar();
    uint32_t value = 0;
    for (int digits = 0; digits < 6; ++digits) {
      const REChar d = GetChar();
      if (d < '0' || d > '7') {
        if (d != 0) UnGetChar();
        break;
      }
      value = value * 8 + static_cast<uint32_t>(d - '0');
      if (value > 0xFFFF) Fail(remsg::BadOctal);
    }
    return static_cast<REChar>(value);
  }
  return c;  // 8, 9, a metacharacter or a double-byte character stands for itself
}

TRETokenKind TREScanner::ScanNormal() {
  charLo_ = GetChar();
  switch (charLo_) {
    case 0: return retk_End;
    case '$': return retk_LTail;
    case '(': return retk_LPar;
    case ')': return retk_RPar;
    case '*': return retk_Star;
    case '+': return retk_Plus;
    case '.': return retk_Dot;
    case '?': return retk_QMark;
    case '|': return retk_Union;
    case ']': return retk_RBra;
    case '^': return retk_LHead;
    case '\\':
      charLo_ = Escape();
      return retk_Char;
    case '[': {
      const REChar next = GetChar();
      if (next == 0) Fail(remsg::NeedRBracket);
      if (next == '^') return retk_LBraNeg;
      UnGetChar();
      return retk_LBra;
    }
    default:
      return retk_Char;  // '-' is ordinary outside classes
  }
}

TRETokenKind TREScanner::ScanClass() {
  REChar a = GetChar();
  charLo_ = a;
  if (a == 0) Fail(remsg::NeedRBracket);
  if (a == ']') return retk_RBra;  // also right after [ or [^: an empty class
  if (a == '\\') a = Escape();
  const REChar b = GetChar();
  if (b == '-') {
    REChar c = GetChar();
    if (c == 0) Fail(remsg::NeedRBracket);
    if (c == ']') {
      // '[a-]': the '-' is read again as a member of its own and the ']' closes the class.
      UnGetChar();
      UnGetChar();
      charLo_ = a;
      return retk_Char;
    }
    if (c == '\\') c = Escape();  // the ']' test above is on the raw character
    if (c < a) Fail(remsg::BadRange);
    charLo_ = a;
    charHi_ = c;
    return retk_CharRange;
  }
  if (b == 0) Fail(remsg::NeedRBracket);
  UnGetChar();
  charLo_ = a;
  return retk_Char;
}

TRETokenKind TREScanner::GetToken() {
  if (inClass_) {
    kind_ = ScanClass();
    if (kind_ == retk_RBra) inClass_ = false;
  } else {
    kind_ = ScanNormal();
    if (kind_ == retk_LBra || kind_ == retk_LBraNeg) inClass_ = true;
  }
  return kind_;
}

std::string RECharText(REChar c) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (int shift = 12; shift >= 0; shift -= 4) {
    const int d = (c >> shift) & 0xF;
    if (!s.empty() || d != 0 || shift <= 4) s += digits[d];
  }
  return s;
}

std::string RERangeText(REChar lo, REChar hi) {
  return lo == hi ? RECharText(lo) : RECharText(lo) + "-" + RECharText(hi);
}

}  // namespace vorivuv
