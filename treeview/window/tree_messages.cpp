// The window messages the tree answers itself: mouse buttons, scrolling,
// the non-client header, timers, the wheel and the standard tree-view queries.
#include <algorithm>
#include <cmath>

#include "toolkit/controls/application.h"
#include "toolkit/controls/screen.h"
#include "toolkit/graphics/builtin_images.h"
#include "treeview/graphics/check_images.h"
#include "treeview/header/lt_header.h"
#include "treeview/graphics/style_services.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/tree_view_item.h"
#include "treeview/window/tree_accessibility.h"
#include "treeview/window/tree_print.h"

namespace treeview {

using namespace toolkit;

namespace {

// Scroll bar requests (the low word of WM_VSCROLL and WM_HSCROLL).
enum ScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumbPosition, kThumbTrack, kTop, kBottom, kEndScroll };

// Base of the standard tree-view message numbers; the item rectangle and next item queries below
// are offsets from it, and both go to AnswerTreeViewQuery.
constexpr std::uint32_t kTreeViewFirst = 0x1100;
constexpr std::uint32_t kGetItemRect = kTreeViewFirst + 4;
constexpr std::uint32_t kGetNextItem = kTreeViewFirst + 10;
// A theme manager asks whether it may subclass the window; the tree refuses.
constexpr std::uint32_t kRefuseThemeSubclassing = cm::Base + 2000;

// Answers to msg::GetDlgCode, or-ed together in HandleTreeMessage: arrow keys and characters are
// always wanted, the tab key only with WantTabs.
constexpr std::intptr_t kDialogWantArrows = 1;
// The hit-test code of the client area, compared with the low word of msg::SetCursor's lParam in
// SetTreeCursor.
constexpr std::intptr_t kHitClient = 1;
// The header registers it under this number too.
constexpr int kVertSplitCursor = 62;

// Item states.
constexpr std::uint32_t kFocused = 1, kSelected = 2, kCut = 4, kDropHilited = 8, kExpanded = 0x20;

// Packs a list index into an item state at the given shift; only 0 to 15 fit the four bits, so a
// missing index such as -1, or any larger one, adds nothing. Index 3 at shift 8 gives 0x300, while
// 16 gives 0.
std::uint32_t ListIndexBits(int index, int shift) {
  return index >= 0 && index < 16 ? static_cast<std::uint32_t>(index) << shift : 0;
}

// The cursor over the client: the node-height splitter on a node's edge,
// the hot cursor over the hot node, else the control's; OnGetCursor may
// change it. False leaves the message to the default handling.
bool SetTreeCursor(TBaseLazyTree& tree, Message& message) {
  // Wheel panning and wheel scrolling, a hit outside the client area, a screen-wide cursor that is
  // not the default, and design time all return false at once, so the default handling sets the
  // cursor.
  const TLazyTreeStates states = tree.TreeStates();
  if (states.Has(tsWheelPanning) || states.Has(tsWheelScrolling) || (message.lParam & 0xFFFF) != kHitClient ||
      TheScreen().Cursor() != cr::Default || (tree.ComponentState() & csDesigning))
    return false;
  Backend& backend = CurrentBackend();
  const Point p = tree.ScreenToClient(backend.CursorPos());
  int cursor = tree.Cursor();
  TLTHitResult hit;
  // The hit test runs only when node heights may be resized; otherwise hit stays empty, no edge
  // node is found and only the hot cursor can apply.
  if (tree.TreeOptions().MiscOptions().Has(toNodeHeightResize)) tree.HitTestAt(p.x, p.y, true, hit);
  TLTNode* edgeNode = nullptr;
  // An upper edge belongs to the row above, so dragging it resizes the previous visible node,
  // while a lower edge resizes the hit node itself.
  if (hit.Node && hit.Zones.Has(hzUpperEdge))
    edgeNode = tree.PreviousVisibleNode(hit.Node);
  else if (hit.Node && hit.Zones.Has(hzLowerEdge))
    edgeNode = hit.Node;
  if (edgeNode && tree.CanSplitterResizeNode(p, edgeNode, hit.Column))
    cursor = kVertSplitCursor;
  else if (tree.TreeOptions().PaintOptions().Has(toHotTrack) && tree.HotNode() && tree.HotCursor != cr::Default)
    cursor = tree.HotCursor;
  tree.OnGetCursor(&tree, cursor);
  if (cursor == cr::Default) return false;
  // The splitter cursor is loaded and registered with the backend the first time it is needed, and
  // reused after that.
  if (cursor == kVertSplitCursor && !backend.RegisteredCursor(kVertSplitCursor))
    backend.RegisterCursor(kVertSplitCursor, LoadBuiltInCursor(u"LT_VERTSPLIT"));
  backend.SetCursorShape(cursor);
  // A nonzero result tells the system the cursor was set, so default handling does not set another
  // one.
  message.result = 1;
  return true;
}

// Fills a standard tree-view item record for the node named by its handle, writing only the fields
// whose bits are set in the mask. A record without the handle bit, or with a pointer not found in
// this tree, answers 0 and is left untouched.
std::intptr_t AnswerItemQuery(TBaseLazyTree& tree, TreeViewItem* item) {
  if (!item || !(item->mask & kItemHandle)) return 0;
  auto* node = static_cast<TLTNode*>(item->item);
  if (!tree.IsNodeOfTree(node)) return 0;
  const int column = tree.Header().MainColumn();
  if (item->mask & kItemChildren) item->children = static_cast<int>(node->ChildCount);
  if (item->mask & kItemImage) item->image = tree.GetImageIndex(node, ikNormal, column);
  if (item->mask & kItemSelectedImage) item->selectedImage = tree.GetImageIndex(node, ikSelected, column);
  if (item->mask & kItemState) {
    // The state reports focus, selection, cut, drop highlight and expansion from the tree's own
    // state, with the overlay image index in bits 8 to 11 and the state image index in bits 12 to
    // 15.
    item->stateMask = 0xFF2F;
    item->state = (node == tree.FocusedNode() ? kFocused : 0) | (tree.Selected(node) ? kSelected : 0) |
                  (node->Has(nfCutOrCopy) ? kCut : 0) | (node == tree.DropTargetNode() ? kDropHilited : 0) |
                  (tree.IsExpanded(node) ? kExpanded : 0) |
                  ListIndexBits(tree.GetImageIndex(node, ikOverlay, column), 8) |
                  ListIndexBits(tree.GetImageIndex(node, ikState, column), 12);
  }
  // A tree without text answers an empty one; the text tree fills it in.
  SetItemText(*item, String());
  // Nonzero tells the caller the record was filled.
  return 1;
}
constexpr std::intptr_t kDialogWantTab = 2;
constexpr std::intptr_t kDialogWantChars = 0x80;

}  // namespace

