// NFA: takes a parse tree and gives a nondeterministic automaton with entry state 0 and
// exit state 1, whose transitions carry code ranges, the anchor codes, or nothing (empty).
// A ^ becomes an anchor only where its piece starts at the entry state, a $ only where its
// piece ends at the exit state; anywhere else they are the literal characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "regex/REParser.h"

namespace vorivuv {

struct TRENFATransition {
  uint32_t Label;  // MakeLabel(lo, hi), or EmptyLabel
  int32_t Target;
};

class TRE_NFA {
 public:
  TRE_NFA(const TREParser& parser, REChar lineHeadWChar, REChar lineTailWChar);

  void Build();
  // One line per state: "i:" and its transitions from the head of its list, each
  // "label>target" with "e" for an empty label; then the anchor flags.
  std::string Dump() const;

  int32_t StateCount() const { return static_cast<int32_t>(stateList_.size()); }
  // Transitions of state i as a list whose head is the last one added: iterate from the back.
  const std::vector<TRENFATransition>& Transitions(int32_t i) const { return stateList_[static_cast<size_t>(i)]; }
  int32_t EntryState() const { return entry_; }
  int32_t ExitState() const { return exit_; }
  bool LHeadFound() const { return lHeadFound_; }
  bool LTailFound() const { return lTailFound_; }
  // The codes this automaton labels its anchors with.
  REChar LineHeadWChar() const { return headCode_; }
  REChar LineTailWChar() const { return tailCode_; }

 private:
  int32_t NewState();
  void AddTransition(int32_t from, int32_t to, uint32_t label);
  void GenerateStateList(int32_t node, int32_t from, int32_t to);

  std::vector<std::vector<TRENFATransition>> stateList_;
  int32_t entry_ = -1, exit_ = -1;
  const TREParser* parser_;  // not owned
  bool lHeadFound_ = false, lTailFound_ = false;
  REChar headCode_, tailCode_;
};

}  // namespace vorivuv
