// Painting the text rows: highlighted tokens merged into runs of one look,
// the selection in its three modes, special line colours, the characters
// that show blanks, and the right edge. Text goes through the text drawer.
#include <algorithm>
#include <climits>
#include <utility>

#include "editor/control/code_edit.h"
#include "toolkit/graphics/backend.h"

namespace editor {

namespace {

constexpr toolkit::Char kShownSpace = u'\u2219';
constexpr toolkit::Char kShownTab = u'\u2192';
constexpr toolkit::Char kShownLineEnd = u'\u00B6';

// How one display cell looks.
struct CellLook {
  toolkit::Color foreground;
  toolkit::Color background;
  toolkit::FontStyles style;
  bool operator==(const CellLook&) const = default;
};

}  // namespace

// A line's cells: what each shows and the attribute it is drawn in. A glyph
// wider than one cell has a filler cell in front of it for every cell it
// takes beyond the first, as the word-wrapped rows count them.
struct TCustomCodeEdit::RowCells {
  toolkit::String text;
  std::vector<const TCodeHighlighterAttributes*> attributes;
  std::vector<bool> fillers;
};

bool TCustomCodeEdit::FireLineColors(int line, toolkit::Color& foreground, toolkit::Color& background) {
  bool special = false;
  OnLineColors(this, line, special, foreground, background);
  return special;
}

void TCustomCodeEdit::NotifyPainted() {
  toolkit::Canvas& canvas = GetCanvas();
  canvas.GetFont().Assign(&font_);
  canvas.GetBrush().SetColor(GetColor());
  OnAfterPaint(this, canvas);
}

TCodeEditPlugin& TCustomCodeEdit::AddPlugin(std::unique_ptr<TCodeEditPlugin> plugin) {
  plugins_.push_back(std::move(plugin));
  Invalidate();
  return *plugins_.back();
}

void TCustomCodeEdit::RemovePlugin(TCodeEditPlugin* plugin) {
  std::erase_if(plugins_, [plugin](const auto& held) { return held.get() == plugin; });
  Invalidate();
}

void TCustomCodeEdit::TransientPaint(TCodeTransientKind kind, bool lock) {
  if (lock) transientLock_ += kind == TCodeTransientKind::After ? 1 : -1;
  if (transientLock_ != 0 || !HandleAllocated() || (plugins_.empty() && !OnTransientPaint)) return;
  // Inside a paint the paint's canvas, otherwise one on the window.
  toolkit::Canvas windowCanvas;
  if (!painting_) windowCanvas.SetDevice(toolkit::CurrentBackend().WindowDevice(Handle()));
  toolkit::Canvas& canvas = painting_ ? GetCanvas() : windowCanvas;
  for (const auto& plugin : plugins_) plugin->TransientPaint(canvas, kind);
  if (!OnTransientPaint) return;
  canvas.GetFont().Assign(&font_);
  canvas.GetBrush().SetColor(GetColor());
  canvas.SetClipRect({gutter_.Width() + 2, 0, ClientWidth(), ClientHeight()});
  OnTransientPaint(this, canvas, static_cast<int>(kind));
  canvas.RemoveClip();
  if (Focused()) toolkit::CurrentBackend().ShowCaret(Handle());
}

void TCustomCodeEdit::Paint() {
  // Transient paints inside the paint draw on its canvas.
  const auto paintingNow = TemporaryValue(painting_, true);
  toolkit::Rect clip = UpdateRect();
  if (clip.Width() <= 0 || clip.Height() <= 0) clip = ClientRect();
  const int rows = RowCount();
  const int firstRow = std::clamp(std::max(topLine_ + clip.top / lineHeight_, topLine_), 1, rows);
  const int lastRow = std::clamp(topLine_ + (clip.bottom + lineHeight_ - 1) / lineHeight_, 1, rows);
  const int gutterWidth = gutter_.Width();
  const int firstColumn =
      clip.left > gutterWidth + 2 ? leftChar_ + (clip.left - gutterWidth - 2) / charWidth_ : leftChar_;
  const int lastColumn = leftChar_ + (clip.right - gutterWidth - 2 + charWidth_ - 1) / charWidth_;
  const bool caretShown = HandleAllocated() && Focused();
  if (caretShown) toolkit::CurrentBackend().HideCaret(Handle());
  if (clip.left < gutterWidth) PaintGutter(clip, firstRow, lastRow);
  if (clip.right > gutterWidth) {
    toolkit::Rect text = clip;
    text.left = std::max(text.left, gutterWidth);
    PaintLines(text, firstRow, lastRow, firstColumn, lastColumn);
  }
  for (const auto& plugin : plugins_) plugin->AfterPaint(GetCanvas(), clip, firstRow, lastRow);
  NotifyPainted();
  TransientPaintFree(TCodeTransientKind::After);
  if (caretShown) {
    UpdateCaret();
    toolkit::CurrentBackend().ShowCaret(Handle());
  }
}

void TCustomCodeEdit::PaintLines(const toolkit::Rect& rect, int firstRow, int lastRow, int firstColumn,
                                 int lastColumn) {
  textDrawer_->BeginDrawing(GetCanvas());
  int line = 0;
  int lineRow = 0;
  RowCells cells;
  for (int row = firstRow; row <= lastRow && lines_->Count() > 0; ++row) {
    const BufferPos start = DisplayToBufferPos({1, row});
    if (start.Line > lines_->Count()) break;
    if (start.Line != line) {
      // The whole line's cells once, for all its rows.
      line = start.Line;
      lineRow = RowOfLine(line);
      CellsOfLine(line, cells);
    }
    // The cells of this row of the line.
    int rowOffset = 0;
    int rowLength = static_cast<int>(cells.text.size());
    if (wordWrap_) {
      for (int r = lineRow; r < row; ++r) rowOffset += wordWrap_->LengthOfRow(r);
      const bool lastRowOfLine = row == RowCount() || DisplayToBufferPos({1, row + 1}).Line != line;
      rowLength = lastRowOfLine ? std::max(rowLength - rowOffset, 0) : wordWrap_->LengthOfRow(row);
      // Rows that disagree with the cells never read past them.
      rowLength = std::min(rowLength, std::max(static_cast<int>(cells.text.size()) - rowOffset, 0));
    }
    PaintRow(rect, row, line, cells, rowOffset, rowLength, firstColumn, lastColumn);
  }
  textDrawer_->SetStyle(0);
  textDrawer_->EndDrawing();
  PaintBelowText(rect, lastRow);
}

// Tabs become blanks up to the next tab stop; with eoShowSpecialChars blanks,
// tabs and the line's end show their marks in the white-space attribute.
void TCustomCodeEdit::CellsOfLine(int line, RowCells& cells) const {
  const bool specialChars = HasOption(eoShowSpecialChars);
  const TCodeHighlighterAttributes* whiteSpace =
      highlighter_ ? highlighter_->CommonAttribute(kWhiteSpaceTokenClass) : nullptr;
  const toolkit::StringView text = LineText(line);
  const LineTokens tokens = TokensOfLine(line);
  cells.text.clear();
  cells.attributes.clear();
  cells.fillers.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const TCodeHighlighterAttributes* attribute = tokens.At(static_cast<int>(i));
    const toolkit::Char c = text[i];
    if (c == u'\t') {
      const auto width = static_cast<int>(ColumnsToNextTabStop(static_cast<std::int64_t>(cells.text.size()), tabWidth_));
      const auto firstCell = cells.text.size();
      cells.text.append(static_cast<std::size_t>(width), u' ');
      if (specialChars) cells.text[firstCell] = kShownTab;
      cells.attributes.insert(cells.attributes.end(), static_cast<std::size_t>(width),
                              specialChars ? whiteSpace : attribute);
      cells.fillers.insert(cells.fillers.end(), static_cast<std::size_t>(width), false);
    } else {
      const auto fillers = static_cast<std::size_t>(glyphCells_->CellsOf(c) - 1);
      cells.text.append(fillers, kWideGlyphFiller);
      cells.attributes.insert(cells.attributes.end(), fillers, attribute);
      cells.fillers.insert(cells.fillers.end(), fillers, true);
      cells.text += specialChars && c == u' ' ? kShownSpace : c;
      cells.attributes.push_back(specialChars && c == u' ' ? whiteSpace : attribute);
      cells.fillers.push_back(false);
    }
  }
  if (specialChars) {
    cells.text += kShownLineEnd;
    cells.attributes.push_back(whiteSpace);
    cells.fillers.push_back(false);
  }
}