// Returns true when the tree handled the message itself and false to leave it to the default
// handling. Hint messages are offered first, so the hint sees them before any case below. Most
// cases also call CustomControl::Dispatch, before their own work when they need the base's result,
// such as the client rectangle or hit code, and after it when the base should see the tree's
// changed state.
bool TBaseLazyTree::HandleTreeMessage(Message& message) {
  if (HandleHintMessage(message)) return true;
  switch (message.msg) {
    case msg::LButtonDown:
    case msg::LButtonUp:
    case msg::LButtonDblClk:
    case msg::MButtonDown:
    case msg::MButtonUp:
    case msg::MButtonDblClk:
    case msg::RButtonDown:
    case msg::RButtonUp:
    case msg::RButtonDblClk:
      HandleButtonMessage(message);
      return true;
    case msg::MouseMove:
      // While an OLE drag waits for the threshold, a move far enough starts it and goes no
      // further; any other move is ordinary mouse handling.
      if (states_.Has(tsOLEDragPending) && OleDragThresholdPassed({PointX(message.lParam), PointY(message.lParam)})) {
        StartOleDrag({PointX(message.lParam), PointY(message.lParam)});
        return true;
      }
      HandleMouseMove(message.wParam, PointX(message.lParam), PointY(message.lParam));
      return true;
    case msg::Character:
      // A character that arrives while incremental search is pending is fed to the search once and
      // the pending flag is dropped; the character still goes on to the base dispatch.
      if (states_.Has(tsIncrementalSearchPending)) {
        IncrementalSearchStep(static_cast<char16_t>(message.wParam));
        ChangeStates({}, {tsIncrementalSearchPending});
      }
      CustomControl::Dispatch(message);
      return true;
    case msg::VScroll:
    case msg::HScroll:
      HandleScrollMessage(message, message.msg == msg::VScroll);
      return true;
    case msg::Timer:
      HandleTimer(message.wParam);
      return true;
    case msg::EraseBkgnd:
      // Nonzero tells the system the background is erased, so no default erase happens before
      // painting.
      message.result = 1;
      return true;
    case msg::GetDlgCode:
      message.result = kDialogWantArrows | kDialogWantChars | (WantTabs ? kDialogWantTab : 0);
      return true;
    case msg::NcCalcSize:
      CustomControl::Dispatch(message);
      // The header lives in the non-client area: after the base has computed the client rectangle,
      // its top moves down by the header height, so client coordinates start below the header.
      if (header_->Options().Has(hoVisible)) reinterpret_cast<Rect*>(message.lParam)->top += header_->Height();
      return true;
    case msg::NcHitTest:
      CustomControl::Dispatch(message);
      if (header_->Options().Has(hoVisible) && HandleAllocated()) {
        const Point client = ScreenToClient({PointX(message.lParam), PointY(message.lParam)});
        // Points over the header are reported as frame, so mouse input there arrives as non-client
        // messages and not as client ones.
        if (header_->InHeader(client)) message.result = ht::Border;
      }
      return true;
    case msg::Size:
      CustomControl::Dispatch(message);
      // tsSizing guards against re-entry while the header is rescaled and columns are fitted.
      // Nothing is done during window creation or while the client area has no height.
      if (HandleAllocated() && !states_.Has(tsSizing) && !states_.Has(tsWindowCreating) && ClientHeight() > 0) {
        ChangeStates({tsSizing}, {});
        header_->RescaleHeader();
        // With auto-resize the auto-size column is fitted to the new width; without it the columns
        // are only held to their constraints.
        if (header_->Options().Has(hoAutoResize))
          header_->Columns().FitAutoSizeColumn(-2, false);
        else
          header_->ApplyConstraints();
        RefreshScrollBars(true);
        // The caption's place depends on the client's width, and columns
        // may have been fitted to it.
        if (states_.Has(tsEditing)) RefreshEditBounds();
        ChangeStates({}, {tsSizing});
      }
      return true;
    case msg::CancelMode:
      // Cancel mode kills every tree timer, including the theme change timer, and drops each
      // pending click, drag and drawn-selection state along with the search text.
      for (TLTTimer timer : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer, ThemeChangeTimer})
        KillTreeTimer(timer);
      input_.SearchBuffer.clear();
      ChangeStates({}, {tsClearPending, tsDrawSelPending, tsDrawSelecting, tsEditPending, tsIncrementalSearching,
                        tsOLEDragPending, tsVCLDragPending});
      CustomControl::Dispatch(message);
      return true;
    case msg::KillFocus:
      CustomControl::Dispatch(message);
      TheApplication().CancelHint();
      StopWheelPanning();
      // Losing focus kills the same timers except the theme change timer, which keeps running so a
      // theme change still rebuilds the window.
      for (TLTTimer timer : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer}) KillTreeTimer(timer);
      input_.SearchBuffer.clear();
      ChangeStates({}, {tsEditPending, tsNodeHeightTracking, tsNodeHeightTrackPending, tsIncrementalSearching,
                        tsLeftButtonDown, tsMiddleButtonDown, tsOLEDragPending, tsRightButtonDown, tsScrolling,
                        tsScrollPending, tsVCLDragPending, tsWheelPanning, tsWheelScrolling});
      // Ghosted images do not depend on the focus: with nothing selected only the focus rectangle goes.
      if (options_->PaintOptions().Has(toGhostedIfUnfocused) && SelectedCount() == 0)
        InvalidateNode(focusedNode_);
      else
        Invalidate();
      return true;
    case msg::SetFocus:
      CustomControl::Dispatch(message);
      Invalidate();
      return true;
    case cm::MouseLeave:
      // Leaving the window stops edge auto-scrolling unless wheel panning or wheel scrolling is
      // active; the hot node is cleared, its handler told and the node repainted, and no column
      // stays hovered or pressed.
      if (!states_.Has(tsWheelPanning) && !states_.Has(tsWheelScrolling)) {
        KillTreeTimer(ScrollTimer);
        ChangeStates({}, {tsScrolling, tsScrollPending});
      }
      ChangeStates({}, {tsHint});
      if (input_.HotNode) {
        OnHotChange(this, input_.HotNode, nullptr);
        InvalidateNode(input_.HotNode);
        input_.HotNode = nullptr;
      }
      header_->Columns().HoverIndex = header_->Columns().DownIndex = NoColumn;
      CustomControl::Dispatch(message);
      return true;
    case msg::SetCursor:
      // Returns false when the tree sets no cursor of its own, so the default handling sets the
      // control's cursor.
      return SetTreeCursor(*this, message);
    case cm::Drag:
      HandleClassLibraryDrag(message);
      return true;
    case msg::ContextMenu:
      ChangeStates({}, {tsClearPending, tsEditPending, tsOLEDragPending, tsVCLDragPending});
      // With tsPopupMenuShown set, this message only clears the flag and the base dispatch, with
      // its context menu, is skipped; a button press also clears the flag in HandleButtonMessage.
      if (states_.Has(tsPopupMenuShown))
        ChangeStates({}, {tsPopupMenuShown});
      else
        CustomControl::Dispatch(message);
      return true;
    case cm::SysColorChange:
      ReloadBuiltInStrips();
      CustomControl::Dispatch(message);
      return true;
    case WM_RELEASEEDITLINKS:
      input_.ReleasedLinks.clear();
      return true;
    // Both standard tree-view queries share one answer routine; the item rectangle query passes
    // its node through the rectangle pointer.
    case kGetNextItem:
    case kGetItemRect:
      message.result = AnswerTreeViewQuery(message);
      return true;
    case kTreeViewGetItem:
      message.result = AnswerItemQuery(*this, reinterpret_cast<TreeViewItem*>(message.lParam));
      return true;
    case msg::Copy:
      CopySelection();
      return true;
    case msg::Cut:
      CutSelection();
      return true;
    case msg::Paste:
      PasteSelection();
      return true;
    case cm::BiDiModeChanged:
      CustomControl::Dispatch(message);
      header_->TreeBiDiModeChanged();
      return true;
    case kRefuseThemeSubclassing:
      message.result = 1;
      return true;
    case msg::Enable:
      CustomControl::Dispatch(message);
      Invalidate();
      header_->Invalidate();
      return true;
    case msg::Print:
      // The header is painted into the print context before the base handles the rest of the
      // message.
      PrintTreeHeader(*this, message);
      CustomControl::Dispatch(message);
      return true;
    case msg::GetObject:
      // Where the system cannot hand the tree's object over, a client still
      // gets the standard one of the window.
      message.result = AnswerAccessibleObject(*this, message);
      if (message.result <= 0) CustomControl::Dispatch(message);
      return true;
    case cm::TextChanged:
      CustomControl::Dispatch(message);
      TextChanged();
      return true;
    case msg::PrintClient:
      PrintTreeClient(*this, message);
      return true;
    case msg::ThemeChanged: {
      CustomControl::Dispatch(message);
      // Theme use follows both the system and toThemeAware; exactly one of the two sets is filled,
      // so tsUseThemes is either entered or left.
      const bool themed = StyleServices().ThemesEnabled() && options_->PaintOptions().Has(toThemeAware);
      ChangeStates(themed ? TLazyTreeStates{tsUseThemes} : TLazyTreeStates{},
                   themed ? TLazyTreeStates{} : TLazyTreeStates{tsUseThemes});
      // Built again a little later, once the system has settled the new
      // theme; a theme the tree gave its window itself needs no new window.
      if (!paint_.OwnThemeChange) SetTreeTimer(ThemeChangeTimer, 500);
      return true;
    }
    default:
      return false;
  }
}

