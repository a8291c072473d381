// What a mouse press, release, double click and move do to the tree: focus,
// selection, check boxes, expand buttons and the hot node.
#include <algorithm>

#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

TCheckState TBaseLazyTree::NextCheckState(TCheckType type, TCheckState state) {
  switch (type) {
    case ctTriStateCheckBox:
    // A check box toggles between checked and unchecked, and any state other than checked normal
    // becomes checked, so mixed becomes checked too.
    case ctCheckBox: return state == csCheckedNormal ? csUncheckedNormal : csCheckedNormal;
    // A radio button always becomes checked and a button always becomes unchecked. ctNone keeps
    // its state.
    case ctRadioButton: return csCheckedNormal;
    case ctButton: return csUncheckedNormal;
    case ctNone: break;
  }
  return state;
}

// Each state maps to its pressed form, keeping checked, unchecked or mixed. Calling it again
// changes nothing, and an unknown value is returned unchanged.
TCheckState TBaseLazyTree::PressedCheckState(TCheckState state) {
  switch (state) {
    case csUncheckedNormal:
    case csUncheckedPressed: return csUncheckedPressed;
    case csCheckedNormal:
    case csCheckedPressed: return csCheckedPressed;
    case csMixedNormal:
    case csMixedPressed: return csMixedPressed;
  }
  return state;
}

TCheckState TBaseLazyTree::NormalCheckState(TCheckState state) {
  switch (state) {
    case csUncheckedNormal:
    case csUncheckedPressed: return csUncheckedNormal;
    case csCheckedNormal:
    case csCheckedPressed: return csCheckedNormal;
    case csMixedNormal:
    case csMixedPressed: return csMixedNormal;
  }
  return state;
}

bool TBaseLazyTree::SetCheckState(TLTNode* node, TCheckState value) {
  // Returns false for null, the root, a disabled node or an unchanged value, so ApplyCheckClick
  // fires OnChecked only on a real change.
  if (!node || node == root_ || node->CheckState == value || node->Has(nfDisabled)) return false;
  node->CheckState = value;
  InvalidateNode(node);
  return true;
}

void TBaseLazyTree::SetCheckType(TLTNode* node, TCheckType value) {
  if (!node || node == root_ || node->CheckType == value) return;
  node->CheckType = value;
  InvalidateNode(node);
}

void TBaseLazyTree::ApplyCheckClick(TLTNode* node, TCheckState newState) {
  if (SetCheckState(node, newState)) OnChecked(this, node);
}

void TBaseLazyTree::InvalidateNode(TLTNode* node) {
  // Nothing is invalidated without a window handle or while updates are held (UpdateCount > 0).
  // Otherwise the whole client-wide row is repainted, not just the node's text.
  if (!HandleAllocated() || change_.UpdateCount > 0 || !node || node == root_) return;
  const Rect r = DisplayRect(node, NoColumn, false);
  const Rect row{0, r.top, ClientWidth(), r.bottom};
  CurrentBackend().Invalidate(Handle(), &row, false);
}

void TBaseLazyTree::SetFocusedNode(TLTNode* node, bool endEdit) {
  // Focusing the root means clearing the focus.
  if (node == root_) node = nullptr;
  TLTNode* const old = focusedNode_;
  // The change is notified only if FocusNode allowed it and the focus really moved.
  if (!FocusNode(node, true, endEdit) || node == old) return;
  NotifyFocusChanged(node, focusedColumn_);
}

