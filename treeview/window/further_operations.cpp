// The tree's small public operations: whole-tree and range selection, the
// immediate removal from the selection, focusing a node with a column, the
// visible parent, re-initialising nodes, measuring a node once, and copying
// the properties of another tree.
#include <algorithm>

#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

bool TBaseLazyTree::IsMouseSelecting() const { return states_.Has(tsDrawSelPending) || states_.Has(tsDrawSelecting); }

void TBaseLazyTree::SelectAll(bool visibleOnly) {
  if (selection_.Locked || !options_->SelectionOptions().Has(toMultiSelect)) return;
  ClearTempNodes();
  TLTNode* node = visibleOnly ? FirstVisibleNode() : FirstNode();
  while (node) {
    if (!node->Has(nfSelected)) AddToTempNodes(node);
    node = visibleOnly ? NextVisibleNode(node) : NextNode(node);
  }
  if (!tempNodes_.empty()) AddNodesToSelection(tempNodes_.data(), static_cast<std::uint32_t>(tempNodes_.size()));
  ClearTempNodes();
  Invalidate();
}

void TBaseLazyTree::SelectRange(TLTNode* startNode, TLTNode* endNode, bool addOnly) {
  TreeAssert(endNode != nullptr, u"EndNode must not be nil!");
  if (selection_.Locked) return;
  ClearTempNodes();
  if (!startNode) startNode = FirstVisibleNodeNoInit();
  if (startNode && !IsFullyVisible(startNode)) {
    TLTNode* previous = PreviousVisibleNode(startNode);
    startNode = previous ? previous : FirstVisibleNodeNoInit();
  }
  if (!startNode) return;
  if (AbsoluteNodeTop(startNode) > AbsoluteNodeTop(endNode)) std::swap(startNode, endNode);
  TLTNode* anchor = selection_.RangeAnchor;
  if (!addOnly) ClearSelection();
  for (TLTNode* node = startNode; node; node = NextVisibleNode(node)) {
    AddToTempNodes(node);
    if (node == endNode) break;
  }
  AddNodesToSelection(tempNodes_.data(), static_cast<std::uint32_t>(tempNodes_.size()));
  ClearTempNodes();
  if (anchor && anchor->Has(nfSelected)) selection_.RangeAnchor = anchor;
}

void TBaseLazyTree::RemoveFromSelectionNow(TLTNode* node) {
  if (selection_.Locked) return;
  TreeAssert(node != nullptr, u"Node must not be nil!");
  if (!node->Has(nfSelected)) return;
  // Marked entries go first, so the one found is the node's own.
  CompactSelection();
  DropFromSelection(node, true);
  selection_.Nodes.resize(selection_.Count);
  if (SelectedCount() == 0) ResetRangeAnchor();
  NoteChange(node);
}

void TBaseLazyTree::FocusNodeAndColumn(TLTNode* node, int column) {
  const int oldColumn = focusedColumn_;
  TLTNode* const oldNode = focusedNode_;
  TLazyTreeColumns& columns = header_->Columns();
  const int newColumn =
      columns.IsValidColumn(column) && columns[column]->Options().Has(coAllowFocus) ? column : focusedColumn_;
  focusedColumn_ = newColumn;
  // An open edit is dropped once the focus has landed, not ended on the way.
  SetFocusedNode(node, false);
  if (focusedNode_ == node) {
    // Also without a window: the edit belongs to the node that had the focus.
    if (states_.Has(tsEditing) || states_.Has(tsEditPending)) CancelEditNode();
    // A new node was reported by the focus move itself.
    if (node == oldNode && newColumn != oldColumn) NotifyFocusChanged(node, newColumn);
    if (newColumn != oldColumn) Invalidate();
  } else {
    focusedColumn_ = oldColumn;
  }
}

TLTNode* TBaseLazyTree::VisibleParent(TLTNode* node, bool includeFiltered) {
  TreeAssert(node != nullptr, u"Node must not be nil.");
  TreeAssert(node != root_, u"Node must not be the hidden root node.");
  for (TLTNode* parent = node->Parent; parent != root_; parent = parent->Parent)
    if (IsFullyVisible(parent) && (includeFiltered || !FilteredAway(parent))) return parent;
  return root_;
}