// One handler for all three buttons. The first switch picks the button's down and double-click
// states and whether it may act on nodes: always for the left button, by selection options for the
// other two. The second switch routes presses, releases and double clicks, and each branch calls
// the base dispatch, so mouse events reach the owner whether or not nodes are touched.
void TBaseLazyTree::HandleButtonMessage(Message& message) {
  TLazyTreeState down = tsLeftButtonDown;
  TLazyTreeState dblClick = tsLeftDblClick;
  bool nodeOperations = true;
  switch (message.msg) {
    case msg::MButtonDown:
    case msg::MButtonUp:
    case msg::MButtonDblClk:
      down = tsMiddleButtonDown;
      dblClick = tsMiddleDblClick;
      nodeOperations = options_->SelectionOptions().Has(toMiddleClickSelect);
      break;
    case msg::RButtonDown:
    case msg::RButtonUp:
    case msg::RButtonDblClk:
      down = tsRightButtonDown;
      dblClick = tsRightDblClick;
      nodeOperations = options_->SelectionOptions().Has(toRightClickSelect);
      break;
    default:
      break;
  }
  const Point client{PointX(message.lParam), PointY(message.lParam)};
  TLTHitResult hit;
  switch (message.msg) {
    case msg::LButtonDown:
    case msg::MButtonDown:
    case msg::RButtonDown:
      // A press clears tsPopupMenuShown, so a later context menu message is dispatched again.
      ChangeStates({down}, {tsPopupMenuShown});
      CustomControl::Dispatch(message);
      // A press while panning only ends the panning.
      if (states_.Has(tsWheelPanning) || states_.Has(tsWheelScrolling)) {
        StopWheelPanning();
        return;
      }
      // With wheel panning allowed, a middle press starts panning and skips node handling,
      // whatever toMiddleClickSelect says.
      if (message.msg == msg::MButtonDown && options_->MiscOptions().Has(toWheelPanning)) {
        StartWheelPanning(client);
        return;
      }
      if (!nodeOperations) return;
      HitTestAt(client.x, client.y, true, hit);
      HandleMouseDown(message.wParam, client, hit);
      return;
    case msg::LButtonUp:
    case msg::MButtonUp:
    case msg::RButtonUp:
      // A release of any button ends node height tracking.
      ChangeStates({}, {tsNodeHeightTracking, tsNodeHeightTrackPending, down});
      if (states_.Has(tsWheelPanning) || states_.Has(tsWheelScrolling)) {
        // Panning that a click started goes on after the release; panning
        // with the button held ends with it.
        if (message.msg == msg::MButtonUp && !states_.Has(tsWheelScrolling)) StopWheelPanning();
        CustomControl::Dispatch(message);
        return;
      }
      if (nodeOperations) {
        HitTestAt(client.x, client.y, true, hit);
        HandleMouseUp(message.wParam, hit);
      }
      // Without a popup menu on the control, a right release shows the node popup; the hit test is
      // made here when node operations skipped it, so hit.Node is filled either way.
      if (message.msg == msg::RButtonUp && !GetPopupMenu()) {
        if (!nodeOperations) HitTestAt(client.x, client.y, true, hit);
        ShowNodePopup(hit.Node, hit.Column, client);
      }
      CustomControl::Dispatch(message);
      return;
    default:
      // The double-click state is set only while the base and the node handling run, and is
      // cleared right after.
      ChangeStates({dblClick}, {});
      CustomControl::Dispatch(message);
      if (nodeOperations) {
        HitTestAt(client.x, client.y, true, hit);
        HandleMouseDblClick(message.wParam, client, hit);
      }
      ChangeStates({}, {dblClick});
      return;
  }
}

