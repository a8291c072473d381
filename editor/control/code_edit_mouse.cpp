// Mouse selection with auto-scrolling, dragging text within and between
// editors, and dropped files.
#include <algorithm>
#include <cstdlib>

#include "editor/control/code_edit.h"
#include "toolkit/controls/screen.h"
#include "toolkit/graphics/backend.h"

namespace editor {

void TCustomCodeEdit::MouseDown(toolkit::MouseButton button, toolkit::ShiftState shift, int x, int y) {
  // Read before the caret moves: the anchor and end are put back after MoveCaret so the drag test
  // and shift-click see the old selection.
  const bool hadSelection = SelAvail();
  const BufferPos anchor = blockBegin_;
  const BufferPos selectionEnd = blockEnd_;
  const BufferPos oldCaret = caret_;
  if (button == toolkit::MouseButton::Left && hadSelection) pressPoint_ = {x, y};
  CustomControl::MouseDown(button, shift, x, y);
  kbdHandler_.RunMouseDownChain(this, button, shift, x, y);
  // A left double click is left to DblClick, which selects a word.
  if (button == toolkit::MouseButton::Left && (shift & toolkit::ssDouble)) return;
  // Every button's press in the gutter is a click; the right one's is told at once.
  gutterClickPending_ = x < gutter_.Width();
  DisplayPos cell = PixelsToCaretRowColumn(x, y);
  cell.Row = std::clamp(cell.Row, 1, RowCount());
  const BufferPos position = DisplayToBufferPos(cell);
  if (button == toolkit::MouseButton::Left) {
    pressPoint_ = {x, y};
    MoveCaret(position);
    blockBegin_ = anchor;
    blockEnd_ = selectionEnd;
    SetMouseCapture(true);
    // A press inside a normal selection, past the gutter's 2-pixel margin, only waits: MouseMove
    // may start a drag, and MouseUp otherwise places the caret.
    if (hadSelection && HasOption(eoDragDropEditing) && x >= gutter_.Width() + 2 && selectionMode_ == smNormal &&
        InSelection(position)) {
      waitForDrag_ = true;
      dragStartCaret_ = position;
    } else {
      if (shift & toolkit::ssShift) {
        // Shift extends from the old selection's anchor, or from the old caret when there was
        // none.
        SetSelection(hadSelection ? anchor : oldCaret, caret_);
      } else {
        if (HasOption(eoAltSetsColumnMode) && activeSelectionMode_ != smLine)
          SetActiveSelectionMode(shift & toolkit::ssAlt ? smColumn : smNormal);
        SetSelection(caret_, caret_);
      }
      // Dragging from the gutter to another line selects whole lines.
      gutterPressLine_ = caret_.Line;
      mouseSelecting_ = true;
    }
  } else if (button == toolkit::MouseButton::Right && HasOption(eoRightMouseMovesCursor) && !InSelection(position)) {
    MoveCaretCollapse(position);
  }
  if (button == toolkit::MouseButton::Right && x < gutter_.Width()) GutterClickAt(button, x, y);
  TakeFocus();
}

// Focus goes to the last control added to the focus list, if it can take it; only with an empty
// list does the editor focus itself.
void TCustomCodeEdit::TakeFocus() {
  if (!focusList_.empty()) {
    toolkit::WinControl* last = focusList_.back();
    if (last->HandleAllocated() && last->CanFocus()) last->SetFocus();
    return;
  }
  if (HandleAllocated() && CanFocus() && !Focused()) SetFocus();
}

void TCustomCodeEdit::AddFocusControl(toolkit::WinControl* control) {
  // Null, the editor itself and duplicates are ignored; the free notice lets Notification erase a
  // freed control from the list.
  if (!control || control == this || std::find(focusList_.begin(), focusList_.end(), control) != focusList_.end())
    return;
  focusList_.push_back(control);
  control->FreeNotification(this);
}

void TCustomCodeEdit::RemoveFocusControl(toolkit::WinControl* control) {
  const auto found = std::find(focusList_.begin(), focusList_.end(), control);
  if (found == focusList_.end()) return;
  focusList_.erase(found);
  control->RemoveFreeNotification(this);
}

void TCustomCodeEdit::MouseMove(toolkit::ShiftState shift, int x, int y) {
  CustomControl::MouseMove(shift, x, y);
  // Moving past the backend's drag threshold on either axis releases capture and starts the text
  // drag; before that nothing is selected.
  if (waitForDrag_) {
    const int threshold = toolkit::CurrentBackend().DragThreshold();
    if (std::abs(x - pressPoint_.x) > threshold || std::abs(y - pressPoint_.y) > threshold) {
      waitForDrag_ = false;
      draggingText_ = true;
      SetMouseCapture(false);
      BeginDrag(true);
    }
    return;
  }
  if (!mouseSelecting_) return;
  ComputeScrollDeltas(x, y);
  DisplayPos cell = PixelsToCaretRowColumn(x, y);
  const DisplayPos caret = BufferToDisplayPos(caret_);
  // On an axis where the pointer is outside the text, the caret keeps its coordinate; the scroll
  // timer moves it instead.
  if (scrollDeltaX_ != 0) cell.Column = caret.Column;
  if (scrollDeltaY_ != 0) cell.Row = caret.Row;
  cell.Row = std::clamp(cell.Row, 1, RowCount());
  BufferPos position = DisplayToBufferPos(cell);
  // Gutter line selection starts once the pointer leaves the pressed line, anchored at that line's
  // start.
  if (gutterClickPending_ && !gutterLineSelecting_ && position.Line != gutterPressLine_) {
    gutterLineSelecting_ = true;
    blockBegin_ = {1, gutterPressLine_};
  }
  if (gutterLineSelecting_) {
    const int first = blockBegin_.Line;
    // Going down, the caret lands at the start of the line after the pointed one, so that line is
    // whole: pressed on 5 and dragged to 8, the selection is (1,5) to (1,9).
    position = position.Line >= first ? BufferPos{1, position.Line + 1} : BufferPos{1, position.Line};
    if (position.Line > lines_->Count()) position = {static_cast<int>(LineText(lines_->Count()).size()) + 1, lines_->Count()};
  }
  MoveCaret(position);
  SetSelection(blockBegin_, caret_);
  scrollTimer_->SetEnabled(scrollDeltaX_ != 0 || scrollDeltaY_ != 0);
}

void TCustomCodeEdit::MouseUp(toolkit::MouseButton button, toolkit::ShiftState shift, int x, int y) {
  CustomControl::MouseUp(button, shift, x, y);
  kbdHandler_.RunMouseUpChain(this, button, shift, x, y);
  scrollTimer_->SetEnabled(false);
  SetMouseCapture(false);
  if (waitForDrag_) {
    // Pressed in the selection and released without dragging.
    DisplayPos cell = PixelsToCaretRowColumn(x, y);
    cell.Row = std::clamp(cell.Row, 1, RowCount());
    const BufferPos position = DisplayToBufferPos(cell);
    if (shift & toolkit::ssShift) {
      MoveCaret(position);
      SetSelection(blockBegin_, caret_);
    } else {
      MoveCaretCollapse(position);
    }
  }
  // Buttons other than the right are told here, and only when both press and release were in the
  // gutter.
  if (gutterClickPending_ && button != toolkit::MouseButton::Right && x < gutter_.Width()) GutterClickAt(button, x, y);
  waitForDrag_ = false;
  gutterClickPending_ = false;
  gutterLineSelecting_ = false;
  mouseSelecting_ = false;
}

void TCustomCodeEdit::DblClick() {
  CustomControl::DblClick();
  // Moves after the double click and before the release do not stretch the word selection.
  mouseSelecting_ = false;
  RunCommand(ecSelWord);
}

void TCustomCodeEdit::ComputeScrollDeltas(int x, int y) {
  // Without a border the window's edge would be out of the mouse's reach.
  const int inset = borderStyle_ == toolkit::BorderStyle::None ? 2 : 0;
  const int left = gutter_.Width() + inset;
  const int right = gutter_.Width() + charsInWindow_ * charWidth_ - inset;
  const int top = inset;
  const int bottom = linesInWindow_ * lineHeight_ - inset;
  // Signed cells to scroll, growing with distance: with charWidth_ 8 and left 40, x 39 gives -1
  // and x 20 gives -3, as division truncates towards zero.
  if (x < left)
    scrollDeltaX_ = (x - left) / charWidth_ - 1;
  else if (x >= right && charsInWindow_ > 0)
    scrollDeltaX_ = (x - right) / charWidth_ + 1;
  else
    scrollDeltaX_ = 0;
  // Rows alike; a window with no whole columns or rows does not scroll right or down.
  if (y < top)
    scrollDeltaY_ = (y - top) / lineHeight_ - 1;
  else if (y >= bottom && linesInWindow_ > 0)
    scrollDeltaY_ = (y - bottom) / lineHeight_ + 1;
  else
    scrollDeltaY_ = 0;
  if (wordWrap_) scrollDeltaX_ = 0;
}

void TCustomCodeEdit::ScrollTimerFired(toolkit::Object*) {
  DisplayPos cell = BufferToDisplayPos(caret_);
  // The caret goes to the first or last visible column or row of each scrolled axis, read back
  // after SetLeftChar and SetTopLine.
  if (scrollDeltaX_ != 0) {
    SetLeftChar(leftChar_ + scrollDeltaX_);
    cell.Column = scrollDeltaX_ < 0 ? leftChar_ : leftChar_ + charsInWindow_;
  }
  if (scrollDeltaY_ != 0) {
    const bool pages = (toolkit::CurrentBackend().KeyboardShiftState() & toolkit::ssShift) != 0;
    SetTopLine(topLine_ + scrollDeltaY_ * (pages ? linesInWindow_ : 1));
    cell.Row = scrollDeltaY_ < 0 ? topLine_ : topLine_ + linesInWindow_ - 1;
  }
  cell.Row = std::clamp(cell.Row, 1, RowCount());
  MoveCaret(DisplayToBufferPos(cell));
  // During a text drag no mouse selection runs, so only the caret follows.
  if (mouseSelecting_) SetSelection(blockBegin_, caret_);
  const toolkit::Point mouse = ScreenToClient(toolkit::CurrentBackend().CursorPos());
  // Deltas are taken again from where the pointer is now, since the mouse may stay still; the
  // timer stops once it is back inside the text.
  ComputeScrollDeltas(mouse.x, mouse.y);
  if (scrollDeltaX_ == 0 && scrollDeltaY_ == 0) scrollTimer_->SetEnabled(false);
}

// The mouse cursor: the gutter's over the gutter, the control's over the
// text, and an arrow over a selection that can be dragged.
void TCustomCodeEdit::UpdateCursorShape() {
  toolkit::Backend& backend = toolkit::CurrentBackend();
  const toolkit::Point point = ScreenToClient(backend.CursorPos());
  const BufferPos position = DisplayToBufferPos(PixelsToRowColumn(point.x, point.y));
  int cursor = Cursor();
  if (point.x < gutter_.Width()) {
    cursor = gutter_.Cursor();
  } else {
    if (HasOption(eoDragDropEditing) && !MouseCapture() && InSelection(position)) cursor = toolkit::cr::Arrow;
    // The host's handler may change the cursor over the text, the handler chain after it anywhere,
    // and Default shows as the arrow.
    OnCursorShape(this, position.Line, position.Char, cursor);
  }
  kbdHandler_.RunMouseCursorChain(this, position, cursor);
  backend.SetCursorShape(cursor == toolkit::cr::Default ? toolkit::cr::Arrow : cursor);
}

// Dragging text.

void TCustomCodeEdit::DragOver(toolkit::Object* source, int x, int y, toolkit::DragState state, bool& accept) {
  CustomControl::DragOver(source, x, y, state, accept);
  // Only a code editor can be the source, and a read-only editor takes no drop.
  accept = dynamic_cast<TCustomCodeEdit*>(source) != nullptr && !ReadOnly();
  if (!accept) return;
  if (state == toolkit::DragState::Leave) {
    // The caret followed the mouse; it goes back to where the drag found it.
    scrollTimer_->SetEnabled(false);
    MoveCaretEx(false, dragStartCaret_);
    return;
  }
  // A drag from this editor set dragStartCaret_ at the press; one from another editor keeps the
  // caret found on entry.
  if (state == toolkit::DragState::Enter && source != this) dragStartCaret_ = caret_;
  SetDragCursor(toolkit::CurrentBackend().KeyboardShiftState() & toolkit::ssCtrl ? toolkit::cr::MultiDrag
                                                                                 : toolkit::cr::Drag);
  DisplayPos cell = PixelsToCaretRowColumn(x, y);
  // The caret marks the drop place and stays in the visible cells; the max with 0 keeps each range
  // valid in a window with none.
  cell.Column = std::clamp(cell.Column, leftChar_, leftChar_ + std::max(charsInWindow_ - 1, 0));
  cell.Row = std::clamp(cell.Row, topLine_, std::min(topLine_ + std::max(linesInWindow_ - 1, 0), RowCount()));
  MoveCaretEx(false, DisplayToBufferPos(cell));
  // Near an edge the view scrolls on towards the drop place.
  ComputeScrollDeltas(x, y);
  scrollTimer_->SetEnabled(scrollDeltaX_ != 0 || scrollDeltaY_ != 0);
}

void TCustomCodeEdit::DragDrop(toolkit::Object* source, int x, int y) {
  scrollTimer_->SetEnabled(false);
  CustomControl::DragDrop(source, x, y);
  auto* editor = dynamic_cast<TCustomCodeEdit*>(source);
  if (editor) DropTextFrom(editor, x, y, toolkit::CurrentBackend().KeyboardShiftState());
  // Both editors leave the dragging state whether the drop took place or not.
  draggingText_ = false;
  if (editor) editor->draggingText_ = false;
}

bool TCustomCodeEdit::DropTextFrom(TCustomCodeEdit* source, int x, int y, toolkit::ShiftState shift) {
  if (ReadOnly() || !source || !source->SelAvail()) return false;
  DisplayPos cell = PixelsToCaretRowColumn(x, y);
  cell.Row = std::clamp(cell.Row, 1, RowCount());
  BufferPos drop = DisplayToBufferPos(cell);
  const bool same = source == this;
  // A read-only source keeps its text: the drop copies it.
  const bool move = (same ? (shift & toolkit::ssCtrl) == 0 : (shift & toolkit::ssShift) != 0) && !source->ReadOnly();
  const BufferPos begin = source->BlockBegin();
  const BufferPos end = source->BlockEnd();
  // A drop inside its own selection, or a move onto its edges, is refused.
  if (same && (InSelection(drop) || (move && (drop == begin || drop == end)))) return false;
  const std::uint8_t kind = same ? ck::DragDropInsert : ck::Insert;
  if (source->activeSelectionMode_ == smColumn) return DropBlockFrom(source, drop, move, kind);
  // Whole lines land as lines, before the drop line.
  const bool lines = source->activeSelectionMode_ == smLine;
  if (lines) drop.Char = 1;
  const toolkit::String text = source->SelectedText();
  const auto paintLock = UpdateScope(*this);
  const auto pastEol = ScrollPastEolOn();
  BufferPos inserted = drop;
  {
    // Deletion and insertion undo as one step here; a move from another editor groups its deletion
    // in that editor's undo list.
    const auto block = UndoBlock(undoList_);
    if (move) {
      if (same && !PosBefore(drop, end)) {
        // The text after the selection moves up to its begin.
        if (lines) {
          drop.Line -= std::min(end.Line, lines_->Count()) - begin.Line + 1;
        } else if (drop.Line == end.Line) {
          drop.Char -= end.Char - begin.Char;
          drop.Line = begin.Line;
        } else {
          drop.Line -= end.Line - begin.Line;
        }
      }
      if (same) {
        DeleteSelection(PosBefore(blockEnd_, blockBegin_) ? ck::DeleteBackwardSelection : ck::DeleteSelection);
      } else {
        const auto sourceBlock = UndoBlock(source->undoList_);
        source->DeleteSelection(ck::DeleteSelection);
      }
    }
    if (lines) {
      SetActiveSelectionMode(smLine);
      const int last = InsertLines(text, drop.Line, true, kind).Line - 1;
      inserted = {static_cast<int>(LineText(last).size()) + 1, last};
    } else {
      inserted = RecordedInsert(kind, drop, text);
    }
  }
  // The caret collapses at the drop place and ecSelGotoXY selects from there to the inserted end,
  // leaving the dropped text selected.
  MoveCaretCollapse(drop);
  RunCommand(ecSelGotoXY, 0, &inserted);
  return true;
}

// A column block lands as a block: its rows go to the drop column on the
// drop line and the lines below, and stay selected as a block.
bool TCustomCodeEdit::DropBlockFrom(TCustomCodeEdit* source, BufferPos drop, bool move, std::uint8_t kind) {
  const bool same = source == this;
  const auto [left, right] = source->ColumnBlockColumns();
  const int width = right - left;
  const int first = source->BlockBegin().Line;
  const int last = std::min(source->BlockEnd().Line, source->lines_->Count());
  int column = BufferToDisplayPos(drop).Column;
  // Only a move within the block's own lines needs this; a drop on either of its edges is refused.
  if (same && move && drop.Line >= first && drop.Line <= last) {
    if (column == left || column == right) return false;
    // The rest of the drop line moves left by what the block takes from it:
    // less than its width on a short line, nothing where a tab covers it.
    const toolkit::StringView line = LineText(drop.Line);
    const int end = static_cast<int>(line.size()) + 1;
    const int from = std::min(BufferColumnOfDisplay(drop.Line, left), end);
    const int to = std::clamp(BufferColumnOfDisplay(drop.Line, right), from, end);
    const int removedFrom = glyphCells_->ColumnOf(from, tabWidth_, line);
    const int removedTo = glyphCells_->ColumnOf(to, tabWidth_, line);
    // With the block on columns 5 to 9 of a line of 20 plain characters, 4 cells go, so a drop at
    // 12 lands at 8.
    if (column >= removedTo) column -= removedTo - removedFrom;
  }
  const toolkit::String text = source->SelectedText();
  const auto paintLock = UpdateScope(*this);
  const auto pastEol = ScrollPastEolOn();
  {
    const auto block = UndoBlock(undoList_);
    // A column block's deletion keeps the line count, so the drop line holds; only its column was
    // adjusted.
    if (move) {
      const auto sourceBlock = UndoBlock(source->undoList_);
      source->DeleteSelection(ck::DeleteSelection);
    }
    SetActiveSelectionMode(smColumn);
    MoveCaretCollapse({BufferColumnOfDisplay(drop.Line, column), drop.Line});
    InsertColumn(text, kind, kind);
  }
  const int lastLine = drop.Line + last - first;
  const BufferPos start{BufferColumnOfDisplay(drop.Line, column), drop.Line};
  const BufferPos finish{BufferColumnOfDisplay(lastLine, column + width), lastLine};
  MoveCaretCollapse(start);
  RunCommand(ecSelGotoXY, 0, &finish);
  return true;
}

void TCustomCodeEdit::FilesDropped(const toolkit::DroppedFiles& files) {
  CustomControl::FilesDropped(files);
  OnFilesDroppedList(this, files.point.x, files.point.y, files.names);
}

}  // namespace editor
