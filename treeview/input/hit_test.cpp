// Which node, column and part of a node lies under a point, and where a
// node lies in the content.
#include <algorithm>

#include "toolkit/graphics/backend.h"
#include "toolkit/graphics/canvas.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

using namespace toolkit;

// The width of the fixed columns, which do not scroll sideways; 0 without columns.
int TBaseLazyTree::FixedAreaWidth() const { return header_->UseColumns() ? header_->Columns().FixedAreaWidth() : 0; }

void TBaseLazyTree::RowBounds(int& left, int& right) const {
  // Example with a content width of 300 on a 500-wide client: left to right the row spans 0..500,
  // right to left it spans -200..300.
  const int width = std::max(scroll_.RangeX, ClientWidth());
  // Right to left the effective offset maps the content's right end to the
  // client's right edge, so a narrower content's row reaches left of 0.
  right = UseRightToLeftAlignment() ? scroll_.RangeX : width;
  left = right - width;
}

// Sums the shown heights of all earlier siblings at each level, plus each ancestor's own row
// unless that ancestor is filtered away. Example: a second child whose earlier sibling shows 18
// under a 20-high first top-level node gets 38.
int TBaseLazyTree::AbsoluteNodeTop(TLTNode* node) {
  if (!node || node == root_) return 0;
  // Row heights up to the node must be known before they are summed.
  MeasureRowsUpTo(node);
  const bool childrenAbove = options_->PaintOptions().Has(toChildrenAbove);
  int top = 0;
  // With children above, a node's open children come before its own row,
  // and a parent's row after its children.
  if (childrenAbove && node->Has(nfExpanded)) top += static_cast<int>(node->TotalHeight) - node->NodeHeight;
  for (TLTNode* current = node; current && current != root_; current = current->Parent) {
    for (TLTNode* sibling = current->PrevSibling; sibling; sibling = sibling->PrevSibling)
      top += static_cast<int>(ShownHeight(sibling));
    if (!childrenAbove && current->Parent != root_ && !FilteredAway(current->Parent))
      top += current->Parent->NodeHeight;
  }
  return top;
}

