// The paint cycle: the rows a window of the content covers, each painted
// into a one-row bitmap (or straight into the target) cell by cell, then
// the area below the last node and the empty-list message.
#include <algorithm>

#include "toolkit/graphics/bitmap.h"
#include "treeview/graphics/blend.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/graphics/graphics_helpers.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

// What one call of RenderTree shares between its rows.
struct TBaseLazyTree::TRowPaint {
  Canvas* target = nullptr;
  // The canvas rows are drawn on: the row bitmap's in a buffered paint, the target's in an
  // unbuffered one.
  Canvas* canvas = nullptr;
  // Null when unbuffered; otherwise as wide as the window, with each row's height.
  Bitmap* bitmap = nullptr;
  // The painted part of the content, in content coordinates; targetPoint is where its top-left
  // corner lands in the target.
  Rect window;
  Point targetPoint;
  // The caller's flags after RenderTree has taken out selection or focus as the paint options ask.
  TreePaintFlags flags;
  bool backgroundWanted = false;
  bool hasImages = false;
  bool hasStateImages = false;
  bool hasCheckImages = false;
  bool useColumns = false;
  // The row's top in the target and where the target ends.
  int rowTop = 0;
  int targetBottom = 0;
  // The row's top in the content.
  int contentTop = 0;
  // The first column PaintCells visits in this call, where PaintBelowNodes starts its column fill;
  // stays InvalidColumn when no cell was reached.
  int firstPaintedColumn = InvalidColumn;
  bool drawBand = false;
  // The band in the current row's coordinates.
  Rect band;
  // Reused from row to row; LineTypesOf refills it with one entry per level.
  std::vector<TLTLineType> lines;

  // Logical x = content x, logical y = 0 at the row's top.
  void PlaceRow() {
    // With window.left 200, targetPoint.x 10 and rowTop 40 an unbuffered row gets origin {190,
    // -40}, so logical (200, 0) falls on target (10, 40); a buffered row puts logical (200, 0) on
    // the bitmap's corner.
    if (bitmap)
      canvas->SetOrigin({window.left, 0});
    else
      canvas->SetOrigin({window.left - targetPoint.x, -rowTop});
  }
};

namespace {

// Restores what an unbuffered paint changes on the target canvas.
struct CanvasState {
  // Taken only for an unbuffered paint, whose PlaceRow and ClipToRect change the target canvas;
  // the destructor puts origin, brush origin and clip back, removing the clip if there was none.
  explicit CanvasState(Canvas& canvas)
      : canvas(canvas), origin(canvas.Origin()), brushOrigin(canvas.BrushOrigin()), clipped(canvas.HasClip()),
        clip(canvas.ClipRect()) {}
  ~CanvasState() {
    canvas.SetOrigin(origin);
    canvas.SetBrushOrigin(brushOrigin);
    if (clipped)
      canvas.SetClipRect(clip);
    else
      canvas.RemoveClip();
  }
  Canvas& canvas;
  Point origin;
  Point brushOrigin;
  bool clipped;
  Rect clip;
};

}  // namespace

void TBaseLazyTree::Paint() {
  const Rect update = UpdateRect();
  if (update.IsEmpty()) return;
  const Point origin = ClientToScreen({0, 0});
  const Rect onScreen = update.Offset(origin.x, origin.y);
  const TDragImageHider hider(ShownDragImages(), &onScreen);
  const TreePaintFlags flags = TreePaintFlags::FromBits(63);
  const int fixed = FixedAreaWidth();
  Canvas& canvas = GetCanvas();
  // Without fixed columns one window does: the update rectangle moved by the effective horizontal
  // offset and the vertical offset.
  if (fixed <= 0) {
    // Right to left the effective offset already puts narrower content at the right edge.
    RenderTree(canvas, update.Offset(EffectiveOffsetX(), -scroll_.OffsetY), update.TopLeft(), flags);
    return;
  }
  // Fixed columns are painted with no horizontal offset, so they stay put while the rest scrolls.
  Rect fixedPart = ClientRect();
  fixedPart.right = std::min(fixedPart.right, fixed);
  RenderTree(canvas, fixedPart.Offset(0, -scroll_.OffsetY), fixedPart.TopLeft(), flags);
  if (fixed > ClientWidth()) return;
  // Right to left, narrower content leaves a gap between the fixed columns
  // and the others, which shows the content left of every column.
  Rect scrolled = ClientRect();
  // The scrolled part starts after the fixed area, later when the effective offset is negative:
  // fixed 100 with offset -30 gives 130, with offset 50 gives 100.
  scrolled.left = std::max(fixed, fixed - EffectiveOffsetX());
  if (scrolled.left > fixed) {
    Rect gap = ClientRect();
    gap.left = fixed;
    gap.right = std::min(scrolled.left, gap.right);
    // The gap's window lies left of content x 0: a gap from 100 to 130 paints content -30 to 0.
    RenderTree(canvas, gap.Offset(-gap.right, -scroll_.OffsetY), gap.TopLeft(), flags);
  }
  if (scrolled.left >= scrolled.right) return;
  RenderTree(canvas, scrolled.Offset(EffectiveOffsetX(), -scroll_.OffsetY), scrolled.TopLeft(), flags);
}