// Offsets are 0 at the top or left and negative when scrolled, so moving up adds to the offset and
// moving down subtracts. Line steps use the scroll bar options' increment and page steps the
// client size. With OffsetY -100, an increment of 20 and a page of 300, line down asks for -120
// and page up for 200, passed to SetOffsets as they are.
void TBaseLazyTree::HandleScrollMessage(Message& message, bool vertical) {
  const int code = static_cast<int>(message.wParam & 0xFFFF);
  const int increment = vertical ? scrollBarOptions_.VerticalIncrement() : scrollBarOptions_.HorizontalIncrement();
  const int page = vertical ? ClientHeight() : ClientWidth();
  const int current = vertical ? scroll_.OffsetY : scroll_.OffsetX;
  auto move = [&](int value) {
    if (vertical)
      SetOffsets({scroll_.OffsetX, value});
    else
      SetOffsets({value, scroll_.OffsetY});
  };
  switch (code) {
    case kLineUp: move(current + increment); break;
    case kLineDown: move(current - increment); break;
    case kPageUp: move(current + page); break;
    case kPageDown: move(current - page); break;
    case kThumbPosition:
    case kThumbTrack: {
      // tsThumbTracking stays set until kEndScroll clears it.
      ChangeStates({tsThumbTracking}, {});
      int position = GetScrollInfo(vertical ? ScrollBarKind::Vertical : ScrollBarKind::Horizontal).trackPos;
      // In right-to-left layout the horizontal bar is mirrored, so its position is turned into a
      // distance from the left: with RangeX 1000, client width 300 and track position 100, the
      // offset becomes -(1000 - 300 - 100) = -600.
      if (!vertical && UseRightToLeftAlignment()) position = scroll_.RangeX - ClientWidth() - position;
      move(-position);
      break;
    }
    case kTop: move(0); break;
    // The bottom is the root's total height taken negative; the far right is the horizontal range
    // taken negative.
    case kBottom: move(vertical ? -static_cast<int>(root_->TotalHeight) : -scroll_.RangeX); break;
    case kEndScroll:
      ChangeStates({}, {tsThumbTracking});
      // When scrolling ends the bars are refreshed and the tree is repainted once.
      RefreshScrollBars(true);
      Invalidate();
      break;
    default: break;
  }
  // Zero tells the system the scroll message was processed.
  message.result = 0;
}

