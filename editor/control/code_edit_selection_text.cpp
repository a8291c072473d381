// Reading the selection and replacing it, in the three selection modes.
// Every change goes through the recorded insert and delete, so that undo
// replays column and line changes as the ranges they touched.
#include <algorithm>

#include "editor/control/code_edit.h"
#include "editor/text/line_cutter.h"

namespace editor {

toolkit::String TCustomCodeEdit::NormalText(BufferPos begin, BufferPos end) const {
  toolkit::String result;
  for (int line = begin.Line; line <= end.Line && line <= lines_->Count(); ++line) {
    const toolkit::StringView text = LineText(line);
    const auto size = static_cast<int>(text.size());
    const int from = line == begin.Line ? std::min(begin.Char - 1, size) : 0;
    const int to = line == end.Line ? std::min(end.Char - 1, size) : size;
    if (line > begin.Line) result += u"\r\n";
    if (to > from) result += text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  }
  return result;
}

std::pair<int, int> TCustomCodeEdit::ColumnBlockColumns() const {
  return std::minmax(BufferToDisplayPos(blockBegin_).Column, BufferToDisplayPos(blockEnd_).Column);
}

// Row by row, as the block is painted: a column inside a tab or a wide
// glyph stands for the character after it, so a tab whose cells begin in
// the block belongs to it and one that covers its edge does not, and only a
// row that ends inside the block is filled out.
std::vector<TCustomCodeEdit::ColumnPiece> TCustomCodeEdit::ColumnBlockPieces() const {
  const auto [left, right] = ColumnBlockColumns();
  const int lastRow = std::min(BufferToDisplayPos(BlockEnd()).Row, RowCount());
  std::vector<ColumnPiece> pieces;
  for (int row = BufferToDisplayPos(BlockBegin()).Row; row <= lastRow; ++row) {
    const BufferPos from = DisplayToBufferPos({left, row});
    if (from.Line > lines_->Count()) break;
    const toolkit::StringView text = LineText(from.Line);
    const int end = static_cast<int>(text.size()) + 1;
    const int rowEnd = wordWrap_ ? wordWrap_->LengthOfRow(row) + 1 : glyphCells_->ColumnOf(end, tabWidth_, text);
    const int first = std::min(from.Char, end);
    pieces.push_back({from.Line, first, std::clamp(DisplayToBufferPos({right, row}).Char, first, end),
                      std::max(right - std::max(rowEnd, left), 0)});
  }
  return pieces;
}

toolkit::String TCustomCodeEdit::SelectedText() const {
  if (!SelAvail()) return {};
  const BufferPos begin = BlockBegin();
  const BufferPos end = BlockEnd();
  toolkit::String result;
  switch (activeSelectionMode_) {
    case smNormal:
      return NormalText(begin, end);
    case smLine: {
      const int last = std::min(end.Line, lines_->Count());
      for (int line = begin.Line; line <= last; ++line) {
        result += LineText(line);
        if (line < lines_->Count()) result += u"\r\n";
      }
      return result;
    }
    case smColumn: {
      bool first = true;
      for (const ColumnPiece& piece : ColumnBlockPieces()) {
        if (!first) result += u"\r\n";
        first = false;
        result += LineText(piece.line).substr(static_cast<std::size_t>(piece.from - 1),
                                               static_cast<std::size_t>(piece.to - piece.from));
        if (!HasOption(eoTrimTrailingSpaces)) result.append(static_cast<std::size_t>(piece.fill), u' ');
      }
      return result;
    }
  }
  return result;
}

void TCustomCodeEdit::DeleteSelection(std::uint8_t kind) {
  const BufferPos begin = BlockBegin();
  const BufferPos end = BlockEnd();
  const int count = lines_->Count();
  BufferPos caret = begin;
  switch (activeSelectionMode_) {
    case smNormal:
      // Lines joined past the first line's end meet at its text's end.
      if (end.Line > begin.Line) caret.Char = std::min(caret.Char, static_cast<int>(LineText(begin.Line).size()) + 1);
      RecordedDelete(kind, begin, end);
      break;
    case smLine: {
      const int last = std::min(end.Line, count);
      if (last < count) {
        RecordedDelete(kind, {1, begin.Line}, {1, last + 1});
      } else if (begin.Line > 1) {
        RecordedDelete(kind, {static_cast<int>(LineText(begin.Line - 1).size()) + 1, begin.Line - 1},
                       {static_cast<int>(LineText(last).size()) + 1, last});
      } else {
        RecordedDelete(kind, {1, 1}, {static_cast<int>(LineText(last).size()) + 1, last});
        // Every line went: no empty line stays for lines put in their place
        // to push down.
        lines_->Delete(0);
        undoList_.RecordChange(ck::LastLineRemoved, {1, 1}, {1, 1}, u"", activeSelectionMode_);
      }
      caret = {1, std::min(begin.Line, std::max(lines_->Count(), 1))};
      break;
    }
    case smColumn: {
      caret = DisplayToBufferPos({ColumnBlockColumns().first, BufferToDisplayPos(begin).Row});
      // From the last row up, so that the pieces of a wrapped line keep
      // their places, and undo ends at the block's last row.
      const std::vector<ColumnPiece> pieces = ColumnBlockPieces();
      for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
        if (piece->to > piece->from) RecordedDelete(kind, {piece->from, piece->line}, {piece->to, piece->line});
      break;
    }
  }
  MoveCaretEx(false, caret);
  SetSelection(caret_, caret_);
}

void TCustomCodeEdit::InsertInMode(TCodeSelectionMode mode, toolkit::StringView text, bool record) {
  // The pieces of one insertion undo together.
  if (record)
    undoList_.OpenBlock();
  else
    undoList_.Suspend();
  const ScopeExit undo([this, record] {
    if (record)
      undoList_.CloseBlock();
    else
      undoList_.Resume();
  });
  const auto paintLock = UpdateScope(*this);
  const auto update = UpdateScope(*lines_);
  // Lines put over a line selection take exactly its place.
  const bool replacingLines = SelAvail() && activeSelectionMode_ == smLine && mode == smLine;
  const int firstLine = replacingLines ? BlockBegin().Line : caret_.Line;
  if (SelAvail()) DeleteSelection(PosBefore(blockEnd_, blockBegin_) ? ck::DeleteBackwardSelection : ck::DeleteSelection);
  if (text.empty()) return;
  const auto pastEol = ScrollPastEolOn();
  BufferPos caret = caret_;
  switch (mode) {
    case smNormal: caret = RecordedInsert(ck::Insert, caret_, text); break;
    case smLine: caret = InsertLines(text, replacingLines ? firstLine : caret_.Line, replacingLines, ck::Insert); break;
    case smColumn: caret = InsertColumn(text, ck::Insert, ck::Paste); break;
  }
  caret.Line = std::max(caret.Line, 1);
  MoveCaret(caret);
  SetSelection(caret_, caret_);
}

// Each piece a whole line from the given line on: before it in insert mode,
// in place of deleted lines or past the last line, in its place in
// overwrite mode.
BufferPos TCustomCodeEdit::InsertLines(toolkit::StringView text, int line, bool replacing, std::uint8_t kind) {
  for (const toolkit::String& piece : SplitInsertedLines(text, true)) {
    const int count = lines_->Count();
    if (count == 0) {
      RecordedInsert(kind, {1, 1}, piece);
    } else if (line > count) {
      RecordedInsert(kind, {static_cast<int>(LineText(count).size()) + 1, count}, u"\r\n" + piece);
    } else if (insertMode_ || replacing) {
      RecordedInsert(kind, {1, line}, piece + u"\r\n");
    } else {
      RecordedDelete(ck::Deletion, {1, line}, {static_cast<int>(LineText(line).size()) + 1, line});
      RecordedInsert(kind, {1, line}, piece);
    }
    ++line;
  }
  return {1, line};
}

// Each piece at the caret's display column on consecutive lines, lines past
// the end added as blanks up to the column (an empty buffer first gets
// its line).
BufferPos TCustomCodeEdit::InsertColumn(toolkit::StringView text, std::uint8_t kind, std::uint8_t addedKind) {
  AddFirstLine();
  const int column = BufferToDisplayPos(caret_).Column;
  BufferPos caret = caret_;
  int line = caret_.Line;
  for (const toolkit::String& piece : SplitInsertedLines(text, false)) {
    const int count = lines_->Count();
    if (line > count) {
      const toolkit::String added = u"\r\n" + toolkit::String(static_cast<std::size_t>(column - 1), u' ') + piece;
      caret = RecordedInsert(addedKind, {static_cast<int>(LineText(count).size()) + 1, count}, added);
    } else {
      const int at = BufferColumnOfDisplay(line, column);
      caret = piece.empty() ? BufferPos{at, line} : RecordedInsert(kind, {at, line}, piece);
    }
    ++line;
  }
  return caret;
}

void TCustomCodeEdit::ReplaceSelection(toolkit::StringView text) {
  if (!SelAvail() && text.empty()) return;
  const auto block = UndoBlock(undoList_);
  if (!SelAvail()) SetActiveSelectionMode(selectionMode_);
  InsertInMode(activeSelectionMode_, text, true);
}

}  // namespace editor