// A paint already running makes a nested call return at once; tsPainting and the row bitmap
// pointer are reset by LeavePainting however the call ends.
void TBaseLazyTree::RenderTree(Canvas& canvas, const Rect& window, Point target, TreePaintFlags flags) {
  if (states_.Has(tsPainting)) return;
  ChangeStates({tsPainting}, {});
  // Whatever a handler throws, the tree leaves the painting state and the
  // target gets its state back.
  struct LeavePainting {
    TBaseLazyTree* tree;
    ~LeavePainting() {
      tree->paint_.RowBitmap = nullptr;
      tree->ChangeStates({}, {tsPainting});
    }
  } leave{this};
  OnBeforePaint(this, canvas);
  // Stale button bitmaps are rebuilt before any row uses them.
  if (ButtonsStale()) PrepareBitmaps(true, true);

  TRowPaint row;
  row.target = &canvas;
  row.window = window;
  row.targetPoint = target;
  Bitmap rowBitmap;
  std::unique_ptr<CanvasState> saved;
  if (flags.Has(pfUnbuffered)) {
    saved = std::make_unique<CanvasState>(canvas);
    row.canvas = &canvas;
  } else {
    // The bitmap starts as wide as the window with no height, and PaintRow gives it each row's
    // height; paint_.RowBitmap lets the blending steps draw into it.
    rowBitmap.SetSize(std::max(window.Width(), 0), 0);
    row.bitmap = &rowBitmap;
    row.canvas = &rowBitmap.GetCanvas();
    paint_.RowBitmap = &rowBitmap;
  }
  const Rect band = NormalizeRect(input_.NewSelRect);
  // The rubber band is drawn only while the left button is down, during a pending or running drag
  // selection, and when it is not empty.
  row.drawBand = (states_.Has(tsDrawSelPending) || states_.Has(tsDrawSelecting)) && !band.IsEmpty() &&
                 states_.Has(tsLeftButtonDown);

  const TLTPaintOptions paint = options_->PaintOptions();
  row.backgroundWanted = paint.Has(toShowBackground) && !paint_.Background->Empty() && flags.Has(pfBackground);
  row.hasImages = Images() != nullptr;
  row.hasStateImages = StateImages() != nullptr;
  row.hasCheckImages = CheckImages() != nullptr && options_->MiscOptions().Has(toCheckSupport);
  row.useColumns = header_->UseColumns();
  // These exclusions hold for this call only, since flags is the caller's copy.
  if (paint.Has(toAlwaysHideSelection) || (!Focused() && paint.Has(toHideSelection))) flags.Exclude(pfSelection);
  if (paint.Has(toHideFocusRect)) flags.Exclude(pfFocusRect);
  row.flags = flags;

  int nodeTop = 0;
  // nodeTop receives the first node's top in content coordinates; without a node, the area below
  // nodes starts at the window's top.
  TLTNode* node = NodeAtPosition(window.top, false, &nodeTop);
  if (!node) nodeTop = window.top;
  row.band = band.Offset(0, -nodeTop);
  // A first node starting above the window gets a row top above the target point: target y 0,
  // window top 95 and node top 80 give -15.
  row.rowTop = target.y - (window.top - nodeTop);
  row.targetBottom = target.y + window.Height();
  row.contentTop = nodeTop;
  // The row canvas takes the tree's font before any row is measured or drawn.
  row.canvas->GetFont().Assign(&GetFont());

  while (node) {
    PaintRow(row, node, row.contentTop);
    // The height is read after PaintRow, which may have measured the node anew.
    const int height = node->NodeHeight;
    row.rowTop += height;
    row.contentTop += height;
    row.band = row.band.Offset(0, -height);
    // Rows stop once the next would start at or below the target's bottom, or when no visible node
    // follows.
    if (row.rowTop >= row.targetBottom) break;
    node = NextVisibleNode(node);
  }
  // Only a gap left under the last row is painted as empty area.
  if (row.rowTop < row.targetBottom) PaintBelowNodes(row, row.rowTop);
  // The target canvas gets its state back and the row bitmap is released before the message and
  // OnAfterPaint draw on the target directly.
  saved.reset();
  paint_.RowBitmap = nullptr;
  if (root_->ChildCount == 0 && !paint_.EmptyListMessage.empty()) PaintEmptyListMessage(canvas);
  OnAfterPaint(this, canvas);
}

