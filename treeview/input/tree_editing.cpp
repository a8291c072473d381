// Editing a cell in place: starting the editor through its link, ending and
// cancelling it, and keeping it over its cell.
#include <algorithm>

#include "toolkit/controls/application.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

bool TBaseLazyTree::EditAllowed(TLTNode* node, int column) {
  bool allowed = options_->MiscOptions().Has(toEditable) && Enabled() && !ReadOnly();
  OnEditing(this, node, column, allowed);
  return allowed;
}

std::shared_ptr<ILTEditLink> TBaseLazyTree::CreateEditLink(TLTNode* node, int column) {
  std::shared_ptr<ILTEditLink> link;
  OnCreateEditor(this, node, column, link);
  return link;
}

bool TBaseLazyTree::StartEdit(TLTNode* node, int column) {
  TreeAssert(node != nullptr, u"Node must not be nil.");
  TreeAssert(column >= NoColumn && column < header_->Columns().Count(),
             u"Column must be a valid column index (-1 if no header is shown).");
  if (states_.Has(tsEditing)) return true;
  if (ReadOnly()) return false;
  SetFocusedNode(node);
  if (node != focusedNode_ || !EditAllowed(node, column)) return false;
  input_.EditColumn = column;
  if (!node->Has(nfInitialized)) InitNodeNow(node);
  StartEditNow();
  return states_.Has(tsEditing);
}

void TBaseLazyTree::StartEditNow() {
  TheApplication().CancelHint();
  KillTreeTimer(ScrollTimer);
  KillTreeTimer(EditTimer);
  ChangeStates({}, {tsEditPending});
  TLTNode* node = focusedNode_;
  if (!node || node->Has(nfDisabled) || ReadOnly() || input_.EditLink) return;
  input_.EditLink = CreateEditLink(node, input_.EditColumn);
  if (!input_.EditLink) return;
  ChangeStates({tsEditing}, {tsToggleFocusedSelection, tsClearPending, tsDrawSelPending, tsDrawSelecting,
                             tsMouseCheckPending, tsOLEDragging, tsOLEDragPending, tsScrolling, tsScrollPending});
  if (HandleAllocated())
    ScrollIntoView(node, options_->SelectionOptions().Has(toCenterScrollIntoView),
                   !options_->AutoOptions().Has(toDisableAutoscrollOnEdit));
  // The link may end the edit from within (a refused start), so it is held.
  std::shared_ptr<ILTEditLink> link = input_.EditLink;
  if (link->PrepareEditor(this, node, input_.EditColumn)) {
    RefreshEditBounds();
    InvalidateNode(node);
    if (!link->StartEditing()) ChangeStates({}, {tsEditing});
  } else {
    ChangeStates({}, {tsEditing});
  }
  if (!states_.Has(tsEditing)) ReleaseEditLink();
}

bool TBaseLazyTree::EndEdit() {
  if (!states_.Has(tsEditing) && !states_.Has(tsEditPending)) return true;
  return DoEndEdit();
}

bool TBaseLazyTree::CancelEditNode() {
  if (!states_.Has(tsEditing) && !states_.Has(tsEditPending)) return true;
  return DoCancelEdit();
}

bool TBaseLazyTree::DoEndEdit() { return CloseEdit(true); }

bool TBaseLazyTree::DoCancelEdit() { return CloseEdit(false); }

bool TBaseLazyTree::CloseEdit(bool accept) {
  KillTreeTimer(EditTimer);
  ChangeStates({}, {tsEditPending});
  if (!states_.Has(tsEditing) || !input_.EditLink) return true;
  std::shared_ptr<ILTEditLink> link = input_.EditLink;
  if (!(accept ? link->FinishEditing() : link->AbortEditing())) return false;
  ChangeStates({}, {tsEditing});
  ReleaseEditLink();
  if (accept)
    OnEdited(this, focusedNode_, input_.EditColumn);
  else
    OnEditCancelled(this, input_.EditColumn);
  return true;
}

void TBaseLazyTree::ReleaseEditLink() {
  if (!input_.EditLink) return;
  // The link's editor may be handling the message that ended the edit.
  input_.ReleasedLinks.push_back(std::move(input_.EditLink));
  input_.EditLink.reset();
  if (HandleAllocated() && !destroying_)
    CurrentBackend().PostMessage(Handle(), WM_RELEASEEDITLINKS, 0, 0);
  else
    input_.ReleasedLinks.clear();
}

void TBaseLazyTree::RefreshEditBounds() {
  if (!states_.Has(tsEditing) || !focusedNode_ || !input_.EditLink) return;
  const bool multiline = focusedNode_->Has(nfMultiline);
  const TLTMiscOptions misc = options_->MiscOptions();
  Rect r = DisplayRect(focusedNode_, focusedColumn_, !multiline && !misc.Has(toGridExtensions));
  if (options_->PaintOptions().Has(toShowHorzGridLines)) --r.bottom;
  r.right = std::max(r.right, r.left + input_.EditLink->EditorBounds().Width());
  input_.EditLink->PlaceEditor(r);
}

}  // namespace treeview
