/*
 * Builds an NFA from the parser's tree: Build makes the entry and exit states, then
 * GenerateStateList recursively wires each tree node between a given pair of states, adding states
 * for concatenation and closure. A state is an index into stateList_ holding its outgoing
 * transitions in the order added. The anchor flags tell TRE_DFA whether ^ or $ became real
 * anchors.
 */
#include "regex/RENFA.h"

namespace vorivuv {

TRE_NFA::TRE_NFA(const TREParser& parser, REChar lineHeadWChar, REChar lineTailWChar)
    : parser_(&parser), headCode_(lineHeadWChar), tailCode_(lineTailWChar) {}

int32_t TRE_NFA::NewState() {
  stateList_.emplace_back();
  return static_cast<int32_t>(stateList_.size() - 1);
}

void TRE_NFA::AddTransition(int32_t from, int32_t to, uint32_t label) {
  stateList_[static_cast<size_t>(from)].push_back({label, to});
}

void TRE_NFA::Build() {
  // Entry and exit are made first, so the anchor tests below compare against them.
  entry_ = NewState();
  exit_ = NewState();
  GenerateStateList(parser_->Tree().Root(), entry_, exit_);
}

void TRE_NFA::GenerateStateList(int32_t node, int32_t from, int32_t to) {
  const TRENode n = parser_->Tree().Node(node);
  switch (n.Kind) {
    case reop_Char:
      AddTransition(from, to, MakeLabel(n.Lo, n.Hi));
      return;
    // ^ is an anchor only on an edge leaving the entry state, as in "^a" or a branch of "^a|b"; in
    // "a^" or inside a closure it matches itself.
    case reop_LHead:
      if (from == entry_) {
        lHeadFound_ = true;
        AddTransition(from, to, MakeLabel(headCode_, headCode_));
      } else {
        AddTransition(from, to, MakeLabel(n.Lo, n.Hi));  // the character '^'
      }
      return;
    case reop_LTail:
      if (to == exit_) {
        lTailFound_ = true;
        AddTransition(from, to, MakeLabel(tailCode_, tailCode_));
      } else {
        AddTransition(from, to, MakeLabel(n.Lo, n.Hi));  // the character '$'
      }
      return;
    case reop_Concat: {
      const int32_t m = NewState();
      GenerateStateList(n.Left, from, m);
      GenerateStateList(n.Right, m, to);
      return;
    }
    case reop_Union:
      GenerateStateList(n.Left, from, to);
      GenerateStateList(n.Right, from, to);
      return;
    // The body runs from c to d and d loops back to c by an empty edge, so "a*" takes "", "a",
    // "aa".
    case reop_Closure: {
      const int32_t c = NewState();
      const int32_t d = NewState();
      AddTransition(from, c, EmptyLabel);
      GenerateStateList(n.Left, c, d);
      AddTransition(d, c, EmptyLabel);
      AddTransition(c, to, EmptyLabel);
      return;
    }
    case reop_Empty:
      AddTransition(from, to, EmptyLabel);
      return;
  }
  throw std::runtime_error(remsg::NfaFatal);
}

std::string TRE_NFA::Dump() const {
  std::string s;
  for (size_t i = 0; i < stateList_.size(); ++i) {
    s += std::to_string(i) + ":";
    // Printed newest first, the reverse of the order AddTransition appended them.
    for (auto t = stateList_[i].rbegin(); t != stateList_[i].rend(); ++t) {
      s += ' ';
      s += t->Label == EmptyLabel ? std::string("e") : RERangeText(LabelLo(t->Label), LabelHi(t->Label));
      s += '>' + std::to_string(t->Target);
    }
    s += '\n';
  }
  s += std::string("head ") + (lHeadFound_ ? "1" : "0") + " tail " + (lTailFound_ ? "1" : "0") + "\n";
  return s;
}

}  // namespace vorivuv
