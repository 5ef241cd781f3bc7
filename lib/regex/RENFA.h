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

  // Transitions of state i as a list whose head is the last one added: iterate from the back.
  std::vector<std::vector<TRENFATransition>> StateList;
  int32_t EntryState = -1, ExitState = -1;
  const TREParser* Parser;  // not owned
  bool LHeadFound = false, LTailFound = false;
  REChar LineHeadWChar, LineTailWChar;

 private:
  int32_t NewState();
  void AddTransition(int32_t from, int32_t to, uint32_t label);
  void GenerateStateList(int32_t node, int32_t from, int32_t to);
};

}  // namespace vorivuv