void TBaseLazyTree::PaintRow(TRowPaint& row, TLTNode* node, int nodeTop) {
  const TLTPaintOptions paint = options_->PaintOptions();
  // LineTypesOf fills row.lines and its result starts selectionDepth, raised by one for a selected
  // node unless children are painted above.
  int selectionDepth = LineTypesOf(node, row.lines);
  const int levels = static_cast<int>(row.lines.size());
  const int buttonX = ExpandButtonX(levels);
  // The node is initialised before it is measured or its images and text are asked for.
  if (!node->Has(nfInitialized)) InitNodeNow(node);
  if (Selected(node) && !paint.Has(toChildrenAbove)) ++selectionDepth;
  if (options_->MiscOptions().Has(toVariableNodeHeight)) MeasureNodeHeight(*row.canvas, node);
  const int height = node->NodeHeight;
  const Point brushOrigin{row.window.left & 1, nodeTop & 1};
  // With pfSelectedOnly a row whose depth stays below 1 is skipped after measuring, so its height
  // still counts but nothing of it reaches the target.
  if (row.flags.Has(pfSelectedOnly) && selectionDepth < 1) return;

  Canvas& canvas = *row.canvas;
  if (row.bitmap) {
    // The bitmap is resized only when the height differs from the previous row's.
    if (row.bitmap->Height() != height) {
      row.bitmap->SetSize(row.window.Width(), 0);
      row.bitmap->SetSize(row.window.Width(), height);
    }
    row.PlaceRow();
    canvas.RemoveClip();
  } else {
    row.PlaceRow();
    // Unbuffered rows are clipped to the window and to what is left of the target, so a partial
    // last row cannot draw below it.
    ClipToRect(canvas, {row.window.left, 0, row.window.right, std::min(height, row.targetBottom - row.rowTop)});
  }
  // Logical x is the content's, so the pattern keeps its phase in the
  // content whatever the window's left edge.
  SetDeviceBrushOrigin(canvas, 0, brushOrigin.y);

  int buttonTop = 0, anchor = 0;
  // VerticalAnchor yields the button's top and the anchor; the anchor and the row's content top
  // are kept in paint_ for the drawing methods called below.
  VerticalAnchor(row.hasImages, row.hasStateImages, buttonTop, anchor, node);
  paint_.RowAnchor = anchor;
  paint_.RowContentTop = nodeTop;
  const Rect itemRect{row.window.left, 0, row.window.right, height};
  bool customDraw = false;
  // An owner that sets customDraw takes over the row: no erase, cells, OnAfterItemPaint or drop
  // mark follow, though the rubber band and the copy to the target still do.
  OnBeforeItemPaint(this, canvas, node, itemRect, customDraw);
  if (!customDraw) {
    CellPaintInfo info;
    info.Canvas = &canvas;
    info.PaintFlags = row.flags;
    info.Node = node;
    info.BrushOrigin = brushOrigin;
    EraseNodeRow(info, itemRect, row.backgroundWanted);
    if (row.useColumns) {
      const TLazyTreeColumns& columns = header_->Columns();
      info.Column = columns.FirstVisibleColumn();
      // With columns but none visible, FirstVisibleColumn is negative and no cell is painted.
      if (info.Column >= 0) {
        const TLazyTreeColumn* column = columns[info.Column];
        info.CellRect = {column->Left(), 0, column->Left() + column->Width(), height};
        info.Position = static_cast<int>(column->Position());
      }
    } else {
      info.Column = NoColumn;
      info.CellRect = {0, 0, 0, height};
      // Without columns one cell spans the bounds RowBounds gives.
      RowBounds(info.CellRect.left, info.CellRect.right);
    }
    if (!row.useColumns || info.Column >= 0) PaintCells(row, info, row.lines, buttonX, buttonTop, anchor);
    OnAfterItemPaint(this, canvas, node, itemRect);
    bool onNode = false;
    if (IsDropTarget(node, onNode) && paint.Has(toShowDropmark) && row.flags.Has(pfDropMark))
      DrawDropMarker(canvas, node, itemRect);
  }
  if (row.drawBand) DrawRubberBand(canvas, row.window.left, {0, 0, row.window.Width(), height}, row.band);
  if (row.bitmap) {
    const int width = row.window.Width();
    // Copied from the bitmap's canvas: the bitmap is selected into it, so
    // it cannot be drawn as a picture meanwhile.
    row.target->CopyRect({row.targetPoint.x, row.rowTop, row.targetPoint.x + width, row.rowTop + height}, canvas,
                         {row.window.left, 0, row.window.right, height});
  }
}

