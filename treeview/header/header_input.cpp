// The header's share of the tree's messages: presses on captions and
// splitters, tracking a column's width or the header's height, dragging a
// caption to another place, clicks (automatic sorting, column check boxes),
// the cursor, the pop-up menu, hot tracking and its timer.
#include <algorithm>
#include <cstdlib>

#include "toolkit/controls/application.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/virtual_keys.h"
#include "toolkit/graphics/builtin_images.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// These are the ids the two split cursors are registered under; HandleSetCursor compares the
// chosen cursor with them before registering.
constexpr int kVertSplitCursor = 62;
constexpr int kHeaderSplitCursor = 63;

// The split cursors are registered with the first header that asks for one.
void EnsureSplitCursors() {
  Backend& backend = CurrentBackend();
  // Each cursor is registered only when the backend lacks it, so repeat calls change nothing.
  if (!backend.RegisteredCursor(kHeaderSplitCursor))
    backend.RegisterCursor(kHeaderSplitCursor, LoadBuiltInCursor(u"LT_HEADERSPLIT"));
  if (!backend.RegisteredCursor(kVertSplitCursor))
    backend.RegisterCursor(kVertSplitCursor, LoadBuiltInCursor(u"LT_VERTSPLIT"));
}

// Treats the non-client mouse messages as one range from NcMouseMove to NcMButtonDblClk.
bool IsNonClient(std::uint32_t message) { return message >= msg::NcMouseMove && message <= msg::NcMButtonDblClk; }

}  // namespace

ShiftState TLTHeader::CurrentShiftState() {
  return CurrentBackend().KeyboardShiftState() & (ssShift | ssCtrl | ssAlt);
}

Point TLTHeader::ClientPointOf(const Message& message) const {
  const Point p{PointX(message.lParam), PointY(message.lParam)};
  // Non-client messages carry screen coordinates; client ones are already in client coordinates.
  return IsNonClient(message.msg) ? tree_->ScreenToClient(p) : p;
}

bool TLTHeader::ColumnSplitterAllowed(Point p, TColumnIndex column) {
  bool allowed = columns_->IsValidColumn(column) && (*columns_)[column]->Options().Has(coResizable) &&
                 (*columns_)[column]->Visible();
  tree_->OnCanSplitterResizeColumn(this, p, column, allowed);
  return allowed;
}

bool TLTHeader::HeightSplitterAllowed(Point p) {
  bool allowed = options_.Has(hoHeightResize);
  tree_->OnCanSplitterResizeHeader(this, p, allowed);
  return allowed;
}

// Scans the visible columns, reversed in left-to-right layout, for a splitter zone holding p
// around the column's right edge, or its left edge when right-to-left. On success it records the
// column in TrackIndex and the column's opposite edge in trackStart_; otherwise TrackIndex stays
// NoColumn.
bool TLTHeader::LocateColumnSplitter(Point p) {
  columns_->TrackIndex = NoColumn;
  std::vector<TColumnIndex> visible = columns_->VisibleColumns();
  const bool rtl = tree_->UseRightToLeftAlignment();
  if (!rtl) std::reverse(visible.begin(), visible.end());
  const int fixedWidth = columns_->FixedAreaWidth();
  for (TColumnIndex index : visible) {
    const TLazyTreeColumn& column = *(*columns_)[index];
    const int edge = column.LeftInClient() + (rtl ? 0 : column.Width());
    // Example: a column at 100 that is 80 wide has its edge at 180, so x from 178 to 184 holds it
    // and trackStart_.x becomes 100.
    bool holds = rtl ? p.x > edge - 5 && p.x < edge + 3 : p.x > edge - 3 && p.x < edge + 5;
    // A scrolled column's splitter counts only to the right of the fixed area.
    if (!column.Options().Has(coFixed)) holds = holds && p.x > fixedWidth;
    if (holds && ColumnSplitterAllowed(p, index)) {
      columns_->TrackIndex = index;
      trackStart_ = {rtl ? edge + column.Width() : edge - column.Width(), p.y};
      return true;
    }
  }
  return false;
}

