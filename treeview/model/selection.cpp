// The selection: the selected flag in each node and an array of the selected
// nodes ordered by address, so a node is found by a halving search and a
// batch is merged in one pass. Removing marks an entry (low bit set); the
// array is packed later, and every walk over it skips marked entries.
#include <algorithm>

#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

namespace {

// The address as a number; entries are ordered by it, and a marked entry is the same address with
// the low bit set.
std::uintptr_t Value(const TLTNode* node) { return reinterpret_cast<std::uintptr_t>(node); }
TLTNode* Marked(TLTNode* node) { return reinterpret_cast<TLTNode*>(Value(node) | 1); }

}  // namespace

// Moves the unmarked entries to the front in their order and returns how many there are; -1 for an
// empty or negative count.
int TBaseLazyTree::PackSelection(TLTNode** entries, int count) {
  if (count <= 0) return -1;
  int kept = 0;
  for (int i = 0; i < count; ++i)
    if (!IsRemovedEntry(entries[i])) entries[kept++] = entries[i];
  return kept;
}

void TBaseLazyTree::CompactSelection() {
  if (selection_.RemovedEntries == 0) return;
  int kept = PackSelection(selection_.Nodes.data(), static_cast<int>(selection_.Count));
  // The -1 of an empty array becomes 0.
  selection_.Count = static_cast<std::uint32_t>(std::max(kept, 0));
  selection_.RemovedEntries = 0;
  selection_.Nodes.resize(selection_.Count);
}