void TBaseLazyTree::ReinitialiseNode(TLTNode* node, bool recursive) {
  if (node && node != root_) {
    node->Clear(nfChecking | nfCutOrCopy | nfDeleting | nfHeightMeasured);
    InitNodeNow(node);
  }
  if (recursive) ReinitialiseChildren(node, true);
}

void TBaseLazyTree::ReinitialiseChildren(TLTNode* node, bool recursive) {
  if (!node) node = root_;
  InitChildCount(node);
  for (TLTNode* child = node->FirstChild; child; child = child->NextSibling) ReinitialiseNode(child, recursive);
}

void TBaseLazyTree::MeasureNodeHeight(Canvas& canvas, TLTNode* node) {
  if (!node || node == root_ || node->Has(nfHeightMeasured)) return;
  node->Set(nfHeightMeasured);
  if (!options_->MiscOptions().Has(toVariableNodeHeight)) return;
  int height = node->NodeHeight;
  MeasureItem(canvas, node, height);
  if (height != node->NodeHeight) SetNodeHeight(node, height);
}

void TBaseLazyTree::Assign(const Persistent* source) {
  // The toolkit's font accessor is not const.
  auto* other = const_cast<TBaseLazyTree*>(dynamic_cast<const TBaseLazyTree*>(source));
  if (!other || ReadOnly()) return CustomControl::Assign(source);
  SetAlign(other->GetAlign());
  AutoScrollDelay = other->AutoScrollDelay;
  AutoScrollInterval = other->AutoScrollInterval;
  paint_.Background->Assign(other->paint_.Background.get());
  SetBiDiMode(other->GetBiDiMode());
  SetBorderStyle(other->GetBorderStyle());
  SetChangeDelay(other->ChangeDelay());
  SetCheckImageKind(other->checkImageKind_);
  SetColor(other->GetColor());
  colors_.Assign(&other->colors_);
  SetConstraints(other->Constraints());
  SetDefaultNodeHeight(other->defaultNodeHeight_);
  DefaultPasteMode = other->DefaultPasteMode;
  SetDragCursor(other->DragCursor());
  DragImageKind = other->DragImageKind;
  SetDragKind(other->GetDragKind());
  SetDragMode(other->GetDragMode());
  SetEnabled(other->Enabled());
  GetFont().Assign(&other->GetFont());
  header_->Assign(other->header_.get());
  SetHintAnimation(other->hint_.Animation);
  SetHintMode(other->HintMode());
  HotCursor = other->HotCursor;
  SetImages(other->Images());
  SetIndent(other->indent_);
  SetMargin(other->margin_);
  paint_.NodeAlignment = other->paint_.NodeAlignment;
  SetNodeDataSize(other->nodeDataSize_);
  options_->Assign(other->options_.get());
  SetParentBiDiMode(other->ParentBiDiMode());
  SetParentColor(other->ParentColor());
  SetParentFont(other->ParentFont());
  SetParentShowHint(other->ParentShowHint());
  SetPopupMenu(other->GetPopupMenu());
  SetRootNodeCount(other->RootNodeCount());
  scrollBarOptions_.Assign(&other->scrollBarOptions_);
  // The source's own value: one that follows its parent has none to give.
  if (!other->ParentShowHint()) SetShowHint(other->ShowHint());
  SetStateImages(other->StateImages());
  // A source outside any parent has no place in a tab order to copy.
  if (other->TabOrder() >= 0) SetTabOrder(other->TabOrder());
  TabStop = other->TabStop;
  SetVisible(other->Visible());
  SetSelectionCurveRadius(other->SelectionCurveRadius());
  paint_.SelectionBlendFactor = other->paint_.SelectionBlendFactor;
  SetEmptyListMessage(other->EmptyListMessage());
}

}  // namespace treeview
