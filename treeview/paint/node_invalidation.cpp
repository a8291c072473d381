// Repainting parts of the tree: a node's row, a column, everything below a
// node, and a row redrawn at once; and scrolling a column into view.
#include <algorithm>

#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

// The rectangle is returned even when nothing is invalidated, without a window or inside an
// update; null and the root give an empty one.
Rect TBaseLazyTree::RepaintNode(TLTNode* node) {
  if (!node || node == root_) return {};
  const Rect r = DisplayRect(node, NoColumn, false);
  if (HandleAllocated() && change_.UpdateCount == 0) CurrentBackend().Invalidate(Handle(), &r, false);
  return r;
}

void TBaseLazyTree::InvalidateColumn(int column) {
  // An open update or an invalid column invalidates nothing; the strip keeps the client's full
  // height between the column's bounds.
  if (!HandleAllocated() || change_.UpdateCount > 0 || !header_->Columns().IsValidColumn(column)) return;
  Rect r = ClientRect();
  header_->Columns().ColumnBounds(column, r.left, r.right);
  CurrentBackend().Invalidate(Handle(), &r, false);
}

void TBaseLazyTree::InvalidateToBottom(TLTNode* node) {
  if (!HandleAllocated() || change_.UpdateCount > 0) return;
  if (!node || node == root_) {
    Invalidate();
    return;
  }
  if (!node->Has(nfInitialized) || !IsEffectivelyVisible(node) || !IsFullyVisible(node)) return;
  Rect r = DisplayRect(node, NoColumn, false);
  if (r.top >= ClientHeight()) return;
  // With children painted above, an expanded node's area starts higher by its NodeHeight plus its
  // TotalHeight.
  if (options_->PaintOptions().Has(toChildrenAbove) && node->Has(nfExpanded))
    r.top -= node->NodeHeight + static_cast<int>(node->TotalHeight);
  r.bottom = ClientHeight();
  r.left = 0;
  r.right = ClientWidth();
  CurrentBackend().Invalidate(Handle(), &r, false);
}

void TBaseLazyTree::RedrawNodeNow(TLTNode* node) {
  if (!HandleAllocated() || !node || node == root_) return;
  const Rect r = DisplayRect(node, NoColumn, false);
  CurrentBackend().Invalidate(Handle(), &r, false);
  CurrentBackend().UpdateWindow(Handle());
}

bool TBaseLazyTree::ScrollColumnIntoView(int column, bool center) {
  const TLazyTreeColumns& columns = header_->Columns();
  if (!header_->UseColumns() || !columns.IsValidColumn(column)) return false;
  // The formulas below work in client coordinates.
  const int left = columns[column]->LeftInClient();
  const int right = left + columns[column]->Width();
  const int fixed = FixedAreaWidth();
  const int clientWidth = ClientWidth();
  const int current = EffectiveOffsetX();
  int position = current;
  if (center) {
    // Current 0, left 500, right 600, fixed 100 and client 400 give 0 + 500 - 50 - 200 + 50 = 300,
    // which puts the column at 200 to 300, centred in the client's non-fixed part.
    position = current + left - fixed / 2 - clientWidth / 2 + (right - left) / 2;
  } else if (right > clientWidth) {
    // Past the right edge the column's right end is aligned with the client's: right 450, client
    // 400 and current 0 give 50.
    position = right - clientWidth + current;
  } else if (left < fixed) {
    position = current - (fixed - left);
  }
  if (position != current)
    SetOffsetX(UseRightToLeftAlignment() ? clientWidth - scroll_.RangeX + position : -position);
  return true;
}

}  // namespace treeview
