// The tree's keys: moving the focus (and with Shift the selection), opening
// and closing nodes, check boxes by Space, and the column fitting keys.
#include <algorithm>

#include "toolkit/core/virtual_keys.h"
#include "treeview/header/lt_header.h"
#include "treeview/input/tree_help.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// The main keyboard's "+", "-", "/" and "*" act as the keypad's; the Shift
// that typed them is no longer held for the command.
void MapMainKeyboard(std::uint16_t& key, ShiftState& shift) {
  // The plus and eight keys count only with Shift held, so Shift is removed from the command. The
  // minus and slash keys count only without Shift, so the shift state is left as it is.
  if (key == vk::OemPlus && (shift & ssShift)) {
    key = vk::Add;
    shift &= ~ssShift;
  } else if (key == vk::OemMinus && !(shift & ssShift)) {
    key = vk::Subtract;
  } else if (key == vk::OemSlash && !(shift & ssShift)) {
    key = vk::Divide;
  } else if (key == vk::Eight && (shift & ssShift)) {
    key = vk::Multiply;
    shift &= ~ssShift;
  }
}

// Whether a key types a character (and a WM_CHAR follows it): space,
// digits, letters, the keypad's digits and signs, the punctuation keys and
// a character sent as input (VK_PACKET). Delete, Insert, the function keys
// and the like type none.
bool TypesCharacter(std::uint16_t key) {
  return key == vk::Space || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
         (key >= vk::Numpad0 && key <= vk::Divide) || (key >= 0xBA && key <= 0xC0) || (key >= 0xDB && key <= 0xDF) ||
         key == 0xE2 || key == 0xE7;
}

}  // namespace

// The target is reached by adding up the NodeHeight of each following visible node and stopping
// before the node that would pass the client height. For example, with a client height of 100 and
// rows of 20, the running totals are 20 to 100 and the next would be 120, so the target is five
// rows on. If there is no neighbour, `from` itself comes back.
TLTNode* TBaseLazyTree::PageTarget(TLTNode* from, bool down) {
  int travelled = 0;
  TLTNode* node = from;
  for (;;) {
    TLTNode* next = down ? NextVisibleNode(node) : PreviousVisibleNode(node);
    if (!next) break;
    travelled += next->NodeHeight;
    if (travelled > ClientHeight()) break;
    node = next;
  }
  return node;
}

// A null target does nothing, for example Up on the first visible node. The anchor is read before
// the focus moves, so a run of Shift moves keeps extending from the same node.
void TBaseLazyTree::MoveFocusByKey(TLTNode* target, ShiftState shift, int column) {
  if (!target) return;
  const bool extend = (shift & ssShift) && options_->SelectionOptions().Has(toMultiSelect);
  TLTNode* anchor = selection_.RangeAnchor ? selection_.RangeAnchor : focusedNode_;
  const TLTNode* old = focusedNode_;
  SetFocusedNode(target);
  // The focus change can be refused, by OnFocusChanging or by an edit that will not end. The
  // selection and scrolling are then left alone.
  if (focusedNode_ != target) return;
  if (column >= 0) SetFocusedColumn(column);
  if (!selection_.Locked) {
    if (extend && anchor) {
      SelectRange(anchor, target, false);
      selection_.RangeAnchor = anchor;
    } else if (!(shift & ssCtrl)) {
      ClearSelection();
      AddNodeToSelection(target);
      selection_.RangeAnchor = target;
    }
  }
  // Scrolling happens only when the focus actually changed.
  if (target != old) ScrollIntoView(target, options_->SelectionOptions().Has(toCenterScrollIntoView), false);
}

