// Mouse moves while the header holds the mouse: a pressed splitter or
// caption starts tracking or dragging on the first move, a tracked column
// or the header's height follow the mouse, and a dragged caption finds its
// drop place and lands there on release.
#include <algorithm>
#include <cstdlib>

#include "toolkit/graphics/backend.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

// Returns false only when no header state is set. In every other case it sets the message result
// to 0 and returns true, even when a handler refuses. Pending states become active first, so the
// same move already tracks.
bool TLTHeader::HandleHeaderMouseMove(Message& message) {
  if (states_.Empty()) return false;
  const Point p{PointX(message.lParam), PointY(message.lParam)};
  const ShiftState shift = ShiftStateFromKeys(message.wParam);
  if (states_.Has(hsTrackPending)) {
    tree_->KillTreeTimer(HeaderTimer);
    states_ = (states_ - THeaderStates{hsTrackPending}) | THeaderStates{hsTracking};
  }
  if (states_.Has(hsHeightTrackPending)) {
    tree_->KillTreeTimer(HeaderTimer);
    states_ = (states_ - THeaderStates{hsHeightTrackPending}) | THeaderStates{hsHeightTracking};
  }
  message.result = 0;
  if (states_.Has(hsTracking)) {
    const TColumnIndex index = columns_->TrackIndex;
    if (!columns_->IsValidColumn(index)) return true;
    bool allowed = true;
    tree_->OnColumnWidthTracking(this, index, shift, trackStart_, p, allowed);
    if (!allowed) return true;
    const bool rtl = tree_->UseRightToLeftAlignment();
    // The width is the mouse's distance from trackStart_, mirrored in right-to-left mode. In
    // left-to-right, trackStart_.x 20 and the mouse at 150 give 130, before SetWidth clamps it.
    const int width = rtl ? trackStart_.x - p.x : p.x - trackStart_.x;
    TLazyTreeColumn& column = *(*columns_)[index];
    // Without a valid autoSizeIndex_, the last column by index counts as the auto-size column.
    const TColumnIndex autoSize = columns_->IsValidColumn(autoSizeIndex_) ? autoSizeIndex_ : columns_->Count() - 1;
    const TColumnIndex neighbour =
        rtl ? columns_->PreviousVisibleColumn(index) : columns_->NextVisibleColumn(index);
    // The auto-size column keeps the total: its neighbour gives or takes.
    if (options_.Has(hoAutoResize) && index == autoSize && columns_->IsValidColumn(neighbour) &&
        (*columns_)[neighbour]->Options().Has(coResizable) && width > column.MinWidth() &&
        width < column.MaxWidth()) {
      // This applies only strictly inside the column's limits: widening it from 100 to 120 shrinks
      // the neighbour from 200 to 180.
      TLazyTreeColumn& next = *(*columns_)[neighbour];
      next.SetWidth(next.Width() - (width - column.Width()));
    } else {
      column.SetWidth(width);
    }
    return true;
  }
  if (states_.Has(hsHeightTracking)) {
    bool allowed = true;
    // The handler may change this copy. Its y, counted from the header's bottom edge, is added to
    // the height, so height 20 and y 5 give 25.
    Point at = p;
    tree_->OnHeaderHeightTracking(this, at, shift, allowed);
    // Client y 0 is the header's bottom edge, wherever the header ends.
    if (allowed) SetHeight(height_ + at.y);
    return true;
  }
  if (states_.Has(hsDragPending)) {
    const Point screen = tree_->ClientToScreen(p);
    const int threshold = CurrentBackend().DragThreshold();
    const TColumnIndex pressed = columns_->DownIndex;
    if (!options_.Has(hoDrag) || !columns_->IsValidColumn(pressed)) return true;
    // leftTrackPos_ is the press point in screen coordinates. The drag starts once either axis
    // passes the threshold: with threshold 4, a move of 3,3 stays pending and 5,0 starts it.
    if (std::abs(screen.x - leftTrackPos_.x) <= threshold && std::abs(screen.y - leftTrackPos_.y) <= threshold)
      return true;
    bool allowed = true;
    tree_->OnHeaderDragging(this, pressed, allowed);
    if (!allowed) return true;
    tree_->KillTreeTimer(HeaderTimer);
    // Hover and down marks are cleared before StartColumnDrag paints the caption into the drag
    // image.
    columns_->HoverIndex = columns_->DownIndex = NoColumn;
    Invalidate((*columns_)[pressed]);
    StartColumnDrag();
    states_ = (states_ - THeaderStates{hsDragPending}) | THeaderStates{hsDragging};
  }
  // This also runs on the move that started the drag, so the drop target and image follow at once.
  if (states_.Has(hsDragging)) {
    UpdateDropTarget(p);
    dragImage_->MoveImageTo(tree_->ClientToScreen(p));
  }
  return true;
}

