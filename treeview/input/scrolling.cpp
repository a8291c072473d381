// The content as a canvas larger than the window: scroll offsets and
// ranges, the scroll bars that follow them, and the automatic scrolling
// near the edges while a selection rectangle, a drag or wheel panning runs.
#include <algorithm>
#include <cstdlib>

#include "toolkit/controls/application.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/transfer/lt_drag_manager.h"

namespace treeview {

using namespace toolkit;

// OffsetX is never positive, so left to right the result is the number of pixels scrolled. Right
// to left, scrolling counts from the right end. Example: RangeX 500 and ClientWidth 300 give 200
// at OffsetX 0 and 0 at OffsetX -200.
int TBaseLazyTree::EffectiveOffsetX() const {
  if (UseRightToLeftAlignment()) return scroll_.RangeX - ClientWidth() + scroll_.OffsetX;
  return -scroll_.OffsetX;
}

void TBaseLazyTree::SetOffsetX(int value) { SetOffsets({value, scroll_.OffsetY}); }

void TBaseLazyTree::SetOffsetY(int value) { SetOffsets({scroll_.OffsetX, value}); }

// With columns, the width is their total; without, it is the widest row currently in view. Such a
// range can change whenever the view scrolls vertically.
void TBaseLazyTree::UpdateHorizontalRange() {
  scroll_.RangeX = header_->UseColumns() ? header_->Columns().TotalWidth() : MaxRightExtent();
}

// The total height is raised to at least one default row. The root's own height is not content,
// and bottomSpace_ adds empty room below the last row. Example: TotalHeight 500, root NodeHeight
// 20 and bottomSpace_ 10 give 490.
void TBaseLazyTree::UpdateVerticalRange() {
  if (root_->TotalHeight < static_cast<std::uint32_t>(defaultNodeHeight_))
    root_->TotalHeight = static_cast<std::uint32_t>(defaultNodeHeight_);
  scroll_.RangeY = static_cast<int>(root_->TotalHeight) - root_->NodeHeight + bottomSpace_;
}

void TBaseLazyTree::UpdateRanges() {
  UpdateVerticalRange();
  UpdateHorizontalRange();
}

// Measures only the rows from the top of the view down to the client height, not the whole tree.
// An empty view yields just the margin.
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
  // Only the rows in view count; top is in client coordinates.
  for (; node && top < ClientHeight(); node = NextVisibleNode(node)) {
    // Example: depth 2 with toShowRoot, indent_ 18 and fixed 18 gives (2+1)*18+18 = 72 before the
    // check box and the text widths.
    int indent = (NodeDepth(node) + (showRoot ? 1 : 0)) * indent_ + fixed;
    if (checks && node->CheckType != ctNone) indent += checks->Width() + 2;
    widest = std::max(widest, CaptionWidth(node, NoColumn) + StaticTextWidth(node, NoColumn) + indent);
    top += node->NodeHeight;
  }
  return widest + margin_;
}