// Walks the visible columns left to right from the row's first: each cell gets its flags,
// alignment and rectangle, and the walk ends when no column follows or a cell starts at or past
// the window's right edge.
void TBaseLazyTree::PaintCells(TRowPaint& row, CellPaintInfo& info, const std::vector<TLTLineType>& lines,
                               int buttonX, int buttonTop, int anchor) {
  const TLTPaintOptions paint = options_->PaintOptions();
  const bool fullRow = options_->SelectionOptions().Has(toFullRowSelect);
  const TLazyTreeColumns& columns = header_->Columns();
  Canvas& canvas = *info.Canvas;
  TLTNode* node = info.Node;
  const int height = node->NodeHeight;
  const int levels = static_cast<int>(lines.size());
  const int indentLevels = paint.Has(toFixedIndent) ? 1 : levels;
  for (;;) {
    const TLazyTreeColumn* column = row.useColumns ? columns[info.Column] : nullptr;
    if (row.firstPaintedColumn == InvalidColumn) row.firstPaintedColumn = info.Column;
    info.BidiMode = column ? column->BiDiMode() : GetBiDiMode();
    info.Alignment = column ? column->Alignment() : alignment_;
    const bool rightToLeft = info.BidiMode != BiDiMode::LeftToRight;
    // Right to left swaps left and right alignment; centred stays centred.
    if (rightToLeft && info.Alignment != taCenter)
      info.Alignment = info.Alignment == taLeftJustify ? taRightJustify : taLeftJustify;
    TreePaintFlags flags = row.flags;
    // The cell being edited gets no selection box, and its content is not drawn below, so the
    // editor sits on a plain backdrop.
    if (states_.Has(tsEditing) && node == input_.EditNode && (!row.useColumns || info.Column == input_.EditColumn))
      flags.Exclude(pfSelection);
    // Column colour is dropped without columns, for columns taking the tree's colour, and on
    // selected full-row rows, whose selection fills every cell.
    if (!row.useColumns || column->Options().Has(coParentColor) ||
        (Selected(node) && fullRow && flags.Has(pfSelection)))
      flags.Exclude(pfColumnColor);
    info.PaintFlags = flags;
    const bool mainColumn = info.Column == header_->MainColumn();
    int next = InvalidColumn;
    // A hidden column, or any but the main column under pfMainColumnOnly, only looks up the next
    // visible column; otherwise FitCellRect fixes the cell and names the next.
    if ((!column || column->Visible()) && (!row.flags.Has(pfMainColumnOnly) || mainColumn)) {
      FitCellRect(info, next);
      // Cells ending at or left of the window's left edge are skipped.
      if (info.CellRect.right > row.window.left) {
        info.NodeWidth = CaptionWidth(node, info.Column, &canvas);
        info.ContentRect = info.CellRect;
        if (rightToLeft)
          info.ContentRect.right -= margin_;
        else
          info.ContentRect.left += margin_;
        // Image slots are reset for every cell so no image of the previous cell carries over.
        for (TLTImageInfo& image : info.ImageInfo) image = TLTImageInfo{};
        if (mainColumn && row.hasCheckImages) {
          TLTImageInfo& check = info.ImageInfo[iiCheck];
          check.Index = CheckImageIndex(node, node->CheckType, node->CheckState,
                                        !node->Has(nfDisabled) && Enabled());
          check.Ghosted = false;
          if (check.Index >= 0) PlaceCellImage(info, CheckImages(), iiCheck);
        }
        if (row.hasStateImages) {
          ImageInfoFor(info, ikState, iiState, StateImages());
          if (info.ImageInfo[iiState].Index >= 0) PlaceCellImage(info, info.ImageInfo[iiState].Images, iiState);
        }
        if (row.hasImages) {
          ImageInfoFor(info, Selected(node) ? ikSelected : ikNormal, iiNormal, Images());
          if (info.ImageInfo[iiNormal].Index >= 0)
            PlaceCellImage(info, info.ImageInfo[iiNormal].Images, iiNormal);
        }
        // Only the main column is indented, by one level under toFixedIndent, else by every level.
        if (mainColumn) ShiftByIndent(info, indentLevels);

        if (row.useColumns) {
          Rect clip = info.CellRect;
          // Buffered rows clip to the cell alone; unbuffered ones also to the window and the
          // target's remaining height.
          if (!row.bitmap) {
            clip.left = std::max(clip.left, row.window.left);
            clip.right = std::min(clip.right, row.window.right);
            clip.bottom = std::min(clip.bottom, row.targetBottom - row.rowTop);
          }
          ClipToRect(canvas, clip);
        }
        if (row.flags.Has(pfGridLines) && paint.Has(toShowHorzGridLines)) {
          Rect line{info.CellRect.left, info.CellRect.bottom - 1, info.CellRect.right, info.CellRect.bottom};
          // In band line mode the main column's horizontal line starts after the indentation.
          if (mainColumn && paint_.LineMode == lmBands) {
            if (rightToLeft)
              line.right -= indent_ * indentLevels;
            else
              line.left += indent_ * indentLevels;
          }
          DrawGridLine(canvas, line);
          // A grid line takes the cell's last pixel row, so cell and content lose it before the
          // backdrop is drawn; the vertical line below does the same with the last pixel column.
          --info.CellRect.bottom;
          --info.ContentRect.bottom;
        }
        if (row.useColumns && row.flags.Has(pfGridLines) && paint.Has(toShowVertGridLines) &&
            !(header_->Options().Has(hoAutoResize) && info.Column == columns.LastVisibleColumn())) {
          if (!rightToLeft || !ColumnIsEmpty(node, info.Column))
            DrawGridLine(canvas, {info.CellRect.right - 1, info.CellRect.top, info.CellRect.right,
                                  info.CellRect.bottom});
          --info.CellRect.right;
          --info.ContentRect.right;
        }
        DrawCellBackdrop(info, row.window.left, row.window.Width());
        if (mainColumn) {
          if (paint.Has(toShowTreeLines) && !(paint.Has(toHideTreeLinesIfThemed) && states_.Has(tsUseThemes)))
            DrawLevelLines(info, anchor, indentLevels, lines);
          if (paint.Has(toShowButtons) && node->Has(nfHasChildren) &&
              !(node->Has(nfAllChildrenHidden) && options_->AutoOptions().Has(toAutoHideButtons)))
            DrawExpandButton(canvas, node, info.Column, info.CellRect, buttonX, buttonTop, rightToLeft);
          if (info.ImageInfo[iiCheck].Index >= 0) DrawCheckBoxImage(canvas, info.ImageInfo[iiCheck], Selected(node));
        }
        if (info.ImageInfo[iiState].Index >= 0) DrawNodeIcon(info, info.ImageInfo[iiState], false);
        if (info.ImageInfo[iiNormal].Index >= 0) DrawNodeIcon(info, info.ImageInfo[iiNormal], true);
        if (!(states_.Has(tsEditing) && node == input_.EditNode && (!row.useColumns || info.Column == input_.EditColumn))) {
          // Text goes over the backdrop, never on a box of its own.
          canvas.GetBrush().SetStyle(BrushStyle::Clear);
          DrawCellContent(info);
          canvas.GetBrush().SetStyle(BrushStyle::Solid);
        }
        OnAfterCellPaint(this, canvas, node, info.Column, info.CellRect);
        // The cell's clip is dropped, or replaced by the row's, before the next cell.
        if (row.bitmap)
          canvas.RemoveClip();
        else
          ClipToRect(canvas, {row.window.left, 0, row.window.right, std::min(height, row.targetBottom - row.rowTop)});
      }
    } else if (row.useColumns) {
      next = columns.NextVisibleColumn(info.Column);
    }
    if (!row.useColumns || next < 0 || info.CellRect.left >= row.window.right) return;
    const TLazyTreeColumn* following = columns[next];
    info.Column = next;
    info.Position = static_cast<int>(following->Position());
    info.CellRect = {following->Left(), 0, following->Left() + following->Width(), height};
    // The next column may start past the window, which ends the walk before it is fitted.
    if (info.CellRect.left >= row.window.right) return;
  }
}