Rect TBaseLazyTree::DisplayRect(TLTNode* node, int column, bool textOnly, bool unclipped, bool applyContentMargin) {
  TreeAssert(node != nullptr, u"Node must not be nil.");
  TreeAssert(node != root_, u"Node must not be the hidden root node.");
  const bool useColumns = header_->UseColumns();
  // Only the main column, or a tree without columns, is indented and gets the check box.
  const bool main = column == NoColumn || !useColumns || column == header_->MainColumn();
  if (!node->Has(nfInitialized)) InitNodeNow(node);
  if (!IsEffectivelyVisible(node)) return {};
  const TLTPaintOptions paint = options_->PaintOptions();
  int indent = 0;
  // With a fixed indent the ancestor walk is skipped and indent stays 0 here.
  if (!paint.Has(toFixedIndent)) {
    // A node inside a collapsed or hidden ancestor has no row.
    for (TLTNode* n = node; n != root_; n = n->Parent) {
      if (!n->Has(nfVisible) || !n->Parent->Has(nfExpanded)) return {};
      // Each ancestor below the hidden root adds one indent; a top-level node adds none.
      if (main && n->Parent != root_) indent += indent_;
    }
  }
  const int top = AbsoluteNodeTop(node);
  Rect r{0, top, 0, top + node->NodeHeight};
  RowBounds(r.left, r.right);
  const bool realColumn = column >= 0 && useColumns && header_->Columns().IsValidColumn(column);
  if (realColumn) {
    // Column bounds get only the vertical scroll added, while the row bounds are shifted by the
    // horizontal offset. The column's last pixel is dropped.
    header_->Columns().ColumnBounds(column, r.left, r.right);
    r.right -= 1;
    r = r.Offset(0, scroll_.OffsetY);
  } else {
    r = r.Offset(-EffectiveOffsetX(), scroll_.OffsetY);
  }
  if (!textOnly) return r;

  int offset = margin_ + indent;
  if (main) {
    if (paint.Has(toShowRoot)) offset += indent_;
    ImageList* checks = CheckImages();
    if (options_->MiscOptions().Has(toCheckSupport) && checks && node->CheckType != ctNone)
      offset += checks->Width() + 2;
  }
  if (StateImages() && GetImageIndex(node, ikState, column) >= 0) offset += StateImages()->Width() + 2;
  if (Images() && GetImageIndex(node, ikNormal, column) >= 0) offset += ImageSize(node).cx + 2;
  TAlignment alignment = realColumn ? header_->Columns()[column]->Alignment() : alignment_;
  const bool rightToLeft =
      realColumn ? header_->Columns()[column]->UseRightToLeftReading() : UseRightToLeftReading();
  // Right to left, the offset comes off the right and left/right alignment swap, as both follow
  // the reading direction.
  if (rightToLeft) {
    r.right -= offset;
    if (alignment == taLeftJustify)
      alignment = taRightJustify;
    else if (alignment == taRightJustify)
      alignment = taLeftJustify;
  } else {
    r.left += offset;
  }
  const int textWidth = CaptionWidth(node, column);
  const int cellHeight = r.Height();
  if (applyContentMargin) {
    Rect cell = r;
    // The handler may shrink r to the cell's content margin; it receives a copy of the cell.
    OnBeforeCellPaint(this, GetCanvas(), node, column, cpmGetContentMargin, cell, r);
  }
  if (!unclipped) {
    // Clipped, a caption narrower than its room is placed by alignment. Example: room 100..300,
    // width 80 and centred gives 160..240.
    if (textWidth < r.Width()) {
      if (alignment == taRightJustify) {
        r.left = r.right - textWidth;
      } else if (alignment == taCenter) {
        r.left = (r.left + r.right - textWidth) / 2;
        r.right = r.left + textWidth;
      } else {
        r.right = r.left + textWidth;
      }
    }
    return r;
  }
  // A caption wider than its room starts at the reading start and runs past the far edge.
  if (r.Width() < textWidth - 1) alignment = rightToLeft ? taRightJustify : taLeftJustify;
  // The text's own height: on the canvas being painted, else in the tree's font.
  int textHeight = 0;
  if (GetCanvas().HandleAllocated()) {
    textHeight = GetCanvas().TextHeight(u"Wy");
  } else {
    Canvas measure;
    measure.SetDevice(CurrentBackend().MeasuringDevice());
    measure.GetFont().Assign(&GetFont());
    textHeight = measure.TextHeight(u"Wy");
  }
  // The text height is capped by the row height; a taller text grows the rectangle evenly.
  // Example: a 10-high rectangle with 15-high text grows 3 each way to 16.
  textHeight = std::min(textHeight, cellHeight);
  if (textHeight > r.Height()) {
    const int grow = (textHeight - r.Height() + 1) / 2;
    r.top -= grow;
    r.bottom += grow;
  }
  if (alignment == taRightJustify) {
    r.left = r.right - textWidth;
  } else if (alignment == taCenter) {
    r.left = (r.left + r.right - textWidth) / 2;
    r.right = r.left + textWidth;
  } else {
    r.right = r.left + textWidth - 1;
  }
  return r;
}

