// The content as a canvas larger than the window: scroll offsets and
// ranges, the scroll bars that follow them, and the automatic scrolling
// near the edges while a selection rectangle, a drag or wheel panning runs.
#include <algorithm>
#include <cstdlib>

#include "treeview/base_lazy_tree.h"
#include "treeview/drag_image.h"
#include "treeview/lt_drag_manager.h"
#include "treeview/lt_header.h"

namespace treeview {

using namespace toolkit;

int TBaseLazyTree::EffectiveOffsetX() const {
  // Offsets are 0 or negative. Left to right this returns the pixels scrolled past the left edge;
  // right to left it counts from the other end: with rangeX_ 500 and a client 200 wide, offsetX_ 0
  // gives 300 and offsetX_ -300 gives 0.
  if (UseRightToLeftAlignment()) return rangeX_ - ClientWidth() + offsetX_;
  return -offsetX_;
}

void TBaseLazyTree::SetOffsetX(int value) { SetOffsets({value, offsetY_}); }

void TBaseLazyTree::SetOffsetY(int value) { SetOffsets({offsetX_, value}); }

void TBaseLazyTree::UpdateHorizontalRange() {
  // With columns the width is their total, else the widest row MaxRightExtent finds.
  rangeX_ = header_->UseColumns() ? header_->Columns().TotalWidth() : MaxRightExtent();
}

void TBaseLazyTree::UpdateVerticalRange() {
  // At least one default row high, so an empty tree still has a range.
  if (root_->TotalHeight < static_cast<std::uint32_t>(defaultNodeHeight_))
    root_->TotalHeight = static_cast<std::uint32_t>(defaultNodeHeight_);
  rangeY_ = static_cast<int>(root_->TotalHeight) - root_->NodeHeight + bottomSpace_;
}

void TBaseLazyTree::UpdateRanges() {
  UpdateVerticalRange();
  UpdateHorizontalRange();
}

// Measures rows from the first one down to the window's bottom edge, so rows scrolled out above
// count and rows below the window do not. A row's width is caption plus static text plus its
// indent: one indent_ per level (one more with toShowRoot), each image list's width plus 2, and
// the check width plus 2 when the node has a check. With no node the result is margin_ alone.
int TBaseLazyTree::MaxRightExtent() {
  int top = 0;
  TLTNode* node = NodeAtPosition(0, true, &top);
  if (!node) return margin_;
  const bool showRoot = options_->PaintOptions().Has(toShowRoot);
  int fixed = 0;
  if (StateImages()) fixed += StateImages()->Width() + 2;
  if (Images()) fixed += Images()->Width() + 2;
  ImageList* checks = options_->MiscOptions().Has(toCheckSupport) ? CheckImages() : nullptr;
  int widest = 0;
  const int bottom = ClientHeight() - offsetY_;
  for (; node && top < bottom; node = NextVisibleNode(node)) {
    int indent = (NodeDepth(node) + (showRoot ? 1 : 0)) * indent_ + fixed;
    if (checks && node->CheckType != ctNone) indent += checks->Width() + 2;
    widest = std::max(widest, CaptionWidth(node, NoColumn) + StaticTextWidth(node, NoColumn) + indent);
    top += node->NodeHeight;
  }
  return widest + margin_;
}

bool TBaseLazyTree::SetOffsets(Point offsets, TLTScrollUpdateOptions options, const Rect* clip) {
  const int clientWidth = ClientWidth();
  const int clientHeight = ClientHeight();
  // Offsets run from the most negative value that still fills the window up to 0. Example: a
  // client 300 high and rangeY_ 1000 allow -700..0; with rangeY_ 200, min(0, 100) is 0 and only 0
  // is allowed.
  const int x = std::clamp(offsets.x, std::min(0, clientWidth - rangeX_), 0);
  const int y = std::clamp(offsets.y, std::min(0, clientHeight - rangeY_), 0);
  int deltaX = x - offsetX_;
  const int deltaY = y - offsetY_;
  // Right to left, a more negative offsetX_ moves the picture the other way, so the window is
  // scrolled with the opposite sign.
  if (UseRightToLeftAlignment()) deltaX = -deltaX;
  // False is returned, and nothing else happens, when the clamped offsets equal the current ones.
  if (deltaX == 0 && deltaY == 0) return false;
  offsetX_ = x;
  offsetY_ = y;
  // During an update or without a window handle only the offsets change, and OnScroll still fires.
  if (updateCount_ == 0 && HandleAllocated()) {
    Backend& backend = CurrentBackend();
    if (options.Has(suoScrollClientArea) && !states_.Has(tsToggling)) {
      // A drag image on the window would be scrolled with its pixels.
      const TDragImageHider hider(ShownDragImages());
      const int fixed = FixedAreaWidth();
      if (fixed > 0 && deltaX != 0) {
        // The fixed columns stay; only what lies right of them moves sideways.
        const Rect scrolled{fixed, 0, clientWidth, clientHeight};
        backend.ScrollWindow(Handle(), deltaX, 0, &scrolled, &scrolled, sw::Invalidate);
        // The vertical part then scrolls separately over the whole clip.
        if (deltaY != 0) backend.ScrollWindow(Handle(), 0, deltaY, clip, clip, sw::Invalidate);
      } else {
        backend.ScrollWindow(Handle(), deltaX, deltaY, clip, clip, sw::Invalidate | sw::ScrollChildren);
      }
    }
    if (options.Has(suoUpdateNCArea)) {
      const bool repaint = options.Has(suoRepaintScrollBars);
      if (deltaX != 0) {
        if (options.Has(suoRepaintHeader) && header_->Options().Has(hoVisible)) header_->Invalidate();
        if (!states_.Has(tsSizing) && (scrollBarOptions_.ScrollBars == ssHorizontal ||
                                       scrollBarOptions_.ScrollBars == ssBoth))
          UpdateHorizontalScrollBar(repaint);
      }
      // While sizing or dragging the thumb the bar is left alone. Without columns the horizontal
      // range depends on the rows MaxRightExtent measures, which a vertical scroll changes, so
      // that bar is refreshed too.
      if (deltaY != 0 && !states_.Has(tsSizing) && !states_.Has(tsThumbTracking)) {
        UpdateVerticalScrollBar(repaint);
        if (!header_->UseColumns() && !states_.Has(tsDrawSelecting) && !states_.Has(tsDrawSelPending))
          UpdateHorizontalScrollBar(repaint);
      }
    }
    // The content moved under the cursor, so hot tracking is redone at its position.
    const Point cursor = ScreenToClient(backend.CursorPos());
    if (ClientRect().Contains(cursor)) HandleHotTrack(cursor.x, cursor.y);
  }
  OnScroll(this, deltaX, deltaY);
  return true;
}

void TBaseLazyTree::UpdateVerticalScrollBar(bool repaint) {
  // The range is recomputed even while updating or without a window, so later offsets clamp
  // against it.
  UpdateVerticalRange();
  if (states_.Has(tsUpdating) || !HandleAllocated()) return;
  if (scrollBarOptions_.ScrollBars == ssVertical || scrollBarOptions_.ScrollBars == ssBoth) {
    const int clientHeight = ClientHeight();
    if (clientHeight < rangeY_ || scrollBarOptions_.AlwaysVisible) {
      ShowScrollBar(ScrollBarKind::Vertical, true);
      verticalBarShown_ = true;
      ScrollInfo info;
      info.min = 0;
      info.max = rangeY_;
      // The page is one more than the client height, and pos is the pixels scrolled down.
      info.page = std::max(ClientHeight() + 1, 0);
      info.pos = -offsetY_;
      SetScrollInfo(ScrollBarKind::Vertical, info, repaint);
    } else {
      SetScrollInfo(ScrollBarKind::Vertical, ScrollInfo{}, false);
      ShowScrollBar(ScrollBarKind::Vertical, false);
      verticalBarShown_ = false;
    }
    // Showing or hiding the bar may change the client height and so the room to scroll.
    const int y = std::clamp(offsetY_, std::min(0, ClientHeight() - rangeY_), 0);
    // SetOffsets is asked only to scroll the client area, not to update the bars, so it does not
    // come back here.
    if (y != offsetY_) SetOffsets({offsetX_, y}, {suoScrollClientArea});
  } else {
    ShowScrollBar(ScrollBarKind::Vertical, false);
    verticalBarShown_ = false;
    // With the vertical bar switched off the content returns to the top.
    if (offsetY_ != 0) SetOffsets({offsetX_, 0}, {suoScrollClientArea});
  }
}

void TBaseLazyTree::UpdateHorizontalScrollBar(bool repaint) {
  UpdateHorizontalRange();
  if (states_.Has(tsUpdating) || !HandleAllocated()) return;
  if (scrollBarOptions_.ScrollBars == ssHorizontal || scrollBarOptions_.ScrollBars == ssBoth) {
    if (ClientWidth() < rangeX_ || scrollBarOptions_.AlwaysVisible) {
      ShowScrollBar(ScrollBarKind::Horizontal, true);
      ScrollInfo info;
      info.min = 0;
      info.max = rangeX_;
      info.page = std::max(ClientWidth() + 1, 0);
      info.pos = EffectiveOffsetX();
      SetScrollInfo(ScrollBarKind::Horizontal, info, repaint);
    } else {
      SetScrollInfo(ScrollBarKind::Horizontal, ScrollInfo{}, false);
      ShowScrollBar(ScrollBarKind::Horizontal, false);
    }
    const int x = std::clamp(offsetX_, std::min(0, ClientWidth() - rangeX_), 0);
    if (x != offsetX_) SetOffsets({x, offsetY_}, {suoScrollClientArea});
  } else {
    ShowScrollBar(ScrollBarKind::Horizontal, false);
    if (offsetX_ != 0) SetOffsets({0, offsetY_}, {suoScrollClientArea});
  }
}

void TBaseLazyTree::RefreshScrollBars(bool repaint) {
  if (!HandleAllocated()) return;
  UpdateVerticalScrollBar(repaint);
  UpdateHorizontalScrollBar(repaint);
}

// Brings node into the window: centred when asked, else moved only as far as needed to show it
// whole. Example for center: top 1000, height 20, a client 300 high give y = -(1000 - 140) = -860.
bool TBaseLazyTree::ScrollIntoView(TLTNode* node, bool center, bool horizontally) {
  if (!node || node == root_) return false;
  UpdateRanges();
  const int top = AbsoluteNodeTop(node);
  const int height = node->NodeHeight;
  const int clientHeight = ClientHeight();
  int y = offsetY_;
  if (center)
    y = -(top - (clientHeight - height) / 2);
  else if (top + offsetY_ < 0)
    y = -top;
  else if (top + height + offsetY_ > clientHeight)
    y = clientHeight - top - height;
  bool moved = SetOffsets({offsetX_, y});
  if (horizontally && header_->UseColumns() && header_->Columns().IsValidColumn(focusedColumn_)) {
    const TLazyTreeColumn* column = header_->Columns()[focusedColumn_];
    if (!column->Options().Has(coFixed)) {
      // left is the column's position in window coordinates.
      const int left = column->Left() - EffectiveOffsetX();
      int x = offsetX_;
      // A column left of the fixed area scrolls right until it meets it; one past the right edge
      // scrolls left by its overhang, but no further than would slide its left edge under the
      // fixed area. Example: fixed area 50, left 400, width 200, client 500: min(100, 350) shifts
      // by 100.
      if (left < FixedAreaWidth())
        x += FixedAreaWidth() - left;
      else if (left + column->Width() > ClientWidth())
        x -= std::min(left + column->Width() - ClientWidth(), left - FixedAreaWidth());
      // SetOffsets is written first so it runs even when the vertical step already moved.
      moved = SetOffsets({x, offsetY_}) || moved;
    }
  }
  return moved;
}

bool TBaseLazyTree::CanAutoScroll() const {
  const bool panning = states_.Has(tsWheelPanning) || states_.Has(tsWheelScrolling);
  // Wheel panning scrolls even without toAutoScroll; otherwise a selection rectangle or a drag
  // must be under way.
  if (!options_->AutoOptions().Has(toAutoScroll) && !panning) return false;
  return states_.Has(tsDrawSelPending) || states_.Has(tsDrawSelecting) || states_.Has(tsVCLDragging) ||
         states_.Has(tsOLEDragging) || panning || (dragManager_ && dragManager_->DragIsOver());
}

TScrollDirections TBaseLazyTree::ScrollDirectionsAt(Point p) {
  TScrollDirections directions;
  if (!CanAutoScroll()) return directions;
  if (states_.Has(tsWheelPanning) || states_.Has(tsWheelScrolling)) {
    // Panning moves once the cursor is more than 8 pixels from where it started.
    if (p.x < lastClickPos_.x - 8) directions.Include(sdLeft);
    if (p.x > lastClickPos_.x + 8) directions.Include(sdRight);
    if (p.y < lastClickPos_.y - 8) directions.Include(sdUp);
    if (p.y > lastClickPos_.y + 8) directions.Include(sdDown);
    return directions;
  }
  // Within one default row height of an edge, a direction counts only when there is content left
  // to scroll that way.
  const int zone = defaultNodeHeight_;
  const Rect client = ClientRect();
  if (p.x < client.left + zone && EffectiveOffsetX() != 0) directions.Include(sdLeft);
  if (p.x >= client.right - zone && ClientWidth() + EffectiveOffsetX() < rangeX_) directions.Include(sdRight);
  if (p.y < client.top + zone && offsetY_ != 0) directions.Include(sdUp);
  if (p.y >= client.bottom - zone && ClientHeight() - offsetY_ < rangeY_) directions.Include(sdDown);
  if (directions.Empty()) return directions;
  // The first tick inside a zone is recorded, and directions stay empty until AutoScrollDelay has
  // passed since then; unsigned subtraction keeps the difference right when the tick count wraps.
  const std::uint32_t now = CurrentBackend().TickCount();
  if (autoScrollStart_ == 0) autoScrollStart_ = now;
  if (now - autoScrollStart_ < static_cast<std::uint32_t>(AutoScrollDelay)) return {};
  return directions;
}

void TBaseLazyTree::AutoScrollCheck(Point p) {
  scrollDirections_ = ScrollDirectionsAt(p);
  // Leaving the zones stops the timer and clears the start tick, so coming back waits the full
  // delay again; entering one only arms the timer as pending.
  if (scrollDirections_.Empty()) {
    if (states_.Has(tsScrolling) || states_.Has(tsScrollPending)) {
      KillTreeTimer(ScrollTimer);
      ChangeStates({}, {tsScrolling, tsScrollPending});
    }
    autoScrollStart_ = 0;
  } else if (!states_.Has(tsScrolling) && !states_.Has(tsScrollPending)) {
    ChangeStates({tsScrollPending}, {});
    SetTreeTimer(ScrollTimer, AutoScrollDelay);
  }
}

void TBaseLazyTree::TimedScrollStep() {
  const Point cursor = ScreenToClient(CurrentBackend().CursorPos());
  const Rect client = ClientRect();
  const bool panning = states_.Has(tsWheelPanning) || states_.Has(tsWheelScrolling);
  int dx = 0;
  int dy = 0;
  // Panning moves by the pixels beyond the 8-pixel dead zone. Otherwise the step is the cursor's
  // distance outside the window times the increment, or one increment while it is inside the edge
  // zone. Example: cursor.y = client.bottom + 2 gives beyond 3 and, with increment 20, dy = -60.
  auto amount = [&](int beyond, int increment) {
    if (panning) return std::max(beyond - 8, 0);
    if (beyond > 0) return beyond * increment;
    return increment;
  };
  // A vertical step never exceeds one window height.
  const int vertical = std::min(scrollBarOptions_.VerticalIncrement, ClientHeight());
  const int horizontal = scrollBarOptions_.HorizontalIncrement;
  if (scrollDirections_.Has(sdUp))
    dy = amount(panning ? lastClickPos_.y - cursor.y : client.top - cursor.y, vertical);
  if (scrollDirections_.Has(sdDown))
    dy = -amount(panning ? cursor.y - lastClickPos_.y : cursor.y - client.bottom + 1, vertical);
  if (scrollDirections_.Has(sdLeft))
    dx = amount(panning ? lastClickPos_.x - cursor.x : client.left - cursor.x, horizontal);
  if (scrollDirections_.Has(sdRight))
    dx = -amount(panning ? cursor.x - lastClickPos_.x : cursor.x - client.right + 1, horizontal);
  if (UseRightToLeftAlignment()) dx = -dx;
  SetOffsets({offsetX_ + dx, offsetY_ + dy});
  // The selection rectangle follows the scrolled content, and a change in it updates the
  // selection.
  if (states_.Has(tsDrawSelecting) && UpdateDrawSelection(cursor)) {
    HandleDrawSelection(lastSelRect_, newSelRect_);
    Invalidate();
  }
  // A direction whose end is reached is done.
  if (offsetY_ == 0) scrollDirections_.Exclude(sdUp);
  if (ClientHeight() - offsetY_ >= rangeY_) scrollDirections_.Exclude(sdDown);
  if (offsetX_ == 0) scrollDirections_.Exclude(UseRightToLeftAlignment() ? sdRight : sdLeft);
  if (ClientWidth() - offsetX_ >= rangeX_) scrollDirections_.Exclude(UseRightToLeftAlignment() ? sdLeft : sdRight);
  if (HandleAllocated()) Update();
  // Wheel panning keeps the timer running even when no direction is left.
  if (scrollDirections_.Empty() && !states_.Has(tsWheelPanning)) {
    KillTreeTimer(ScrollTimer);
    ChangeStates({}, {tsScrolling, tsScrollPending});
  }
}

// Turns p into content coordinates, clamped between 0 and the larger of range and window, and
// moves only the right and bottom edges. Returns whether the rectangle changed, with the previous
// one kept in lastSelRect_.
bool TBaseLazyTree::UpdateDrawSelection(Point p) {
  if (!states_.Has(tsDrawSelecting) && !states_.Has(tsDrawSelPending)) return false;
  lastSelRect_ = newSelRect_;
  const int x = std::clamp(p.x + EffectiveOffsetX(), 0, std::max(rangeX_, ClientWidth()));
  const int y = std::clamp(p.y - offsetY_, 0, std::max(rangeY_, ClientHeight()));
  newSelRect_.right = x;
  newSelRect_.bottom = y;
  return newSelRect_ != lastSelRect_;
}

}  // namespace treeview
