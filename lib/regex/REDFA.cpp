#include "regex/REDFA.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace vorivuv {

TRE_DFA::TRE_DFA(const TRE_NFA& nfa)
    : nfa_(&nfa), headCode_(nfa.LineHeadWChar()), tailCode_(nfa.LineTailWChar()) {}

namespace {

// Adds every state reachable through empty transitions.
void CloseSet(const TRE_NFA& nfa, TRE_NFAStateSet& set, std::vector<int32_t>& stack) {
  const auto n = nfa.StateCount();
  stack.clear();
  for (int32_t i = 0; i < n; ++i) {
    if (set.Has(i)) stack.push_back(i);
  }
  while (!stack.empty()) {
    const int32_t i = stack.back();
    stack.pop_back();
    for (const TRENFATransition& t : nfa.Transitions(i)) {
      if (t.Label == EmptyLabel && !set.Has(t.Target)) {
        set.Include(t.Target);
        stack.push_back(t.Target);
      }
    }
  }
}

struct MoveGroup {
  uint32_t Label;
  TRE_NFAStateSet Set;
  int32_t Target = -1;
};

}  // namespace

void TRE_DFA::Build() {
  const TRE_NFA& nfa = *nfa_;
  hasLHead_ = nfa.LHeadFound();
  hasLTail_ = nfa.LTailFound();
  const auto n = nfa.StateCount();
  std::unordered_map<std::string, int32_t> known;  // set bytes -> state: finds the equal set
  std::vector<int32_t> stack;

  auto registerSet = [&](TRE_NFAStateSet&& set) {
    std::string key(set.Bytes().begin(), set.Bytes().end());
    const auto [it, added] = known.emplace(std::move(key), static_cast<int32_t>(states_.size()));
    if (added) {
      TREDFAState state;
      state.Accepting = set.Has(nfa.ExitState());
      state.Set = std::move(set);
      states_.push_back(std::move(state));
    }
    return it->second;
  };

  TRE_NFAStateSet start(n);
  start.Include(nfa.EntryState());
  CloseSet(nfa, start, stack);
  initial_ = registerSet(std::move(start));

  // States are appended and visited in order, so the first unvisited one is the next index.
  for (size_t v = 0; v < states_.size(); ++v) {
    states_[v].Visited = true;
    std::vector<MoveGroup> groups;  // in creation order; the list is their reverse
    std::unordered_map<uint32_t, size_t> byLabel;
    {
      const TRE_NFAStateSet& set = states_[v].Set;
      for (int32_t i = 0; i < n; ++i) {
        if (!set.Has(i)) continue;
        const auto& list = nfa.Transitions(i);
        for (auto t = list.rbegin(); t != list.rend(); ++t) {
          if (LabelLo(t->Label) == EmptyWChar) continue;  // an empty transition
          const auto [it, added] = byLabel.emplace(t->Label, groups.size());
          if (added) groups.push_back({t->Label, TRE_NFAStateSet(n)});
          groups[it->second].Set.Include(t->Target);
        }
      }
    }
    // Groups are registered from the head of the group list (the newest) on; each
    // transition goes to the head of the state's list, so the list ends in creation order.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
      CloseSet(nfa, g->Set, stack);
      g->Target = registerSet(std::move(g->Set));
    }
    std::vector<TREDFATransition> transitions;
    transitions.reserve(groups.size());
    for (const MoveGroup& g : groups) transitions.push_back({LabelLo(g.Label), LabelHi(g.Label), g.Target});
    std::stable_sort(transitions.begin(), transitions.end(),
                     [](const TREDFATransition& a, const TREDFATransition& b) { return a.Lo < b.Lo; });
    states_[v].Transitions = std::move(transitions);
  }
  for (TREDFAState& s : states_) s.Set.Release();  // the sets are needed only while building
  nfa_ = nullptr;
  BuildTables();
}

int32_t TRE_DFA::NextState(int32_t s, REChar c) const {
  if (s < 0) return -1;
  for (const TREDFATransition& t : states_[static_cast<size_t>(s)].Transitions) {
    if (c < t.Lo) return -1;
    if (c <= t.Hi) return t.Target;
  }
  return -1;
}

