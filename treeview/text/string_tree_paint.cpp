// Painting a text tree's cell: colours by state, the caption single-line
// (shortened with "...") or word-wrapped, the static text after it, and the
// spanning of a caption over empty cells to its right.
#include <algorithm>

#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

unsigned AlignmentFlag(TAlignment alignment) {
  // Any alignment other than right or centre gives dtLeft.
  return alignment == taRightJustify ? dtRight : alignment == taCenter ? dtCenter : dtLeft;
}

}  // namespace

void TCustomLazyStringTree::DrawCellContent(CellPaintInfo& info) {
  if (!info.Node || !info.Canvas) return;
  const String text = NodeText(info.Node, info.Column);
  // An empty caption is neither coloured nor painted, but static text may still follow.
  if (!text.empty()) {
    ApplyTextColors(info);
    PaintNormalText(info, text);
  }
  if (StaticTextShown(info.Node)) {
    const String staticText = NodeStaticText(info.Node, info.Column);
    if (!staticText.empty()) PaintStaticText(info, staticText);
  }
}

void TCustomLazyStringTree::ApplyTextColors(CellPaintInfo& info) {
  Canvas& canvas = *info.Canvas;
  TLTNode* node = info.Node;
  const TLTPaintOptions paint = TBaseLazyTree::TreeOptions().PaintOptions();
  const TLTSelectionOptions selection = TBaseLazyTree::TreeOptions().SelectionOptions();
  const bool explorer = TreeStates().Has(tsUseExplorerTheme);
  // Each cell starts from the tree's font, so earlier cells' changes do not carry over.
  canvas.GetFont().Assign(&GetFont());
  canvas.GetFont().SetColor(Enabled() ? GetFont().FontColor() : Colors().DisabledColor());
  // Hot tracking underlines and recolours the hot node, except under the explorer theme.
  if (paint.Has(toHotTrack) && node == HotNode() && !explorer) {
    canvas.GetFont().SetStyle(static_cast<FontStyles>(canvas.GetFont().Style() | fsUnderline));
    canvas.GetFont().SetColor(Colors().HotColor());
  }
  if (!info.PaintFlags.Has(pfSelection) || explorer) return;
  // Selection text colour applies only in the focused column, unless full-row selection colours
  // every column.
  if (info.Column != FocusedColumn() && !selection.Has(toFullRowSelect)) return;
  if (SelectionTextColored(node)) canvas.GetFont().SetColor(Colors().SelectionTextColor());
}

bool TCustomLazyStringTree::SelectionTextColored(TLTNode* node) {
  // A drop target shows the selection colour where the drop lands on it.
  bool onNode = false;
  // IsDropTarget sets onNode; a drop target is coloured when the drop lands on it or when it is
  // selected.
  if (IsDropTarget(node, onNode) && (onNode || Selected(node))) return true;
  // Otherwise only a selected node is coloured, and only while the tree has the focus or runs in
  // popup mode.
  return Selected(node) && (Focused() || TBaseLazyTree::TreeOptions().PaintOptions().Has(toPopupMode));
}

String TCustomLazyStringTree::ShortenString(Canvas& canvas, TLTNode* node, int column, const String& text, int width,
                                            int ellipsisWidth) {
  String result;
  bool done = false;
  // The handler may supply the shortened text itself by setting done.
  OnShortenString(this, canvas, node, column, text, width, result, done);
  if (done) return result;
  if (canvas.TextWidth(text) <= width) return text;
  // Zero means the caller has no measured width, so the ellipsis is measured here.
  if (ellipsisWidth == 0) ellipsisWidth = canvas.TextWidth(u"...");
  // With no room even for "..." the text is painted empty.
  if (width < ellipsisWidth) return {};
  // The longest start that leaves room for the ellipsis.
  std::size_t low = 0, high = text.size();
  // Binary search for the longest prefix that fits; rounding middle up lets low advance when high
  // is low + 1. E.g. "abcdef" with room for "abc..." ends at low 3.
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (canvas.TextWidth(StringView(text).substr(0, middle)) + ellipsisWidth <= width)
      low = middle;
    else
      high = middle - 1;
  }
  return text.substr(0, low) + u"...";
}

