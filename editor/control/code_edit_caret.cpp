// Caret, selection, display coordinates, keeping the caret in view and the
// scroll bars.
#include <algorithm>
#include <cstdint>

#include "editor/control/code_edit.h"
#include "editor/text/unicode_text.h"
#include "toolkit/graphics/backend.h"

namespace editor {

namespace {

// This is the largest range handed to the scroll bars unscaled. A larger range is mapped onto
// 0..32767 by ScaledInfo and mapped back by TopLineOfThumb and LeftCharOfThumb.
constexpr int kScrollRangeLimit = 32767;

}  // namespace

// Selection.

BufferPos TCustomCodeEdit::BlockBegin() const { return PosBefore(blockEnd_, blockBegin_) ? blockEnd_ : blockBegin_; }

// BlockBegin and BlockEnd order the anchor and the end, so callers need not care which way the
// selection was dragged.
BufferPos TCustomCodeEdit::BlockEnd() const { return PosBefore(blockEnd_, blockBegin_) ? blockBegin_ : blockEnd_; }

bool TCustomCodeEdit::SelAvail() const {
  // An anchor equal to the end is no selection in any mode.
  if (blockBegin_ == blockEnd_) return false;
  // In column mode, ends that share a display column make a block of zero width, which counts as
  // empty even when it spans several lines.
  if (activeSelectionMode_ == smColumn)
    return BufferToDisplayPos(blockBegin_).Column != BufferToDisplayPos(blockEnd_).Column;
  return true;
}

void TCustomCodeEdit::SetSelection(BufferPos anchor, BufferPos end) {
  // Both the old extent and the new one are invalidated, so rows losing the highlight and rows
  // gaining it are both repainted.
  InvalidateSelection();
  blockBegin_ = anchor;
  blockEnd_ = end;
  InvalidateSelection();
  StatusChanged(sc::Selection);
}

bool TCustomCodeEdit::InSelection(BufferPos position) const {
  if (!SelAvail()) return false;
  const BufferPos begin = BlockBegin();
  const BufferPos end = BlockEnd();
  // A column block is its rectangle of rows; line mode takes whole lines.
  if (activeSelectionMode_ == smColumn) {
    // The column range is tested as left inclusive and right exclusive.
    const auto [left, right] = ColumnBlockColumns();
    const DisplayPos at = BufferToDisplayPos(position);
    return at.Row >= BufferToDisplayPos(begin).Row && at.Row <= BufferToDisplayPos(end).Row && at.Column >= left &&
           at.Column < right;
  }
  // Line mode ignores the characters: any position on a line from the begin line to the end line,
  // inclusive, is selected.
  if (activeSelectionMode_ == smLine) return position.Line >= begin.Line && position.Line <= end.Line;
  // Normal mode is half-open: the begin position is inside the selection and the end position is
  // not.
  return !PosBefore(position, begin) && PosBefore(position, end);
}

// Display coordinates.

// Word wrap splits a line's columns (tabs and wide glyphs expanded) into
// rows; the line's characters are mapped to columns here, both ways.
DisplayPos TCustomCodeEdit::BufferToDisplayPos(BufferPos position) const {
  // The character index becomes a display column through the line's text. A tab or wide glyph
  // before it therefore shifts it by more than one column.
  const int column = glyphCells_->ColumnOf(position.Char, tabWidth_, LineText(position.Line));
  // With word wrap, the column and line then become a wrapped row and a column within that row.
  if (wordWrap_) return wordWrap_->ToDisplayPosition({column, position.Line});
  return {column, position.Line};
}

BufferPos TCustomCodeEdit::DisplayToBufferPos(DisplayPos position) const {
  // Without wrap, a display row is a buffer line, so only the column has to be mapped back.
  if (!wordWrap_) return {BufferColumnOfDisplay(position.Row, position.Column), position.Row};
  const BufferPos column = wordWrap_->ToBufferPosition(position);
  return {BufferColumnOfDisplay(column.Line, column.Char), column.Line};
}

int TCustomCodeEdit::RowCount() const {
  // The result is at least 1 even for empty text, so clamps such as std::clamp(row, 1, RowCount())
  // always get a valid range.
  if (wordWrap_) return std::max(wordWrap_->TotalRows(), 1);
  return std::max(lines_->Count(), 1);
}

toolkit::Point TCustomCodeEdit::RowColumnToPixels(DisplayPos position) const {
  // Columns and rows are 1-based. Column 1 sits at TextOffset and row topLine_ at y 0; with
  // charWidth_ 8, column 3 lies 16 pixels right of TextOffset.
  return {(position.Column - 1) * charWidth_ + TextOffset(), (position.Row - topLine_) * lineHeight_};
}

DisplayPos TCustomCodeEdit::PixelsToRowColumn(int x, int y) const {
  // Text starts 2 pixels right of the gutter, and integer division picks the cell under x. With a
  // gutter of 40, charWidth_ 8, leftChar_ 1 and x 59: (59 - 42) / 8 + 1 = 3.
  const int column = (x - gutter_.Width() - 2) / charWidth_ + leftChar_;
  const int row = y / lineHeight_ + topLine_;
  return {std::max(column, 1), std::max(row, 1)};
}

DisplayPos TCustomCodeEdit::PixelsToCaretRowColumn(int x, int y) const {
  const double cells = static_cast<double>(x - gutter_.Width() - 2) / charWidth_;
  // The caret goes between cells, so this rounds to the nearest boundary. With a gutter of 40,
  // charWidth_ 8 and leftChar_ 1: x 53 is 1.375 cells, giving column 2; x 55 is 1.625 cells,
  // giving column 3. Negative values round away from zero.
  const int column = leftChar_ + static_cast<int>(cells < 0 ? cells - 0.5 : cells + 0.5);
  // y is held to the last pixel row of the window, so a point below the text maps to the bottom
  // visible row.
  y = std::min(y, std::max(linesInWindow_ * lineHeight_ - 1, 0));
  const int row = y / lineHeight_ + topLine_;
  DisplayPos at{std::max(column, 1), std::max(row, 1)};
  // A point on a wide glyph goes to the nearer of its two edges: a column
  // inside it stands for the character after it.
  const BufferPos after = DisplayToBufferPos(at);
  const toolkit::StringView line = LineText(after.Line);
  // The character before after is at index after.Char - 2. The check keeps that index inside the
  // line before it is read.
  if (after.Char > 1 && after.Char - 1 <= static_cast<int>(line.size())) {
    const toolkit::Char glyph = line[static_cast<std::size_t>(after.Char - 2)];
    const int width = glyphCells_->CellsOf(glyph);
    const DisplayPos start = BufferToDisplayPos({after.Char - 1, after.Line});
    // The test uses the unrounded cell position. For a glyph of width 2 starting at column 5,
    // column 6 is inside it; a point below 6.0 cells goes to 5, and one at or above goes to 7.
    if (glyph != u'\t' && start.Row == at.Row && at.Column > start.Column && at.Column < start.Column + width)
      at.Column = leftChar_ + cells < start.Column + width / 2.0 ? start.Column : start.Column + width;
  }
  return at;
}

// Moving the caret.

int TCustomCodeEdit::WidestCaretColumn(int line) const {
  // Past the end of the line, the limit is unlimited with word wrap and one past maxScrollWidth_
  // without it.
  if (HasOption(eoScrollPastEol)) return wordWrap_ ? INT32_MAX : maxScrollWidth_ + 1;
  if (lines_->Count() == 0) return 1;
  // One past the last character, so the caret can sit after the line's end.
  return static_cast<int>(LineText(line).size()) + 1;
}

void TCustomCodeEdit::MoveCaretCollapse(BufferPos position) {
  BeginUpdate();
  MoveCaret(position);
  // The caret moves first and the selection then collapses onto it, both inside one update.
  SetSelection(caret_, caret_);
  EndUpdate();
}

void TCustomCodeEdit::MoveCaretEx(bool ensureVisible, BufferPos position) {
  TransientPaintFree(TCodeTransientKind::Before);
  const int count = std::max(lines_->Count(), 1);
  position.Line = std::clamp(position.Line, 1, count);
  const int widest = WidestCaretColumn(position.Line);
  // A position past the widest column is kept only when both eoScrollPastEol and
  // eoAutoSizeMaxScrollWidth are set; otherwise it is cut back.
  if (position.Char > widest && !(HasOption(eoScrollPastEol) && HasOption(eoAutoSizeMaxScrollWidth)))
    position.Char = widest;
  // Clamping to 1 comes before the pair check below. A move leftward on the caret's line steps
  // back over the first half, and any other move steps forward past the second. For example, the
  // caret at 5 moving to 3 inside a pair lands on 2.
  position.Char = std::max(position.Char, 1);
  // Never between the halves of a pair: on in the direction of the move.
  if (SplitsSurrogatePair(LineText(position.Line), static_cast<std::size_t>(position.Char - 1)))
    position.Char += position.Line == caret_.Line && position.Char < caret_.Char ? -1 : 1;
  // An unchanged position only places the IME window again.
  if (position == caret_) {
    PlaceImeWindow();
    TransientPaintFree(TCodeTransientKind::After);
    return;
  }
  BeginUpdate();
  if (position.Char != caret_.Char) StatusChanged(sc::CaretX);
  if (position.Line != caret_.Line) {
    // With an active-line colour, both the old and the new caret lines are repainted so the
    // highlight follows the caret.
    if (activeLineColor_ != toolkit::clNone) {
      InvalidateLines(caret_.Line, caret_.Line);
      InvalidateLines(position.Line, position.Line);
    }
    StatusChanged(sc::CaretY);
  }
  caret_ = position;
  // The display column is remembered for vertical moves under eoKeepCaretX.
  lastCaretX_ = BufferToDisplayPos(caret_).Column;
  if (ensureVisible) EnsureCursorPosVisible();
  caretMoved_ = true;
  scrollBarsNeedUpdate_ = true;
  EndUpdate();
  TransientPaintFree(TCodeTransientKind::After);
}

void TCustomCodeEdit::MoveCaretAndSelection(BufferPos before, BufferPos after, bool selecting) {
  // With eoGroupUndo, any caret move made while the undo list holds changes records a group break.
  if (HasOption(eoGroupUndo) && undoList_.HasChanges()) undoList_.RecordGroupBreak();
  BeginUpdate();
  if (selecting && !HasOption(eoNoSelection)) {
    // A column block as yet no wider than a column keeps its anchor.
    const bool narrowBlock = activeSelectionMode_ == smColumn && blockBegin_ != blockEnd_ && blockEnd_ == before;
    // A new selection anchors where the caret was before the move. An existing one keeps its
    // anchor, and only its end follows the caret.
    if (!SelAvail() && !narrowBlock) blockBegin_ = before;
    MoveCaret(after);
    SetSelection(blockBegin_, caret_);
  } else {
    MoveCaret(after);
    SetSelection(caret_, caret_);
  }
  EndUpdate();
}

void TCustomCodeEdit::MoveCaretHorz(int dx, bool selecting) {
  BufferPos target = caret_;
  const int length = static_cast<int>(LineText(caret_.Line).size());
  // Without eoScrollPastEol, Left at the start of a line wraps to the end of the previous line,
  // and Right past the end wraps to the start of the next line.
  if (!HasOption(eoScrollPastEol) && dx == -1 && caret_.Char == 1 && caret_.Line > 1) {
    target = {static_cast<int>(LineText(caret_.Line - 1).size()) + 1, caret_.Line - 1};
  } else if (!HasOption(eoScrollPastEol) && dx == 1 && caret_.Char > length && caret_.Line < lines_->Count()) {
    target = {1, caret_.Line + 1};
  } else {
    target.Char = std::max(caret_.Char + dx, 1);
    // Without eoScrollPastEol, a rightward step, even a page of charsInWindow_, stops one past the
    // line's end.
    if (dx > 0 && !HasOption(eoScrollPastEol)) target.Char = std::min(target.Char, length + 1);
  }
  MoveCaretAndSelection(caret_, target, selecting);
}

void TCustomCodeEdit::MoveCaretVert(int dy, bool selecting) {
  DisplayPos display = BufferToDisplayPos(caret_);
  const int remembered = lastCaretX_;
  // With eoKeepCaretX, the remembered column is used rather than the current one, so passing
  // through a short line does not lose the column.
  if (HasOption(eoKeepCaretX)) display.Column = lastCaretX_;
  display.Row = std::clamp(display.Row + dy, 1, RowCount());
  MoveCaretAndSelection(caret_, DisplayToBufferPos(display), selecting);
  // MoveCaretEx overwrote lastCaretX_ with the column it landed on. Restoring it keeps the
  // original column for the next vertical move.
  if (HasOption(eoKeepCaretX)) lastCaretX_ = remembered;
}

void TCustomCodeEdit::GoToLineCentred(int line) {
  MoveCaretEx(false, {1, line});
  if (SelAvail()) InvalidateSelection();
  SetSelection(caret_, caret_);
  // Centring happens only when the line is out of view; a visible line stays where it is.
  EnsureCursorPosVisibleEx(true, false);
}

// Keeping the caret in view.

void TCustomCodeEdit::EnsureCursorPosVisibleEx(bool forceToMiddle, bool evenIfVisible) {
  BeginUpdate();
  const DisplayPos display = BufferToDisplayPos(caret_);
  // The view scrolls horizontally just enough to show the caret column. With charsInWindow_ 80 and
  // leftChar_ 1, column 85 gives leftChar_ 6.
  if (display.Column < leftChar_)
    SetLeftChar(display.Column);
  else if (display.Column >= leftChar_ + charsInWindow_ && charsInWindow_ > 0)
    SetLeftChar(display.Column - charsInWindow_ + 1);
  const int row = display.Row;
  if (forceToMiddle) {
    // The caret row lands in the middle row of the window. The row above the
    // top counts as visible and the bottom row does not.
    const int half = linesInWindow_ / 2;
    // With linesInWindow_ 20, half is 10. Row 50 seen from topLine_ 100 sets the top to 41, and
    // seen from topLine_ 1 sets it to 50 - 19 + 10 = 41. Either way row 50 becomes the tenth row.
    if (row < topLine_ - 1)
      SetTopLine(row - half < 0 ? 1 : row - half + 1);
    else if (row > topLine_ + linesInWindow_ - 2)
      SetTopLine(row - (linesInWindow_ - 1) + half);
    else if (evenIfVisible)
      SetTopLine(row - half + 1);
  } else if (row < topLine_) {
    SetTopLine(row);
  } else if (row > topLine_ + std::max(linesInWindow_, 1) - 1) {
    // Without centring, the view scrolls so that the caret row becomes the bottom row.
    SetTopLine(row - (linesInWindow_ - 1));
  }
  EndUpdate();
}

void TCustomCodeEdit::SetTopLine(int value) {
  const int rows = RowCount();
  // Without eoScrollPastEof, the last row cannot rise above the window's bottom: with 100 rows and
  // 20 in the window, topLine_ stops at 81.
  const int highest = HasOption(eoScrollPastEof) ? rows : rows - linesInWindow_ + 1;
  // The lower bound of 1 is applied last, so text shorter than the window keeps topLine_ at 1.
  value = std::max(std::min(value, highest), 1);
  if (value == topLine_) return;
  const int delta = topLine_ - value;
  topLine_ = value;
  if (HandleAllocated()) {
    // A shift of less than a window scrolls the existing pixels and invalidates what is uncovered;
    // a larger one repaints everything.
    if (std::abs(delta) < linesInWindow_) {
      toolkit::CurrentBackend().ScrollWindow(Handle(), 0, delta * lineHeight_, nullptr, nullptr, toolkit::sw::Invalidate);
    } else {
      Invalidate();
    }
  }
  caretMoved_ = true;
  UpdateScrollBars();
  StatusChanged(sc::TopLine);
}

void TCustomCodeEdit::SetLeftChar(int value) {
  // leftChar_ is held in 1..maximum - charsInWindow_ + 1. Word wrap forces it to 1.
  value = std::max(std::min(value, std::max(HorizontalScrollMaximum() - charsInWindow_ + 1, 1)), 1);
  if (wordWrap_) value = 1;
  if (value == leftChar_) return;
  const int delta = leftChar_ - value;
  leftChar_ = value;
  if (HandleAllocated()) {
    if (std::abs(delta) < charsInWindow_) {
      // Only the text area right of the gutter scrolls; the gutter stays in place.
      const toolkit::Rect text{gutter_.Width() + 2, 0, ClientWidth(), ClientHeight()};
      toolkit::CurrentBackend().ScrollWindow(Handle(), delta * charWidth_, 0, &text, &text, toolkit::sw::Invalidate);
    } else {
      Invalidate();
    }
  }
  caretMoved_ = true;
  UpdateScrollBars();
  StatusChanged(sc::LeftChar);
}

// Scroll bars. Ranges above 32767 are scaled in 64 bits, so that a position
// times the range never overflows.

namespace {

toolkit::ScrollInfo ScaledInfo(int maximum, int page, int position) {
  // A small range goes through unchanged with a minimum of 1. A larger one gets minimum 0 and
  // maximum 32767, with page and position scaled: position 50000 of 100000 becomes 16383.
  if (maximum <= kScrollRangeLimit) return {1, maximum, page, position, 0};
  const auto scale = [&](int v) {
    return static_cast<int>(static_cast<std::int64_t>(v) * kScrollRangeLimit / maximum);
  };
  return {0, kScrollRangeLimit, scale(page), scale(position), 0};
}

}  // namespace

int TCustomCodeEdit::VerticalScrollMaximum() const {
  // With eoScrollPastEof, the range gains a window's rows less one, so the last row can reach the
  // top.
  return std::max(RowCount() + (HasOption(eoScrollPastEof) ? linesInWindow_ - 1 : 0), 1);
}

int TCustomCodeEdit::HorizontalScrollMaximum() const {
  // The range is the longest line, at least 1, or maxScrollWidth_ when scrolling past the end of
  // line is allowed.
  return HasOption(eoScrollPastEol) ? maxScrollWidth_ : std::max(LongestLineColumns(), 1);
}

toolkit::ScrollInfo TCustomCodeEdit::VerticalScrollInfo() const {
  return ScaledInfo(VerticalScrollMaximum(), linesInWindow_, topLine_);
}

toolkit::ScrollInfo TCustomCodeEdit::HorizontalScrollInfo() const {
  return ScaledInfo(HorizontalScrollMaximum(), charsInWindow_, leftChar_);
}

// A scaled thumb counts the rows and the window's rows less one, so that the
// end of the bar reaches the end of the text with or without eoScrollPastEof.
int TCustomCodeEdit::TopLineOfThumb(int thumb) const {
  if (VerticalScrollMaximum() <= kScrollRangeLimit) return thumb;
  // A thumb at 32767 gives exactly RowCount() + linesInWindow_ - 1, which SetTopLine then clamps
  // to its own highest top line.
  return static_cast<int>(static_cast<std::int64_t>(RowCount() + linesInWindow_ - 1) * thumb / kScrollRangeLimit);
}

int TCustomCodeEdit::LeftCharOfThumb(int thumb) const {
  const int maximum = HorizontalScrollMaximum();
  if (maximum <= kScrollRangeLimit) return thumb;
  return static_cast<int>(static_cast<std::int64_t>(maximum) * thumb / kScrollRangeLimit);
}

void TCustomCodeEdit::UpdateScrollBars() {
  // Under a paint lock, only the flag is set, and the update is deferred.
  if (paintLock_ > 0) {
    scrollBarsNeedUpdate_ = true;
    return;
  }
  scrollBarsNeedUpdate_ = false;
  if (!HandleAllocated()) return;
  // Showing or hiding a bar resizes the client area, which asks again: the
  // nested request is taken up by the loop, a few times at most, so bars
  // that make each other fit or not cannot flip back and forth for ever.
  if (updatingScrollBars_) {
    scrollBarsNeedUpdate_ = true;
    return;
  }
  {
    // updatingScrollBars_ stays true for this block, so the nested calls described above return at
    // once with the flag set.
    const auto updating = TemporaryValue(updatingScrollBars_, true);
    using toolkit::ScrollStyle;
    // There are at most three passes. Each pass ends early unless a bar change asked for another
    // update.
    for (int pass = 0; pass < 3; ++pass) {
      scrollBarsNeedUpdate_ = false;
      UpdateScrollBar(toolkit::ScrollBarKind::Horizontal,
                      !wordWrap_ && (scrollBars_ == ScrollStyle::Horizontal || scrollBars_ == ScrollStyle::Both));
      UpdateScrollBar(toolkit::ScrollBarKind::Vertical,
                      scrollBars_ == ScrollStyle::Vertical || scrollBars_ == ScrollStyle::Both);
      if (!scrollBarsNeedUpdate_) break;
    }
  }
  // Any request still pending after the third pass is dropped.
  scrollBarsNeedUpdate_ = false;
}

// A bar whose range fits the window is hidden with eoHideShowScrollbars and
// otherwise shown with its arrows disabled, as eoDisableScrollArrows
// disables them at the ends of any range.
void TCustomCodeEdit::UpdateScrollBar(toolkit::ScrollBarKind bar, bool wanted) {
  // Only what changed goes to the window: each call repaints the frame.
  ScrollBarState& state = scrollBarStates_[static_cast<int>(bar)];
  // An unwanted bar is hidden unless it is known to be hidden already. Its state is reset so its
  // range is sent again when it is next wanted.
  if (!wanted) {
    if (!state.known || state.shown) ShowScrollBar(bar, false);
    state = {true, false, {}, false, 0};
    return;
  }
  const bool vertical = bar == toolkit::ScrollBarKind::Vertical;
  toolkit::ScrollInfo info = vertical ? VerticalScrollInfo() : HorizontalScrollInfo();
  info.disableNoScroll = !HasOption(eoHideShowScrollbars);
  const int maximum = vertical ? VerticalScrollMaximum() : HorizontalScrollMaximum();
  const int page = vertical ? linesInWindow_ : charsInWindow_;
  const int position = vertical ? topLine_ : leftChar_;
  // A scaled range never counts as fitting.
  const bool fits = maximum <= kScrollRangeLimit && maximum <= page;
  const bool shown = !(fits && HasOption(eoHideShowScrollbars));
  unsigned disabled = 0;
  if (shown && (fits || HasOption(eoDisableScrollArrows))) {
    if (position <= 1) disabled |= toolkit::sb_arrows::First;
    // The second arrow is disabled once the last row or column is in view: with maximum 100 and
    // page 20, from position 81 on.
    if (position >= maximum - page + 1) disabled |= toolkit::sb_arrows::Second;
  }
  // Setting the range may enable the arrows again.
  const bool rangeChanged = !state.known || !state.ranged || !(state.info == info);
  if (rangeChanged) SetScrollInfo(bar, info, true);
  if (!state.known || state.shown != shown) ShowScrollBar(bar, shown);
  if (shown && (rangeChanged || state.shown != shown || state.disabled != disabled))
    toolkit::CurrentBackend().EnableScrollBarArrows(Handle(), bar, disabled);
  // What was sent is recorded so that the next call compares against it.
  state = {true, shown, info, true, disabled};
}

// The system caret.

void TCustomCodeEdit::CreateCaret() {
  // A caret exists only for a focused control with a window, and not under eoNoCaret.
  if (!HandleAllocated() || !Focused() || HasOption(eoNoCaret)) return;
  toolkit::Backend& backend = toolkit::CurrentBackend();
  const TCodeEditCaretType type = insertMode_ ? insertCaret_ : overwriteCaret_;
  int width = charWidth_;
  // Sizes start from a full cell less 2 pixels of height; each caret type then narrows one
  // dimension.
  int height = lineHeight_ - 2;
  switch (type) {
    case TCodeEditCaretType::ctVerticalLine: width = 2; break;
    case TCodeEditCaretType::ctHorizontalLine: height = 2; break;
    case TCodeEditCaretType::ctHalfBlock: height = (lineHeight_ - 2) / 2; break;
    case TCodeEditCaretType::ctBlock: break;
  }
  // The height is at least 1, since a half block of a very low line can come to 0.
  backend.CreateCaret(Handle(), width, std::max(height, 1));
  UpdateCaret();
  backend.ShowCaret(Handle());
}

void TCustomCodeEdit::UpdateCaret() {
  // caretMoved_ is cleared even when nothing is placed, so the pending move counts as handled.
  caretMoved_ = false;
  if (!HandleAllocated() || !Focused()) return;
  const toolkit::Point p = RowColumnToPixels(BufferToDisplayPos(caret_));
  const TCodeEditCaretType type = insertMode_ ? insertCaret_ : overwriteCaret_;
  toolkit::Point offset{0, 0};
  switch (type) {
    // The vertical line sits one pixel left of the cell, the horizontal line at its bottom, and
    // the half block in its lower half.
    case TCodeEditCaretType::ctVerticalLine: offset = {-1, 0}; break;
    case TCodeEditCaretType::ctHorizontalLine: offset = {0, lineHeight_ - 2}; break;
    case TCodeEditCaretType::ctHalfBlock: offset = {0, (lineHeight_ - 2) / 2}; break;
    case TCodeEditCaretType::ctBlock: break;
  }
  toolkit::CurrentBackend().SetCaretPos({p.x + offset.x, p.y + offset.y});
  PlaceImeWindow();
}

// The input method composes where the caret is, in the editor's font.
void TCustomCodeEdit::PlaceImeWindow() {
  if (!HandleAllocated() || !Focused()) return;
  toolkit::CurrentBackend().SetImeComposition(Handle(), RowColumnToPixels(BufferToDisplayPos(caret_)), font_);
}

}  // namespace editor