// A one-pixel-wide rectangle gives a dotted vertical line, any other a dotted horizontal one along
// its top; the helpers get the last pixel, not the end.
void TBaseLazyTree::DrawGridLine(Canvas& canvas, const Rect& r) {
  canvas.GetFont().SetColor(Colors().Get(4));
  if (r.Width() == 1)
    DottedVertLine(canvas, r.left, r.top, r.bottom - 1);
  else
    DottedHorzLine(canvas, r.left, r.top, r.right - 1);
}

// OnBeforeItemErase may change colour and action: eaColor fills with the colour, eaDefault fills
// plainly or with a background picture, and any other action erases nothing before
// OnAfterItemErase.
void TBaseLazyTree::EraseNodeRow(CellPaintInfo& info, const Rect& itemRect, bool backgroundWanted) {
  Canvas& canvas = *info.Canvas;
  Color itemColor = GetColor();
  TItemEraseAction action = eaDefault;
  OnBeforeItemErase(this, canvas, info.Node, itemRect, itemColor, action);
  if (action == eaColor) {
    canvas.GetBrush().SetColor(itemColor);
    canvas.FillRect(itemRect);
  } else if (action == eaDefault && !backgroundWanted) {
    const TLTPaintOptions paint = options_->PaintOptions();
    // A selected full-row row without blending or the explorer theme gets its box here, across the
    // whole row; with horizontal grid lines the box stops above the line's pixel.
    if (info.PaintFlags.Has(pfSelection) && options_->SelectionOptions().Has(toFullRowSelect) &&
        Selected(info.Node) && !paint.Has(toUseBlendedSelection) && !states_.Has(tsUseExplorerTheme)) {
      Rect r = itemRect;
      if (paint.Has(toShowHorzGridLines)) --r.bottom;
      const bool active = Focused() || paint.Has(toPopupMode);
      // The rest of the row first: the box may leave its corners and bottom line out.
      canvas.GetBrush().SetColor(itemColor);
      canvas.FillRect(itemRect);
      canvas.GetBrush().SetColor(Colors().Get(active ? 3 : 6));
      canvas.GetPen().SetColor(Colors().Get(active ? 9 : 10));
      canvas.RoundRect(r, paint_.SelectionCurveRadius, paint_.SelectionCurveRadius);
    } else {
      canvas.GetBrush().SetColor(itemColor);
      canvas.FillRect(itemRect);
    }
  } else if (action == eaDefault) {
    // The picture is placed by the row's left and content top, so it runs on from row to row.
    const Point offset{itemRect.left, paint_.RowContentTop};
    if (options_->PaintOptions().Has(toStaticBackground))
      PaintStaticBackground(canvas, itemRect, offset);
    else
      PaintTiledBackground(canvas, itemRect, offset);
  }
  OnAfterItemErase(this, canvas, info.Node, itemRect);
}