// TrackIndex keeps the located column even when the client-area test fails.
bool TLTHeader::IsOnColumnSplitter(Point p) {
  if (!options_.Has(hoColumnResize) || !LocateColumnSplitter(p)) return false;
  if (InHeader(p)) return true;
  // The border between the fixed and the scrolled columns may be dragged in
  // the client area too.
  const TLazyTreeColumn& tracked = *(*columns_)[columns_->TrackIndex];
  const TColumnIndex next = columns_->NextVisibleColumn(columns_->TrackIndex);
  return tracked.Options().Has(coFixed) && next >= 0 && !(*columns_)[next]->Options().Has(coFixed) &&
         p.y <= tree_->RangeY();
}

// Answers true only when the hover column changed, repainting both the old and the new one.
bool TLTHeader::UpdateHoverColumn(Point p) {
  TColumnIndex column = columns_->ColumnAtPoint({p.x, HeaderY(p.y)}, true);
  if (column < 0) column = NoColumn;
  if (column == columns_->HoverIndex) return false;
  const TColumnIndex old = columns_->HoverIndex;
  columns_->HoverIndex = column;
  if (columns_->IsValidColumn(old)) Invalidate((*columns_)[old]);
  if (columns_->IsValidColumn(column)) Invalidate((*columns_)[column]);
  return true;
}

// Returns the column under p in any case. Only a clickable, enabled column other than the pressed
// one becomes pressed, and downOnCheckBox_ notes a press on a check box glyph.
TColumnIndex TLTHeader::UpdatePressedColumn(Point p) {
  const TColumnIndex column = columns_->ColumnAtPoint({p.x, HeaderY(p.y)}, true);
  if (column < 0 || column == columns_->DownIndex) return column;
  TLazyTreeColumn& pressed = *(*columns_)[column];
  if (!pressed.Options().Has(coAllowClick) || !pressed.Options().Has(coEnabled)) return column;
  if (columns_->IsValidColumn(columns_->DownIndex)) Invalidate((*columns_)[columns_->DownIndex]);
  columns_->DownIndex = column;
  downOnCheckBox_ = pressed.HasGlyph() && pressed.GlyphRect().Contains({p.x, HeaderY(p.y)}) && pressed.CheckBox();
  Invalidate(&pressed);
  return column;
}

// A column is hit only when it is clickable and either was pressed before (DownIndex) or force is
// set, as for right, middle and double clicks; a left click on its check box advances the check
// state. Auto sort then picks the clicked column with its default direction, or flips the
// direction of the sorted one, before the click event fires.
void TLTHeader::ProcessHeaderClick(Point p, MouseButton button, bool doubleClick, bool force) {
  const TColumnIndex column = columns_->ColumnAtPoint({p.x, HeaderY(p.y)}, true);
  const TColumnIndex previous = columns_->ClickIndex;
  TLTHeaderHitInfo hit;
  hit.X = p.x;
  hit.Y = HeaderY(p.y);
  hit.Button = button;
  hit.Shift = CurrentShiftState() | (doubleClick ? ssDouble : 0);
  TLazyTreeColumn* clicked = columns_->IsValidColumn(column) ? (*columns_)[column] : nullptr;
  if (clicked && clicked->Options().Has(coAllowClick) && (column == columns_->DownIndex || force)) {
    columns_->ClickIndex = column;
    hit.Column = column;
    hit.HitPosition = {hhiOnColumn};
    if (clicked->HasGlyph() && clicked->GlyphRect().Contains({hit.X, hit.Y})) {
      hit.HitPosition.Include(hhiOnIcon);
      if (clicked->CheckBox()) {
        hit.HitPosition.Include(hhiOnCheckbox);
        if (button == MouseButton::Left)
          clicked->SetCheckState(TBaseLazyTree::NextCheckState(clicked->CheckType(), clicked->CheckState()));
      }
    }
  } else {
    columns_->ClickIndex = NoColumn;
    hit.Column = NoColumn;
    hit.HitPosition = {hhiNoWhere};
  }
  if (options_.Has(hoHeaderClickAutoSort) && button == MouseButton::Left && !doubleClick &&
      !hit.HitPosition.Has(hhiOnCheckbox) && hit.Column >= 0) {
    if (sortColumn_ != hit.Column) {
      SetSortColumn(hit.Column);
      SetSortDirection((*columns_)[hit.Column]->DefaultSortDirection());
    } else {
      SetSortDirection(sortDirection_ == sdAscending ? sdDescending : sdAscending);
    }
  }
  if (doubleClick)
    tree_->OnHeaderDblClick(this, hit);
  else
    tree_->OnHeaderClick(this, hit);
  if (!hit.HitPosition.Has(hhiNoWhere) && columns_->IsValidColumn(columns_->ClickIndex))
    Invalidate((*columns_)[columns_->ClickIndex]);
  // The column clicked before is repainted when another column, or none, is clicked now.
  if (previous != column && columns_->IsValidColumn(previous)) Invalidate((*columns_)[previous]);
}

