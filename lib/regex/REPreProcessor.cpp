/*
 * Rewrites a pattern before it is compiled. Process copies the source and then runs one expansion
 * pass for synonyms and another for fuzzy characters, each only when its flag is on. A pass first
 * scans the current text into token records. It copies classes and all non-character tokens byte
 * for byte. In each run of plain-character tokens it asks FindHit for a dictionary word starting
 * at each token; a hit emits the bracketed alternation of the word's row and skips the tokens the
 * word covered. The fuzzy pass reads the synonym pass's output, so it also rewrites characters
 * inside synonym expansions.
 */
#include "regex/REPreProcessor.h"

#include <cstring>

namespace vorivuv {

TREPreProcessor::TREPreProcessor(std::string_view source) { SetSource(source); }

void TREPreProcessor::SetSource(std::string_view s) { source_.assign(s.data(), s.size()); }

const std::string& TREPreProcessor::Process() {
  processedText_ = source_;
  if (useSynonymDic_) {
    // The scanner restarts on the current text, so the second pass works on the first pass's
    // output, not on source_.
    scanner_.SetSource(processedText_);
    ExpandPass(synonymDicList_);
  }
  if (useFuzzyCharDic_) {
    scanner_.SetSource(processedText_);
    ExpandPass(fuzzyCharDicList_);
  }
  return processedText_;
}

// A word written so that the parser reads it as plain characters.
static void AppendEscaped(std::string& out, std::string_view word) {
  for (size_t i = 0; i < word.size();) {
    const auto b = static_cast<uint8_t>(word[i]);
    // A lead byte is copied together with its trail byte. A lone lead byte at the end of the word
    // falls through and is handled as a single byte.
    if (REIsLeadByte(b) && i + 1 < word.size()) {
      out.append(word.substr(i, 2));  // a trail byte is never escaped
      i += 2;
      continue;
    }
    // strchr also finds the terminating zero, hence the b != 0 test. For example, "a.b" is written
    // as "a\.b".
    if (std::strchr("^(|)+*?.[]$\\", b) != nullptr && b != 0) out += '\\';
    out += static_cast<char>(b);
    i += 1;
  }
}

bool TREPreProcessor::FindHit(size_t k, size_t runEnd, const std::vector<const TREDictionary*>& dictionaries,
                              size_t& next) {
  for (const TREDictionary* dictionary : dictionaries) {
    for (const TREDicRow& row : *dictionary) {
      for (const std::string& word : row) {
        // The word's characters against the codes of tokens k, k+1, ... within the run.
        size_t token = k;
        bool same = !word.empty();
        // Decodes the word as the scanner does: code = lead * 256 + trail. A word may not run past
        // runEnd, and an empty word never matches.
        for (size_t i = 0; i < word.size() && same;) {
          const auto lead = static_cast<uint8_t>(word[i]);
          REChar c = lead;
          if (REIsLeadByte(lead) && i + 1 < word.size()) {
            c = static_cast<REChar>(lead * 256 + static_cast<uint8_t>(word[i + 1]));
            i += 2;
          } else {
            i += 1;
          }
          same = token < runEnd && tokenList_[token].CharLo == c;
          ++token;
        }
        if (!same) continue;
        // The first word that matches wins; the whole row is substituted.
        expansion_.assign(1, '(');
        for (size_t w = 0; w < row.size(); ++w) {
          if (w > 0) expansion_ += '|';
          AppendEscaped(expansion_, row[w]);
        }
        expansion_ += ')';
        // next is one past the last token the word covered.
        next = token;
        return true;
      }
    }
  }
  return false;
}

void TREPreProcessor::ExpandPass(const std::vector<const TREDictionary*>& dictionaries) {
  tokenList_.clear();
  for (;;) {
    const int32_t start = scanner_.Pos();
    const TRETokenKind kind = scanner_.GetToken();
    tokenList_.push_back({kind, scanner_.CharLo(), scanner_.CharHi(), start, scanner_.Pos()});
    if (kind == retk_End) break;
  }
  const std::string& text = scanner_.Source();
  auto slice = [&](const TRETokenRecord& t) {
    // Start and End are 1-based scanner positions, hence the - 1. The final End record slices to
    // empty text.
    return std::string_view(text).substr(static_cast<size_t>(t.Start - 1), static_cast<size_t>(t.End - t.Start));
  };

  std::string out;
  size_t i = 0;
  while (i < tokenList_.size()) {
    const TRETokenKind kind = tokenList_[i].Kind;
    if (kind == retk_LBra || kind == retk_LBraNeg) {
      // A class is copied as written, up to and including its ']'.
      while (i < tokenList_.size()) {
        out += slice(tokenList_[i]);
        if (tokenList_[i++].Kind == retk_RBra) break;
      }
      continue;
    }
    if (kind != retk_Char) {
      out += slice(tokenList_[i++]);
      continue;
    }
    // Escaped characters are copied as written but compared by their decoded CharLo, so a word
    // containing "." matches the escape "\.".
    size_t runEnd = i;
    while (runEnd < tokenList_.size() && tokenList_[runEnd].Kind == retk_Char) ++runEnd;
    // Hits never overlap: the word found at the earliest token wins and consumes its tokens.
    for (size_t k = i; k < runEnd;) {
      size_t next = 0;
      if (FindHit(k, runEnd, dictionaries, next)) {
        out += expansion_;
        k = next;
      } else {
        out += slice(tokenList_[k++]);
      }
    }
    i = runEnd;
  }
  processedText_ = std::move(out);
}

}  // namespace vorivuv