// Fills the target from the last row's bottom down, buffered or not as the rows were.
void TBaseLazyTree::PaintBelowNodes(TRowPaint& row, int rowsBottom) {
  const int width = row.window.Width();
  const int height = row.targetBottom - rowsBottom;
  row.rowTop = rowsBottom;
  Canvas& canvas = *row.canvas;
  if (row.bitmap) {
    row.bitmap->SetSize(width, 0);
    row.bitmap->SetSize(width, height);
  }
  row.PlaceRow();
  if (row.bitmap)
    canvas.RemoveClip();
  else
    ClipToRect(canvas, {row.window.left, 0, row.window.right, height});
  const Rect r{row.window.left, 0, row.window.right, height};
  bool handled = false;
  OnPaintBackground(this, canvas, r, handled);
  if (!handled) {
    const TLTPaintOptions paint = options_->PaintOptions();
    if (row.backgroundWanted) {
      if (paint.Has(toStaticBackground))
        PaintStaticBackground(canvas, r, {r.left, row.contentTop});
      else
        PaintTiledBackground(canvas, r, {r.left, row.contentTop});
    } else if (!row.useColumns) {
      canvas.GetBrush().SetColor(GetColor());
      canvas.FillRect(r);
    } else {
      const TLazyTreeColumns& columns = header_->Columns();
      // The fill starts with the first column painted in the rows or, when no row reached a cell,
      // with the first visible column whose right end passes the area's left.
      int column = row.firstPaintedColumn;
      if (!columns.IsValidColumn(column)) {
        column = columns.FirstVisibleColumn();
        while (column >= 0 && columns[column]->Left() + columns[column]->Width() <= r.left)
          column = columns.NextVisibleColumn(column);
      }
      const bool gridLines = row.flags.Has(pfGridLines) && paint.Has(toShowVertGridLines) &&
                             paint.Has(toFullVertGridLines);
      int left = r.left;
      bool lastHadLine = false;
      // Each column fills from the previous fill's end to its right, less a grid-line pixel:
      // columns ending at 100 and 250, both with lines, fill r.left to 99 and 100 to 249, leaving
      // pixels 99 and 249 to the lines.
      for (; column >= 0 && left < r.right; column = columns.NextVisibleColumn(column)) {
        const TLazyTreeColumn* c = columns[column];
        int right = c->Left() + c->Width();
        lastHadLine = gridLines && !(header_->Options().Has(hoAutoResize) && column == columns.LastVisibleColumn());
        if (lastHadLine) {
          DrawGridLine(canvas, {right - 1, r.top, right, r.bottom});
          --right;
        }
        canvas.GetBrush().SetColor(c->Options().Has(coParentColor) ? GetColor() : c->Color());
        canvas.FillRect({left, r.top, right, r.bottom});
        left = right + (lastHadLine ? 1 : 0);
      }
      // Whatever lies right of the last column takes the tree's colour.
      if (left < r.right) {
        canvas.GetBrush().SetColor(GetColor());
        canvas.FillRect({left, r.top, r.right, r.bottom});
      }
    }
  }
  if (row.drawBand) DrawRubberBand(canvas, row.window.left, {0, 0, width, height}, row.band);
  if (row.bitmap)
    row.target->CopyRect({row.targetPoint.x, rowsBottom, row.targetPoint.x + width, rowsBottom + height}, canvas,
                         {row.window.left, 0, row.window.right, height});
}