// Answers true when the header handled the message and set its result; Size and BiDi changes act
// but still answer false.
bool TLTHeader::DispatchHeaderMessage(Message& message) {
  const bool designing = tree_->ComponentState() & csDesigning;
  switch (message.msg) {
    case msg::Size:
      if (!tree_->TreeStates().Has(tsWindowCreating)) Invalidate();
      return false;
    case cm::BiDiModeChanged:
      for (int i = 0; i < columns_->Count(); ++i) (*columns_)[i]->ParentBiDiModeChanged();
      return false;
    case msg::KeyDown:
      if (message.wParam != vk::Escape) return false;
      // Escape shares the kill-focus path, so an active drag or track is cancelled.
      [[fallthrough]];
    case msg::KillFocus:
      if (states_.Has(hsDragging)) {
        tree_->SetMouseCapture(false);
        dragImage_->FinishDrag();
        dragIndex_ = NoColumn;
        states_.Exclude(hsDragging);
        columns_->DropTarget = NoColumn;
        Invalidate();
        message.result = 0;
        return true;
      }
      if (states_.Has(hsTracking) || states_.Has(hsHeightTracking)) {
        tree_->SetMouseCapture(false);
        // Each active kind of tracking gets its after-event before the states are cleared.
        if (states_.Has(hsTracking)) tree_->OnAfterColumnWidthTracking(this, columns_->TrackIndex);
        if (states_.Has(hsHeightTracking)) tree_->OnAfterHeaderHeightTracking(this);
        states_ = states_ - THeaderStates{hsTrackPending, hsTracking, hsHeightTrackPending, hsHeightTracking};
        message.result = 0;
        return true;
      }
      // Pending states end silently when nothing was dragged or tracked.
      states_ = states_ - THeaderStates{hsTrackPending, hsTracking, hsHeightTrackPending, hsHeightTracking};
      return false;
    case msg::SetCursor:
      return HandleSetCursor(message);
    case msg::NcMouseMove: {
      const Point p = ClientPointOf(message);
      tree_->OnHeaderMouseMove(this, CurrentShiftState(), p.x, HeaderY(p.y));
      // The 50 ms timer is restarted when the hover column changes or the pressed column is no
      // longer hovered; the timer then watches the cursor.
      if (InHeader(p) && (UpdateHoverColumn(p) || (columns_->DownIndex >= 0 &&
                                                   columns_->DownIndex != columns_->HoverIndex))) {
        tree_->KillTreeTimer(HeaderTimer);
        tree_->SetTreeTimer(HeaderTimer, 50);
        if (options_.Has(hoShowHint)) TheApplication().HintMouseMessage(tree_, {p.x, HeaderY(p.y)});
      }
      return false;
    }
    case msg::Timer: {
      if (message.wParam != HeaderTimer) return false;
      const Point p = tree_->ScreenToClient(CurrentBackend().CursorPos());
      // The timer keeps running while the cursor is in the header and either no column is pressed
      // or the pressed one is hovered. Otherwise hover, click and press are cleared and the header
      // is repainted.
      if (InHeader(p) && (columns_->DownIndex < 0 || columns_->DownIndex == columns_->HoverIndex)) return true;
      tree_->KillTreeTimer(HeaderTimer);
      columns_->HoverIndex = columns_->ClickIndex = columns_->DownIndex = NoColumn;
      downOnCheckBox_ = false;
      Invalidate();
      message.result = 0;
      return true;
    }
    case msg::NcLButtonDown:
    case msg::LButtonDown:
      return HandleButtonDown(message, message.msg == msg::NcLButtonDown);
    case msg::NcRButtonDown:
    case msg::NcMButtonDown: {
      const Point p = ClientPointOf(message);
      if (InHeader(p))
        tree_->OnHeaderMouseDown(this, message.msg == msg::NcRButtonDown ? MouseButton::Right : MouseButton::Middle,
                                 CurrentShiftState(), p.x, HeaderY(p.y));
      return false;
    }
    case msg::NcMButtonUp: {
      const Point p = ClientPointOf(message);
      if (InHeader(p)) {
        ProcessHeaderClick(p, MouseButton::Middle, false, true);
        tree_->OnHeaderMouseUp(this, MouseButton::Middle, CurrentShiftState(), p.x, HeaderY(p.y));
        columns_->DownIndex = NoColumn;
        downOnCheckBox_ = false;
      }
      return false;
    }
    case msg::NcRButtonUp:
      // In design mode the right-button release is not handled.
      return !designing && HandleRightButtonUp(message);
    case msg::NcLButtonUp:
    case msg::LButtonUp:
      return HandleButtonUp(message, message.msg == msg::NcLButtonUp);
    case msg::NcLButtonDblClk:
    case msg::NcRButtonDblClk:
    case msg::NcMButtonDblClk:
    case msg::LButtonDblClk:
      return HandleDoubleClick(message);
    case msg::MouseMove:
      return HandleHeaderMouseMove(message);
    default:
      return false;
  }
}