// Uses the column under the press point, not the current one. It paints that column's header part
// into a bitmap of its width and the header's height and shows it as the drag image. With no
// column there, dragIndex_ becomes NoColumn and no image is shown.
void TLTHeader::StartColumnDrag() {
  columns_->DropTarget = NoColumn;
  const Point press = tree_->ScreenToClient(leftTrackPos_);
  dragIndex_ = columns_->ColumnAtPoint({press.x, HeaderY(press.y)}, true);
  if (!columns_->IsValidColumn(dragIndex_)) {
    dragIndex_ = NoColumn;
    return;
  }
  const TLazyTreeColumn& column = *(*columns_)[dragIndex_];
  Bitmap picture(column.Width(), height_);
  Canvas& canvas = picture.GetCanvas();
  canvas.GetBrush().SetColor(clBtnFace);
  canvas.FillRect({0, 0, column.Width(), height_});
  PaintHeaderArea(canvas, {column.Left(), 0, column.Left() + column.Width(), height_}, {0, 0});
  dragImage_->MoveRestriction = options_.Has(hoRestrictDrag) ? dmrHorizontalOnly : dmrNone;
  // The header lies above client y 0, so its top is at -height_.
  dragImage_->PrepareImagesAt(picture, tree_->ClientToScreen({column.LeftInClient(), -height_}), leftTrackPos_);
  dragImage_->ShowOnScreen();
}

void TLTHeader::UpdateDropTarget(Point p) {
  int left = 0;
  int right = 0;
  TColumnIndex target = columns_->ColumnAndBoundsAtPoint({p.x, HeaderY(p.y)}, true, left, right);
  if (target < 0) target = NoColumn;
  // before marks the left half of the target: with bounds 100 and 200 the middle is 150, so x 140
  // drops before and 160 after.
  const bool before = p.x < (left + right) / 2;
  // With no change in target or half there is no repaint.
  if (target == columns_->DropTarget && before == dropBefore_) return;
  const TColumnIndex old = columns_->DropTarget;
  columns_->DropTarget = target;
  dropBefore_ = before;
  // The caption's image stays on the screen over the marks it covers.
  if (columns_->IsValidColumn(old) || columns_->IsValidColumn(target)) tree_->UpdateWindowAndDragImage({}, true);
}

// Ends the drag image, then either moves the dragged column beside the target or reports it
// dragged out. Drag index and drop target are reset in all cases.
void TLTHeader::DropColumn(Point client) {
  const Point screen = tree_->ClientToScreen(client);
  dragImage_->FinishDrag();
  // The tree's window on the screen: its client area with the frame and the header around it.
  const Rect frame = tree_->HeaderFrameRect();
  const Point origin = tree_->ClientToScreen({-frame.left, -frame.top - height_});
  const Rect window{origin.x, origin.y, origin.x + tree_->Width(), origin.y + tree_->Height()};
  const TColumnIndex target = columns_->DropTarget;
  if (columns_->IsValidColumn(dragIndex_)) {
    TLazyTreeColumn& dragged = *(*columns_)[dragIndex_];
    // A release on no column, on the dragged column itself or outside the window counts as dragged
    // out.
    if (columns_->IsValidColumn(target) && target != dragIndex_ && window.Contains(screen)) {
      const int targetPosition = static_cast<int>((*columns_)[target]->Position());
      const int oldPosition = static_cast<int>(dragged.Position());
      const bool leftOfTarget = oldPosition < targetPosition;
      int position;
      // Positions count with the dragged column taken out. From 1, dropping before target 4 gives
      // 3 and after it gives 4. From 5, before target 2 gives 2 and after gives 3.
      if (dropBefore_)
        position = leftOfTarget ? std::max(targetPosition - 1, 0) : targetPosition;
      else
        position = leftOfTarget ? targetPosition : targetPosition + 1;
      dragged.SetPosition(static_cast<TColumnPosition>(position));
      tree_->OnHeaderDragged(this, dragIndex_, oldPosition);
    } else {
      tree_->OnHeaderDraggedOut(this, dragIndex_, screen);
    }
  }
  dragIndex_ = NoColumn;
  columns_->DropTarget = NoColumn;
  Invalidate();
}

}  // namespace treeview
