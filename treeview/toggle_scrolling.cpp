// The scrolling of the animated expand and collapse, and showing a node at
// the top of the client area.
#include <cmath>

#include "treeview/base_lazy_tree.h"
#include "treeview/lazy_tree_columns.h"
#include "treeview/lt_header.h"

namespace treeview {

using namespace toolkit;

namespace {

// Moves an area by amount pixels and answers the strip it uncovered.
Rect ScrollArea(Canvas& canvas, const Rect& area, TToggleDirection direction, int amount) {
  // Up moves the area by a negative amount.
  const int dy = direction == tdUp ? -amount : amount;
  canvas.ScrollDC(0, dy, area, area);
  // The uncovered strip is amount + 1 rows high: at the bottom when scrolling up, otherwise at the
  // top.
  if (direction == tdUp) return {area.left, area.bottom - amount - 1, area.right, area.bottom};
  return {area.left, area.top, area.right, area.top + amount + 1};
}

}  // namespace

bool TBaseLazyTree::ToggleScrollStep(int step, TToggleAnimationData& data) {
  // With no canvas or no positive step nothing is drawn, and the step still answers true.
  if (!data.Canvas || step <= 0) return true;
  Canvas& canvas = *data.Canvas;
  const bool firstMoves = data.ScrollDirection1 != tdNone;
  if (firstMoves) {
    const Rect strip = ScrollArea(canvas, data.R1, data.ScrollDirection1, step);
    if (!data.NoFill) {
      if (header_->UseColumns()) {
        const TLazyTreeColumns& columns = header_->Columns();
        // Each visible column's strip part gets the column's own colour, or the tree's colour when
        // coParentColor is set; painting stops at the first column that starts past the client
        // area.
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
    // The second area is scaled only when the first one moves too. E.g. step 3, factor 0.5: 1.5
    // scrolls 1 and carries 0.5, so the next step's 2.0 scrolls 2.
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
  const Rect r = GetDisplayRect(node, NoColumn, false);
  // Shifting the offset by the node's top puts that top at the client area's top edge.
  SetOffsetY(scroll_.OffsetY - r.top);
}

}  // namespace treeview