void TBaseLazyTree::KeyDown(std::uint16_t& key, ShiftState shift) {
  // The base class may consume the key by setting it to 0.
  CustomControl::KeyDown(key, shift);
  if (key == 0) return;
  bool doDefault = true;
  OnKeyAction(this, key, shift, doDefault);
  if (!doDefault) return;
  // A pending Space check is dropped by any other key. The node gets its normal look back and
  // PendingCheckState is never applied.
  if (states_.Has(tsKeyCheckPending) && key != vk::Space) {
    ChangeStates({}, {tsKeyCheckPending});
    if (input_.CheckNode) {
      input_.CheckNode->CheckState = NormalCheckState(input_.CheckNode->CheckState);
      InvalidateNode(input_.CheckNode);
    }
    input_.CheckNode = nullptr;
  }
  // Mapping comes after OnKeyAction, so the owner sees the key as it was pressed.
  MapMainKeyboard(key, shift);
  const TLTSelectionOptions selection = options_->SelectionOptions();
  TLazyTreeColumns& columns = header_->Columns();
  const bool extendedColumns = selection.Has(toExtendedFocus) && header_->UseColumns();
  const bool ctrl = shift & ssCtrl;
  TLTNode* focused = focusedNode_;
  // Backspace, Tab, and the range from Page Up through Down arrow.
  const bool navigation = key == vk::Back || key == vk::Tab || (key >= vk::Prior && key <= vk::Down);
  if (navigation) {
    // In an empty tree these keys do nothing and key is not cleared.
    if (root_->ChildCount == 0) return;
    if (ctrl && (key == vk::Up || key == vk::Down)) {
      // Ctrl+Up and Ctrl+Down scroll by one default node height without moving the focus. Up adds
      // to OffsetY.
      SetOffsets({scroll_.OffsetX, scroll_.OffsetY + (key == vk::Up ? defaultNodeHeight_ : -defaultNodeHeight_)});
      return;
    }
    if (ctrl && (key == vk::Left || key == vk::Right)) {
      // Ctrl+Left and Ctrl+Right scroll sideways by the average column width.
      const int step = AverageColumnWidth();
      SetOffsets({scroll_.OffsetX + (key == vk::Left ? step : -step), scroll_.OffsetY});
      return;
    }
    switch (key) {
      case vk::Up:
        // With no focused node, Up and Down both go to the first visible node.
        MoveFocusByKey(focused ? PreviousVisibleNode(focused) : FirstVisibleNode(), shift, -1);
        break;
      case vk::Down:
        MoveFocusByKey(focused ? NextVisibleNode(focused) : FirstVisibleNode(), shift, -1);
        break;
      case vk::Home: MoveFocusByKey(FirstVisibleNode(), shift, -1); break;
      case vk::End: MoveFocusByKey(LastVisibleNode(), shift, -1); break;
      case vk::Prior: MoveFocusByKey(focused ? PageTarget(focused, false) : FirstVisibleNode(), shift, -1); break;
      case vk::Next: MoveFocusByKey(focused ? PageTarget(focused, true) : FirstVisibleNode(), shift, -1); break;
      case vk::Left:
      case vk::Right: {
        const bool left = key == vk::Left;
        // With extended focus, Left and Right first move between visible columns. They act on
        // nodes only when there is no further column (next < 0).
        if (extendedColumns) {
          const int next = left ? columns.PreviousVisibleColumn(focusedColumn_, true)
                                : columns.NextVisibleColumn(focusedColumn_, true);
          if (next >= 0) {
            SetFocusedColumn(next);
            break;
          }
        }
        if (!focused) {
          MoveFocusByKey(FirstVisibleNode(), shift, -1);
        } else if (left) {
          // Left collapses an expanded node. Otherwise it moves to the parent, unless the node is
          // at the top level.
          if (IsExpanded(focused) && focused->Has(nfHasChildren))
            ToggleNode(focused);
          else if (focused->Parent != root_)
            MoveFocusByKey(focused->Parent, shift, -1);
        } else if (focused->Has(nfHasChildren)) {
          // Right expands a collapsed node, or moves to the first visible child of one that is
          // already open.
          if (!IsExpanded(focused))
            ToggleNode(focused);
          else
            MoveFocusByKey(FirstVisibleChild(focused), shift, -1);
        }
        break;
      }
      case vk::Back:
        // While searching, Backspace is left to the incremental search, which removes the last
        // typed character.
        if (states_.Has(tsIncrementalSearching))
          ChangeStates({tsIncrementalSearchPending}, {});
        else if (focused && focused->Parent != root_)
          MoveFocusByKey(focused->Parent, shift, -1);
        break;
      case vk::Tab:
        // Shift+Tab goes back one column. At the last column, Tab does nothing.
        if (extendedColumns) {
          const int next = (shift & ssShift) ? columns.PreviousVisibleColumn(focusedColumn_, true)
                                             : columns.NextVisibleColumn(focusedColumn_, true);
          if (next >= 0) SetFocusedColumn(next);
        }
        break;
      default: break;
    }
    // The key is cleared so the navigation key is treated as handled.
    key = 0;
    return;
  }
  const bool searching = states_.Has(tsIncrementalSearching);
  const bool reverse = options_->MiscOptions().Has(toReverseFullExpandHotKey);
  switch (key) {
    case vk::Add:
    case vk::Subtract:
    case vk::Multiply:
    case vk::Divide:
      // While searching, these signs are typed into the search text instead of acting as commands.
      if (searching) {
        ChangeStates({tsIncrementalSearchPending}, {});
        return;
      }
      if (key == vk::Add) {
        if (!ctrl) {
          if (focused && !IsExpanded(focused) && focused->Has(nfHasChildren)) ToggleNode(focused);
        } else if ((shift & ssShift) && !reverse) {
          ExpandAll(nullptr);
        } else {
          columns.FitColumnsToContent(true, smaUseColumnOption, 0, -1);
        }
      } else if (key == vk::Subtract) {
        if (!ctrl) {
          if (focused && IsExpanded(focused)) ToggleNode(focused);
        } else if ((shift & ssShift) && !reverse) {
          CollapseAll(nullptr);
        } else {
          columns.RestoreLastWidths();
        }
      } else if (focused) {
        if (key == vk::Divide)
          CollapseAll(focused);
        else
          ExpandAll(focused);
      }
      key = 0;
      return;
    case vk::Escape:
      if (states_.Has(tsCutPending) || states_.Has(tsCopyPending)) {
        CancelCutCopy();
        Invalidate();
      } else {
        CancelEditNode();
      }
      return;
    case vk::Apps:
      if (focused) {
        // At the middle of the caption, as far as the column or the client shows it.
        const Rect text = DisplayRect(focused, focusedColumn_, true);
        // The caption width is capped at the column width, or at the client width without a valid
        // column. For example, a caption 300 wide in a column 120 wide puts the popup at left +
        // 60.
        const int limit = columns.IsValidColumn(focusedColumn_) ? columns[focusedColumn_]->Width() : ClientWidth();
        const int width = std::min(text.right - text.left, limit);
        ShowNodePopup(focused, focusedColumn_, {text.left + width / 2, (text.top + text.bottom) / 2});
      }
      return;
    case vk::F1:
      ShowTreeHelp(*this);
      return;
    case vk::F2:
      // F2 edits only when no modifier is held.
      if (!(shift & (ssShift | ssCtrl | ssAlt)) && focused && EditAllowed(focused, focusedColumn_)) {
        input_.EditColumn = focusedColumn_;
        StartEditNow();
      }
      return;
    case vk::Space:
      // Space only shows the box pressed here. KeyUp applies the state. When Space starts no
      // check, it falls through and is typed into the search.
      if (options_->MiscOptions().Has(toCheckSupport) && focused && focused->CheckType != ctNone &&
          !states_.Has(tsMouseCheckPending) && !states_.Has(tsKeyCheckPending) && !focused->Has(nfDisabled)) {
        TCheckState next = NextCheckState(focused->CheckType, focused->CheckState);
        bool allowed = true;
        OnChecking(this, focused, next, allowed);
        if (allowed) {
          ChangeStates({tsKeyCheckPending}, {});
          input_.CheckNode = focused;
          input_.PendingCheckState = next;
          focused->CheckState = PressedCheckState(focused->CheckState);
          InvalidateNode(focused);
        }
        return;
      }
      break;
    case vk::A:
    case vk::LowerA:
      if (ctrl) {
        if (selection.Has(toMultiSelect)) {
          // Only visible nodes are selected, so children of collapsed nodes are left out.
          std::vector<TLTNode*> nodes;
          for (TLTNode* node = FirstVisibleNode(); node; node = NextVisibleNode(node)) nodes.push_back(node);
          AddNodesToSelection(nodes.data(), static_cast<std::uint32_t>(nodes.size()));
        }
        // Ctrl+A returns even without multiselect, so the letter is never sent to the search.
        return;
      }
      break;
    default: break;
  }
  // AltGr (Ctrl and Alt together) types characters such as "@" or "€".
  const bool altGr = (shift & ssCtrl) && (shift & ssAlt);
  // Marks the search as pending so the character that follows is searched for.
  if ((altGr || !(shift & (ssCtrl | ssAlt))) && TypesCharacter(key)) ChangeStates({tsIncrementalSearchPending}, {});
}

void TBaseLazyTree::KeyUp(std::uint16_t& key, ShiftState shift) {
  CustomControl::KeyUp(key, shift);
  // Tabbing into a tree with no focus focuses the first visible node.
  if (key == vk::Tab && !focusedNode_ && root_->ChildCount > 0) SetFocusedNode(FirstVisibleNode());
  // Releasing Space applies the pending check only if that node still has the focus. In every case
  // its normal look comes back.
  if (key == vk::Space && states_.Has(tsKeyCheckPending)) {
    ChangeStates({}, {tsKeyCheckPending});
    TLTNode* node = input_.CheckNode;
    input_.CheckNode = nullptr;
    if (node) {
      node->CheckState = NormalCheckState(node->CheckState);
      if (node == focusedNode_) ApplyCheckClick(node, input_.PendingCheckState);
      InvalidateNode(node);
    }
  }
}

}  // namespace treeview