void TCustomLazyStringTree::PaintNormalText(CellPaintInfo& info, String text) {
  Canvas& canvas = *info.Canvas;
  TLTNode* node = info.Node;
  Rect r = info.ContentRect;
  r.left += TextMargin();
  r.right -= TextMargin();
  const bool rightToLeft = info.BidiMode != BiDiMode::LeftToRight;
  unsigned format;
  if (!node->Has(nfMultiline)) {
    int ellipsis = ellipsisWidth_;
    // When RunPaintText answers true, the cached ellipsis width is dropped and the node width is
    // measured again with the canvas's current font.
    if (RunPaintText(canvas, node, info.Column, ttNormal)) {
      ellipsis = 0;
      info.NodeWidth = canvas.TextWidth(text) + 2 * TextMargin();
    }
    // Set after RunPaintText, so disabled nodes get the disabled colour whatever colour the hook
    // chose.
    if (node->Has(nfDisabled) || !Enabled()) canvas.GetFont().SetColor(Colors().DisabledColor());
    format = dtNoPrefix | dtVCenter | dtSingleLine | (rightToLeft ? unsigned(dtRtlReading) : 0u);
    // Only captions in real columns that are wider than the room are shortened; shortened text is
    // aligned left or right, never centred.
    if (IsRealColumn(info.Column) && info.NodeWidth - 2 * TextMargin() > r.Width()) {
      text = ShortenString(canvas, node, info.Column, text, r.Width(), ellipsis);
      format |= info.Alignment == taRightJustify ? dtRight : dtLeft;
    } else {
      format |= AlignmentFlag(info.Alignment);
    }
  } else {
    RunPaintText(canvas, node, info.Column, ttNormal);
    if (node->Has(nfDisabled) || !Enabled()) canvas.GetFont().SetColor(Colors().DisabledColor());
    // Multi-line captions wrap at words and end in an ellipsis where they overflow.
    format = dtWordBreak | dtNoPrefix | dtEditControl | dtEndEllipsis | AlignmentFlag(info.Alignment) |
             (rightToLeft ? unsigned(dtRtlReading) : 0u);
  }
  bool defaultDraw = true;
  // The handler sees the whole cell rectangle, while the default drawing uses the rectangle inset
  // by the margins.
  OnDrawText(this, canvas, node, info.Column, text, info.CellRect, defaultDraw);
  if (defaultDraw) canvas.DrawText(text, r, format);
}

void TCustomLazyStringTree::PaintStaticText(CellPaintInfo& info, const String& text) {
  Canvas& canvas = *info.Canvas;
  TLTNode* node = info.Node;
  // The font is reset, so the caption's hot-track styling does not reach the static text.
  canvas.GetFont().Assign(&GetFont());
  const bool fullRow = TBaseLazyTree::TreeOptions().SelectionOptions().Has(toFullRowSelect);
  if (fullRow && SelectionTextColored(node)) canvas.GetFont().SetColor(Colors().SelectionTextColor());
  RunPaintText(canvas, node, info.Column, ttStatic);
  if (node->Has(nfDisabled) || !Enabled()) canvas.GetFont().SetColor(Colors().DisabledColor());
  Rect r = info.ContentRect;
  // The static text starts one margin past the caption's width: from the left, or from the right
  // in right-to-left cells.
  if (info.BidiMode != BiDiMode::LeftToRight)
    r.right -= info.NodeWidth + TextMargin();
  else
    r.left += info.NodeWidth + TextMargin();
  canvas.DrawText(text, r, dtNoPrefix | dtVCenter | dtSingleLine);
}

void TCustomLazyStringTree::FitCellRect(CellPaintInfo& info, int& nextColumn) {
  TBaseLazyTree::FitCellRect(info, nextColumn);
  // Spanning needs the auto-span option and columns.
  if (!TBaseLazyTree::TreeOptions().AutoOptions().Has(toAutoSpanColumns) || !Header().UseColumns()) return;
  // An empty cell has no caption to carry into the next one.
  if (!info.Node || ColumnIsEmpty(info.Node, info.Column)) return;
  const TLazyTreeColumns& columns = Header().Columns();
  // The caption runs on over empty cells, never into a right-to-left one.
  while (nextColumn >= 0 && columns[nextColumn]->BiDiMode() == BiDiMode::LeftToRight &&
         ColumnIsEmpty(info.Node, nextColumn)) {
    // The cell and content rectangles both grow by each empty column taken over.
    info.CellRect.right += columns[nextColumn]->Width();
    info.ContentRect.right += columns[nextColumn]->Width();
    nextColumn = columns.NextVisibleColumn(nextColumn);
  }
}

}  // namespace treeview
