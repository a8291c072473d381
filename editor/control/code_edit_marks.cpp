// The editor's marks: the ten bookmarks, the marks of one line, following
// lines as text is inserted and deleted, and clicks on marks in the gutter.
#include <algorithm>
#include <memory>

#include "editor/control/code_edit.h"

namespace editor {

// Any action but Added empties each bookmark slot that held the mark, so no slot keeps a mark the
// list has deleted or extracted; an extracted mark also drops its owner pointer.
void TCustomCodeEdit::MarksChanged(toolkit::Object*, TCodeEditMark* mark, toolkit::ListNotification action) {
  if (action == toolkit::ListNotification::Extracted) mark->ForgetOwner();
  if (action != toolkit::ListNotification::Added)
    for (TCodeEditMark*& slot : bookmarks_)
      if (slot == mark) slot = nullptr;
  InvalidateGutter();
}

// Fills in list order up to the array's size, nulls the rest, and returns how many marks it found.
int TCustomCodeEdit::MarksForLine(int line, TCodeEditMarksOfLine& marks) const {
  marks.fill(nullptr);
  int count = 0;
  for (TCodeEditMark* mark : marks_) {
    if (mark->Line() != line) continue;
    marks[static_cast<std::size_t>(count++)] = mark;
    if (count == static_cast<int>(marks.size())) break;
  }
  return count;
}

TCodeEditMark* TCustomCodeEdit::Bookmark(int number) const {
  return ValidBookmarkNumber(number) ? bookmarks_[static_cast<std::size_t>(number)] : nullptr;
}

void TCustomCodeEdit::PlaceBookmark(int number, int column, int line) {
  if (!ValidBookmarkNumber(number) || line < 1 || line > std::max(lines_->Count(), 1)) return;
  auto mark = std::make_unique<TCodeEditMark>(this);
  mark->SetLine(line);
  mark->SetColumn(column);
  mark->SetImageIndex(number);
  mark->SetBookmarkNumber(number);
  mark->SetVisible(true);
  mark->SetInternalImage(bookMarkOptions_.BookmarkImages() == nullptr);
  TCodeEditMark* placed = mark.get();
  // The handler may swap the new mark for its own, or set it to null to cancel.
  NotifyBookmarkPlacing(placed);
  // The host's own mark replaces the new one, which goes.
  if (placed == mark.get()) mark.release();
  // The slot's own mark handed back keeps its place: removing it would free it.
  if (!placed || placed == bookmarks_[static_cast<std::size_t>(number)]) return;
  RemoveBookmark(number);
  bookmarks_[static_cast<std::size_t>(number)] = placed;
  // A mark the handler returned may already be in the list.
  if (marks_.IndexOf(placed) < 0) marks_.Add(placed);
}

void TCustomCodeEdit::RemoveBookmark(int number) {
  TCodeEditMark* mark = Bookmark(number);
  if (!mark) return;
  NotifyBookmarkRemoving(mark);
  // Read again, since the handler may have removed the mark; MarksChanged then emptied the slot
  // and held is null, so nothing is removed twice.
  TCodeEditMark* held = bookmarks_[static_cast<std::size_t>(number)];
  bookmarks_[static_cast<std::size_t>(number)] = nullptr;
  if (held) marks_.Remove(held);
}

void TCustomCodeEdit::JumpToBookmark(int number) {
  const TCodeEditMark* mark = Bookmark(number);
  if (!mark || mark->Line() > lines_->Count()) return;
  MoveCaretEx(false, {mark->Column(), mark->Line()});
  EnsureCursorPosVisibleEx(true, false);
  InvalidateSelection();
  SetSelection(caret_, caret_);
}

// Toggles a bookmark at the BufferPos data points to, or else at the caret: on the line it already
// marks it is removed, and on any other line it moves there.
void TCustomCodeEdit::SetMarkerCommand(int number, const void* data) {
  const BufferPos at = data ? *static_cast<const BufferPos*>(data) : caret_;
  const TCodeEditMark* existing = Bookmark(number);
  const bool sameLine = existing && existing->Line() == at.Line;
  RemoveBookmark(number);
  if (!sameLine) PlaceBookmark(number, at.Char, at.Line);
}

void TCustomCodeEdit::ClearMarks() {
  bookmarks_.fill(nullptr);
  marks_.Clear();
}

void TCustomCodeEdit::MarksLinesInserted(int first, int count) {
  for (TCodeEditMark* mark : marks_)
    if (mark->Line() >= first) mark->SetLine(mark->Line() + count);
  for (const auto& plugin : plugins_) plugin->LinesInserted(first, count);
}

void TCustomCodeEdit::MarksLinesDeleted(int first, int count) {
  for (TCodeEditMark* mark : marks_) {
    // With first 5 and count 3, a mark on 9 goes to 6, marks on 6 to 8 go to 5, and one on 5
    // stays.
    if (mark->Line() >= first + count)
      mark->SetLine(mark->Line() - count);
    else if (mark->Line() > first)
      mark->SetLine(first);
  }
  for (const auto& plugin : plugins_) plugin->LinesDeleted(first, count);
}

// Serials and lines of the marks on first to last inclusive, for RestoreMarkLines.
TCustomCodeEdit::MarkPlaces TCustomCodeEdit::MarkLinesIn(int first, int last) const {
  MarkPlaces places;
  for (const TCodeEditMark* mark : marks_)
    if (mark->Line() >= first && mark->Line() <= last) places.emplace_back(mark->Serial(), mark->Line());
  return places;
}

void TCustomCodeEdit::RestoreMarkLines(const MarkPlaces& places) {
  if (places.empty()) return;
  for (TCodeEditMark* mark : marks_) {
    // Marks freed since the record are not found, and marks added since have no entry and keep
    // their line.
    const auto found = std::find_if(places.begin(), places.end(),
                                    [mark](const auto& place) { return place.first == mark->Serial(); });
    if (found != places.end()) mark->SetLine(found->second);
  }
}

void TCustomCodeEdit::NotifyBookmarkPlacing(TCodeEditMark*& mark) { OnBookmarkPlacing(this, mark); }

void TCustomCodeEdit::NotifyBookmarkRemoving(TCodeEditMark*& mark) { OnBookmarkRemoving(this, mark); }

void TCustomCodeEdit::InvalidateGutter() {
  if (HandleAllocated()) InvalidateArea({0, 0, gutter_.Width(), ClientHeight()}, false);
}

void TCustomCodeEdit::InvalidateGutterLines(int firstLine, int lastLine) {
  if (!HandleAllocated() || firstLine < 1) return;
  // Rows come from RowOfLine, so a wrapped line's rows are all covered: with topLine_ 10,
  // lineHeight_ 16, the line on row 12 and the next on row 14, the band is 32 to 64.
  const int top = (RowOfLine(firstLine) - topLine_) * lineHeight_;
  const int bottom = (RowOfLine(lastLine + 1) - topLine_) * lineHeight_;
  if (bottom <= 0 || top >= ClientHeight()) return;
  InvalidateArea({0, std::max(top, 0), gutter_.Width(), std::min(bottom, ClientHeight())}, false);
}

// Gutter clicks.

void TCustomCodeEdit::GutterClickAt(toolkit::MouseButton button, int x, int y) {
  if (!OnGutterClicked) return;
  const int line = DisplayToBufferPos(PixelsToRowColumn(x, y)).Line;
  TCodeEditMark* clicked = nullptr;
  if (line >= 1 && line <= lines_->Count()) {
    TCodeEditMarksOfLine marks;
    const int count = MarksForLine(line, marks);
    // Each mark takes Xoffset pixels from the left edge in turn: with Xoffset 12, x 20 hits the
    // second; an x past the last slot hits none.
    int offset = 0;
    for (int i = 0; i < count && !clicked; ++i) {
      offset += bookMarkOptions_.Xoffset();
      if (x < offset) clicked = marks[static_cast<std::size_t>(i)];
    }
  }
  GutterClicked(button, x, y, clicked);
}

void TCustomCodeEdit::GutterClicked(toolkit::MouseButton button, int x, int y, TCodeEditMark* mark) {
  const int line = DisplayToBufferPos(PixelsToRowColumn(x, y)).Line;
  OnGutterClicked(this, button, x, y, line, mark);
}

}  // namespace editor
