// Painting the gutter: its background or gradient, the line numbers, the
// wrapped-row glyphs, the border and the marks of each line.
#include <algorithm>

#include "editor/control/code_edit.h"
#include "editor/draw/gradient.h"

namespace editor {

// Fills the gutter strip from x 0 to the gutter width over the rect's vertical span, then draws
// each row's wrap glyph or line number, the border, the marks and the per-line callback, in that
// order.
void TCustomCodeEdit::PaintGutter(const toolkit::Rect& rect, int firstRow, int lastRow) {
  toolkit::Canvas& canvas = GetCanvas();
  const int width = gutter_.Width();
  const bool gradient = gutter_.Gradient();
  if (gradient) {
    PaintGradient(canvas, gutter_.GradientStartColor(), gutter_.GradientEndColor(), gutter_.GradientSteps(),
                  {0, rect.top, width, rect.bottom}, true);
  } else {
    canvas.GetBrush().SetColor(gutter_.Color());
    canvas.FillRect({0, rect.top, width, rect.bottom});
  }
  // Clamped so that rows past the last display row are never mapped.
  lastRow = std::min(lastRow, RowCount());
  const int lineCount = lines_->Count();
  // firstLine stays 0 and lastLine stays -1 until a row that starts a line is met; the return
  // below relies on this.
  int firstLine = 0;
  int lastLine = -1;
  if (gutter_.ShowLineNumbers()) {
    if (gutter_.UseFontStyle())
      textDrawer_->SetBaseFont(&gutter_.Font());
    else
      textDrawer_->SetStyle(font_.Style());
    textDrawer_->BeginDrawing(canvas);
    textDrawer_->SetForeColor(gutter_.Font().FontColor());
    textDrawer_->SetBackColor(gutter_.Color());
    // With a gradient the text is drawn without an opaque fill, and a clear brush keeps the
    // gradient showing behind it.
    if (gradient) canvas.GetBrush().SetStyle(toolkit::BrushStyle::Clear);
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    // Display column 1 maps to a character past 1 only on a wrapped continuation row, which gets
    // the wrap glyph instead of a number.
    const BufferPos start = DisplayToBufferPos({1, row});
    if (start.Line > lineCount) break;
    // For example, row 12 with topLine_ 10 and lineHeight_ 16 gives y 32.
    const int y = (row - topLine_) * lineHeight_;
    if (start.Char > 1) {
      if (wrapGlyph_.Visible())
        wrapGlyph_.DrawAt(canvas, width - gutter_.RightOffset() - 2 - wrapGlyph_.Width(), y, lineHeight_);
      continue;
    }
    if (firstLine == 0) firstLine = start.Line;
    lastLine = start.Line;
    if (!gutter_.ShowLineNumbers()) continue;
    toolkit::String number = gutter_.LineNumberText(start.Line);
    OnGutterLineText(this, start.Line, number);
    // Assumes every character has the same width: "123" at CharWidth 8 is 24.
    const int textWidth = static_cast<int>(number.size()) * textDrawer_->CharWidth();
    // Right-aligned: width 40 and RightOffset 2 give x = 40 - 2 - 2 - 24 = 12.
    const int x = width - gutter_.RightOffset() - 2 - textWidth;
    // Centred vertically: lineHeight_ 16 and CharHeight 12 give textTop y + 2.
    const int textTop = y + (lineHeight_ - textDrawer_->CharHeight()) / 2;
    if (gradient)
      textDrawer_->ExtTextOut(x, textTop, {x, textTop, x + textWidth, textTop + textDrawer_->CharHeight()}, 0, number);
    else
      textDrawer_->ExtTextOut(x, textTop, {0, y, width - 2, y + lineHeight_}, toolkit::toOpaque | toolkit::toClipped,
                              number);
  }
  if (gutter_.ShowLineNumbers()) {
    textDrawer_->EndDrawing();
    // Gives the text drawer back the editor's own font and base style for the text area.
    textDrawer_->SetBaseFont(&font_);
    textDrawer_->SetBaseStyle(0);
  }
  // Skipped when the repaint rect stops short of the two border columns.
  if (gutter_.BorderStyle() != TCodeGutterBorderStyle::gbsNone && rect.right >= width - 2) {
    toolkit::Pen& pen = canvas.GetPen();
    pen.SetWidth(1);
    pen.SetColor(gutter_.BorderColor());
    // Middle style draws the border colour at width - 2 and the gutter colour at width - 1.
    if (gutter_.BorderStyle() == TCodeGutterBorderStyle::gbsMiddle) {
      canvas.MoveTo(width - 2, rect.top);
      canvas.LineTo(width - 2, rect.bottom);
      pen.SetColor(gutter_.Color());
    }
    canvas.MoveTo(width - 1, rect.top);
    canvas.LineTo(width - 1, rect.bottom);
  }
  // No visible row began a line, so there is nothing to mark.
  if (firstLine == 0) return;
  if (bookMarkOptions_.GlyphsVisible() && marks_.Count() > 0) PaintGutterMarks(canvas, firstLine, lastLine);
  if (OnGutterLinePaint)
    for (int line = firstLine; line <= lastLine; ++line)
      OnGutterLinePaint(this, line, 0, (RowOfLine(line) - topLine_) * lineHeight_);
}

void TCustomCodeEdit::PaintGutterMarks(toolkit::Canvas& canvas, int firstLine, int lastLine) {
  for (int line = firstLine; line <= lastLine; ++line) {
    TCodeEditMarksOfLine marks;
    const int count = MarksForLine(line, marks);
    int offset = 0;
    // Bookmarks first or last, as the options say.
    for (const bool first : {true, false})
      for (int i = 0; i < count; ++i) {
        const TCodeEditMark& mark = *marks[static_cast<std::size_t>(i)];
        // The first pass takes bookmarks when DrawBookmarksFirst is set, otherwise the other
        // marks; the offset carries over from one pass to the next within a line.
        if (mark.Visible() && (mark.IsBookmark() == bookMarkOptions_.DrawBookmarksFirst()) == first)
          PaintMark(canvas, mark, line, offset);
      }
  }
}

void TCustomCodeEdit::PaintMark(toolkit::Canvas& canvas, const TCodeEditMark& mark, int line, int& offset) {
  const int y = (RowOfLine(line) - topLine_) * lineHeight_;
  const toolkit::ImageList* images = bookMarkOptions_.BookmarkImages();
  if (images && !mark.InternalImage()) {
    if (mark.ImageIndex() < 0 || mark.ImageIndex() >= images->Count()) return;
    // Marks of the first group all draw at offset 0. The second group starts at least one Xoffset
    // in: with Xoffset 12 and one earlier mark, it draws at 12.
    if (mark.IsBookmark() == bookMarkOptions_.DrawBookmarksFirst())
      offset = 0;
    else if (offset == 0)
      offset = bookMarkOptions_.Xoffset();
    images->Draw(canvas, bookMarkOptions_.LeftMargin() + offset, y, mark.ImageIndex());
    offset += bookMarkOptions_.Xoffset();
    return;
  }
  // Only indexes 0 to 9 exist among the 10 built-in images.
  if (mark.ImageIndex() < 0 || mark.ImageIndex() > 9) return;
  // One built-in glyph per row.
  if (offset == 0) {
    // Created on first use and kept afterwards.
    if (!internalImages_) internalImages_ = std::make_unique<TCodeInternalImage>(u"CodeEditInternalImages", 10);
    internalImages_->DrawAt(canvas, mark.ImageIndex(), bookMarkOptions_.LeftMargin(), y, lineHeight_);
  }
  offset += bookMarkOptions_.Xoffset();
}

}  // namespace editor