bool TBaseLazyTree::FocusNode(TLTNode* node, bool ask, bool endEdit) {
  if (node == root_) node = nullptr;
  // An open edit belongs to the focused node: it ends before the focus
  // moves, and its handlers may delete the node to focus.
  if (endEdit && states_.Has(tsEditing)) {
    // The hold lets the code tell whether the target node survived the edit's handlers.
    const TLTNodeHold held(input_.Holds, node);
    if (!EndEdit() || (node && !held.Node())) return false;
  }
  const TLTAutoOptions autoOptions = options_->AutoOptions();
  TLTNode* const old = focusedNode_;
  if (node != old) {
    bool allowed = true;
    // The column is passed as both old and new because only the node changes here.
    if (ask) OnFocusChanging(this, old, node, focusedColumn_, focusedColumn_, allowed);
    if (!allowed) return false;
    // Auto-expand keeps one branch of a level open: the sibling left is closed.
    if (old && autoOptions.Has(toAutoExpand) && node && old->Parent == node->Parent && old->Has(nfExpanded))
      ToggleNode(old);
    else
      InvalidateNode(old);
    focusedNode_ = node;
  }
  if (focusedNode_) {
    TLazyTreeColumns& columns = header_->Columns();
    // A focused column that is invalid or hidden falls back to the main column.
    if (header_->UseColumns() && (!columns.IsValidColumn(focusedColumn_) || !columns[focusedColumn_]->Visible()))
      focusedColumn_ = header_->MainColumn();
    // With auto-expand, a newly focused node that has children is opened.
    if (autoOptions.Has(toAutoExpand) && !focusedNode_->Has(nfExpanded) && focusedNode_->Has(nfHasChildren))
      ToggleNode(focusedNode_);
    InvalidateNode(focusedNode_);
    // No scrolling while updates are held. While a mouse button is down there is no centring, so
    // the row under the pointer stays in place.
    if (change_.UpdateCount == 0 && !autoOptions.Has(toDisableAutoscrollOnFocus)) {
      const bool buttonDown =
          states_.Has(tsLeftButtonDown) || states_.Has(tsRightButtonDown) || states_.Has(tsMiddleButtonDown);
      const TLTSelectionOptions selection = options_->SelectionOptions();
      ScrollIntoView(focusedNode_, selection.Has(toCenterScrollIntoView) && !buttonDown,
                     !selection.Has(toFullRowSelect));
    }
  }
  // With nothing selected, the range anchor is reset.
  if (SelectedCount() == 0) ResetRangeAnchor();
  return true;
}