// The display columns [first, last) of a row the selection covers; last is
// INT_MAX where it runs on to the window's edge, and first == last where the
// row has none.
std::pair<int, int> TCustomCodeEdit::SelectedColumnsOfRow(int row, int line) const {
  if (!SelAvail() || (hideSelection_ && !Focused())) return {0, 0};
  const DisplayPos begin = BufferToDisplayPos(BlockBegin());
  const DisplayPos end = BufferToDisplayPos(BlockEnd());
  switch (activeSelectionMode_) {
    case smNormal:
      if (row < begin.Row || row > end.Row) break;
      return {row == begin.Row ? begin.Column : 1, row == end.Row ? end.Column : INT_MAX};
    case smLine:
      if (line >= BlockBegin().Line && line <= BlockEnd().Line) return {1, INT_MAX};
      break;
    case smColumn: {
      if (row < begin.Row || row > end.Row) break;
      const int anchor = BufferToDisplayPos(blockBegin_).Column;
      const int caret = BufferToDisplayPos(blockEnd_).Column;
      return {std::min(anchor, caret), std::max(anchor, caret)};
    }
  }
  return {0, 0};
}

// One row: runs of equal look over its text, each drawn in one call, then
// the selection where it runs on past the text, then the background.
void TCustomCodeEdit::PaintRow(const toolkit::Rect& rect, int row, int line, const RowCells& cells, int rowOffset,
                               int rowLength, int firstColumn, int lastColumn) {
  toolkit::Canvas& canvas = GetCanvas();
  const int y = (row - topLine_) * lineHeight_;
  const auto cellX = [&](int column) { return (column - 1) * charWidth_ + TextOffset(); };
  const auto fill = [&](toolkit::Color color, int left, int right) {
    left = std::max(left, rect.left);
    right = std::min(right, rect.right);
    if (right <= left) return;
    canvas.GetBrush().SetColor(color);
    canvas.FillRect({left, y, right, y + lineHeight_});
  };
  toolkit::Color foreground = font_.FontColor();
  toolkit::Color background =
      line == caret_.Line && activeLineColor_ != toolkit::clNone ? activeLineColor_ : GetColor();
  toolkit::Color selectedBackground = selectedColor_.Background();
  toolkit::Color selectedForeground = selectedColor_.Foreground();
  const bool special = FireLineColors(line, foreground, background);
  if (special) {
    selectedBackground = foreground;
    selectedForeground = background;
  }
  const auto [selFirst, selLast] = SelectedColumnsOfRow(row, line);
  const auto isFiller = [&](int column) { return cells.fillers[static_cast<std::size_t>(rowOffset + column - 1)]; };
  // The first cell of a wide glyph; the glyph is selected as that cell is,
  // as a column inside it stands for the character after it.
  const auto glyphStart = [&](int column) {
    while (column > 1 && column <= rowLength && isFiller(column - 1)) --column;
    return column;
  };
  const auto lookOf = [&](int column) {
    const TCodeHighlighterAttributes* attribute = cells.attributes[static_cast<std::size_t>(rowOffset + column - 1)];
    CellLook look{foreground, background, 0};
    if (attribute) {
      look.style = static_cast<toolkit::FontStyles>(attribute->Style());
      if (!special && attribute->Foreground() != toolkit::clNone) look.foreground = attribute->Foreground();
      if (!special && attribute->Background() != toolkit::clNone) look.background = attribute->Background();
    }
    column = glyphStart(column);
    if (column >= selFirst && column < selLast) {
      look.foreground = selectedForeground;
      look.background = selectedBackground;
    }
    return look;
  };

  // A wide glyph that the clip cuts is drawn whole, clipped.
  int textEnd = std::min(lastColumn, rowLength);
  while (textEnd < rowLength && isFiller(textEnd)) ++textEnd;
  int column = glyphStart(firstColumn);
  toolkit::String shownGlyphs;
  while (column <= textEnd) {
    const CellLook look = lookOf(column);
    int end = column + 1;
    while (end <= textEnd && lookOf(end) == look) ++end;
    const int x = cellX(column);
    const toolkit::Rect box{std::max(x, rect.left), y, std::min(cellX(end), rect.right), y + lineHeight_};
    if (box.right > box.left) {
      // The drawer gives each glyph its cells: the fillers are not drawn.
      const auto first = static_cast<std::size_t>(rowOffset + column - 1);
      const auto count = static_cast<std::size_t>(end - column);
      toolkit::StringView shown = toolkit::StringView(cells.text).substr(first, count);
      const auto from = cells.fillers.begin() + static_cast<std::ptrdiff_t>(first);
      const auto to = from + static_cast<std::ptrdiff_t>(count);
      if (std::find(from, to, true) != to) {
        shownGlyphs.clear();
        for (std::size_t i = first; i < first + count; ++i)
          if (!cells.fillers[i]) shownGlyphs += cells.text[i];
        shown = shownGlyphs;
      }
      textDrawer_->SetStyle(look.style);
      textDrawer_->SetForeColor(look.foreground);
      textDrawer_->SetBackColor(look.background);
      textDrawer_->ExtTextOut(x, y, box, toolkit::toOpaque | toolkit::toClipped, shown);
    }
    column = end;
  }
  const int after = std::max(firstColumn, rowLength + 1);
  int fillFrom = cellX(after);
  if (selLast > selFirst && selLast > after) {
    const int selLeft = cellX(std::max(selFirst, after));
    fill(background, fillFrom, selLeft);
    const int selRight = selLast == INT_MAX ? rect.right : cellX(selLast);
    fill(selectedBackground, selLeft, selRight);
    fillFrom = std::max(selLeft, selRight);
  }
  fill(background, fillFrom, rect.right);
  // The margin left of the first column.
  fill(background, rect.left, cellX(firstColumn));
}

// The window's colour below the last row, and the right edge.
void TCustomCodeEdit::PaintBelowText(const toolkit::Rect& rect, int lastRow) {
  toolkit::Canvas& canvas = GetCanvas();
  const int bottom = lines_->Count() > 0 ? (std::min(lastRow, RowCount()) - topLine_ + 1) * lineHeight_ : 0;
  if (bottom < rect.bottom) {
    canvas.GetBrush().SetColor(GetColor());
    canvas.FillRect({rect.left, std::max(bottom, rect.top), rect.right, rect.bottom});
  }
  const int edge = rightEdge_ * charWidth_ + TextOffset();
  if (rightEdge_ > 0 && edge >= rect.left && edge < rect.right) {
    canvas.GetPen().SetColor(rightEdgeColor_);
    canvas.GetPen().SetWidth(1);
    canvas.MoveTo(edge, rect.top);
    canvas.LineTo(edge, rect.bottom);
  }
}

}  // namespace editor
