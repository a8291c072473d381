// Painting: the gutter with line numbers and the text rows with the
// selection in its three modes, each run drawn through the text drawer.
#include <algorithm>
#include <climits>

#include "editor/code_edit.h"
#include "toolkit/graphics/backend.h"

namespace editor {

namespace {

// Display columns [first, last) of a row drawn in one pair of colours.
struct Run {
  int first;
  int last;
  bool selected;
};

}  // namespace

// Passes the line's default colours to the OnLineColors handler, which may change them. The return
// value says whether the handler marked the line special; PaintLines then uses the line's own
// colours, swapped, for its selection.
bool TCustomCodeEdit::FireLineColors(int line, toolkit::Color& foreground, toolkit::Color& background) {
  bool special = false;
  OnLineColors(this, line, special, foreground, background);
  return special;
}

// With an empty update rectangle the whole client area is painted. Rows round outward: with
// lineHeight_ 16 and clip.bottom 40, lastRow is topLine_ + 55/16 = topLine_ + 3. Columns count
// from the text's left edge at gutter width + 2: with gutter 30, charWidth_ 8 and clip.left 50,
// firstColumn is leftChar_ + 18/8 = leftChar_ + 2.
void TCustomCodeEdit::Paint() {
  toolkit::Rect clip = UpdateRect();
  if (clip.Width() <= 0 || clip.Height() <= 0) clip = ClientRect();
  const int firstRow = std::max(topLine_ + clip.top / lineHeight_, topLine_);
  const int lastRow = topLine_ + (clip.bottom + lineHeight_ - 1) / lineHeight_;
  const int gutterWidth = gutter_.Width();
  const int firstColumn =
      clip.left > gutterWidth + 2 ? leftChar_ + (clip.left - gutterWidth - 2) / charWidth_ : leftChar_;
  const int lastColumn = leftChar_ + (clip.right - gutterWidth - 2 + charWidth_ - 1) / charWidth_;
  // The window caret is hidden while drawing so the painting does not cover or smear it.
  // UpdateCaret then places it again before it is shown.
  const bool caretShown = HandleAllocated() && Focused();
  if (caretShown) toolkit::CurrentBackend().HideCaret(Handle());
  // The gutter and the text each paint only when the clip reaches their side of the gutter edge.
  if (clip.left < gutterWidth) PaintGutter(clip, firstRow, lastRow);
  if (clip.right > gutterWidth) {
    toolkit::Rect text = clip;
    // The text area never starts left of the gutter, so PaintLines cannot overwrite the line
    // numbers.
    text.left = std::max(text.left, gutterWidth);
    PaintLines(text, firstRow, lastRow, firstColumn, lastColumn);
  }
  if (caretShown) {
    UpdateCaret();
    toolkit::CurrentBackend().ShowCaret(Handle());
  }
}

// The band is filled for the clip's rows. Numbers go only on rows where a buffer line starts (Char
// 1), so wrapped continuation rows and rows past the last line get none. A number is right-aligned
// at RightOffset() plus 2 pixels from the gutter edge, and its width is taken as charWidth_ per
// character.
void TCustomCodeEdit::PaintGutter(const toolkit::Rect& rect, int firstRow, int lastRow) {
  toolkit::Canvas& canvas = GetCanvas();
  const int width = gutter_.Width();
  canvas.GetBrush().SetColor(gutter_.Color());
  canvas.FillRect({0, rect.top, width, rect.bottom});
  if (gutter_.ShowLineNumbers()) {
    textDrawer_->BeginDrawing(canvas);
    textDrawer_->SetForeColor(gutter_.Font().FontColor());
    textDrawer_->SetBackColor(gutter_.Color());
    for (int row = firstRow; row <= std::min(lastRow, RowCount()); ++row) {
      const BufferPos start = DisplayToBufferPos({1, row});
      if (start.Char != 1 || start.Line > lines_->Count()) continue;
      const toolkit::String number = gutter_.LineNumberText(start.Line);
      const int textWidth = static_cast<int>(number.size()) * charWidth_;
      const int x = width - gutter_.RightOffset() - 2 - textWidth;
      const int y = (row - topLine_) * lineHeight_;
      textDrawer_->ExtTextOut(x, y, {x, y, width - 2, y + lineHeight_}, toolkit::toOpaque | toolkit::toClipped, number);
    }
    textDrawer_->EndDrawing();
  }
  // The border is the gutter's last pixel column. It is drawn only when the clip reaches that far.
  if (gutter_.BorderStyle() != TCodeGutterBorderStyle::gbsNone && rect.right >= width - 2) {
    canvas.GetPen().SetColor(gutter_.BorderColor());
    canvas.GetPen().SetWidth(1);
    canvas.MoveTo(width - 1, rect.top);
    canvas.LineTo(width - 1, rect.bottom);
  }
}

// Each visible row is split into at most three runs: before the selection, the selection, and
// after it. Each run is filled with its background and has its part of the row's text drawn over
// it. Then the area below the last row is filled, and the right-edge line is drawn.
void TCustomCodeEdit::PaintLines(const toolkit::Rect& rect, int firstRow, int lastRow, int firstColumn,
                                 int lastColumn) {
  toolkit::Canvas& canvas = GetCanvas();
  const bool showSelection = SelAvail() && (!hideSelection_ || Focused());
  const DisplayPos selBegin = BufferToDisplayPos(BlockBegin());
  const DisplayPos selEnd = BufferToDisplayPos(BlockEnd());
  // Column mode uses the raw anchor columns, ordered, so the block is the same rectangle on every
  // row it covers.
  const int columnLeft = std::min(BufferToDisplayPos(blockBegin_).Column, BufferToDisplayPos(blockEnd_).Column);
  const int columnRight = std::max(BufferToDisplayPos(blockBegin_).Column, BufferToDisplayPos(blockEnd_).Column);
  const int rows = RowCount();
  textDrawer_->BeginDrawing(canvas);
  for (int row = firstRow; row <= lastRow; ++row) {
    const int y = (row - topLine_) * lineHeight_;
    const toolkit::Rect band{rect.left, y, rect.right, y + lineHeight_};
    // Rows past the end, and every row of an empty buffer, get only the editor's background.
    if (row > rows || lines_->Count() == 0) {
      canvas.GetBrush().SetColor(GetColor());
      canvas.FillRect(band);
      continue;
    }
    const BufferPos start = DisplayToBufferPos({1, row});
    const int line = start.Line;
    toolkit::String text;
    // With word wrap, a row is the slice of its buffer line that starts at the row's first
    // character and is LengthOfRow(row) long. Without it, the whole expanded line is used. Tabs
    // are drawn as spaces in either case.
    if (wordWrap_) {
      const toolkit::StringView whole = LineText(line);
      const auto from = static_cast<std::size_t>(std::min<int>(start.Char - 1, static_cast<int>(whole.size())));
      text = toolkit::String(whole.substr(from, static_cast<std::size_t>(wordWrap_->LengthOfRow(row))));
    } else {
      text = lines_->ExpandedLine(line - 1);
    }
    std::replace(text.begin(), text.end(), u'\t', u' ');
    toolkit::Color foreground = font_.FontColor();
    toolkit::Color background = line == caret_.Line && activeLineColor_ != toolkit::clNone ? activeLineColor_ : GetColor();
    toolkit::Color selectedBackground = selectedColor_.Background();
    toolkit::Color selectedForeground = selectedColor_.Foreground();
    if (FireLineColors(line, foreground, background)) {
      selectedBackground = foreground;
      selectedForeground = background;
    }
    // selFirst 0 means the row has no selection. INT_MAX means the selection goes past the row's
    // end.
    int selFirst = 0;
    int selLast = 0;
    if (showSelection) {
      switch (activeSelectionMode_) {
        case smNormal:
          if (row >= selBegin.Row && row <= selEnd.Row) {
            selFirst = row == selBegin.Row ? selBegin.Column : 1;
            selLast = row == selEnd.Row ? selEnd.Column : INT_MAX;
          }
          break;
        case smLine:
          // Line mode tests buffer lines, not rows, so every wrapped row of a selected line is
          // highlighted.
          if (line >= BlockBegin().Line && line <= BlockEnd().Line) {
            selFirst = 1;
            selLast = INT_MAX;
          }
          break;
        case smColumn:
          if (row >= selBegin.Row && row <= selEnd.Row) {
            selFirst = columnLeft;
            selLast = columnRight;
          }
          break;
      }
    }
    const int endColumn = lastColumn + 1;
    // Example: firstColumn 1 and lastColumn 40 give endColumn 41. With selFirst 5 and selLast 10,
    // the runs are [1,5), [5,10) selected, and [10,41). With no selection, the first run covers
    // [1,41), and the other two are empty or skipped.
    const Run runs[] = {{firstColumn, std::min(selFirst > 0 ? selFirst : endColumn, endColumn), false},
                        {std::max(selFirst, firstColumn), std::min(selLast, endColumn), true},
                        {std::max(selLast > 0 ? selLast : endColumn, firstColumn), endColumn, false}};
    for (const Run& run : runs) {
      if (run.last <= run.first || (run.selected && selFirst == 0)) continue;
      const toolkit::Color fore = run.selected ? selectedForeground : foreground;
      const toolkit::Color back = run.selected ? selectedBackground : background;
      const int x = (run.first - leftChar_) * charWidth_ + gutter_.Width() + 2;
      const int right = std::min((run.last - leftChar_) * charWidth_ + gutter_.Width() + 2, rect.right);
      const toolkit::Rect box{std::max(x, rect.left), y, right, y + lineHeight_};
      if (box.right <= box.left) continue;
      canvas.GetBrush().SetColor(back);
      canvas.FillRect(box);
      const int from = run.first - 1;
      // Cells past the text's end get only their background; the drawn count stops at the text's
      // last character.
      if (from < static_cast<int>(text.size())) {
        const int count = std::min(run.last - 1, static_cast<int>(text.size())) - from;
        textDrawer_->SetForeColor(fore);
        textDrawer_->SetBackColor(back);
        textDrawer_->ExtTextOut(x, y, box, toolkit::toOpaque | toolkit::toClipped,
                                toolkit::StringView(text).substr(static_cast<std::size_t>(from),
                                                                 static_cast<std::size_t>(count)));
      }
    }
    // The space left of the first column (a partly visible cell).
    const int textLeft = gutter_.Width() + 2 + (firstColumn - leftChar_) * charWidth_;
    if (rect.left < textLeft) {
      canvas.GetBrush().SetColor(background);
      canvas.FillRect({rect.left, y, textLeft, y + lineHeight_});
    }
  }
  textDrawer_->EndDrawing();
  // This is the bottom of lastRow. The strip below it, left uncovered when the window is not a
  // whole number of rows, is filled with the editor colour.
  const int bottom = (lastRow - topLine_ + 1) * lineHeight_;
  if (bottom < rect.bottom) {
    canvas.GetBrush().SetColor(GetColor());
    canvas.FillRect({rect.left, bottom, rect.right, rect.bottom});
  }
  // This is the x of the left side of column rightEdge_ + 1. With gutter 30, leftChar_ 1,
  // charWidth_ 8 and rightEdge_ 80, it is 32 + 640 = 672.
  const int edge = rightEdge_ * charWidth_ + TextOffset();
  if (rightEdge_ > 0 && edge >= rect.left && edge < rect.right) {
    canvas.GetPen().SetColor(rightEdgeColor_);
    canvas.GetPen().SetWidth(1);
    canvas.MoveTo(edge, rect.top);
    canvas.LineTo(edge, rect.bottom);
  }
}

}  // namespace editor