// Timers for the edit, change, structure change, search and theme change are killed before their
// work, so each runs once; the expand and scroll timers are left running; an id not listed here is
// simply killed.
void TBaseLazyTree::HandleTimer(std::uintptr_t id) {
  switch (id) {
    case EditTimer:
      KillTreeTimer(EditTimer);
      StartEditNow();
      break;
    case ExpandTimer:
      ExpandDropTarget();
      break;
    case ScrollTimer:
      // The first tick after the scroll delay sets the timer to the auto-scroll interval and marks
      // scrolling as active; every tick then scrolls one step.
      if (states_.Has(tsScrollPending)) {
        TheApplication().CancelHint();
        SetTreeTimer(ScrollTimer, AutoScrollInterval);
        ChangeStates({tsScrolling}, {tsScrollPending});
      }
      TimedScrollStep();
      break;
    case ChangeTimer:
      KillTreeTimer(ChangeTimer);
      // The change is fired only if tsChangePending is still set.
      if (states_.Has(tsChangePending)) FireChange(change_.LastChangedNode);
      break;
    case StructureChangeTimer:
      KillTreeTimer(StructureChangeTimer);
      if (states_.Has(tsStructureChangePending)) FireStructureChange();
      break;
    case SearchTimer:
      KillTreeTimer(SearchTimer);
      input_.SearchBuffer.clear();
      ChangeStates({}, {tsIncrementalSearching});
      break;
    case ThemeChangeTimer:
      KillTreeTimer(ThemeChangeTimer);
      RecreateWnd();
      break;
    default:
      KillTreeTimer(static_cast<TLTTimer>(id));
      break;
  }
}

