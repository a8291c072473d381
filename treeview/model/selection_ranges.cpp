// Changing the selection of a run of displayed nodes at once, and the drop
// effect the keys held ask for.
#include <algorithm>

#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

TLTNode* TBaseLazyTree::RangeStart(TLTNode* startNode, TLTNode* endNode) {
  TreeAssert(endNode != nullptr, u"EndNode must not be nil!");
  // Without a start the range begins at the root's first child; a start that is not fully visible
  // falls back to the visible node before it.
  if (!startNode) return root_->FirstChild;
  if (!IsFullyVisible(startNode)) {
    TLTNode* previous = PreviousVisibleNode(startNode);
    return previous ? previous : root_->FirstChild;
  }
  return startNode;
}

void TBaseLazyTree::ToggleSelectionRange(TLTNode* startNode, TLTNode* endNode) {
  if (selection_.Locked) return;
  startNode = RangeStart(startNode, endNode);
  if (!startNode || startNode == endNode) return;
  // Walked in display order; the end node is left as it is, whichever end comes first.
  TLTNode* first = startNode;
  TLTNode* stop = endNode;
  // When the start lies below the end, the walk runs from after the end to after the start, so the
  // start is toggled and the end is not.
  if (AbsoluteNodeTop(startNode) > AbsoluteNodeTop(endNode)) {
    first = NextVisibleNode(endNode);
    stop = NextVisibleNode(startNode);
  }
  ClearTempNodes();
  for (TLTNode* node = first; node && node != stop; node = NextVisibleNode(node)) {
    if (Selected(node))
      RemoveFromSelection(node);
    else
      AddToTempNodes(node);
  }
  // The removals are packed before the collected nodes are merged in.
  CompactSelection();
  // The anchor is kept selected: if the walk unselected it and it is not collected, it is added
  // again.
  if (selection_.RangeAnchor && !Selected(selection_.RangeAnchor) &&
      std::find(tempNodes_.begin(), tempNodes_.end(), selection_.RangeAnchor) == tempNodes_.end())
    AddToTempNodes(selection_.RangeAnchor);
  // A copy is handed over, so the merge reads a list that later changes to tempNodes_ cannot
  // touch.
  std::vector<TLTNode*> collected = tempNodes_;
  AddNodesToSelection(collected.data(), static_cast<std::uint32_t>(collected.size()));
  ClearTempNodes();
}

void TBaseLazyTree::DeselectRange(TLTNode* startNode, TLTNode* endNode) {
  if (selection_.Locked) return;
  startNode = RangeStart(startNode, endNode);
  if (!startNode) return;
  TLTNode* last = endNode;
  // Swapped so the walk runs downward; both ends are deselected, and if the last node is never met
  // the walk runs to the end.
  if (AbsoluteNodeTop(startNode) > AbsoluteNodeTop(endNode)) std::swap(startNode, last);
  for (TLTNode* node = startNode; node; node = NextVisibleNode(node)) {
    if (Selected(node)) RemoveFromSelection(node);
    if (node == last) break;
  }
  CompactSelection();
}

DropEffects TBaseLazyTree::DropEffectForKeys(TBaseLazyTree* source, ShiftState shift, DropEffects allowed) {
  // The default is Move within the same tree when allowed, otherwise Copy when allowed, otherwise
  // the allowed set as given.
  DropEffects effect = allowed;
  if (source == this && (allowed & de::Move))
    effect = de::Move;
  else if (allowed & de::Copy)
    effect = de::Copy;
  // Only Shift, Ctrl and Alt count. Ctrl asks Copy, Ctrl+Shift Link, Shift Move and Alt Link; any
  // other mix asks nothing.
  const ShiftState keys = shift & (ssShift | ssCtrl | ssAlt);
  DropEffects asked = de::None;
  if (keys == ssCtrl)
    asked = de::Copy;
  else if (keys == (ssCtrl | ssShift))
    asked = de::Link;
  else if (keys == ssShift)
    asked = de::Move;
  else if (keys == ssAlt)
    asked = de::Link;
  // A key choice the source does not allow keeps the default: from another tree allowing Move and
  // Copy, no keys give Copy and Shift gives Move.
  if (allowed & asked) effect = asked;
  return effect;
}

}  // namespace treeview
