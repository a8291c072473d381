// A node that an operation goes on with after it fired an owner's handler.
// The handler may delete that node (a list that reloads when a caption is
// renamed); the tree clears every hold of a node as the node goes, so the
// operation finds nil where it would have found freed memory.
#pragma once
#include "treeview/model/node.h"

namespace treeview {

class TLTNodeHolds;

class TLTNodeHold {
 public:
  TLTNodeHold(TLTNodeHolds& holds, TLTNode* node);
  ~TLTNodeHold();
  TLTNodeHold(const TLTNodeHold&) = delete;
  TLTNodeHold& operator=(const TLTNodeHold&) = delete;

  // The node, or nil once it was deleted.
  TLTNode* Node() const { return node_; }

 private:
  friend class TLTNodeHolds;
  TLTNodeHolds& holds_;
  TLTNode* node_;
  TLTNodeHold* next_;
};

// The holds open in one tree, innermost first.
class TLTNodeHolds {
 public:
  void Forget(const TLTNode* node) {
    for (TLTNodeHold* hold = first_; hold; hold = hold->next_)
      if (hold->node_ == node) hold->node_ = nullptr;
  }

 private:
  friend class TLTNodeHold;
  TLTNodeHold* first_ = nullptr;
};

inline TLTNodeHold::TLTNodeHold(TLTNodeHolds& holds, TLTNode* node)
    : holds_(holds), node_(node), next_(holds.first_) {
  holds.first_ = this;
}

inline TLTNodeHold::~TLTNodeHold() {
  TLTNodeHold** link = &holds_.first_;
  while (*link != this) link = &(*link)->next_;
  *link = next_;
}

}  // namespace treeview