void TBaseLazyTree::HandleMouseDown(std::uintptr_t keys, Point client, TLTHitResult& hit) {
  // A press during wheel panning or scrolling only stops it.
  if (states_.Has(tsWheelPanning) || states_.Has(tsWheelScrolling)) {
    StopWheelPanning();
    return;
  }
  // A press cancels a pending edit started by an earlier click.
  KillTreeTimer(EditTimer);
  ChangeStates({}, {tsEditPending});
  // A press elsewhere ends an open edit, keeping its text; its handlers may
  // change what lies under the mouse.
  if (states_.Has(tsEditing)) {
    EndEdit();
    HitTestAt(client.x, client.y, true, hit);
  }
  if (HandleAllocated() && !Focused() && CanFocus()) {
    SetFocus();
    // Taking the focus may change the tree, so the hit is tested again.
    HitTestAt(client.x, client.y, true, hit);
  }
  TLazyTreeColumns& columns = header_->Columns();
  // The column pressed is kept so that HandleMouseUp fires OnColumnClick only if the release lands
  // in the same column.
  columns.ClickIndex = hit.Column;
  const TLTSelectionOptions selection = options_->SelectionOptions();
  const TLTMiscOptions misc = options_->MiscOptions();
  ShiftState shift = ShiftStateFromKeys(keys);
  // Alt is read from the keyboard's current state, not from the mouse message's keys.
  const bool alt = CurrentBackend().KeyboardShiftState() & ssAlt;
  const bool onLabelOrImage = hit.Zones.Has(hzOnLabel) || hit.Zones.Has(hzOnImage);

  int newColumn = focusedColumn_;
  bool columnChanged = false;
  // The focused column changes only for a click on the label or image, or with full-row select or
  // grid extensions.
  if (onLabelOrImage || selection.Has(toFullRowSelect) || misc.Has(toGridExtensions)) {
    newColumn = selection.Has(toExtendedFocus) ? hit.Column : header_->MainColumn();
    columnChanged = newColumn != focusedColumn_;
    // A target column that is invalid, hidden or lacks coAllowFocus keeps the old column.
    if (columnChanged && header_->UseColumns() &&
        (!columns.IsValidColumn(newColumn) || !columns[newColumn]->Visible() ||
         !columns[newColumn]->Options().Has(coAllowFocus))) {
      newColumn = focusedColumn_;
      columnChanged = false;
    }
  }
  if (!header_->UseColumns()) columnChanged = false;

  const bool labelHit = !alt && !selection.Has(toSimpleDrawSelection) && onLabelOrImage;
  // A cell hit is a click elsewhere in a node's row (not its button or check box), with full-row
  // select or grid extensions.
  const bool cellHit = !alt && !labelHit && hit.Node && !hit.Zones.Has(hzOnButton) &&
                       !hit.Zones.Has(hzOnCheckBox) &&
                       (selection.Has(toFullRowSelect) || (misc.Has(toGridExtensions) && hit.Column >= 0));
  const bool anyHit = labelHit || cellHit;
  const bool selectedHit = anyHit && Selected(hit.Node);
  const bool plain = !(shift & (ssShift | ssCtrl));
  const bool multiSelect = selection.Has(toMultiSelect);
  // With multiselect, dragging from a cell needs toFullRowDrag and a cell hit that is on a
  // selected node or on the label or image. Without multiselect the option alone decides.
  const bool fullRowDrag =
      multiSelect ? misc.Has(toFullRowDrag) && cellHit && !hit.Zones.Has(hzNowhere) && (selectedHit || onLabelOrImage)
                  : misc.Has(toFullRowDrag);
  bool dragPossible = (GetDragMode() == DragMode::Automatic || states_.Has(tsOLEDragPending) ||
                       states_.Has(tsOLEDragging) || Dragging()) &&
                      (!cellHit || fullRowDrag);
  // A manual drag mode leaves it to the owner.
  if (!dragPossible && hit.Node && GetDragMode() != DragMode::Automatic) {
    OnDragAllowed(this, hit.Node, hit.Column, dragPossible);
    // The owner's answer counts only for a full-row drag or a label hit.
    dragPossible = dragPossible && (fullRowDrag || labelHit);
  }

  // Resizing a node by its edge.
  if (states_.Has(tsLeftButtonDown) && hit.Node &&
      (hit.Zones.Has(hzUpperEdge) || hit.Zones.Has(hzLowerEdge))) {
    // The upper edge belongs to the row above, so that row is the one resized.
    TLTNode* node = hit.Zones.Has(hzUpperEdge) ? PreviousVisibleNode(hit.Node) : hit.Node;
    if (node && CanSplitterResizeNode(client, node, hit.Column)) {
      input_.HeightTrackNode = node;
      input_.HeightTrackColumn = hit.Column;
      const Rect r = DisplayRect(node, hit.Column, false);
      // The press only arms the height tracking from the node's top-left corner. Selection and
      // focus are left untouched.
      input_.HeightTrackPoint = {r.left, r.top};
      ChangeStates({tsNodeHeightTrackPending}, {});
      return;
    }
  }
  // A press on the expand button only toggles the node.
  if (hit.Node && hit.Zones.Has(hzOnButton) && hit.Node->Has(nfHasChildren)) {
    ToggleNode(hit.Node);
    return;
  }
  if (hit.Node && hit.Zones.Has(hzOnCheckBox)) {
    // A press during a pending check, or on a disabled node, is ignored.
    if (states_.Has(tsKeyCheckPending) || states_.Has(tsMouseCheckPending) || hit.Node->Has(nfDisabled)) return;
    TCheckState next = NextCheckState(hit.Node->CheckType, hit.Node->CheckState);
    bool allowed = true;
    // Only the left button asks the owner and arms the check. Other buttons just return.
    if (states_.Has(tsLeftButtonDown)) OnChecking(this, hit.Node, next, allowed);
    if (states_.Has(tsLeftButtonDown) && allowed) {
      ChangeStates({tsMouseCheckPending}, {});
      input_.CheckNode = hit.Node;
      input_.PendingCheckState = next;
      hit.Node->CheckState = PressedCheckState(hit.Node->CheckState);
      InvalidateNode(hit.Node);
    }
    return;
  }
  // The selection level is the depth of the clicked node, or of the last visible one, and -1 when
  // there is none.
  if ((root_->ChildCount > 0 && plain) || SelectedCount() == 0) {
    TLTNode* levelNode = hit.Node ? hit.Node : LastVisibleNode();
    selection_.Level = levelNode ? NodeDepth(levelNode) : -1;
  }
  // Clearing for a plain click on a selected node is deferred to mouse up, so a drag can take the
  // whole selection along.
  if (multiSelect && plain && anyHit && dragPossible && selectedHit && !selection_.Locked)
    ChangeStates({tsClearPending}, {});
  const bool keepSelection = dragPossible || (states_.Has(tsRightButtonDown) && HasPopupMenu(hit.Node, hit.Column, client));
  // A rubber-band selection starts. Its rectangle is in tree coordinates (x plus EffectiveOffsetX,
  // y minus OffsetY) and has no size yet.
  if (!selection.Has(toDisableDrawSelection) && !labelHit && !fullRowDrag && multiSelect) {
    SetMouseCapture(true);
    ChangeStates({tsDrawSelPending}, {});
    input_.DrawSelShiftState = shift & (ssShift | ssAlt | ssCtrl);
    input_.NewSelRect = {client.x + EffectiveOffsetX(), client.y - scroll_.OffsetY, client.x + EffectiveOffsetX(),
                   client.y - scroll_.OffsetY};
    input_.LastSelRect = {};
  }
  // The selection is cleared at once for a plain click on empty space in multiselect, or for a hit
  // on a node that is unselected or not kept.
  if (!selection_.Locked && ((!anyHit && !fullRowDrag && multiSelect && plain) ||
                            (anyHit && (!Selected(hit.Node) || !keepSelection) && (plain || !multiSelect)))) {
    TreeAssert(!states_.Has(tsClearPending), u"Pending and direct clearance are mutual exclusive!");
    // Clicking a selected node, or Alt-clicking the main column, leaves only that node selected.
    // The whole tree is repainted if several were selected.
    if (selectedHit || (alt && hit.Node && hit.Column == header_->MainColumn() && !hit.Zones.Has(hzNowhere))) {
      const bool several = SelectedCount() > 1;
      ClearSelection();
      AddNodeToSelection(hit.Node);
      if (several) {
        Invalidate();
        NoteChange(hit.Node);
      }
    } else {
      ClearSelection();
    }
  }
  // A plain click on an already selected label in the same column may start an edit on release.
  if (HandleAllocated() && Focused() && hit.Node && (labelHit || (misc.Has(toGridExtensions) && anyHit)) &&
      Selected(hit.Node) && !columnChanged && plain)
    ChangeStates({tsEditPending}, {});
  if (selection.Has(toDisableDrawSelection) || labelHit || fullRowDrag || !multiSelect ||
      (cellHit && !hit.Zones.Has(hzNowhere))) {
    input_.LastClickPos = client;
    if (anyHit) {
      bool allowed = true;
      // Asked here with the new column. FocusNode below is therefore called without asking again.
      OnFocusChanging(this, focusedNode_, hit.Node, focusedColumn_, newColumn, allowed);
      if (allowed) {
        const bool newNode = hit.Node != focusedNode_;
        if (columnChanged) {
          focusedColumn_ = newColumn;
          Invalidate();
        }
        // With a dock drag, pending autoscroll is stopped.
        if (GetDragKind() == DragKind::Dock) {
          KillTreeTimer(ScrollTimer);
          ChangeStates({}, {tsScrolling, tsScrollPending});
        }
        // Asked above already; the focus operation opens and closes by toAutoExpand.
        if (newNode) FocusNode(hit.Node, false, false);
        if (!multiSelect || plain) {
          // A plain click sets the range anchor. Ctrl without multiselect only adds the node.
          if (plain) selection_.RangeAnchor = hit.Node;
          if (!Selected(hit.Node)) AddNodeToSelection(hit.Node);
        } else {
          // Shift or Ctrl clicks in multiselect extend or toggle through HandleClickSelection.
          HandleClickSelection(hit.Node, shift, dragPossible);
        }
        if (newNode || columnChanged) {
          ScrollIntoView(focusedNode_, selection.Has(toCenterScrollIntoView),
                         !options_->AutoOptions().Has(toDisableAutoscrollOnFocus) && !selection.Has(toFullRowSelect));
          NotifyFocusChanged(focusedNode_, focusedColumn_);
        }
      }
    }
  }
  if (dragPossible && anyHit &&
      (states_.Has(tsLeftButtonDown) || states_.Has(tsMiddleButtonDown) || states_.Has(tsRightButtonDown)) &&
      !states_.Has(tsOLEDragging)) {
    // A drag of type dtVCL begins at once. Any other type is only marked pending.
    if (DragType == dtVCL)
      BeginNodeDrag(false);
    else
      ChangeStates({tsOLEDragPending}, {});
  }
}