// Offsets are kept in [min(0, client - range), 0]. Example: ClientHeight 300 and RangeY 1000 allow
// -700..0, so a request of -900 becomes -700. Content smaller than the client allows only 0. Right
// to left, the horizontal delta is negated for the pixel scroll and for OnScroll. The result is
// false, and OnScroll is not raised, when neither offset changes.
bool TBaseLazyTree::SetOffsets(Point offsets, TLTScrollUpdateOptions options, const Rect* clip) {
  const int clientWidth = ClientWidth();
  const int clientHeight = ClientHeight();
  const int x = std::clamp(offsets.x, std::min(0, clientWidth - scroll_.RangeX), 0);
  const int y = std::clamp(offsets.y, std::min(0, clientHeight - scroll_.RangeY), 0);
  int deltaX = x - scroll_.OffsetX;
  const int deltaY = y - scroll_.OffsetY;
  if (UseRightToLeftAlignment()) deltaX = -deltaX;
  if (deltaX == 0 && deltaY == 0) return false;
  scroll_.OffsetX = x;
  scroll_.OffsetY = y;
  // A hint stays where it was shown, no longer over what it describes.
  if (TheApplication().HintShowing()) TheApplication().CancelHint();
  // The offsets are stored even inside an update block or without a window. Only the painting, the
  // bars and hot tracking wait.
  if (change_.UpdateCount == 0 && HandleAllocated()) {
    Backend& backend = CurrentBackend();
    // Pixels are moved only when asked and not while a node is toggling.
    if (options.Has(suoScrollClientArea) && !states_.Has(tsToggling)) {
      // A drag image on the window would be scrolled with its pixels.
      const TDragImageHider hider(ShownDragImages());
      const int fixed = FixedAreaWidth();
      if (options_->PaintOptions().Has(toShowBackground) && !Background().Empty()) {
        // The picture stays put behind the rows, so the pixels cannot move:
        // the children move on their own and everything is painted again.
        for (int i = 0; i < ControlCount(); ++i) {
          Control* child = Controls(i);
          child->SetBounds(child->Left() + deltaX, child->Top() + deltaY, child->Width(), child->Height());
        }
        Invalidate();
      } else if (fixed > 0 && deltaX != 0) {
        // The fixed columns stay; only what lies right of them moves sideways.
        const Rect scrolled{fixed, 0, clientWidth, clientHeight};
        backend.ScrollWindow(Handle(), deltaX, 0, &scrolled, &scrolled, sw::Invalidate);
        if (deltaY != 0) backend.ScrollWindow(Handle(), 0, deltaY, clip, clip, sw::Invalidate);
        // Children were left in place: an editor goes back over its cell.
        RefreshEditBounds();
      } else {
        // Plain case: one scroll of the clip (or whole client) that also moves child controls, so
        // an editor follows its cell.
        backend.ScrollWindow(Handle(), deltaX, deltaY, clip, clip, sw::Invalidate | sw::ScrollChildren);
      }
    }
    // The header follows horizontal moves. Bars are not touched while sizing, and the vertical bar
    // is not touched while its thumb is dragged.
    if (options.Has(suoUpdateNCArea)) {
      const bool repaint = options.Has(suoRepaintScrollBars);
      if (deltaX != 0) {
        if (options.Has(suoRepaintHeader) && header_->Options().Has(hoVisible)) header_->Invalidate();
        if (!states_.Has(tsSizing) && (scrollBarOptions_.ScrollBars() == ssHorizontal ||
                                       scrollBarOptions_.ScrollBars() == ssBoth))
          UpdateHorizontalScrollBar(repaint);
      }
      if (deltaY != 0 && !states_.Has(tsSizing) && !states_.Has(tsThumbTracking)) {
        UpdateVerticalScrollBar(repaint);
        // Without columns, the horizontal range comes from the rows in view, so a vertical move
        // can change it. This is skipped while a band is being drawn.
        if (!header_->UseColumns() && !states_.Has(tsDrawSelecting) && !states_.Has(tsDrawSelPending))
          UpdateHorizontalScrollBar(repaint);
      }
    }
    // The content moved under a still cursor, so the hot node is looked up again.
    const Point cursor = ScreenToClient(backend.CursorPos());
    if (ClientRect().Contains(cursor)) HandleHotTrack(cursor.x, cursor.y);
  }
  OnScroll(this, deltaX, deltaY);
  return true;
}

// The range is recomputed even without a window or during an update, so later clamping uses
// current numbers.
void TBaseLazyTree::UpdateVerticalScrollBar(bool repaint) {
  UpdateVerticalRange();
  if (states_.Has(tsUpdating) || !HandleAllocated()) return;
  if (scrollBarOptions_.ScrollBars() == ssVertical || scrollBarOptions_.ScrollBars() == ssBoth) {
    const int clientHeight = ClientHeight();
    if (clientHeight < scroll_.RangeY || scrollBarOptions_.AlwaysVisible()) {
      ShowScrollBar(ScrollBarKind::Vertical, true);
      OnShowScrollbar(this, ScrollBarKind::Vertical, true);
      scroll_.VerticalBarShown = true;
      ScrollInfo info;
      info.min = 0;
      info.max = scroll_.RangeY;
      // The page is the client height plus one and the position is the scrolled distance. Example:
      // OffsetY -120 gives pos 120.
      info.page = std::max(ClientHeight() + 1, 0);
      info.pos = -scroll_.OffsetY;
      info.disableNoScroll = scrollBarOptions_.AlwaysVisible();
      SetScrollInfo(ScrollBarKind::Vertical, info, repaint);
    } else {
      SetScrollInfo(ScrollBarKind::Vertical, ScrollInfo{}, false);
      ShowScrollBar(ScrollBarKind::Vertical, false);
      scroll_.VerticalBarShown = false;
    }
    // Showing or hiding the bar may change the client height and so the room to scroll.
    const int y = std::clamp(scroll_.OffsetY, std::min(0, ClientHeight() - scroll_.RangeY), 0);
    if (y != scroll_.OffsetY) SetOffsets({scroll_.OffsetX, y}, {suoScrollClientArea});
  } else {
    ShowScrollBar(ScrollBarKind::Vertical, false);
    scroll_.VerticalBarShown = false;
    if (scroll_.OffsetY != 0) SetOffsets({scroll_.OffsetX, 0}, {suoScrollClientArea});
  }
}

