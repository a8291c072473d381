// The tree's selection: the selected nodes in address order, with the
// entries removed since the last compaction still in place, and the anchor
// that Shift extends a range from.
#pragma once
#include <cstdint>
#include <vector>

#include "treeview/model/node.h"

namespace treeview {

struct TLTSelection {
  // Nil entries in the used part are removed ones, dropped at compaction.
  std::vector<TLTNode*> Nodes;
  std::uint32_t Count = 0;
  std::uint32_t RemovedEntries = 0;
  bool Locked = false;
  TLTNode* RangeAnchor = nullptr;
  // The depth all selected nodes share with toLevelSelectConstraint; -1 for none.
  int Level = -1;

  // The entries are the selection's own business: only the anchor is dropped.
  void Forget(const TLTNode* node) {
    if (RangeAnchor == node) RangeAnchor = nullptr;
  }
};

}  // namespace treeview
