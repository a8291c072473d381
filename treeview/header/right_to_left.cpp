// The header when the tree's reading order changes: the window takes the
// layout's extended styles (the vertical bar moves to the other side), the
// part of the content in view stays in view, and with
// toAutoBidiColumnOrdering the columns run in the layout's order.
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

void TLTHeader::TreeBiDiModeChanged() {
  const bool rightToLeft = tree_->UseRightToLeftAlignment();
  const bool flipped = rightToLeft != rightToLeftLayout_;
  rightToLeftLayout_ = rightToLeft;
  if (tree_->options_->AutoOptions().Has(toAutoBidiColumnOrdering)) columns_->ReorderColumns(rightToLeft);
  if (!tree_->HandleAllocated()) return;
  tree_->RecreateWnd();
  tree_->HandleNeeded();
  tree_->UpdateHorizontalRange();
  if (flipped) {
    // Offset 0 shows the content's start in reading order: its left end
    // left to right, its right end right to left. The view keeps its place.
    const int offset = tree_->ClientWidth() - tree_->RangeX() - tree_->OffsetX();
    tree_->SetOffsets({offset, tree_->OffsetY()});
  }
  RecalculateHeader();
  Invalidate();
  tree_->Invalidate();
}

}  // namespace treeview
