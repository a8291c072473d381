// A cell's backdrop, painted before its decorations and content: the column
// colour, the owner's OnBeforeCellPaint, the selection or drop box, the hot
// item of the explorer theme and the focus rectangle.
#include <algorithm>

#include "toolkit/graphics/bitmap.h"
#include "treeview/graphics/blend.h"
#include "treeview/graphics/style_services.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// Every system the explorer theme exists on has the newer focus look.
constexpr bool kSystemHasNewerThemes = true;
// The tree item of "Explorer::TreeView" and the focus of "Explorer::ItemsView".
constexpr int kTreeItemPart = 1;
constexpr int kItemsViewFocusPart = 3;
// kItemSelected to kItemHotSelected are states of kTreeItemPart, drawn through DrawThemedItem;
// kFocusNormal is the one state used with kItemsViewFocusPart, in DrawThemedFocus.
constexpr int kItemSelected = 3;
constexpr int kItemSelectedNotFocus = 5;
constexpr int kItemHot = 2;
constexpr int kItemHotSelected = 6;
constexpr int kFocusNormal = 1;

void DrawThemedItem(Canvas& canvas, const Rect& r, int state) {
  canvas.DrawThemed(TLTStyleServices::ExplorerTreeItemDetails(kTreeItemPart, state), r);
}

void DrawThemedFocus(Canvas& canvas, const Rect& r, int state) {
  canvas.DrawThemed(TLTStyleServices::ItemsViewDetails(kItemsViewFocusPart, state), r);
}

// The caption's box inside the content, as wide as the caption.
Rect NarrowToCaption(Rect s, int nodeWidth, TAlignment alignment) {
  // With s from 10 to 110 and a caption 40 wide, left alignment gives 10 to 50, right alignment 70
  // to 110, and centring (10 + 110 - 40) / 2 = 40 to 80; a caption as wide as s or wider leaves s
  // unchanged, as does any other alignment.
  switch (alignment) {
    case taLeftJustify: s.right = std::min(s.right, s.left + nodeWidth); break;
    case taRightJustify: s.left = std::max(s.left, s.right - nodeWidth); break;
    case taCenter:
      if (nodeWidth < s.Width()) {
        s.left = (s.left + s.right - nodeWidth) / 2;
        s.right = s.left + nodeWidth;
      }
      break;
  }
  return s;
}

}  // namespace

// The right end comes from the total column width when columns are used, else from the client
// width with full-row selection, else from the horizontal scroll range; a vertical grid line keeps
// its last pixel, so the rectangle stops one short.
Rect TBaseLazyTree::FullRowRect(const CellPaintInfo& info) const {
  const bool fullRow = options_->SelectionOptions().Has(toFullRowSelect);
  int right = header_->UseColumns() ? header_->Columns().TotalWidth() : fullRow ? ClientWidth() : scroll_.RangeX;
  if (options_->PaintOptions().Has(toShowVertGridLines)) --right;
  return {0, info.CellRect.top, right, info.CellRect.bottom};
}

