// What a mouse move means to the tree: a node's height following the mouse,
// the selection band growing, wheel panning turning into panning while the
// button is held, automatic scrolling and hot tracking.
#include <algorithm>
#include <cstdlib>

#include "toolkit/controls/application.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// Orders the corners so that a band dragged up or to the left still has left <= right and top <=
// bottom. Example: corners (50,40) and (10,20) give {10,20,50,40}.
Rect Normalized(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

// True when either axis has moved at least the threshold; the test is inclusive.
bool Beyond(Point a, Point b, int threshold) {
  return std::abs(a.x - b.x) >= threshold || std::abs(a.y - b.y) >= threshold;
}

}  // namespace

// The band is kept in content coordinates. The horizontal shift and OffsetY (which is <= 0) bring
// it into the client area. Example: with OffsetY -100, a band top of 150 lands at client y 50.
Rect TBaseLazyTree::BandInClient(const Rect& band) const {
  return Normalized(band).Offset(-EffectiveOffsetX(), scroll_.OffsetY);
}

void TBaseLazyTree::HandleMouseMove(std::uintptr_t keys, int x, int y) {
  Backend& backend = CurrentBackend();
  // On the first move after a height track was armed, tracking starts. Hints, panning, pending
  // timers and incremental search would all fight with the resize, so they are stopped first.
  if (states_.Has(tsNodeHeightTrackPending)) {
    TheApplication().CancelHint();
    StopWheelPanning();
    for (TLTTimer timer : {ExpandTimer, EditTimer, HeaderTimer, ScrollTimer, SearchTimer}) KillTreeTimer(timer);
    input_.SearchBuffer.clear();
    ChangeStates({tsNodeHeightTracking}, {tsEditPending, tsNodeHeightTrackPending, tsIncrementalSearching,
                                          tsOLEDragPending, tsScrolling, tsScrollPending, tsVCLDragPending});
  }
  // While the band is pending, it grows with the mouse, but selecting only starts once either side
  // exceeds the drag threshold (strictly greater). A plain click therefore never clears or
  // band-selects.
  if (states_.Has(tsDrawSelPending)) {
    if (UpdateDrawSelection({x, y}) && HandleAllocated()) {
      const Rect band = BandInClient(input_.NewSelRect);
      backend.Invalidate(Handle(), &band, false);
      Update();
    }
    const Rect grown = Normalized(input_.NewSelRect);
    const int threshold = backend.DragThreshold();
    if (grown.Width() > threshold || grown.Height() > threshold) {
      if (states_.Has(tsClearPending)) {
        ChangeStates({}, {tsClearPending});
        ClearSelection();
      }
      ChangeStates({tsDrawSelecting}, {tsDrawSelPending});
      focusedColumn_ = header_->MainColumn();
      // Nothing was selected while the band was pending: all it covers is new.
      if (HandleDrawSelection({}, input_.NewSelRect)) Invalidate();
    }
    return;
  }
  // The new height is the distance from the row's top to the cursor, at least 1. Example: top 40
  // and y 70 give 30; y 30 gives 1.
  if (states_.Has(tsNodeHeightTracking)) {
    bool allowed = true;
    OnNodeHeightTracking(this, input_.HeightTrackNode, input_.HeightTrackColumn, ShiftStateFromKeys(keys), input_.HeightTrackPoint,
                         {x, y}, allowed);
    if (allowed && input_.HeightTrackNode) {
      const int top = DisplayRect(input_.HeightTrackNode, NoColumn, false).top;
      SetNodeHeight(input_.HeightTrackNode, std::max(y, top + 1) - top);
      if (HandleAllocated()) Update();
    }
    return;
  }
  // Read before tsWheelScrolling may be cleared below, so the cursor for this move still follows
  // the state at its start. Moving past the drag threshold from the click point leaves only
  // tsWheelPanning.
  const bool panning = states_.Has(tsWheelPanning) || states_.Has(tsWheelScrolling);
  if (states_.Has(tsWheelPanning) && states_.Has(tsWheelScrolling) &&
      Beyond({x, y}, input_.LastClickPos, backend.DragThreshold()))
    ChangeStates({}, {tsWheelScrolling});
  if (CanAutoScroll()) AutoScrollCheck({x, y});
  if (panning) LoadPanningCursor({x, y});
  if (!states_.Has(tsDrawSelecting)) {
    HandleHotTrack(x, y);
    MouseMove(ShiftStateFromKeys(keys), x, y);
    return;
  }
  // While the timer scrolls, TimedScrollStep updates the band itself. Here nothing is done unless
  // the band's corner actually moved.
  if (states_.Has(tsScrolling) || !UpdateDrawSelection({x, y})) return;
  // When the selection changed, everything is repainted. Otherwise only the union of the old and
  // new bands, in client coordinates, is invalidated.
  if (HandleDrawSelection(input_.LastSelRect, input_.NewSelRect)) {
    Invalidate();
  } else if (HandleAllocated()) {
    Rect area = BandInClient(input_.LastSelRect);
    const Rect band = BandInClient(input_.NewSelRect);
    area = {std::min(area.left, band.left), std::min(area.top, band.top), std::max(area.right, band.right),
            std::max(area.bottom, band.bottom)};
    backend.Invalidate(Handle(), &area, false);
  }
  if (HandleAllocated()) Update();
}

}  // namespace treeview