void TBaseLazyTree::PaintEmptyListMessage(Canvas& canvas) {
  canvas.GetFont().Assign(&GetFont());
  canvas.GetFont().SetColor(clGrayText);
  canvas.GetBrush().SetStyle(BrushStyle::Clear);
  // The message goes straight on the target, 2 pixels in from the top and left, word-wrapped and
  // unclipped, with the horizontal offset added to both sides.
  Rect r{scroll_.OffsetX + 2, 2, Width() + scroll_.OffsetX, Height() - 2};
  canvas.DrawText(paint_.EmptyListMessage, r, dtLeft | dtWordBreak | dtNoClip);
  canvas.GetBrush().SetStyle(BrushStyle::Solid);
}

void TBaseLazyTree::DrawRubberBand(Canvas& canvas, int windowLeft, const Rect& rowRect, Rect band) {
  band = NormalizeRect(band);
  // Without a row bitmap, or when neither the blended mode nor themes are on, the band is a focus
  // rectangle.
  const bool blended = paint_.DrawSelectionMode == smBlendedRectangle || states_.Has(tsUseThemes);
  if (blended && paint_.RowBitmap) {
    // Only the band's part within this row is blended: rowRect moves to content x for the cut, and
    // the cut moves back to bitmap x.
    const Rect part = rowRect.Offset(windowLeft, 0).Intersect(band);
    if (part.IsEmpty()) return;
    BlendRect(nullptr, *paint_.RowBitmap, part.Offset(-windowLeft, 0), {0, 0}, bmConstantAlphaAndColor,
              paint_.SelectionBlendFactor, ColorForBlend(Colors().Get(12)));
    canvas.GetBrush().SetColor(Colors().Get(13));
    // Each row draws the whole frame, of which its canvas holds only what falls inside the row.
    canvas.FrameRect(band);
    return;
  }
  canvas.DrawFocusRect(band);
}

}  // namespace treeview
