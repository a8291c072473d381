// What the tree keeps for its header, columns and images: the focused
// column, column notifications, check image lists, timers.
#include <algorithm>

#include "toolkit/controls/popup_menu.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

std::unique_ptr<TLTHeader> TBaseLazyTree::CreateHeader() { return std::make_unique<TLTHeader>(this); }

// The given header's settings are copied through Assign into the header the tree already owns. The
// tree does not take the given object.
void TBaseLazyTree::SetHeader(const TLTHeader& value) { header_->Assign(&value); }

void TBaseLazyTree::SetFocusedColumn(int value) {
  if (value == focusedColumn_) return;
  // A negative value skips the validity check, so NoColumn can be set. A non-negative index that
  // the columns do not know is ignored.
  if (value >= 0 && !header_->Columns().IsValidColumn(value)) return;
  bool allowed = true;
  // The handler may clear allowed to veto the change. The focused node is passed as both old and
  // new, since only the column changes.
  OnFocusChanging(this, focusedNode_, focusedNode_, focusedColumn_, value, allowed);
  if (!allowed) return;
  // This runs only after the veto check, so a refused change leaves an open edit alone.
  if (IsEditing()) CancelEditNode();
  // The old column is repainted before focusedColumn_ moves and the new one after, so both cells
  // redraw.
  InvalidateColumn(focusedColumn_);
  InvalidateColumn(value);
  focusedColumn_ = value;
  // The focused node is scrolled into view unless toDisableAutoscrollOnFocus is set.
  // toCenterScrollIntoView decides whether it is centred.
  if (focusedNode_ && !options_->AutoOptions().Has(toDisableAutoscrollOnFocus)) {
    ScrollIntoView(focusedNode_, options_->SelectionOptions().Has(toCenterScrollIntoView), true);
    InvalidateNode(focusedNode_);
  }
  if (transfer_.DropTargetNode) InvalidateNode(transfer_.DropTargetNode);
  NotifyFocusChanged(focusedNode_, value);
}

int TBaseLazyTree::SortColumn() const { return header_->SortColumn(); }

void TBaseLazyTree::SetSortColumn(int value) { header_->SetSortColumn(value); }

TSortDirection TBaseLazyTree::SortDirection() const { return header_->SortDirection(); }

void TBaseLazyTree::SetSortDirection(TSortDirection value) { header_->SetSortDirection(value); }

// With always false, a focusable visible column keeps focus. With always true, focus moves to the
// main column. For example, focused 2 and main 0 moves to 0 if column 0 allows focus. If the main
// column refuses focus, FirstVisibleColumn picks the target instead.
void TBaseLazyTree::FocusTakingColumn(bool always) {
  const TLazyTreeColumns& columns = header_->Columns();
  if (columns.Count() == 0) return;
  const bool takes = columns.ColumnAllowsFocus(focusedColumn_) && columns[focusedColumn_]->Visible();
  int target = header_->MainColumn();
  if (takes && (!always || focusedColumn_ == target)) return;
  if (!columns.ColumnAllowsFocus(target)) target = columns.FirstVisibleColumn(true);
  // When no target is found, or focus is already on it, nothing changes or repaints.
  if (target < 0 || target == focusedColumn_) return;
  InvalidateColumn(focusedColumn_);
  focusedColumn_ = target;
  InvalidateColumn(target);
}

void TBaseLazyTree::ColumnResized(int column) {
  // Without a window, or while updates are pending, nothing is repainted, but OnColumnResize is
  // raised in every case.
  if (HandleAllocated() && change_.UpdateCount == 0) {
    UpdateHorizontalScrollBar(false);
    Invalidate();
    // The columns beyond it move: right of it, or left of it right to left.
    const TLazyTreeColumns& columns = header_->Columns();
    header_->InvalidateHeaderArea(columns.IsValidColumn(column) ? columns[column] : nullptr, true);
  }
  OnColumnResize(header_.get(), column);
}

void TBaseLazyTree::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}

void TBaseLazyTree::SetCheckImageKind(TCheckImageKind value) {
  if (value == checkImageKind_) return;
  checkImageKind_ = value;
  // A change during an update or while the component loads is stored without a repaint.
  if (HandleAllocated() && change_.UpdateCount == 0 && !(ComponentState() & csLoading)) Invalidate();
}

ImageList* TBaseLazyTree::CheckImages() const {
  // Only ckCustom uses the assigned list. Every other kind comes from CheckImagesOfKind.
  return checkImageKind_ == ckCustom ? customCheckImages_.Get() : CheckImagesOfKind(checkImageKind_);
}

void TBaseLazyTree::SetImages(ImageList* value) {
  if (images_.Set(value)) Invalidate();
}

void TBaseLazyTree::SetStateImages(ImageList* value) {
  if (stateImages_.Set(value)) Invalidate();
}

void TBaseLazyTree::SetCustomCheckImages(ImageList* value) {
  if (customCheckImages_.Set(value)) Invalidate();
}

void TBaseLazyTree::Notification(Component* component, Operation operation) {
  bool forgotten = images_.Forget(component, operation);
  // Forget runs before the ||, so each list is released even when an earlier one already matched.
  forgotten = stateImages_.Forget(component, operation) || forgotten;
  const bool customChecks = customCheckImages_.Forget(component, operation);
  // Losing the custom list sends the kind back to ckSystemDefault, so CheckImages stops reading
  // the custom list.
  if (customChecks && checkImageKind_ == ckCustom) checkImageKind_ = ckSystemDefault;
  // The icons of a freed list must not stay on the screen.
  if ((forgotten || customChecks) && !destroying_) Invalidate();
  header_->images_.Forget(component, operation);
  // A removed popup menu is cleared from the header so that the header no longer points at it.
  if (operation == Operation::Remove && component == header_->popupMenu_) header_->popupMenu_ = nullptr;
  CustomControl::Notification(component, operation);
}

// A depth-first search over every node below the root, using an explicit stack rather than
// recursion, so it costs one visit per node until a match is found. The root itself and null give
// false.
bool TBaseLazyTree::IsNodeOfTree(TLTNode* node) const {
  if (!node || node == root_) return false;
  // Walks up from the root's children instead of trusting the handle's fields.
  for (TLTNode* top = root_->FirstChild; top; top = top->NextSibling) {
    std::vector<TLTNode*> pending{top};
    while (!pending.empty()) {
      TLTNode* current = pending.back();
      pending.pop_back();
      if (current == node) return true;
      for (TLTNode* child = current->FirstChild; child; child = child->NextSibling) pending.push_back(child);
    }
  }
  return false;
}

void TBaseLazyTree::KillTreeTimer(TLTTimer timer) {
  if (HandleAllocated()) CurrentBackend().KillTimer(Handle(), timer);
}

void TBaseLazyTree::SetTreeTimer(TLTTimer timer, int milliseconds) {
  // A negative delay is sent as 0.
  if (HandleAllocated()) CurrentBackend().SetTimer(Handle(), timer, static_cast<unsigned>(std::max(milliseconds, 0)));
}

void TBaseLazyTree::ToggleColumnCheck(int column) {
  TLazyTreeColumns& columns = header_->Columns();
  // An invalid column index is ignored and nothing changes.
  if (!columns.IsValidColumn(column)) return;
  TLazyTreeColumn* item = columns[column];
  item->SetCheckState(NextCheckState(item->CheckType(), item->CheckState()));
}

}  // namespace treeview