void TBaseLazyTree::HandleMouseUp(std::uintptr_t keys, const TLTHitResult& hit) {
  if (MouseCapture()) SetMouseCapture(false);
  // Released before the class library's drag started: a plain click.
  ChangeStates({}, {tsVCLDragPending});
  if (states_.Has(tsDrawSelPending) || states_.Has(tsDrawSelecting)) {
    ChangeStates({}, {tsDrawSelPending, tsDrawSelecting, tsToggleFocusedSelection});
    Invalidate();
  }
  // The clearing deferred at the press happens now. The focused node stays selected if it was.
  if (states_.Has(tsClearPending)) {
    const bool focusedWasSelected = Selected(focusedNode_);
    ClearSelection();
    if (focusedWasSelected) AddNodeToSelection(focusedNode_);
  }
  if (states_.Has(tsToggleFocusedSelection) && hit.Node == focusedNode_ && hit.Node) {
    if (Selected(hit.Node))
      RemoveFromSelection(hit.Node);
    else
      AddNodeToSelection(hit.Node);
    InvalidateNode(hit.Node);
  }
  ChangeStates({}, {tsToggleFocusedSelection, tsClearPending, tsDrawSelPending, tsOLEDragging, tsOLEDragPending,
                    tsScrolling, tsScrollPending});
  KillTreeTimer(ScrollTimer);
  if (states_.Has(tsMouseCheckPending)) {
    ChangeStates({}, {tsMouseCheckPending});
    TLTNode* node = input_.CheckNode;
    input_.CheckNode = nullptr;
    // The check is applied only when the button is released over the same node. Releasing
    // elsewhere undoes only the pressed look.
    if (node && hit.Node == node && hit.Zones.Has(hzOnNode))
      ApplyCheckClick(node, input_.PendingCheckState);
    else if (node)
      node->CheckState = NormalCheckState(node->CheckState);
    InvalidateNode(node);
  }
  TLazyTreeColumns& columns = header_->Columns();
  // OnColumnClick fires only when the press and the release are in the same column.
  if (columns.ClickIndex >= 0 && columns.ClickIndex == hit.Column)
    OnColumnClick(this, hit.Column, ShiftStateFromKeys(keys));
  if (hit.Node) OnNodeClick(this, hit);
  if (states_.Has(tsEditPending)) {
    // The edit waits for EditDelay. A double click kills that timer, so it cancels the edit.
    if (hit.Node && hit.Node == focusedNode_ && hit.Zones.Has(hzOnNode) &&
        options_->MiscOptions().Has(toEditOnClick) && EditAllowed(hit.Node, hit.Column)) {
      input_.EditColumn = focusedColumn_;
      SetTreeTimer(EditTimer, EditDelay);
    } else {
      ChangeStates({}, {tsEditPending});
    }
  }
}