void TRE_DFA::BuildTables() {
  TREMatchTables& tb = tables_;
  // Class boundaries: every place where some transition's range begins or ends. Code 0
  // is a class of its own (it is the end of the text and never followed).
  std::vector<uint32_t> bounds = {0, 1, 0x100, 0x10000};
  for (const TREDFAState& s : states_) {
    for (const TREDFATransition& t : s.Transitions) {
      bounds.push_back(t.Lo);
      bounds.push_back(uint32_t{t.Hi} + 1);
    }
  }
  std::sort(bounds.begin(), bounds.end());
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  tb.ClassCount = static_cast<uint32_t>(bounds.size() - 1);
  auto classOf = [&](uint32_t code) {
    return static_cast<uint16_t>(std::upper_bound(bounds.begin(), bounds.end(), code) - bounds.begin() - 1);
  };

  // The classes of 0..255, then of every lead byte's 256 trail bytes, each found by
  // walking the boundaries upwards. Equal rows are stored once.
  auto fillRow = [&](uint32_t base, std::vector<uint16_t>& row) {
    row.resize(256);
    uint32_t k = classOf(base);
    for (uint32_t i = 0; i < 256; ++i) {
      while (base + i >= bounds[k + 1]) ++k;
      row[i] = static_cast<uint16_t>(k);
    }
  };
  std::vector<uint16_t> row;
  fillRow(0, row);
  std::copy(row.begin(), row.end(), tb.SingleClass.begin());
  std::map<uint16_t, uint32_t> uniformRows;  // rows all in one class, as most are
  std::map<std::vector<uint16_t>, uint32_t> rows;
  for (uint32_t lead = 0; lead < 256; ++lead) {
    if (!REIsLeadByte(static_cast<uint8_t>(lead))) continue;
    const uint16_t k = classOf(lead * 256);
    const auto offset = static_cast<uint32_t>(tb.TrailClass.size());
    if (k == classOf(lead * 256 + 255)) {
      const auto [it, added] = uniformRows.emplace(k, offset);
      if (added) tb.TrailClass.insert(tb.TrailClass.end(), 256, k);
      tb.LeadRow[lead] = it->second;
      continue;
    }
    fillRow(lead * 256, row);
    const auto [it, added] = rows.emplace(row, offset);
    if (added) tb.TrailClass.insert(tb.TrailClass.end(), row.begin(), row.end());
    tb.LeadRow[lead] = it->second;
  }

  const size_t states = states_.size();
  tb.Next.assign(states * tb.ClassCount, -1);
  tb.Accepting.resize(states);
  tb.HeadNext.resize(states);
  tb.TailOK.resize(states);
  for (size_t s = 0; s < states; ++s) {
    int32_t* next = &tb.Next[s * tb.ClassCount];
    const auto& ts = states_[s].Transitions;
    // Painted from the last range to the first, so where ranges overlap the first wins, as
    // in NextState.
    for (auto t = ts.rbegin(); t != ts.rend(); ++t) {
      const uint32_t end = t->Hi == 0xFFFF ? tb.ClassCount : classOf(uint32_t{t->Hi} + 1);
      for (uint32_t k = classOf(t->Lo); k < end; ++k) next[k] = t->Target;
    }
    next[0] = -1;  // the end of the text is never taken as a character
    tb.Accepting[s] = states_[s].Accepting ? 1 : 0;
    tb.HeadNext[s] = NextState(static_cast<int32_t>(s), headCode_);
    tb.TailOK[s] = NextState(static_cast<int32_t>(s), tailCode_) >= 0 ? 1 : 0;
  }

  // Start positions whose first character leads nowhere from the initial state.
  const int32_t* first = &tb.Next[static_cast<size_t>(initial_) * tb.ClassCount];
  const bool startAccepts = tb.Accepting[static_cast<size_t>(initial_)] != 0;
  std::map<uint32_t, bool> deadRows;  // by row offset: no trail byte leads anywhere
  auto deadRow = [&](uint32_t offset) {
    const auto [it, added] = deadRows.emplace(offset, true);
    if (added) {
      for (uint32_t trail = 0; trail < 256 && it->second; ++trail) it->second = first[tb.TrailClass[offset + trail]] < 0;
    }
    return it->second;
  };
  for (uint32_t b = 0; b < 256; ++b) {
    uint8_t skip = 0;
    if (!startAccepts && b != 0) {
      bool dead = first[tb.SingleClass[b]] < 0;  // also a lead byte that ends the text alone
      if (dead && REIsLeadByte(static_cast<uint8_t>(b))) dead = deadRow(tb.LeadRow[b]);
      if (dead) skip = REIsLeadByte(static_cast<uint8_t>(b)) ? 2 : 1;
    }
    tb.PlainSkip[b] = skip;
    for (int sep = 0; sep < 2; ++sep) {
      const uint32_t separator = sep == 0 ? 13 : 10;
      bool keep = skip == 0;
      if (b == separator && tb.TailOK[static_cast<size_t>(initial_)]) keep = true;  // $ before it
      if (b == 10 && hasLHead_) keep = true;                                              // ^ after it
      tb.AnchoredSkip[static_cast<size_t>(sep)][b] = keep ? 0 : skip;
    }
  }
  auto onlyStop = [](const std::array<uint8_t, 256>& skip) {
    int32_t stop = 256;
    for (int32_t b = 1; b < 256; ++b) {
      if (skip[static_cast<size_t>(b)] != 0) continue;
      if (stop != 256 || REIsLeadByte(static_cast<uint8_t>(b))) return -1;
      stop = b;
    }
    return stop;
  };
  tb.PlainStop = onlyStop(tb.PlainSkip);
  tb.AnchoredStop = {onlyStop(tb.AnchoredSkip[0]), onlyStop(tb.AnchoredSkip[1])};
}

std::string TRE_DFA::Dump() const {
  std::string s = std::string("head ") + (hasLHead_ ? "1" : "0") + " tail " + (hasLTail_ ? "1" : "0") + "\n";
  for (size_t i = 0; i < states_.size(); ++i) {
    s += std::to_string(i) + (states_[i].Accepting ? "*:" : ":");
    for (const TREDFATransition& t : states_[i].Transitions) {
      s += ' ' + RERangeText(t.Lo, t.Hi) + '>' + std::to_string(t.Target);
    }
    s += '\n';
  }
  return s;
}

}  // namespace vorivuv