// While any header state is set, the cursor is kept and the message is answered. Otherwise the
// height zone (when resizable or designing) picks the vertical split cursor and a column splitter
// picks the header split cursor. Outside design mode the event may change the choice, and the
// default cursor leaves the message unhandled.
bool TLTHeader::HandleSetCursor(Message& message) {
  if (!states_.Empty()) {
    message.result = 1;
    return true;
  }
  const bool designing = tree_->ComponentState() & csDesigning;
  const Point p = tree_->ScreenToClient(CurrentBackend().CursorPos());
  const bool onSplitter = IsOnColumnSplitter(p);
  const bool inHeightZone = InHeaderSplitterArea(p) && (designing || HeightSplitterAllowed(p));
  if (!onSplitter && !inHeightZone) return false;
  int cursor = tree_->Cursor();
  if (inHeightZone && (options_.Has(hoHeightResize) || designing))
    cursor = kVertSplitCursor;
  else if (onSplitter)
    cursor = kHeaderSplitCursor;
  if (!designing) tree_->OnGetHeaderCursor(this, cursor);
  if (cursor == cr::Default) return false;
  if (cursor == kVertSplitCursor || cursor == kHeaderSplitCursor) EnsureSplitCursors();
  CurrentBackend().SetCursorShape(cursor);
  message.result = 1;
  return true;
}

