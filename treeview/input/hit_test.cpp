// Which node, column and part of a node lies under a point, and where a
// node lies in the content.
#include <algorithm>

#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

int TBaseLazyTree::FixedAreaWidth() const { return header_->UseColumns() ? header_->Columns().FixedAreaWidth() : 0; }

int TBaseLazyTree::AbsoluteNodeTop(TLTNode* node) {
  int top = 0;
  for (TLTNode* current = node; current && current != root_; current = current->Parent) {
    for (TLTNode* sibling = current->PrevSibling; sibling; sibling = sibling->PrevSibling)
      if (sibling->Has(nfVisible) && !FilteredAway(sibling)) top += static_cast<int>(sibling->TotalHeight);
    if (current->Parent != root_) top += current->Parent->NodeHeight;
  }
  return top;
}

Rect TBaseLazyTree::GetDisplayRect(TLTNode* node, int column, bool textOnly) {
  if (!node || node == root_) return {};
  const int top = AbsoluteNodeTop(node) + scroll_.OffsetY;
  Rect r{0, top, std::max(ClientWidth(), scroll_.RangeX), top + node->NodeHeight};
  if (header_->UseColumns()) {
    if (column < 0) column = header_->MainColumn();
    if (header_->Columns().IsValidColumn(column)) {
      header_->Columns().ColumnBounds(column, r.left, r.right);
    }
  } else {
    r = r.Offset(scroll_.OffsetX, 0);
  }
  if (textOnly && (column == header_->MainColumn() || !header_->UseColumns())) {
    const int depth = NodeDepth(node) + (options_->PaintOptions().Has(toShowRoot) ? 1 : 0);
    r.left += margin_ + std::max(depth, 0) * indent_;
    r.right = std::min(r.right, r.left + CaptionWidth(node, column));
  }
  return r;
}

void TBaseLazyTree::HitTestAt(int x, int y, bool relative, TLTHitResult& hit) {
  hit = TLTHitResult{};
  if (x < 0) hit.Zones.Include(hzToLeft);
  if (x > std::max(ClientWidth(), scroll_.RangeX)) hit.Zones.Include(hzToRight);
  if (y < 0) hit.Zones.Include(hzAbove);
  if (y > std::max(ClientHeight(), scroll_.RangeY)) hit.Zones.Include(hzBelow);
  const int clientX = x;
  if (relative) {
    if (x >= FixedAreaWidth()) x += EffectiveOffsetX();
    y -= scroll_.OffsetY;
  }
  if (!hit.Zones.Empty()) return;
  int nodeTop = 0;
  TLTNode* node = NodeAtPosition(y, false, &nodeTop);
  if (!node) {
    hit.Zones.Include(hzNowhere);
    return;
  }
  if (!node->Has(nfInitialized)) InitNodeNow(node);
  hit.Node = node;
  int left = 0;
  int right = std::max(ClientWidth(), scroll_.RangeX);
  if (header_->UseColumns()) {
    TLazyTreeColumns& columns = header_->Columns();
    hit.Column = columns.ColumnAndBoundsAtPoint({clientX, 0}, relative, left, right);
    if (relative && clientX >= FixedAreaWidth()) {
      left += EffectiveOffsetX();
      right += EffectiveOffsetX();
    }
    if (hit.Column >= 0 && options_->AutoOptions().Has(toAutoSpanColumns)) {
      auto empty = [&](int column) { return ColumnIsEmpty(node, column); };
      // An empty cell belongs to the text spilling into it from the left.
      while (empty(hit.Column)) {
        const int previous = columns.PreviousVisibleColumn(hit.Column);
        if (previous < 0) break;
        hit.Column = previous;
        left -= columns[previous]->Width();
      }
      for (int next = columns.NextVisibleColumn(hit.Column); next >= 0 && empty(next);
           next = columns.NextVisibleColumn(next))
        right += columns[next]->Width();
    }
  } else {
    hit.Column = NoColumn;
  }
  if (hit.Column == InvalidColumn) {
    hit.Zones.Include(hzNowhere);
    return;
  }
  hit.Zones.Include(hzOnNode);
  if (options_->MiscOptions().Has(toNodeHeightResize)) {
    const int bottom = nodeTop + node->NodeHeight;
    if (y <= nodeTop + 1)
      hit.Zones.Include(hzUpperEdge);
    else if (y >= bottom - 3)
      hit.Zones.Include(hzLowerEdge);
  }
  const int cellWidth = right - left;
  bool mirrored = false;
  if (header_->UseColumns() && hit.Column >= 0)
    mirrored = header_->Columns()[hit.Column]->UseRightToLeftReading();
  else if (!header_->UseColumns())
    mirrored = UseRightToLeftReading();
  int inCell = x - left;
  if (mirrored) inCell = cellWidth - 1 - inCell;
  ZoneDetermination(node, hit.Column, inCell, cellWidth, hit);
}