void TBaseLazyTree::HitTestAt(int x, int y, bool relative, TLTHitResult& hit) {
  hit = TLTHitResult{};
  // Outside zones come from the unconverted coordinates, and any of them ends the test early.
  if (x < 0) hit.Zones.Include(hzToLeft);
  if (x > std::max(ClientWidth(), scroll_.RangeX)) hit.Zones.Include(hzToRight);
  if (y < 0) hit.Zones.Include(hzAbove);
  if (y > std::max(ClientHeight(), scroll_.RangeY)) hit.Zones.Include(hzBelow);
  const int clientX = x;
  if (relative) {
    // Points over the fixed columns are not shifted by the horizontal scroll.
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
  int right = 0;
  RowBounds(left, right);
  if (header_->UseColumns()) {
    TLazyTreeColumns& columns = header_->Columns();
    // Column bounds come in client coordinates and are moved into content coordinates outside the
    // fixed area.
    hit.Column = columns.ColumnAndBoundsAtPoint({clientX, 0}, relative, left, right);
    if (relative && clientX >= FixedAreaWidth()) {
      left += EffectiveOffsetX();
      right += EffectiveOffsetX();
    }
    if (hit.Column >= 0) {
      // The cells as the paint cycle fits them: an empty cell belongs to the
      // caption left of it when that caption spans over it.
      int owner = hit.Column;
      // Walks left over empty cells; the first non-empty column owns the point when its span
      // reaches the hit cell's right edge. Example: column 0 at 0..100 with a long caption and
      // column 1 empty at 100..200; a point in column 1 belongs to column 0 if its span reaches
      // 200.
      int ownerLeft = left;
      if (options_->AutoOptions().Has(toAutoSpanColumns)) {
        for (int column = hit.Column; ColumnIsEmpty(node, column);) {
          column = columns.PreviousVisibleColumn(column);
          if (column < 0) break;
          ownerLeft -= columns[column]->Width();
          if (ColumnIsEmpty(node, column)) continue;
          int spanLeft = ownerLeft, spanRight = ownerLeft + columns[column]->Width();
          SpannedCell(node, column, spanLeft, spanRight);
          if (spanRight >= right) owner = column;
          break;
        }
      }
      if (owner != hit.Column) {
        hit.Column = owner;
        left = ownerLeft;
        right = ownerLeft + columns[owner]->Width();
      }
      SpannedCell(node, hit.Column, left, right);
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
    // Resize edges are the row's top 2 pixels and its bottom 3 pixels.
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
  // Positions count from the reading start. Example: in a 200-wide right-to-left cell, offset 10
  // becomes 189.
  if (mirrored) inCell = cellWidth - 1 - inCell;
  ZoneDetermination(node, hit.Column, inCell, cellWidth, hit);
}

// Widens a cell as FitCellRect does for painting; the returned next column is not used.
void TBaseLazyTree::SpannedCell(TLTNode* node, int column, int& left, int& right) {
  CellPaintInfo info;
  info.Node = node;
  info.Column = column;
  info.CellRect = {left, 0, right, node->NodeHeight};
  info.ContentRect = info.CellRect;
  int next = InvalidColumn;
  FitCellRect(info, next);
  left = info.CellRect.left;
  right = info.CellRect.right;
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
  // Left of the text area only the button zones apply, and only for nodes with children when
  // buttons show.
  if (mainColumn && x < margin_ + indent) {
    if (paint.Has(toShowButtons) && node->Has(nfHasChildren)) {
      // The image zone lies where the button is painted, which the margin
      // does not move: a wide margin leaves it left of the last level.
      const int buttonLeft = ExpandButtonX(NodeDepth(node) + (paint.Has(toShowRoot) ? 1 : 0));
      const bool onImage = x >= buttonLeft && x < buttonLeft + PlusBitmap().Width();
      // The whole last indent level counts as the button; the image zone needs the bitmap itself.
      if (onImage || x >= margin_ + indent - indent_) hit.Zones.Include(hzOnButton);
      if (onImage) hit.Zones.Include(hzOnButtonImage);
    }
    return;
  }
  // In report mode, columns other than the main one report no subzones.
  if (!mainColumn && options_->MiscOptions().Has(toReportMode)) return;
  int p = margin_ + indent;
  ImageList* checks = CheckImages();
  if (mainColumn && options_->MiscOptions().Has(toCheckSupport) && checks && node->CheckType != ctNone) {
    p += checks->Width() + 2;
    if (x < p) {
      // The check box replaces every other zone.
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
    p += ImageSize(node).cx + 2;
    if (x >= before && x < p) hit.Zones.Include(hzOnImage);
  }
  // An image hit ends the test without any label zone.
  if (hit.Zones.Has(hzOnStateImage) || hit.Zones.Has(hzOnImage)) return;
  const int width = CaptionWidth(node, column);
  TAlignment alignment = header_->UseColumns() && column >= 0 ? header_->Columns()[column]->Alignment() : alignment_;
  // Only a caption that fits gets the zones beside it. Example centred: cell width 200, p 40 and
  // width 60 give a label at 90..150.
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
  // Anything else, including a caption wider than its room, counts as on the label.
  hit.Zones.Include(hzOnLabel);
}

}  // namespace treeview