// Returns the first index whose address is not below the node's, found or not, with negative
// bounds meaning the whole array. With addresses 10, 20 and 30, node 25 gives index 2 and false;
// node 20 gives index 1 and true.
bool TBaseLazyTree::FindInSelection(TLTNode* node, std::uint32_t& index, int low, int high) const {
  if (low < 0) low = 0;
  if (high < 0) high = static_cast<int>(selection_.Count) - 1;
  bool found = false;
  while (high >= low) {
    int middle = (low + high) / 2;
    if (Value(selection_.Nodes[middle]) >= Value(node)) {
      if (selection_.Nodes[middle] == node) {
        found = true;
        low = middle;
      }
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  index = static_cast<std::uint32_t>(low);
  return found;
}

// Returns false when no node of the batch is taken. When not forced, the first node fixes the
// level or the anchor that the constraints compare with, if they are unset.
bool TBaseLazyTree::MergeIntoSelection(TLTNode* const* nodes, std::uint32_t count, bool force) {
  std::vector<TLTNode*> batch(nodes, nodes + count);
  TLTSelectionOptions options = options_->SelectionOptions();
  bool levelBound = options.Has(toLevelSelectConstraint);
  bool siblingBound = options.Has(toSiblingSelectConstraint);
  if (!force && !batch.empty()) {
    if (levelBound && selection_.Level == -1) selection_.Level = NodeDepth(batch.front());
    if (siblingBound && !selection_.RangeAnchor) selection_.RangeAnchor = batch.front();
  }
  for (TLTNode*& node : batch) {
    // Forced nodes are flagged whatever their state; one already listed is
    // not listed twice, so the array never holds a node two times over.
    std::uint32_t at;
    bool take = force ? !node->Has(nfSelected) || !FindInSelection(node, at)
                      : !node->Has(nfSelected | nfDisabled) &&
                            (!levelBound || NodeDepth(node) == selection_.Level) &&
                            (!siblingBound || node->Parent == selection_.RangeAnchor->Parent);
    // A forced node already listed is flagged and reported again but is not added.
    if (force || take) {
      node->Set(nfSelected);
      OnAddToSelection(this, node);
    }
    // Nodes not taken are marked here and packed out below.
    if (!take) node = Marked(node);
  }
  int size = PackSelection(batch.data(), static_cast<int>(batch.size()));
  if (size <= 0) return false;
  batch.resize(static_cast<std::size_t>(size));
  // Sorted by address and with repeats dropped, so the same node passed twice is listed once.
  std::sort(batch.begin(), batch.end(), [](TLTNode* a, TLTNode* b) { return Value(a) < Value(b); });
  batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
  // The old entries are packed first, so the merge below sees only sorted, unmarked entries.
  CompactSelection();
  // Merged from the end, so every entry moves at most once.
  std::size_t old = selection_.Count;
  selection_.Nodes.resize(old + batch.size());
  std::size_t write = selection_.Nodes.size(), existing = old, added = batch.size();
  // The loop stops once the batch is placed; old entries below that point are already where they
  // belong. Old entries 10 and 30 with batch entry 20: 30 moves to slot 2, 20 goes to slot 1, and
  // 10 stays in slot 0.
  while (added > 0) {
    if (existing > 0 && Value(selection_.Nodes[existing - 1]) > Value(batch[added - 1]))
      selection_.Nodes[--write] = selection_.Nodes[--existing];
    else
      selection_.Nodes[--write] = batch[--added];
  }
  selection_.Count = static_cast<std::uint32_t>(selection_.Nodes.size());
  return true;
}

void TBaseLazyTree::AddNodeToSelection(TLTNode* node) {
  if (selection_.Locked) return;
  TreeAssert(node != nullptr, u"Node must not be nil!");
  // Repaint and change notice only when something was taken; a locked selection is left alone.
  if (!MergeIntoSelection(&node, 1, false)) return;
  Invalidate();
  NoteChange(node);
}

void TBaseLazyTree::AddNodesToSelection(TLTNode* const* nodes, std::uint32_t count) {
  if (selection_.Locked || count == 0) return;
  for (std::uint32_t i = 0; i < count; ++i) TreeAssert(nodes[i] != nullptr, u"Node must not be nil!");
  if (!MergeIntoSelection(nodes, count, false)) return;
  Invalidate();
  // The change names a node only for a single-node batch.
  NoteChange(count == 1 ? nodes[0] : nullptr);
}

void TBaseLazyTree::DropFromSelection(TLTNode* node, bool immediately) {
  std::uint32_t index;
  if (!FindInSelection(node, index)) return;
  node->Clear(nfSelected);
  // Erasing moves every later entry down at once. Marking keeps the array's order and count, and
  // the removed-entries counter makes the next pack remove it.
  if (immediately) {
    selection_.Nodes.erase(selection_.Nodes.begin() + index);
    --selection_.Count;
  } else {
    selection_.Nodes[index] = Marked(node);
    ++selection_.RemovedEntries;
  }
  OnRemoveFromSelection(this, node);
}

void TBaseLazyTree::RemoveFromSelection(TLTNode* node) {
  if (!node) return;
  std::uint32_t index;
  if (!FindInSelection(node, index)) return;
  DropFromSelection(node, false);
  NoteChange(node);
}

void TBaseLazyTree::ClearSelection() {
  // Packed first, always: a marked entry may name a node freed since.
  CompactSelection();
  while (selection_.Count > 0) {
    // Taken from the end, so the removal events come in descending address order.
    TLTNode* node = selection_.Nodes[--selection_.Count];
    node->Clear(nfSelected);
    OnRemoveFromSelection(this, node);
  }
  selection_.Nodes.clear();
  ResetRangeAnchor();
  // The clear-pending state is taken off.
  ChangeStates({}, {tsClearPending});
}

void TBaseLazyTree::ResetRangeAnchor() {
  selection_.RangeAnchor = focusedNode_;
  // Level -1 lets the next merge take its level from the first node it gets.
  selection_.Level = -1;
}

void TBaseLazyTree::MarkCutCopy() {
  // Only enabled selected nodes get the cut-or-copy flag; no flag is cleared here.
  for (TLTNode* node : SelectedNodes())
    if (!node->Has(nfDisabled)) node->Set(nfCutOrCopy);
}

std::vector<TLTNode*> TBaseLazyTree::SelectedNodes() const {
  std::vector<TLTNode*> nodes;
  nodes.reserve(SelectedCount());
  for (std::uint32_t i = 0; i < selection_.Count; ++i)
    if (!IsRemovedEntry(selection_.Nodes[i])) nodes.push_back(selection_.Nodes[i]);
  return nodes;
}

void TBaseLazyTree::SetSelected(TLTNode* node, bool selected) {
  // Does nothing when locked, for nil or the root, or when the node is already in the asked state.
  if (selection_.Locked || !node || node == root_ || selected == node->Has(nfSelected)) return;
  if (selected) {
    if (!options_->SelectionOptions().Has(toMultiSelect)) ClearSelection();
    AddNodeToSelection(node);
    FocusTakingColumn(false);
    // A node that is the only one selected becomes the anchor of later ranges.
    if (SelectedCount() == 1 && node->Has(nfSelected)) selection_.RangeAnchor = node;
  } else {
    RemoveFromSelection(node);
    if (SelectedCount() == 0) selection_.RangeAnchor = nullptr;
  }
  if (IsEffectivelyVisible(node)) Invalidate();
}

void TBaseLazyTree::SelectionOptionsChanged(TLTSelectionOptions before, TLTSelectionOptions after) {
  bool added = (!before.Has(toLevelSelectConstraint) && after.Has(toLevelSelectConstraint)) ||
               (!before.Has(toSiblingSelectConstraint) && after.Has(toSiblingSelectConstraint));
  // A newly added constraint, or switching multi-select either way, clears the whole selection.
  if (added || before.Has(toMultiSelect) != after.Has(toMultiSelect)) ClearSelection();
  // Without extended focus only the main column takes the focus.
  if (before.Has(toExtendedFocus) && !after.Has(toExtendedFocus)) FocusTakingColumn(true);
}

TLTNode* TBaseLazyTree::FirstSelectedNode() const {
  if (SelectedCount() == 0) return nullptr;
  TLTNode* node = FirstNodeNoInit(false);
  // The walk follows tree order, not the array, and reads the selected flag of each node.
  return node && !node->Has(nfSelected) ? NextSelectedNode(node) : node;
}

TLTNode* TBaseLazyTree::NextSelectedNode(TLTNode* node) const {
  if (!node || SelectedCount() == 0) return nullptr;
  do node = NextNodeNoInit(node, false);
  while (node && !node->Has(nfSelected));
  return node;
}

void TBaseLazyTree::AddToTempNodes(TLTNode* node) {
  // Grows to 100 entries first, then by a tenth.
  if (tempNodes_.size() == tempNodes_.capacity())
    tempNodes_.reserve(tempNodes_.capacity() < 100 ? 100 : tempNodes_.capacity() + tempNodes_.capacity() / 10);
  tempNodes_.push_back(node);
}

}  // namespace treeview
