#include "regex/REParser.h"

#include <algorithm>

namespace vorivuv {

// --- The tree ------------------------------------------------------------

int32_t TREParseTree::NewCharRange(REChar lo, REChar hi) {
  for (const int32_t i : rangeList_) {
    const TRENode& n = nodes_[static_cast<size_t>(i)];
    if (n.Lo == lo && n.Hi == hi) return i;
  }
  nodes_.push_back({reop_Char, lo, hi, -1, -1});
  const auto index = static_cast<int32_t>(nodes_.size() - 1);
  rangeList_.push_back(index);
  return index;
}

int32_t TREParseTree::NewNode(TREOp kind, int32_t left, int32_t right) {
  nodes_.push_back({kind, 0, 0, left, right});
  return static_cast<int32_t>(nodes_.size() - 1);
}

int32_t TREParseTree::NewAnchor(TREOp kind, REChar c) {
  nodes_.push_back({kind, c, c, -1, -1});
  return static_cast<int32_t>(nodes_.size() - 1);
}

std::vector<std::pair<REChar, REChar>> TREParseTree::Ranges() const {
  std::vector<std::pair<REChar, REChar>> ranges;
  for (const int32_t i : rangeList_) ranges.emplace_back(nodes_[static_cast<size_t>(i)].Lo, nodes_[static_cast<size_t>(i)].Hi);
  return ranges;
}

void TREParseTree::CutRange(REChar lo, REChar hi) {
  size_t i = 0;
  while (i < rangeList_.size()) {
    const TRENode r = nodes_[static_cast<size_t>(rangeList_[i])];
    if (r.Hi < lo || r.Lo > hi) {
      ++i;
      continue;
    }
    rangeList_.erase(rangeList_.begin() + static_cast<std::ptrdiff_t>(i));
    if (r.Lo < lo) NewCharRange(r.Lo, static_cast<REChar>(lo - 1));
    if (hi < r.Hi) NewCharRange(static_cast<REChar>(hi + 1), r.Hi);
  }
}

void TREParseTree::Clear() {
  root_ = -1;
  nodes_.clear();
  rangeList_.clear();
}

int32_t TREParseTree::AnyChar() {
  const int32_t lineBreakGap = NewCharRange(11, 12);
  const int32_t low = NewCharRange(1, 9);
  const int32_t rest = NewCharRange(14, MaxTextWChar);
  return NewNode(reop_Union, NewNode(reop_Union, low, lineBreakGap), rest);
}

// Turns leaf x into the union of p and q in place, so that every reference to x now sees
// the union; x leaves rangeList_.
void TREParseTree::MakeUnion(int32_t x, int32_t p, int32_t q) {
  if (p < 0 || q < 0) throw std::runtime_error(remsg::TreeFatal);
  nodes_[static_cast<size_t>(x)] = {reop_Union, 0, 0, p, q};
  rangeList_.erase(std::find(rangeList_.begin(), rangeList_.end(), x));
}

void TREParseTree::Split(int32_t a, int32_t b) {
  // L has the smaller low bound; copies, since NewCharRange may move the nodes.
  const TRENode na = nodes_[static_cast<size_t>(a)];
  const TRENode nb = nodes_[static_cast<size_t>(b)];
  const bool aFirst = na.Lo <= nb.Lo;
  const int32_t l = aFirst ? a : b, r = aFirst ? b : a;
  const TRENode L = aFirst ? na : nb, R = aFirst ? nb : na;
  if (R.Lo > L.Hi || (L.Lo == R.Lo && L.Hi == R.Hi)) return;
  const REChar lowEnd = std::min(L.Hi, R.Hi), highEnd = std::max(L.Hi, R.Hi);
  const int32_t low = L.Lo < R.Lo ? NewCharRange(L.Lo, static_cast<REChar>(R.Lo - 1)) : -1;
  const int32_t mid = NewCharRange(R.Lo, lowEnd);
  const int32_t high = lowEnd < highEnd ? NewCharRange(static_cast<REChar>(lowEnd + 1), highEnd) : -1;
  if (low < 0) {
    // Same low bound: the shorter leaf is the middle piece; the longer becomes mid | high.
    MakeUnion(L.Hi > R.Hi ? l : r, mid, high);
  } else if (high < 0) {
    MakeUnion(l, low, mid);  // same high bound: the middle piece is R itself
  } else if (L.Hi > R.Hi) {
    MakeUnion(l, NewNode(reop_Union, low, mid), high);  // L contains R
  } else {
    MakeUnion(l, low, mid);  // partial overlap
    MakeUnion(r, mid, high);
  }
}

void TREParseTree::NormalizeRanges() {
  size_t i = 0;
  while (i < rangeList_.size()) {
    bool split = false;
    for (size_t j = i + 1; j < rangeList_.size(); ++j) {
      const TRENode& x = nodes_[static_cast<size_t>(rangeList_[i])];
      const TRENode& y = nodes_[static_cast<size_t>(rangeList_[j])];
      if (x.Lo <= y.Hi && y.Lo <= x.Hi) {
        Split(rangeList_[i], rangeList_[j]);
        split = true;  // the list has changed: look again from i + 1 with the same i
        break;
      }
    }
    if (!split) ++i;
  }
}

std::string TREParseTree::Dump(int32_t node) const {
  if (node < 0) return "?";
  const TRENode& n = nodes_[static_cast<size_t>(node)];
  switch (n.Kind) {
    case reop_Char: return RERangeText(n.Lo, n.Hi);
    case reop_LHead: return "^";
    case reop_LTail: return "$";
    case reop_Concat: return "(cat " + Dump(n.Left) + " " + Dump(n.Right) + ")";
    case reop_Union: return "(or " + Dump(n.Left) + " " + Dump(n.Right) + ")";
    case reop_Closure: return "(star " + Dump(n.Left) + ")";
    case reop_Empty: return "()";
  }
  return "?";
}

std::string TREParseTree::DumpRanges() const {
  std::string s;
  for (const int32_t i : rangeList_) {
    if (!s.empty()) s += ' ';
    s += RERangeText(nodes_[static_cast<size_t>(i)].Lo, nodes_[static_cast<size_t>(i)].Hi);
  }
  return s;
}

// --- The parser ----------------------------------------------------------

TREParser::TREParser(std::string_view pattern) : scanner_(pattern) {}

void TREParser::Fail(const char* message) const {
  throw ERegExpParser(message, static_cast<uint16_t>(scanner_.Pos()));
}

void TREParser::Parse() {
  tree_.Clear();
  Advance();
  tree_.SetRoot(Regexp());
  if (Token() != retk_End) Fail(remsg::ExtraChars);  // an unmatched ')' ends up here
  tree_.NormalizeRanges();
}

int32_t TREParser::Regexp() {
  int32_t t = Term();
  while (Token() == retk_Union) {
    Advance();
    const int32_t right = Term();
    t = tree_.NewNode(reop_Union, t, right);
  }
  return t;
}

static bool EndsTerm(TRETokenKind k) { return k == retk_Union || k == retk_RPar || k == retk_End; }

int32_t TREParser::Term() {
  if (EndsTerm(Token())) return tree_.NewNode(reop_Empty);
  int32_t t = Factor();
  while (!EndsTerm(Token())) {
    const int32_t right = Factor();
    t = tree_.NewNode(reop_Concat, t, right);
  }
  return t;
}

int32_t TREParser::Factor() {
  const int32_t p = Primary();
  switch (Token()) {
    case retk_Star:
      Advance();
      return tree_.NewNode(reop_Closure, p);
    case retk_Plus:
      Advance();
      return tree_.NewNode(reop_Concat, p, tree_.NewNode(reop_Closure, p));  // p is shared
    case retk_QMark:
      Advance();
      return tree_.NewNode(reop_Union, p, tree_.NewNode(reop_Empty));
    default:
      return p;
  }
}

int32_t TREParser::Primary() {
  int32_t node = -1;
  switch (Token()) {
    case retk_Char:
      node = tree_.NewCharRange(scanner_.CharLo(), scanner_.CharLo());
      break;
    case retk_LPar:
      Advance();
      node = Regexp();
      if (Token() != retk_RPar) Fail(remsg::NeedRPar);
      break;  // a group is its content: nothing is captured
    case retk_LBra:
    case retk_LBraNeg:
      node = Token() == retk_LBra ? PositiveClass() : NegatedClass();
      if (Token() != retk_RBra) Fail(remsg::NeedRBracket);
      break;
    case retk_Dot:
      node = tree_.AnyChar();
      break;
    case retk_LHead:
      node = tree_.NewAnchor(reop_LHead, scanner_.CharLo());
      break;
    case retk_LTail:
      node = tree_.NewAnchor(reop_LTail, scanner_.CharLo());
      break;
    default:
      Fail(remsg::NeedPrimary);
  }
  Advance();
  return node;
}

// Reads the members of a class up to its ']' into `into`, joined left to right by unions.
int32_t TREParser::ClassMembers(TREParseTree& into) {
  Advance();
  if (Token() == retk_RBra) Fail(remsg::BadClass);
  int32_t node = -1;
  while (Token() != retk_RBra) {
    const int32_t leaf = Token() == retk_CharRange ? into.NewCharRange(scanner_.CharLo(), scanner_.CharHi())
                                                   : into.NewCharRange(scanner_.CharLo(), scanner_.CharLo());
    node = node < 0 ? leaf : into.NewNode(reop_Union, node, leaf);
    Advance();
  }
  return node;
}

int32_t TREParser::PositiveClass() { return ClassMembers(tree_); }

// What '.' matches, less the members: the members are parsed into a scratch tree and made
// disjoint, then cut one by one out of the ranges of '.', kept in a second scratch tree.
int32_t TREParser::NegatedClass() {
  TREParseTree excluded;
  ClassMembers(excluded);
  excluded.NormalizeRanges();
  TREParseTree left;
  left.AnyChar();
  for (const auto& [lo, hi] : excluded.Ranges()) left.CutRange(lo, hi);
  // A class that excludes everything matches nothing: a leaf of code 0, which text never
  // offers (it is the end of the text).
  const std::vector<std::pair<REChar, REChar>> ranges = left.Ranges();
  if (ranges.empty()) return tree_.NewCharRange(0, 0);
  int32_t node = -1;
  for (const auto& [lo, hi] : ranges) {
    const int32_t leaf = tree_.NewCharRange(lo, hi);
    node = node < 0 ? leaf : tree_.NewNode(reop_Union, node, leaf);
  }
  return node;
}

}  // namespace vorivuv