// Cancels hints and, outside design mode, pending scrolling and editing, then records the press in
// screen coordinates in leftTrackPos_.
bool TLTHeader::HandleButtonDown(Message& message, bool nonClient) {
  const bool designing = tree_->ComponentState() & csDesigning;
  TheApplication().CancelHint();
  if (!designing) {
    tree_->KillTreeTimer(ScrollTimer);
    tree_->ChangeStates({}, {tsScrolling, tsScrollPending});
    tree_->KillTreeTimer(EditTimer);
    tree_->ChangeStates({}, {tsEditPending});
  }
  const Point p = ClientPointOf(message);
  leftTrackPos_ = nonClient ? Point{PointX(message.lParam), PointY(message.lParam)} : tree_->ClientToScreen(p);
  const bool inHeader = InHeader(p);
  const bool inHeightZone = InHeaderSplitterArea(p) && (designing || HeightSplitterAllowed(p));
  const bool onSplitter = IsOnColumnSplitter(p);
  const ShiftState shift = CurrentShiftState();
  // A press on the height zone or a column splitter only marks tracking as pending, with the
  // height zone taking priority. The mouse is captured so the release comes back to the tree.
  if (onSplitter || inHeightZone) {
    trackPoint_ = p;
    columns_->HoverIndex = NoColumn;
    if (inHeightZone) {
      if (!designing) tree_->OnBeforeHeaderHeightTracking(this, shift);
      states_.Include(hsHeightTrackPending);
    } else {
      tree_->OnBeforeColumnWidthTracking(this, columns_->TrackIndex, shift);
      states_.Include(hsTrackPending);
    }
    tree_->SetMouseCapture(true);
    message.result = 0;
    return true;
  }
  bool handled = false;
  if (inHeader) {
    const TColumnIndex column = UpdatePressedColumn(p);
    if (columns_->IsValidColumn(column) &&
        (designing || (options_.Has(hoDrag) && (*columns_)[column]->Options().Has(coDraggable)))) {
      states_.Include(hsDragPending);
      tree_->SetMouseCapture(true);
      message.result = 0;
      handled = true;
    }
  }
  // Splitter presses returned above, so they raise no mouse-down event.
  if (!designing && inHeader) tree_->OnHeaderMouseDown(this, MouseButton::Left, shift, p.x, HeaderY(p.y));
  return handled;
}

// Reads the states before clearing them: any active state releases the capture, and a drag drops
// the column at p.
bool TLTHeader::HandleButtonUp(Message& message, bool nonClient) {
  TheApplication().CancelHint();
  const Point p = ClientPointOf(message);
  const THeaderStates before = states_;
  bool handled = false;
  if (!before.Empty()) {
    tree_->SetMouseCapture(false);
    if (before.Has(hsDragging)) DropColumn(p);
    message.result = 0;
    handled = true;
  }
  // A non-client release always processes the click and raises mouse-up. A client release clicks
  // only over a pressed column, and raises mouse-up only when a header state was set, using the
  // key flags in wParam and the unadjusted y.
  if (nonClient) {
    ProcessHeaderClick(p, MouseButton::Left, false, false);
    tree_->OnHeaderMouseUp(this, MouseButton::Left, CurrentShiftState(), p.x, HeaderY(p.y));
  } else {
    if (columns_->DownIndex >= 0) ProcessHeaderClick(p, MouseButton::Left, false, false);
    if (!before.Empty())
      tree_->OnHeaderMouseUp(this, MouseButton::Left, ShiftStateFromKeys(message.wParam), p.x, p.y);
  }
  // A tracked column gets its after-event only if tracking actually started; tracking and pressing
  // then end, each repainting its column.
  if (columns_->TrackIndex >= 0) {
    if (before.Has(hsTracking)) tree_->OnAfterColumnWidthTracking(this, columns_->TrackIndex);
    const TColumnIndex tracked = columns_->TrackIndex;
    columns_->TrackIndex = NoColumn;
    if (columns_->IsValidColumn(tracked)) Invalidate((*columns_)[tracked]);
  }
  if (columns_->DownIndex >= 0) {
    const TColumnIndex pressed = columns_->DownIndex;
    columns_->DownIndex = NoColumn;
    downOnCheckBox_ = false;
    if (columns_->IsValidColumn(pressed)) Invalidate((*columns_)[pressed]);
  }
  if (before.Has(hsHeightTracking)) tree_->OnAfterHeaderHeightTracking(this);
  states_ = {};
  return handled;
}

