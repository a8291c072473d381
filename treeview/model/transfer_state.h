// What the tree keeps for the clipboard and for drag and drop: its formats,
// the drag manager and the drag's picture, the nodes of a running drag, and
// where a drop over the tree would land.
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "toolkit/graphics/backend.h"
#include "treeview/model/tree_types.h"

namespace treeview {

class TClipboardFormats;
class TLTDragManager;
class TLTDragImage;

struct TLTTransferState {
  std::unique_ptr<TClipboardFormats> ClipboardFormats;
  std::shared_ptr<TLTDragManager> DragManager;
  std::unique_ptr<TLTDragImage> DragImage;
  // The nodes a drag started from carries, and those of them a drop in this
  // process left in this tree (moved within it, skipped or refused): after
  // a move the source deletes only the others.
  std::vector<TLTNode*> DragSelection;
  std::vector<TLTNode*> KeptInDrag;
  TLTNode* DropTargetNode = nullptr;
  TDropMode DropMode = dmNowhere;
  toolkit::DropEffects LastDropEffect = 0;
  int DragThreshold = 0;
  // A class-library drag over the tree: the drop target and the effect its
  // last over step left, which the drop (after the leave) takes up again.
  TLTNode* VCLDragTarget = nullptr;
  toolkit::DropEffects VCLDragEffect = 0;
  bool DropTargetRegistered = false;

  void Forget(const TLTNode* node) {
    if (DropTargetNode == node) DropTargetNode = nullptr;
    if (VCLDragTarget == node) VCLDragTarget = nullptr;
    for (std::vector<TLTNode*>* list : {&DragSelection, &KeptInDrag})
      if (!list->empty()) list->erase(std::remove(list->begin(), list->end(), node), list->end());
  }
};

}  // namespace treeview