// Answers next-item queries by the wParam code: 0 the first top-level node, 1 and 2 the next and
// previous sibling, 3 the parent, 4 the first child, 5 the first visible node, 6 and 7 the next
// and previous visible node, 8 the drop target, 9 the focused node and 10 the last visible node.
// Codes that need a node answer 0 for a pointer not in this tree, and any other code answers 0.
std::intptr_t TBaseLazyTree::AnswerTreeViewQuery(Message& message) {
  auto* node = reinterpret_cast<TLTNode*>(message.lParam);
  // A handle from outside is used only once it is known to be one of ours.
  const bool known = IsNodeOfTree(node);
  auto answer = [](TLTNode* result) { return reinterpret_cast<std::intptr_t>(result); };
  if (message.msg == kGetItemRect) {
    auto* rect = reinterpret_cast<Rect*>(message.lParam);
    if (!rect) return 0;
    // For the rectangle query the node handle is read from the start of the rectangle itself; a
    // node not fully visible answers 0 and leaves the rectangle as it came, and any other node has
    // it overwritten by the node's display rectangle.
    node = *reinterpret_cast<TLTNode**>(rect);
    if (!IsNodeOfTree(node) || !IsFullyVisible(node)) return 0;
    *rect = DisplayRect(node, NoColumn, message.wParam != 0);
    return 1;
  }
  switch (message.wParam) {
    case 0: return answer(FirstChildOf(nullptr));
    case 1: return known ? answer(NextSibling(node)) : 0;
    case 2: return known ? answer(PreviousSibling(node)) : 0;
    // Top-level nodes have the root as their parent, which is never reported, so they answer 0.
    case 3: return known && node->Parent != root_ ? answer(node->Parent) : 0;
    case 4: return known ? answer(FirstChildOf(node)) : 0;
    case 5: return answer(FirstVisibleNode());
    case 6: return known ? answer(NextVisibleNode(node)) : 0;
    case 7: return known ? answer(PreviousVisibleNode(node)) : 0;
    case 8: return answer(transfer_.DropTargetNode);
    case 9: return answer(focusedNode_);
    case 10: return answer(LastVisibleNode());
    default: return 0;
  }
}

