// The animated expand and collapse and its scrolling, and showing a node at
// the top of the client area.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "toolkit/controls/application.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// Moves an area by amount pixels and answers the strip it uncovered.
Rect ScrollArea(Canvas& canvas, const Rect& area, TToggleDirection direction, int amount) {
  const int dy = direction == tdUp ? -amount : amount;
  canvas.ScrollDC(0, dy, area, area);
  if (direction == tdUp) return {area.left, area.bottom - amount - 1, area.right, area.bottom};
  return {area.left, area.top, area.right, area.top + amount + 1};
}

}  // namespace

bool TBaseLazyTree::ToggleScrollStep(int step, TToggleAnimationData& data) {
  if (!data.Canvas || step <= 0) return true;
  Canvas& canvas = *data.Canvas;
  const bool firstMoves = data.ScrollDirection1 != tdNone;
  if (firstMoves) {
    const Rect strip = ScrollArea(canvas, data.R1, data.ScrollDirection1, step);
    if (!data.NoFill) {
      if (header_->UseColumns()) {
        const TLazyTreeColumns& columns = header_->Columns();
        for (int column = columns.FirstVisibleColumn(); column >= 0; column = columns.NextVisibleColumn(column)) {
          const TLazyTreeColumn* c = columns[column];
          const int left = c->LeftInClient();
          if (left >= ClientWidth()) break;
          canvas.GetBrush().SetColor(c->Options().Has(coParentColor) || ForcedTheme ? GetColor() : c->Color());
          canvas.FillRect({left, strip.top, left + c->Width(), strip.bottom});
        }
      } else {
        canvas.GetBrush().SetColor(data.Brush);
        canvas.FillRect(strip);
      }
    }
  }
  if (data.ScrollDirection2 != tdNone) {
    int amount = step;
    if (firstMoves && data.ScaleFactor > 0) {
      // Whole pixels now, the fraction kept for the next frame.
      const double exact = step * data.ScaleFactor + data.Carry;
      // A hair over the floor: a share that comes out whole must not lose a pixel to rounding.
      amount = static_cast<int>(std::floor(exact + 1e-9));
      data.Carry = exact - amount;
    }
    if (amount > 0) ScrollArea(canvas, data.R2, data.ScrollDirection2, amount);
  }
  return true;
}

void TBaseLazyTree::ShowNodeAtTop(TLTNode* node) {
  if (!node || node == root_) return;
  for (TLTNode* parent = node->Parent; parent && parent != root_; parent = parent->Parent)
    if (!parent->Has(nfExpanded)) ToggleNode(parent);
  const Rect r = DisplayRect(node, NoColumn, false);
  SetOffsetY(scroll_.OffsetY - r.top);
}

void TBaseLazyTree::AnimateToggle(TLTNode* node, bool expanding, std::int64_t childrenHeight) {
  if (change_.UpdateCount > 0 || !options_->AnimationOptions().Has(toAnimatedToggle) || !HandleAllocated() ||
      childrenHeight <= 0 || !IsFullyVisible(node))
    return;
  TheApplication().CancelHint();
  Update();
  const Rect row = DisplayRect(node, NoColumn, false);
  const bool above = options_->PaintOptions().Has(toChildrenAbove);
  const int height = ClientHeight();
  TToggleAnimationData data;
  // The children open below the node, or above it with toChildrenAbove:
  // what lies on that side of the node makes way or closes up.
  if (above) {
    data.R1 = {0, 0, ClientWidth(), std::min(row.top, height)};
    data.ScrollDirection1 = expanding ? tdUp : tdDown;
  } else {
    data.R1 = {0, std::max(row.bottom, 0), ClientWidth(), height};
    data.ScrollDirection1 = expanding ? tdDown : tdUp;
  }
  const int shift = options_->AnimationOptions().Has(toAdvancedAnimatedToggle)
                        ? ToggleViewShift(node, expanding, static_cast<int>(childrenHeight), row.top)
                        : 0;
  if (data.R1.IsEmpty()) {
    if (shift == 0) return;
    data.R1 = {};
    data.ScrollDirection1 = tdNone;
  }
  const bool firstMoves = data.ScrollDirection1 != tdNone;
  int total = firstMoves ? static_cast<int>(std::min<std::int64_t>(childrenHeight, data.R1.Height())) : std::abs(shift);
  if (shift != 0) {
    // The whole view moves too, to where the tree will scroll after the
    // toggle: the first area by the children's height, the view by the shift.
    data.R2 = {0, 0, ClientWidth(), height};
    data.ScrollDirection2 = shift > 0 ? tdDown : tdUp;
    if (firstMoves) {
      total = static_cast<int>(std::min<std::int64_t>(childrenHeight, height));
      data.ScaleFactor = double(std::abs(shift)) / total;
    }
  }
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().WindowDevice(Handle()));
  data.Canvas = &canvas;
  data.Brush = GetColor();
  const Rect first = data.R1;
  const TDragImageHider hider(ShownDragImages());
  RunAnimation(total, AnimationDuration(), [&](int done, int stepSize) {
    // The closing frame must not scroll past the children's height.
    const int step = std::min(stepSize, total - done);
    if (shift != 0 && firstMoves) {
      // The first area's edge at the node follows the node as the view moves.
      const int moved = static_cast<int>(std::floor(done * data.ScaleFactor + 1e-9)) * (shift > 0 ? 1 : -1);
      if (above)
        data.R1.bottom = std::clamp(first.bottom + moved, 0, height);
      else
        data.R1.top = std::clamp(first.top + moved, 0, height);
    }
    return step <= 0 || ToggleScrollStep(step, data);
  });
}

int TBaseLazyTree::ToggleViewShift(TLTNode* node, bool expanding, int childrenHeight, int nodeTop) const {
  const int height = ClientHeight();
  const int offset = scroll_.OffsetY;
  if (options_->PaintOptions().Has(toChildrenAbove)) {
    // The view follows the node unless it would pass the content's top.
    if (expanding) return 0;
    const int held = std::clamp(offset + childrenHeight, std::min(0, height - (scroll_.RangeY - childrenHeight)), 0);
    return held - offset - childrenHeight;
  }
  if (!expanding)
    return std::clamp(offset, std::min(0, height - (scroll_.RangeY - childrenHeight)), 0) - offset;
  if (!options_->AutoOptions().Has(toAutoScrollOnExpand)) return 0;
  // As ToggleNode scrolls new children into view, the node staying in it.
  const int beyond = nodeTop + static_cast<int>(node->TotalHeight) + childrenHeight - height;
  return beyond > 0 && nodeTop > 0 ? -std::min(beyond, nodeTop) : 0;
}

}  // namespace treeview
