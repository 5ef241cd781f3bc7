// DFA: takes an NFA and gives, by eager subset construction, a deterministic automaton
// whose states hold sorted, non-overlapping code ranges; from those it derives the tables
// the match loops walk (a class for every code, a next-state row per state, and the bytes
// that can never begin a match).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "regex/RENFA.h"

namespace vorivuv {

// A set of NFA states: bit (i mod 8) of byte (i div 8).
class TRE_NFAStateSet {
 public:
  TRE_NFAStateSet() = default;
  explicit TRE_NFAStateSet(int32_t nfaStates) : bytes_(static_cast<size_t>(nfaStates / 8 + 1), 0) {}
  bool Has(int32_t i) const { return (bytes_[static_cast<size_t>(i / 8)] >> (i % 8)) & 1; }
  void Include(int32_t i) { bytes_[static_cast<size_t>(i / 8)] |= static_cast<uint8_t>(1u << (i % 8)); }
  bool operator==(const TRE_NFAStateSet& other) const { return bytes_ == other.bytes_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  void Release() { std::vector<uint8_t>().swap(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

struct TREDFATransition {
  REChar Lo, Hi;
  int32_t Target;
};

struct TREDFAState {
  TRE_NFAStateSet Set;  // kept while building only
  bool Visited = false;
  bool Accepting = false;  // the set holds the NFA's exit state
  std::vector<TREDFATransition> Transitions;  // sorted by Lo after Build
};

// What the match loops read. A character's class is SingleClass[b] for a single byte b
// (and for a lead byte that ends the text alone), TrailClass[LeadRow[lead] + trail] for a
// double-byte character; all codes of one class lead every state to the same next state.
struct TREMatchTables {
  uint32_t ClassCount = 0;
  std::array<uint16_t, 256> SingleClass{};
  std::array<uint32_t, 256> LeadRow{};
  std::vector<uint16_t> TrailClass;
  std::vector<int32_t> Next;       // [state * ClassCount + class]; -1 for none
  std::vector<uint8_t> Accepting;  // [state]
  std::vector<int32_t> HeadNext;   // [state]: the state after the line-head anchor, or -1
  std::vector<uint8_t> TailOK;     // [state]: a line-tail anchor leaves it
  // Per first byte of a character at a start position: 0 when a match may start there,
  // else how many bytes to step over. PlainSkip serves patterns without anchors,
  // AnchoredSkip[separator] the anchored ones (0: CR ends lines, 1: LF does).
  std::array<uint8_t, 256> PlainSkip{};
  std::array<std::array<uint8_t, 256>, 2> AnchoredSkip{};
  // When a skip table stops at one single-byte value only, that byte (the search can then
  // jump with memchr); -1 when it stops at several; 256 when it stops nowhere.
  int32_t PlainStop = -1;
  std::array<int32_t, 2> AnchoredStop{-1, -1};
};

class TRE_DFA {
 public:
  explicit TRE_DFA(const TRE_NFA& nfa);

  void Build();
  // The state the sorted transitions of s give for c, or -1: the first range (by low
  // bound) that holds c.
  int32_t NextState(int32_t s, REChar c) const;
  // A header "head h tail t", then one line per state: "i:" ("i*:" when accepting) and its
  // sorted transitions "range>target".
  std::string Dump() const;

  const TREMatchTables& Tables() const { return tables_; }
  int32_t StateCount() const { return static_cast<int32_t>(states_.size()); }
  int32_t InitialState() const { return initial_; }
  bool HasLHead() const { return hasLHead_; }
  bool HasLTail() const { return hasLTail_; }

 private:
  void BuildTables();

  std::vector<TREDFAState> states_;
  int32_t initial_ = -1;
  const TRE_NFA* nfa_;  // used while building only; not owned
  REChar headCode_, tailCode_;  // the NFA's anchor labels
  bool hasLHead_ = false, hasLTail_ = false;
  TREMatchTables tables_;
};

}  // namespace vorivuv