void TBaseLazyTree::Resize() {
  CustomControl::Resize();
  // Without a window the msg::Size path never rescales the header, so it is rescaled here.
  if (header_ && !HandleAllocated()) header_->RescaleHeader();
}

// Mean width of the visible columns that are not fixed, the unit of horizontal wheel steps; with
// none it falls back to the indent. Widths 100, 150 and 80 give 330 / 3 = 110, integer division
// dropping any remainder.
int TBaseLazyTree::AverageColumnWidth() const {
  std::vector<TColumnIndex> visible;
  for (TColumnIndex index : header_->Columns().VisibleColumns())
    if (!header_->Columns()[index]->Options().Has(coFixed)) visible.push_back(index);
  if (visible.empty()) return indent_;
  int total = 0;
  for (TColumnIndex index : visible) total += header_->Columns()[index]->Width();
  return total / static_cast<int>(visible.size());
}

bool TBaseLazyTree::DoMouseWheel(ShiftState shift, int wheelDelta, Point mousePos) {
  // The owner's wheel handler comes first; when it handles the event the tree does not scroll.
  if (CustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  StopWheelPanning();
  // The delta in units of kWheelDelta: one notch gives plus or minus 1, and finer wheels give
  // fractions.
  const double factor = wheelDelta / static_cast<double>(kWheelDelta);
  const int lines = CurrentBackend().WheelScrollLines();
  constexpr int kWheelPageScroll = -1;
  // The wheel scrolls vertically when the content is taller than the client and Shift is not held;
  // otherwise it scrolls horizontally.
  if (scroll_.RangeY > ClientHeight() && !(shift & ssShift)) {
    double amount;
    // Ctrl, or a system setting of page scrolling, moves by whole client heights; otherwise it
    // moves by lines of the default node height, so 3 lines and one notch up at height 18 add 54
    // to OffsetY.
    if ((shift & ssCtrl) || lines == kWheelPageScroll)
      amount = ClientHeight() * factor;
    else
      amount = lines * factor * defaultNodeHeight_;
    SetOffsets({scroll_.OffsetX, scroll_.OffsetY + static_cast<int>(std::lround(amount))});
  } else {
    double amount;
    // With Ctrl a horizontal page is the client width less the fixed area.
    if (shift & ssCtrl)
      amount = (ClientWidth() - FixedAreaWidth()) * factor;
    else
      amount = lines * AverageColumnWidth() * factor;
    // Right-to-left layout reverses the horizontal direction.
    if (UseRightToLeftAlignment()) amount = -amount;
    SetOffsets({scroll_.OffsetX + static_cast<int>(std::lround(amount)), scroll_.OffsetY});
  }
  return true;
}

}  // namespace treeview