void TBaseLazyTree::UpdateHorizontalScrollBar(bool repaint) {
  UpdateHorizontalRange();
  if (states_.Has(tsUpdating) || !HandleAllocated()) return;
  if (scrollBarOptions_.ScrollBars() == ssHorizontal || scrollBarOptions_.ScrollBars() == ssBoth) {
    if (ClientWidth() < scroll_.RangeX || scrollBarOptions_.AlwaysVisible()) {
      ShowScrollBar(ScrollBarKind::Horizontal, true);
      OnShowScrollbar(this, ScrollBarKind::Horizontal, true);
      ScrollInfo info;
      info.min = 0;
      info.max = scroll_.RangeX;
      info.page = std::max(ClientWidth() + 1, 0);
      // Uses the same distance as EffectiveOffsetX, so the thumb matches right-to-left layout too.
      info.pos = EffectiveOffsetX();
      info.disableNoScroll = scrollBarOptions_.AlwaysVisible();
      SetScrollInfo(ScrollBarKind::Horizontal, info, repaint);
    } else {
      SetScrollInfo(ScrollBarKind::Horizontal, ScrollInfo{}, false);
      ShowScrollBar(ScrollBarKind::Horizontal, false);
    }
    const int x = std::clamp(scroll_.OffsetX, std::min(0, ClientWidth() - scroll_.RangeX), 0);
    // Re-clamped because showing or hiding the bar may change the client width.
    if (x != scroll_.OffsetX) SetOffsets({x, scroll_.OffsetY}, {suoScrollClientArea});
  } else {
    ShowScrollBar(ScrollBarKind::Horizontal, false);
    // Without a horizontal bar allowed, the offset is reset to the left edge.
    if (scroll_.OffsetX != 0) SetOffsets({0, scroll_.OffsetY}, {suoScrollClientArea});
  }
}

void TBaseLazyTree::RefreshScrollBars(bool repaint) {
  if (!HandleAllocated()) return;
  UpdateVerticalScrollBar(repaint);
  UpdateHorizontalScrollBar(repaint);
}

// Collapsed ancestors are expanded first. The node is then scrolled vertically only as far as
// needed, or to the middle when center is set. Example: OffsetY -300 and r.top -40 give
// SetOffsetY(-260), putting the row at the top. ClientHeight 400, OffsetY -300 and r.bottom 450
// give -350, putting its bottom at the client bottom. With center, the row's bottom goes to the
// middle.
bool TBaseLazyTree::ScrollIntoView(TLTNode* node, bool center, bool horizontally) {
  if (!node || node == root_) return false;
  for (TLTNode* parent = node->Parent; parent != root_; parent = parent->Parent)
    if (!parent->Has(nfExpanded)) ToggleNode(parent);
  // An owner may refuse an expand; a node still hidden has no row to show.
  if (!IsFullyVisible(node) || !IsEffectivelyVisible(node)) return false;
  UpdateRanges();
  const bool useColumns = header_->UseColumns();
  const int column = useColumns && header_->Columns().IsValidColumn(focusedColumn_) ? focusedColumn_ : NoColumn;
  const Rect r = DisplayRect(node, column, !options_->MiscOptions().Has(toGridExtensions));
  const int clientHeight = ClientHeight();
  bool result = false;
  if (r.top < 0) {
    SetOffsetY(scroll_.OffsetY - r.top + (center ? clientHeight / 2 : 0));
    result = true;
  } else if (r.bottom > clientHeight || center) {
    int y = (center ? clientHeight / 2 : clientHeight) + scroll_.OffsetY - r.bottom;
    // Room for a horizontal bar the content would need but may not show.
    if (!useColumns && (scrollBarOptions_.ScrollBars() == ssNone || scrollBarOptions_.ScrollBars() == ssVertical) &&
        ClientWidth() < scroll_.RangeX)
      y -= CurrentBackend().SystemMetricValue(SystemMetric::ScrollBarHeight);
    SetOffsetY(y);
    result = true;
  }
  // ScrollColumnIntoView is called first so that it runs even when the vertical scroll already
  // succeeded.
  if (horizontally) result = ScrollColumnIntoView(focusedColumn_, center) || result;
  return result;
}

