// Parser and parse tree: takes a pattern and gives a tree of concatenation, union, closure
// and empty nodes whose character leaves are pairwise disjoint ranges of character codes
// (overlapping ranges are split after the parse), with ^ and $ kept as anchor nodes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "regex/REScanner.h"

namespace vorivuv {

enum TREOp : uint8_t {
  reop_Char = 0,     // one character from Lo..Hi
  reop_LHead = 1,    // ^ (Lo = Hi = 0x5E)
  reop_LTail = 2,    // $ (Lo = Hi = 0x24)
  reop_Concat = 3,   // Left then Right
  reop_Union = 4,    // Left or Right
  reop_Closure = 5,  // Left, zero or more times
  reop_Empty = 6,    // the empty string
};

struct TRENode {
  TREOp Kind;
  REChar Lo, Hi;         // reop_Char, reop_LHead, reop_LTail
  int32_t Left, Right;   // node indexes of the inner kinds; -1 where unused
};

// The store of the nodes of one tree. Nodes refer to each other by index; a character
// leaf for given bounds exists once and may be referred to from several places.
class TREParseTree {
 public:
  // The nodes '.' stands for: every character but code 0, LF, CR and the reserved codes.
  int32_t AnyChar();

  int32_t NewCharRange(REChar lo, REChar hi);  // the existing leaf with these bounds, or a new one
  int32_t NewNode(TREOp kind, int32_t left = -1, int32_t right = -1);
  int32_t NewAnchor(TREOp kind, REChar c);
  void Clear();
  // Splits overlapping leaves until all leaves of the range list are pairwise disjoint.
  void NormalizeRanges();
  // Takes lo..hi out of every leaf of the range list: a leaf inside it leaves the list, a
  // leaf that overlaps it is replaced by the one or two parts outside it.
  void CutRange(REChar lo, REChar hi);

  int32_t Root() const { return root_; }
  void SetRoot(int32_t node) { root_ = node; }
  const TRENode& Node(int32_t i) const { return nodes_.at(static_cast<size_t>(i)); }
  // The bounds of the leaves of the range list, in list order.
  std::vector<std::pair<REChar, REChar>> Ranges() const;

  // The tree below a node as text: leaves "61" or "30-39", anchors "^" and "$",
  // "(cat A B)", "(or A B)", "(star A)", and "()" for the empty string.
  std::string Dump(int32_t node) const;
  std::string Dump() const { return Dump(root_); }
  // The leaves of the range list in list order, separated by blanks.
  std::string DumpRanges() const;

 private:
  void Split(int32_t a, int32_t b);
  void MakeUnion(int32_t x, int32_t p, int32_t q);

  int32_t root_ = -1;
  std::vector<TRENode> nodes_;      // every node the tree owns
  std::vector<int32_t> rangeList_;  // the reop_Char leaves, in creation order
};

class TREParser {
 public:
  explicit TREParser(std::string_view pattern);

  // Builds the tree of the whole pattern and normalises its ranges. Raises ERegExpParser.
  void Parse();

  TREParseTree& Tree() { return tree_; }
  const TREParseTree& Tree() const { return tree_; }

 private:
  void Advance() { scanner_.GetToken(); }
  TRETokenKind Token() const { return scanner_.Kind(); }
  [[noreturn]] void Fail(const char* message) const;

  int32_t Regexp();
  int32_t Term();
  int32_t Factor();
  int32_t Primary();
  int32_t ClassMembers(TREParseTree& into);
  int32_t PositiveClass();
  int32_t NegatedClass();

  TREParseTree tree_;
  TREScanner scanner_;
};

}  // namespace vorivuv
