// Selecting with the mouse beyond a plain click: Shift and Ctrl clicks, and
// the band drawn with the mouse, which selects the nodes it covers.
#include <algorithm>

#include "treeview/graphics/graphics_helpers.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

// A plain click adds the node if it is unselected and makes it the anchor; this method does not
// deselect any other node on that path.
void TBaseLazyTree::HandleClickSelection(TLTNode* node, ShiftState shift, bool dragPossible) {
  if (!node || node == root_) return;
  const bool ctrl = shift & ssCtrl, withShift = shift & ssShift;
  if (!ctrl) {
    if (!withShift) {
      if (!Selected(node)) {
        AddNodeToSelection(node);
        InvalidateNode(node);
      }
      selection_.RangeAnchor = node;
      return;
    }
    // Without an anchor, a range starts at the first top-level node.
    if (!selection_.RangeAnchor) selection_.RangeAnchor = root_->FirstChild;
    // Shift alone passes false and Ctrl+Shift passes true as the last argument.
    SelectRange(selection_.RangeAnchor, node, false);
    Invalidate();
    return;
  }
  if (!withShift) {
    // Under the sibling constraint, a Ctrl click does not move the anchor.
    if (!options_->SelectionOptions().Has(toSiblingSelectConstraint)) selection_.RangeAnchor = node;
    // When a drag may start, the toggle is left to a state flag instead of being done now.
    if (dragPossible)
      ChangeStates({tsToggleFocusedSelection}, {});
    else if (Selected(node))
      RemoveFromSelectionNow(node);
    else
      AddNodeToSelection(node);
  } else {
    SelectRange(selection_.RangeAnchor ? selection_.RangeAnchor : root_->FirstChild, node, true);
  }
  Invalidate();
}

bool TBaseLazyTree::HitByBand(TLTNode* node, int top, const Rect& band, int textStart, int textLimit) {
  const int bottom = top + node->NodeHeight;
  // Rows overlap only strictly. Example: a row at 40 with height 18 ends at 58, so a band starting
  // at 58 misses it.
  if (band.top >= bottom || band.bottom <= top) return false;
  const TLTSelectionOptions selection = options_->SelectionOptions();
  const bool useColumns = header_->UseColumns();
  const int main = header_->MainColumn();
  const TLazyTreeColumns& columns = header_->Columns();
  const TLazyTreeColumn* column = columns.IsValidColumn(main) ? columns[main] : nullptr;
  const bool rightToLeft = column ? column->BiDiMode() != BiDiMode::LeftToRight : UseRightToLeftReading();
  // Work left to right, then mirror a right-to-left cell around its bounds.
  int cellLeft = 0, cellRight = 0;
  if (column) {
    cellLeft = column->Left();
    cellRight = cellLeft + column->Width();
  } else {
    RowBounds(cellLeft, cellRight);
  }
  if (selection.Has(toSimpleDrawSelection) || selection.Has(toFullRowSelect)) {
    // Simple or full-row selection counts everything from the text start to the cell's far side,
    // mirrored for right-to-left. Example: cell 0..200 and text start 30 reach to 170 from the
    // right.
    if (rightToLeft) return (!useColumns || band.right > 0) && cellLeft + cellRight - textStart > band.left;
    return (!useColumns || band.left < columns.TotalWidth()) && textStart < band.right;
  }
  // Left to right, the room ends at the text limit, widened over spanned columns.
  int end = rightToLeft ? cellRight : textLimit;
  if (!rightToLeft && column) {
    int spanLeft = cellLeft, spanRight = cellRight;
    SpannedCell(node, main, spanLeft, spanRight);
    if (spanRight > cellRight) end = spanRight;
  }
  const int start = textStart;
  const int width = CaptionWidth(node, main);
  int left = start, right = end;
  // Only a caption narrower than its room is placed by alignment. Example: start 30, end 130,
  // width 40 and centred gives 60..100.
  if (width < end - start) {
    // A right-to-left cell shows its alignment mirrored, so before the
    // mirroring it stands as given.
    const TAlignment alignment = column ? column->Alignment() : alignment_;
    if (alignment == taLeftJustify) {
      right = start + width;
    } else if (alignment == taRightJustify) {
      left = end - width;
    } else {
      left = start + (end - start - width) / 2;
      right = left + width;
    }
  }
  if (rightToLeft) {
    // Mirroring around the cell: with cell 0..200, the span 60..100 becomes 100..140.
    const int mirroredLeft = cellLeft + cellRight - right;
    right = cellLeft + cellRight - left;
    left = mirroredLeft;
  }
  return band.left < right && band.right > left;
}

bool TBaseLazyTree::HandleDrawSelection(Rect previous, Rect current) {
  // Only nodes whose membership differs between the two bands are touched, so each drag step costs
  // only the change.
  if (!states_.Has(tsDrawSelecting) || root_->ChildCount == 0) return false;
  previous = NormalizeRect(previous);
  current = NormalizeRect(current);
  // Additions are gathered in tempNodes_ and added as one batch below.
  ClearTempNodes();
  const TLTPaintOptions paint = options_->PaintOptions();
  const bool checks = options_->MiscOptions().Has(toCheckSupport) && CheckImages();
  const int main = header_->MainColumn();
  const TLazyTreeColumns& columns = header_->Columns();
  const TLazyTreeColumn* column = columns.IsValidColumn(main) ? columns[main] : nullptr;
  int cellLeft = 0, textLimit = 0;
  if (column) {
    cellLeft = column->Left();
    textLimit = cellLeft + column->Width();
  } else {
    RowBounds(cellLeft, textLimit);
  }
  // With Ctrl the band toggles nodes instead of selecting them.
  const bool toggle = input_.DrawSelShiftState & ssCtrl;

  // The scan covers the rows of both bands, so nodes the band just left are reached too.
  const int from = std::min(previous.top, current.top), to = std::max(previous.bottom, current.bottom);
  int top = 0;
  TLTNode* node = NodeAtPosition(std::max(from, 0), false, &top);
  bool changed = false;
  while (node && top <= to) {
    // The text start for the main column: margin, one indent per level (plus one when the root
    // shows), then check, normal and state images, each with 2 pixels of spacing.
    int offset = margin_ + (NodeDepth(node) + (paint.Has(toShowRoot) ? 1 : 0)) * indent_;
    if (checks && node->CheckType != ctNone) offset += CheckImages()->Width() + 2;
    if (Images() && GetImageIndex(node, ikNormal, main) >= 0) offset += Images()->Width() + 2;
    if (StateImages() && GetImageIndex(node, ikState, main) >= 0) offset += StateImages()->Width() + 2;
    const int textStart = cellLeft + offset;
    const bool inPrevious = HitByBand(node, top, previous, textStart, textLimit);
    const bool inCurrent = HitByBand(node, top, current, textStart, textLimit);
    if (inPrevious != inCurrent) {
      changed = true;
      // When toggling, a node that changed is removed if selected and added otherwise. Otherwise,
      // leaving the band removes it and entering adds it.
      if (toggle ? Selected(node) : !inCurrent)
        RemoveFromSelection(node);
      else if (!Selected(node))
        AddToTempNodes(node);
    }
    top += node->NodeHeight;
    node = NextVisibleNodeNoInit(node);
  }
  if (changed) {
    // Compaction runs after the removals and before the batch is added.
    CompactSelection();
    if (!tempNodes_.empty()) {
      AddNodesToSelection(tempNodes_.data(), static_cast<std::uint32_t>(tempNodes_.size()));
      ClearTempNodes();
    }
    // One change notification covers the whole step.
    NoteChange(nullptr);
  }
  return changed;
}

}  // namespace treeview
