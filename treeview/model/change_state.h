// What the tree has to report once its update brackets close, and the long
// operation (a sort) running now.
#pragma once
#include <vector>

#include "treeview/model/tree_types.h"

namespace treeview {

struct TLTChangeState {
  // Open BeginUpdate brackets.
  int UpdateCount = 0;
  TLTNode* LastChangedNode = nullptr;
  TLTNode* StructureChangeNode = nullptr;
  TChangeReason StructureChangeReason = crIgnore;
  // Milliseconds OnChange and OnStructureChange wait outside update brackets.
  int Delay = 0;
  // Whether BeginUpdate switched the window's redraw off.
  bool RedrawOff = false;
  // A root count set while loading, applied once loaded.
  std::uint32_t PendingRootCount = 0;
  // Set while nodes are read from a stream: the reader holds node pointers
  // that an owner's handler must not delete.
  bool Loading = false;
  int OperationCount = 0;
  bool OperationCanceled = false;
  // Nodes whose deletion the owner is being told of, innermost last; one
  // that a handler deletes meanwhile (or with what holds it) becomes nil.
  std::vector<TLTNode*> DeletionsTold;

  void Forget(const TLTNode* node) {
    if (LastChangedNode == node) LastChangedNode = nullptr;
    if (StructureChangeNode == node) StructureChangeNode = nullptr;
    for (TLTNode*& told : DeletionsTold)
      if (told == node) told = nullptr;
  }
};

}  // namespace treeview