// Panning scrolls even with toAutoScroll off. Otherwise automatic scrolling needs a band, a drag
// or a drop over the tree.
bool TBaseLazyTree::CanAutoScroll() const {
  const bool panning = states_.Has(tsWheelPanning) || states_.Has(tsWheelScrolling);
  if (!options_->AutoOptions().Has(toAutoScroll) && !panning) return false;
  return states_.Has(tsDrawSelPending) || states_.Has(tsDrawSelecting) || states_.Has(tsVCLDragging) ||
         states_.Has(tsOLEDragging) || panning || (transfer_.DragManager && transfer_.DragManager->DragIsOver());
}

// Panning yields a direction per axis outside an 8-pixel dead zone around the click point.
// Otherwise, a direction appears only within a default row height of an edge and only toward
// content still hidden there. Example: client bottom 400 and zone 18 give down for y >= 382 while
// ClientHeight - OffsetY < RangeY.
TScrollDirections TBaseLazyTree::ScrollDirectionsAt(Point p) {
  TScrollDirections directions;
  if (!CanAutoScroll()) return directions;
  if (states_.Has(tsWheelPanning) || states_.Has(tsWheelScrolling)) {
    // Panning moves once the cursor is more than 8 pixels from where it started.
    if (p.x < input_.LastClickPos.x - 8) directions.Include(sdLeft);
    if (p.x > input_.LastClickPos.x + 8) directions.Include(sdRight);
    if (p.y < input_.LastClickPos.y - 8) directions.Include(sdUp);
    if (p.y > input_.LastClickPos.y + 8) directions.Include(sdDown);
    return directions;
  }
  const int zone = defaultNodeHeight_;
  const Rect client = ClientRect();
  if (p.x < client.left + zone && EffectiveOffsetX() != 0) directions.Include(sdLeft);
  if (p.x >= client.right - zone && ClientWidth() + EffectiveOffsetX() < scroll_.RangeX) directions.Include(sdRight);
  if (p.y < client.top + zone && scroll_.OffsetY != 0) directions.Include(sdUp);
  if (p.y >= client.bottom - zone && ClientHeight() - scroll_.OffsetY < scroll_.RangeY) directions.Include(sdDown);
  // Out of the edges, the delay starts again at the next edge.
  if (directions.Empty()) {
    scroll_.AutoScrollStart = 0;
    return directions;
  }
  // Beyond the window (a band dragged out) it scrolls at once; over it, and
  // under a drop, only after the delay, so that passing the edge does not scroll.
  Backend& backend = CurrentBackend();
  const bool dropOver = transfer_.DragManager && transfer_.DragManager->DragIsOver();
  if (!dropOver && (!HandleAllocated() || backend.WindowFromPoint(ClientToScreen(p)) != Handle())) return directions;
  const std::uint32_t now = backend.TickCount();
  if (scroll_.AutoScrollStart == 0) scroll_.AutoScrollStart = now;
  // Within the delay, nothing is returned, but the start time is kept. The delay runs on from the
  // first edge contact until the cursor leaves all edges.
  if (now - scroll_.AutoScrollStart < static_cast<std::uint32_t>(AutoScrollDelay)) return {};
  return directions;
}

// The timer is started once when directions first appear and stopped with both scrolling states
// when none remain. Repeated moves while it runs only refresh the directions.
void TBaseLazyTree::AutoScrollCheck(Point p) {
  scroll_.Directions = ScrollDirectionsAt(p);
  if (scroll_.Directions.Empty()) {
    if (states_.Has(tsScrolling) || states_.Has(tsScrollPending)) {
      KillTreeTimer(ScrollTimer);
      ChangeStates({}, {tsScrolling, tsScrollPending});
    }
  } else if (!states_.Has(tsScrolling) && !states_.Has(tsScrollPending)) {
    ChangeStates({tsScrollPending}, {});
    SetTreeTimer(ScrollTimer, AutoScrollDelay);
  }
}