void TBaseLazyTree::ZoneDetermination(TLTNode* node, int column, int x, int cellWidth, TLTHitResult& hit) {
  const bool mainColumn = !header_->UseColumns() || column == header_->MainColumn();
  const TLTPaintOptions paint = options_->PaintOptions();
  int indent = 0;
  if (mainColumn) {
    if (paint.Has(toFixedIndent))
      indent = indent_;
    else
      indent = indent_ * (NodeDepth(node) + (paint.Has(toShowRoot) ? 1 : 0));
  }
  if (mainColumn && x < margin_ + indent) {
    if (paint.Has(toShowButtons) && node->Has(nfHasChildren) && x >= margin_ + indent - indent_) {
      hit.Zones.Include(hzOnButton);
      // The expand button: 9 pixels wide, centred in the last indentation level.
      constexpr int kButtonSize = 9;
      const int buttonRight = margin_ + indent - (indent_ - kButtonSize) / 2;
      if (x >= buttonRight - kButtonSize && x < buttonRight) hit.Zones.Include(hzOnButtonImage);
    }
    return;
  }
  if (!mainColumn && options_->MiscOptions().Has(toReportMode)) return;
  int p = margin_ + indent;
  ImageList* checks = CheckImages();
  if (mainColumn && options_->MiscOptions().Has(toCheckSupport) && checks && node->CheckType != ctNone) {
    p += checks->Width() + 2;
    if (x < p) {
      hit.Zones = TLTHitZones{hzOnNode, hzOnCheckBox};
      return;
    }
  }
  if (StateImages() && GetImageIndex(node, ikState, column) >= 0) {
    p += StateImages()->Width() + 2;
    if (x < p) hit.Zones.Include(hzOnStateImage);
  }
  if (Images() && GetImageIndex(node, ikNormal, column) >= 0) {
    const int before = p;
    p += Images()->Width() + 2;
    if (x >= before && x < p) hit.Zones.Include(hzOnImage);
  }
  if (hit.Zones.Has(hzOnStateImage) || hit.Zones.Has(hzOnImage)) return;
  const int width = CaptionWidth(node, column);
  TAlignment alignment = header_->UseColumns() && column >= 0 ? header_->Columns()[column]->Alignment() : alignment_;
  if (width <= cellWidth - p) {
    switch (alignment) {
      case taRightJustify:
        if (x < cellWidth - width) {
          hit.Zones.Include(hzLeftOfLabel);
          return;
        }
        break;
      case taCenter: {
        const int start = (cellWidth + p - width) / 2;
        if (x < start) {
          hit.Zones.Include(hzLeftOfLabel);
          return;
        }
        if (x >= start + width) {
          hit.Zones.Include(hzRightOfLabel);
          return;
        }
        break;
      }
      case taLeftJustify:
        if (x >= p + width) {
          hit.Zones.Include(hzRightOfLabel);
          return;
        }
        break;
    }
  }
  hit.Zones.Include(hzOnLabel);
}

}  // namespace treeview
