// Editing a cell in place: starting the editor through its link, ending and
// cancelling it, and keeping it over its cell.
#include <algorithm>

#include "toolkit/controls/application.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/node_hold.h"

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
  // The focus change, OnEditing and OnInitNode may delete the node.
  const TLTNodeHold held(input_.Holds, node);
  SetFocusedNode(node);
  if (!held.Node() || node != focusedNode_ || !EditAllowed(node, column) || !held.Node()) return false;
  input_.EditColumn = column;
  if (!node->Has(nfInitialized)) InitNodeNow(node);
  if (!held.Node() || node != focusedNode_) return false;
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
  const TLTNodeHold held(input_.Holds, node);
  std::shared_ptr<ILTEditLink> link = CreateEditLink(node, input_.EditColumn);
  if (!link || !held.Node() || input_.EditLink) return;
  input_.EditLink = link;
  input_.EditNode = node;
  ChangeStates({tsEditing}, {tsToggleFocusedSelection, tsClearPending, tsDrawSelPending, tsDrawSelecting,
                             tsMouseCheckPending, tsOLEDragging, tsOLEDragPending, tsScrolling, tsScrollPending});
  // Each step below may run handlers that end the edit or delete the node;
  // deleting it cancels the edit, which then has nothing left to start.
  const auto open = [&] { return held.Node() && states_.Has(tsEditing) && input_.EditLink == link; };
  if (open() && HandleAllocated())
    ScrollIntoView(node, options_->SelectionOptions().Has(toCenterScrollIntoView),
                   !options_->AutoOptions().Has(toDisableAutoscrollOnEdit));
  if (!open()) return;
  if (link->PrepareEditor(this, node, input_.EditColumn) && open()) {
    RefreshEditBounds();
    InvalidateNode(node);
    if (!link->StartEditing() && open()) ChangeStates({}, {tsEditing});
  } else if (open()) {
    ChangeStates({}, {tsEditing});
  }
  if (!states_.Has(tsEditing) && input_.EditLink == link) {
    input_.EditNode = nullptr;
    ReleaseEditLink();
  }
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
  // A close asked for by a handler of this one (OnNewText sorting, deleting
  // or moving the focus) leaves the ending to it: the edit is told once.
  if (input_.EditClosing) return true;
  KillTreeTimer(EditTimer);
  ChangeStates({}, {tsEditPending});
  if (!states_.Has(tsEditing) || !input_.EditLink) return true;
  std::shared_ptr<ILTEditLink> link = input_.EditLink;
  bool ended = false;
  input_.EditClosing = true;
  try {
    ended = accept ? link->FinishEditing() : link->AbortEditing();
  } catch (...) {
    input_.EditClosing = false;
    throw;
  }
  input_.EditClosing = false;
  if (!ended) return false;
  // Nil when a handler deleted the node.
  TLTNode* const node = input_.EditNode;
  input_.EditNode = nullptr;
  ChangeStates({}, {tsEditing});
  ReleaseEditLink();
  if (accept)
    OnEdited(this, node, input_.EditColumn);
  else
    OnEditCancelled(this, input_.EditColumn);
  return true;
}

bool TBaseLazyTree::CloseEditUnder(TLTNode* node, bool withNode, bool accept) {
  if (!states_.Has(tsEditing) || input_.EditClosing || !input_.EditNode) return true;
  TLTNode* edited = withNode ? input_.EditNode : input_.EditNode->Parent;
  while (edited && edited != node && edited != root_) edited = edited->Parent;
  if (edited != node) return true;
  const TLTNodeHold held(input_.Holds, node);
  CloseEdit(accept);
  return held.Node() != nullptr;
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
  if (!states_.Has(tsEditing) || !input_.EditNode || !input_.EditLink) return;
  TLTNode* const node = input_.EditNode;
  const bool multiline = node->Has(nfMultiline);
  const TLTMiscOptions misc = options_->MiscOptions();
  // The edited column, which StartEdit may have given other than the focused one.
  int column = input_.EditColumn;
  if (header_->UseColumns() && !header_->Columns().IsValidColumn(column)) column = focusedColumn_;
  Rect r = DisplayRect(node, column, !multiline && !misc.Has(toGridExtensions));
  if (options_->PaintOptions().Has(toShowHorzGridLines)) --r.bottom;
  r.right = std::max(r.right, r.left + input_.EditLink->EditorBounds().Width());
  input_.EditLink->PlaceEditor(r);
}

}  // namespace treeview
