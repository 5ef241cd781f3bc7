#include "regex/RENFA.h"

namespace vorivuv {

TRE_NFA::TRE_NFA(const TREParser& parser, REChar lineHeadWChar, REChar lineTailWChar)
    : Parser(&parser), LineHeadWChar(lineHeadWChar), LineTailWChar(lineTailWChar) {}

int32_t TRE_NFA::NewState() {
  StateList.emplace_back();
  return static_cast<int32_t>(StateList.size() - 1);
}

void TRE_NFA::AddTransition(int32_t from, int32_t to, uint32_t label) {
  StateList[static_cast<size_t>(from)].push_back({label, to});
}

void TRE_NFA::Build() {
  EntryState = NewState();
  ExitState = NewState();
  GenerateStateList(Parser->Tree().Root, EntryState, ExitState);
}

void TRE_NFA::GenerateStateList(int32_t node, int32_t from, int32_t to) {
  const TRENode n = Parser->Tree().Nodes.at(static_cast<size_t>(node));
  switch (n.Kind) {
    case reop_Char:
      AddTransition(from, to, MakeLabel(n.Lo, n.Hi));
      return;
    case reop_LHead:
      if (from == EntryState) {
        LHeadFound = true;
        AddTransition(from, to, MakeLabel(LineHeadWChar, LineHeadWChar));
      } else {
        AddTransition(from, to, MakeLabel(n.Lo, n.Hi));  // the character '^'
      }
      return;
    case reop_LTail:
      if (to == ExitState) {
        LTailFound = true;
        AddTransition(from, to, MakeLabel(LineTailWChar, LineTailWChar));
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
  for (size_t i = 0; i < StateList.size(); ++i) {
    s += std::to_string(i) + ":";
    for (auto t = StateList[i].rbegin(); t != StateList[i].rend(); ++t) {
      s += ' ';
      s += t->Label == EmptyLabel ? std::string("e") : RERangeText(LabelLo(t->Label), LabelHi(t->Label));
      s += '>' + std::to_string(t->Target);
    }
    s += '\n';
  }
  s += std::string("head ") + (LHeadFound ? "1" : "0") + " tail " + (LTailFound ? "1" : "0") + "\n";
  return s;
}

}  // namespace vorivuv