void TBaseLazyTree::HandleMouseDblClick(std::uintptr_t keys, Point client, const TLTHitResult& atClick) {
  const TLTMiscOptions misc = options_->MiscOptions();
  // Read before any edit ends, so a double click that closes an edit never opens another.
  bool mayEdit = !states_.Has(tsEditing) && misc.Has(toEditOnDblClick);
  KillTreeTimer(EditTimer);
  ChangeStates({}, {tsEditPending});
  TLTHitResult hit = atClick;
  if (states_.Has(tsEditing)) {
    // If the edit refuses to end, the double click does nothing more.
    if (!EndEdit()) return;
    // Its handlers may change what lies under the mouse.
    HitTestAt(client.x, client.y, true, hit);
  }
  if (hit.Column == header_->Columns().ClickIndex) OnColumnDblClick(this, hit.Column, ShiftStateFromKeys(keys));
  if (hit.Node) OnNodeDblClick(this, hit);
  TLazyTreeColumns& columns = header_->Columns();
  // A double click on a row's edge resets it to the default height, but only in a coFixed column
  // and only if the owner allows it.
  if (hit.Node && (hit.Zones.Has(hzUpperEdge) || hit.Zones.Has(hzLowerEdge)) &&
      misc.Has(toNodeHeightDblClickResize) && columns.IsValidColumn(hit.Column) &&
      columns[hit.Column]->Options().Has(coFixed)) {
    TLTNode* node = hit.Zones.Has(hzUpperEdge) ? PreviousVisibleNode(hit.Node) : hit.Node;
    bool allowed = node != nullptr;
    if (node) OnNodeHeightDblClickResize(this, node, hit.Column, ShiftStateFromKeys(keys), client, allowed);
    if (allowed) {
      SetNodeHeight(node, defaultNodeHeight_);
      if (HandleAllocated()) Update();
      return;
    }
  }
  if (hit.Node && hit.Zones.Has(hzOnCheckBox)) {
    if (!states_.Has(tsKeyCheckPending) && !states_.Has(tsMouseCheckPending) && !hit.Node->Has(nfDisabled)) {
      TCheckState next = NextCheckState(hit.Node->CheckType, hit.Node->CheckState);
      bool allowed = true;
      // As for a press: only the left button checks.
      const bool left = states_.Has(tsLeftDblClick) || states_.Has(tsLeftButtonDown);
      if (left) OnChecking(this, hit.Node, next, allowed);
      if (left && allowed) {
        ChangeStates({tsMouseCheckPending}, {});
        input_.CheckNode = hit.Node;
        input_.PendingCheckState = next;
        hit.Node->CheckState = PressedCheckState(hit.Node->CheckState);
        InvalidateNode(hit.Node);
      }
    }
    // A double click that checks or toggles a node never starts an edit.
    mayEdit = false;
  } else if (hit.Node && hit.Zones.Has(hzOnButton)) {
    ToggleNode(hit.Node);
    mayEdit = false;
  } else if (hit.Node && misc.Has(toToggleOnDblClick) &&
             (hit.Zones.Has(hzOnLabel) || hit.Zones.Has(hzOnImage) || hit.Zones.Has(hzOnStateImage) ||
              options_->SelectionOptions().Has(toFullRowSelect))) {
    ToggleNode(hit.Node);
    mayEdit = false;
  }
  // An edit starts only on the focused node in the focused column.
  if (mayEdit && hit.Node && hit.Node == focusedNode_ && hit.Column == focusedColumn_ &&
      EditAllowed(hit.Node, hit.Column)) {
    ChangeStates({tsEditPending}, {});
    input_.EditColumn = focusedColumn_;
    SetTreeTimer(EditTimer, EditDelay);
  }
}