void TLTHeader::SetPopupMenu(toolkit::PopupMenu* value) {
  if (value == popupMenu_) return;
  // The tree is removed from the old menu's free notification and added to the new one's.
  if (popupMenu_) popupMenu_->RemoveFreeNotification(tree_);
  popupMenu_ = value;
  if (value) value->FreeNotification(tree_);
}

// The click is forced. Without a menu of its own, the tree asks OnGetPopupMenu with the column
// under the point, and with no menu the message stays unhandled. Otherwise timers, hover and
// scrolling stop, and the menu opens at the message's screen coordinates.
bool TLTHeader::HandleRightButtonUp(Message& message) {
  TheApplication().CancelHint();
  const Point p = ClientPointOf(message);
  if (!InHeader(p)) return false;
  ProcessHeaderClick(p, MouseButton::Right, false, true);
  tree_->OnHeaderMouseUp(this, MouseButton::Right, CurrentShiftState(), p.x, HeaderY(p.y));
  columns_->DownIndex = columns_->TrackIndex = NoColumn;
  downOnCheckBox_ = false;
  toolkit::PopupMenu* menu = popupMenu_;
  if (!menu) {
    bool askParent = true;
    tree_->OnGetPopupMenu(tree_, nullptr, columns_->ColumnAtPoint({p.x, HeaderY(p.y)}, true), p, askParent, menu);
  }
  if (!menu) return false;
  tree_->KillTreeTimer(ScrollTimer);
  tree_->KillTreeTimer(HeaderTimer);
  columns_->HoverIndex = NoColumn;
  tree_->ChangeStates({}, {tsScrolling, tsScrollPending});
  menu->SetPopupComponent(tree_);
  menu->Popup(PointX(message.lParam), PointY(message.lParam));
  return true;
}

// Checks in order: the height splitter, reset to defaultHeight_ when that is positive and the
// event allows; a left double click on a column splitter, which animates a fit of that column;
// then a non-client double click in the header, handled as a click but still answered false.
bool TLTHeader::HandleDoubleClick(Message& message) {
  const Point p = ClientPointOf(message);
  const ShiftState shift = CurrentShiftState();
  if (options_.Has(hoHeightDblClickResize) && InHeaderSplitterArea(p) && defaultHeight_ > 0) {
    bool allowed = true;
    Point at = p;
    tree_->OnHeaderHeightDblClickResize(this, at, shift, allowed);
    if (allowed) SetHeight(defaultHeight_);
    message.result = 0;
    return true;
  }
  const bool left = message.msg == msg::NcLButtonDblClk || message.msg == msg::LButtonDblClk;
  if (left && options_.Has(hoDblClickResize) && IsOnColumnSplitter(p) && columns_->TrackIndex >= 0) {
    bool allowed = true;
    tree_->OnColumnWidthDblClickResize(this, columns_->TrackIndex, shift, p, allowed);
    if (allowed) {
      // FitColumnsToContent takes positions, so the column's index is turned into its position.
      const int position = static_cast<int>((*columns_)[columns_->TrackIndex]->Position());
      columns_->FitColumnsToContent(true, smaUseColumnOption, position, position);
    }
    message.result = 0;
    return true;
  }
  if (IsNonClient(message.msg) && InHeader(p)) {
    if (left) UpdatePressedColumn(p);
    const MouseButton button = left ? MouseButton::Left
                               : message.msg == msg::NcRButtonDblClk ? MouseButton::Right
                                                                     : MouseButton::Middle;
    ProcessHeaderClick(p, button, true, true);
  }
  return false;
}

}  // namespace treeview