// Layers go bottom to top: column colour, the owner's event, then the drop or selection box, the
// explorer hot item and last the focus, each able to cover what came before.
void TBaseLazyTree::DrawCellBackdrop(CellPaintInfo& info, int windowLeft, int windowWidth) {
  Canvas& canvas = *info.Canvas;
  TLTNode* node = info.Node;
  const TLTPaintOptions paint = options_->PaintOptions();
  const bool fullRow = options_->SelectionOptions().Has(toFullRowSelect);
  const bool gridExtensions = options_->MiscOptions().Has(toGridExtensions);
  const bool explorer = states_.Has(tsUseExplorerTheme);
  const bool active = Focused() || paint.Has(toPopupMode);
  const bool selected = Selected(node);

  const Rect fullRowRect = FullRowRect(info);

  if (info.PaintFlags.Has(pfColumnColor) && header_->Columns().IsValidColumn(info.Column)) {
    const TLazyTreeColumn& column = *header_->Columns()[info.Column];
    // A forced theme paints the tree in its own colour: columns follow it.
    const bool ownColor = !ForcedTheme || column.Options().Has(coParentColor);
    canvas.GetBrush().SetColor(ownColor ? column.Color() : GetColor());
    canvas.FillRect(info.CellRect);
  }
  // The event comes after the column fill and before any box, so what the owner draws can still be
  // covered by selection and focus.
  OnBeforeCellPaint(this, canvas, node, info.Column, cpmPaint, info.CellRect, info.ContentRect);

  Rect box = info.ContentRect;
  if (!gridExtensions) box = NarrowToCaption(box, info.NodeWidth, info.Alignment);
  // The explorer's item and focus fill the row with full-row selection, else the box.
  auto themedArea = [&] { return fullRow && !gridExtensions ? fullRowRect : box; };
  auto themedItem = [&](int state) { DrawThemedItem(canvas, themedArea(), state); };
  auto fillBox = [&](Color color) {
    if (paint.Has(toUseBlendedSelection) && paint_.RowBitmap)
      BlendSelectionBox(canvas, color, box, windowLeft, windowWidth);
    else
      canvas.RoundRect(box, paint_.SelectionCurveRadius, paint_.SelectionCurveRadius);
  };
  // Hot tracking marks only the hot node's hot column, or every column of that node with full-row
  // selection.
  const bool hotItem = paint.Has(toHotTrack) && node == input_.HotNode && (info.Column == input_.HotColumn || fullRow);

  const bool selectionColumn = info.Column == focusedColumn_ || fullRow;
  if (selectionColumn && info.PaintFlags.Has(pfSelection)) {
    bool onNode = false;
    if (IsDropTarget(node, onNode)) {
      if (onNode || selected) {
        canvas.GetBrush().SetColor(Colors().Get(2));
        canvas.GetPen().SetColor(Colors().Get(11));
        if (gridExtensions || fullRow) box = info.CellRect;
        if (!box.IsEmpty()) {
          if (explorer)
            themedItem(kItemSelected);
          else
            fillBox(Colors().Get(2));
        }
      } else {
        // A drop-target node with onNode false that is not selected gets no box; the clear brush
        // lasts until the method's last line.
        canvas.GetBrush().SetStyle(BrushStyle::Clear);
      }
    } else if (selected) {
      const Color fill = Colors().Get(active ? 3 : 6);
      canvas.GetBrush().SetColor(fill);
      canvas.GetPen().SetColor(Colors().Get(active ? 9 : 10));
      if (gridExtensions || fullRow) box = info.CellRect;
      if (!box.IsEmpty()) {
        if (!explorer)
          fillBox(fill);
        else if (!(explorer && hotItem))
          themedItem(Focused() ? kItemSelected : kItemSelectedNotFocus);
      }
    }
  }
  if (explorer && hotItem) themedItem(selected && !paint.Has(toAlwaysHideSelection) ? kItemHotSelected : kItemHot);

  const bool extendedFocus = options_->SelectionOptions().Has(toExtendedFocus);
  // Outside the focused column the focus shows only under the explorer theme, where it appears in
  // every column unless extended focus is on, and with full-row selection even then.
  if (selectionColumn && info.PaintFlags.Has(pfFocusRect) && active && node == focusedNode_ &&
      (info.Column == focusedColumn_ ||
       (explorer && (!extendedFocus || (kSystemHasNewerThemes && fullRow))))) {
    Rect r = !extendedFocus && fullRow && explorer ? fullRowRect : !gridExtensions ? box : info.CellRect;
    if (explorer) r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    // Since kSystemHasNewerThemes is true, the plain focus rectangle is drawn only without the
    // explorer theme; with it, a selected node gets the hot-selected item and any other node the
    // themed focus over the themed area.
    if (!explorer || !kSystemHasNewerThemes)
      canvas.DrawFocusRect(r);
    else if (selected)
      themedItem(kItemHotSelected);
    else
      DrawThemedFocus(canvas, themedArea(), kFocusNormal);
  }
  // Leaves the brush solid whichever branch ran, since the drop-target branch may have cleared it.
  canvas.GetBrush().SetStyle(BrushStyle::Solid);
}

// Blends into the row bitmap, not through canvas, and does nothing without one, as in an
// unbuffered paint. The box moves from content to bitmap x and is clamped: 100 to 300 with
// windowLeft 150 and windowWidth 120 becomes -50 to 150, then 0 to 120.
void TBaseLazyTree::BlendSelectionBox(Canvas& canvas, Color color, Rect r, int windowLeft, int windowWidth) {
  (void)canvas;
  if (!paint_.RowBitmap) return;
  r = r.Offset(-windowLeft, 0);
  r.left = std::max(r.left, 0);
  r.right = std::min(r.right, windowWidth);
  BlendRect(nullptr, *paint_.RowBitmap, r, {0, 0}, bmConstantAlphaAndColor, paint_.SelectionBlendFactor, ColorForBlend(color));
}

}  // namespace treeview