void TBaseLazyTree::HandleHotTrack(int x, int y) {
  TLTHitResult hit;
  HitTestAt(x, y, true, hit);
  const bool fullRow = options_->SelectionOptions().Has(toFullRowSelect);
  // A node is hot over its label or check box, over its button image with the Explorer theme, or
  // anywhere in the row with full-row select.
  const bool hot = hit.Node && (hit.Zones.Has(hzOnLabel) || hit.Zones.Has(hzOnCheckBox) ||
                                (states_.Has(tsUseExplorerTheme) && hit.Zones.Has(hzOnButtonImage)) ||
                                (fullRow && !hit.Zones.Has(hzNowhere)));
  TLTNode* newHot = hot ? hit.Node : nullptr;
  const TLTPaintOptions paint = options_->PaintOptions();
  const bool repaint = paint.Has(toHotTrack) || options_->MiscOptions().Has(toCheckSupport);
  bool changed = false;
  // Moving to another column of the same node counts as a change too.
  if (newHot != input_.HotNode || hit.Column != input_.HotColumn) {
    OnHotChange(this, input_.HotNode, newHot);
    // The old hot node is repainted here. The new one is repainted below when a repaint is due.
    if (repaint) InvalidateNode(input_.HotNode);
    input_.HotNode = newHot;
    input_.HotColumn = hit.Column;
    changed = true;
  }
  // The button counts as hot only with toHotTrack.
  const bool button = hit.Zones.Has(hzOnButtonImage) && paint.Has(toHotTrack);
  if (input_.HotNode && (button != input_.HotButton || (changed && repaint))) {
    input_.HotButton = button;
    InvalidateNode(input_.HotNode);
  } else if (!input_.HotNode) {
    // With no hot node, the button flag is reset without repainting.
    input_.HotButton = false;
  }
}

}  // namespace treeview