// Each tick scrolls by the current cursor position. Panning moves by the distance beyond the
// 8-pixel dead zone. Past an edge, the step is that distance times the increment; inside the edge
// zone, one increment. Example: client bottom 400, cursor y 402 and increment 20 give beyond 3 and
// dy -60; cursor y 390 gives one increment, dy -20. Panning 50 pixels below the click moves by 42.
void TBaseLazyTree::TimedScrollStep() {
  const Point cursor = ScreenToClient(CurrentBackend().CursorPos());
  const Rect client = ClientRect();
  const bool panning = states_.Has(tsWheelPanning) || states_.Has(tsWheelScrolling);
  int dx = 0;
  int dy = 0;
  auto amount = [&](int beyond, int increment) {
    if (panning) return std::max(beyond - 8, 0);
    if (beyond > 0) return beyond * increment;
    return increment;
  };
  // One step never exceeds the visible height.
  const int vertical = std::min(scrollBarOptions_.VerticalIncrement(), ClientHeight());
  const int horizontal = scrollBarOptions_.HorizontalIncrement();
  if (scroll_.Directions.Has(sdUp))
    dy = amount(panning ? input_.LastClickPos.y - cursor.y : client.top - cursor.y, vertical);
  if (scroll_.Directions.Has(sdDown))
    dy = -amount(panning ? cursor.y - input_.LastClickPos.y : cursor.y - client.bottom + 1, vertical);
  if (scroll_.Directions.Has(sdLeft))
    dx = amount(panning ? input_.LastClickPos.x - cursor.x : client.left - cursor.x, horizontal);
  if (scroll_.Directions.Has(sdRight))
    dx = -amount(panning ? cursor.x - input_.LastClickPos.x : cursor.x - client.right + 1, horizontal);
  // Right to left, horizontal offsets run the other way.
  if (UseRightToLeftAlignment()) dx = -dx;
  // A drop target's drag is scrolled by its over step, which the system repeats.
  if (!transfer_.DragManager || !transfer_.DragManager->DragIsOver())
    SetOffsets({scroll_.OffsetX + dx, scroll_.OffsetY + dy});
  // The content moved under the cursor, so the band's free corner is brought back under it.
  if (states_.Has(tsDrawSelecting) && UpdateDrawSelection(cursor)) {
    HandleDrawSelection(input_.LastSelRect, input_.NewSelRect);
    Invalidate();
  }
  // A direction whose end is reached is done.
  if (scroll_.OffsetY == 0) scroll_.Directions.Exclude(sdUp);
  if (ClientHeight() - scroll_.OffsetY >= scroll_.RangeY) scroll_.Directions.Exclude(sdDown);
  // Right to left, the end at offset 0 is the right side.
  if (scroll_.OffsetX == 0) scroll_.Directions.Exclude(UseRightToLeftAlignment() ? sdRight : sdLeft);
  if (ClientWidth() - scroll_.OffsetX >= scroll_.RangeX) scroll_.Directions.Exclude(UseRightToLeftAlignment() ? sdLeft : sdRight);
  if (HandleAllocated()) Update();
  // Panning keeps its timer with no directions, so moving the cursor out of the dead zone scrolls
  // again without a new start.
  if (scroll_.Directions.Empty() && !states_.Has(tsWheelPanning)) {
    KillTreeTimer(ScrollTimer);
    ChangeStates({}, {tsScrolling, tsScrollPending});
  }
}

// Only the right and bottom corner follows the cursor; left and top stay at the anchor. The point
// is turned into content coordinates. x stays within the rows' bounds and y within 0 and the
// larger of range and client height. The result is whether the corner moved, and the previous band
// is kept for repainting.
bool TBaseLazyTree::UpdateDrawSelection(Point p) {
  if (!states_.Has(tsDrawSelecting) && !states_.Has(tsDrawSelPending)) return false;
  input_.LastSelRect = input_.NewSelRect;
  // Within the rows, which right to left reach left of content x 0 when narrower than the window.
  int rowLeft = 0, rowRight = 0;
  RowBounds(rowLeft, rowRight);
  const int x = std::clamp(p.x + EffectiveOffsetX(), rowLeft, rowRight);
  const int y = std::clamp(p.y - scroll_.OffsetY, 0, std::max(scroll_.RangeY, ClientHeight()));
  input_.NewSelRect.right = x;
  input_.NewSelRect.bottom = y;
  return input_.NewSelRect != input_.LastSelRect;
}

}  // namespace treeview
