// The animated expand and collapse and its scrolling, and showing a node at
// the top of the client area.
#include <algorithm>
#include <cmath>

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
          canvas.GetBrush().SetColor(c->Options().Has(coParentColor) ? GetColor() : c->Color());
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
      amount = static_cast<int>(std::floor(exact));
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
  TToggleAnimationData data;
  // The children open below the node, or above it with toChildrenAbove:
  // what lies on that side of the node makes way or closes up.
  if (options_->PaintOptions().Has(toChildrenAbove)) {
    data.R1 = {0, 0, ClientWidth(), std::min(row.top, ClientHeight())};
    data.ScrollDirection1 = expanding ? tdUp : tdDown;
  } else {
    data.R1 = {0, std::max(row.bottom, 0), ClientWidth(), ClientHeight()};
    data.ScrollDirection1 = expanding ? tdDown : tdUp;
  }
  if (data.R1.IsEmpty()) return;
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().WindowDevice(Handle()));
  data.Canvas = &canvas;
  data.Brush = GetColor();
  const int total = static_cast<int>(std::min<std::int64_t>(childrenHeight, data.R1.Height()));
  const TDragImageHider hider(ShownDragImages());
  RunAnimation(total, AnimationDuration(), [&](int done, int stepSize) {
    // The closing frame must not scroll past the children's height.
    const int step = std::min(stepSize, total - done);
    return step <= 0 || ToggleScrollStep(step, data);
  });
}

}  // namespace treeview
