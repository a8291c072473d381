// Undo and redo: items move between the two lists with their kind,
// positions and selection mode, each replayed as the opposite change.
#include "editor/control/code_edit.h"

namespace editor {

namespace {

// Undoing one of these kinds deletes text and redoing it inserts text. Every other content kind
// works the other way round, as tested at the IsInsertionKind(kind) != redo branch.
bool IsInsertionKind(std::uint8_t kind) {
  return kind == ck::Insert || kind == ck::Paste || kind == ck::DragDropInsert || kind == ck::LineBreak ||
         kind == ck::Indent || kind == ck::FillSpaces;
}

bool IsCaseKind(std::uint8_t kind) { return kind == ck::CaseChange || kind == ck::CaseChangeBlock; }

// Markers come in pairs starting at GroupBegin: a begin sits at an even offset and its end is the
// next kind. That is why the closing kind is taken as kind + 1 or kind - 1.
bool IsMarkerKind(std::uint8_t kind) { return kind >= ck::GroupBegin && kind <= ck::SpecialEnd; }

bool IsGroupEnd(std::uint8_t kind) { return IsMarkerKind(kind) && (kind - ck::GroupBegin) % 2 == 1; }

bool IsGroupBegin(std::uint8_t kind) { return IsMarkerKind(kind) && (kind - ck::GroupBegin) % 2 == 0; }

// Where a text inserted at start ends.
BufferPos EndOfText(BufferPos start, toolkit::StringView text) {
  BufferPos end = start;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      ++end.Line;
      end.Char = 1;
    } else {
      ++end.Char;
    }
  }
  return end;
}

}  // namespace

void TCustomCodeEdit::Undo() {
  if (ReadOnly() || !undoList_.HasChanges()) return;
  ReplayStep(undoList_, redoList_, false);
}

void TCustomCodeEdit::Redo() {
  if (ReadOnly() || !redoList_.HasChanges()) return;
  ReplayStep(redoList_, undoList_, true);
}

void TCustomCodeEdit::ReplayStep(TCodeEditUndoList& from, TCodeEditUndoList& to, bool redo) {
  // Both scopes restore their state when the function returns, including on an exception.
  const auto applying = TemporaryValue(applyingUndo_, true);
  const auto paintLock = UpdateScope(*this);
  {
    const auto update = UpdateScope(*lines_);
    const auto pastEol = ScrollPastEolOn();
    // A group break on top is moved across first, so the step starts at the real change below it.
    if (from.LastChangeKind() == ck::GroupBreak) to.PutItem(from.TakeTopItem());
    if (TCodeEditUndoItem* first = from.TopItem()) {
      const std::uint8_t kind = first->changeKind;
      // Undo meets a bracketed group at its end marker, and redo meets it at its begin marker.
      const bool bracketed = redo ? IsGroupBegin(kind) : IsGroupEnd(kind);
      if (bracketed) {
        const std::uint8_t closing = redo ? static_cast<std::uint8_t>(kind + 1) : static_cast<std::uint8_t>(kind - 1);
        int depth = 0;
        while (from.HasChanges()) {
          std::unique_ptr<TCodeEditUndoItem> item = from.TakeTopItem();
          const std::uint8_t itemKind = item->changeKind;
          // Nested markers of the same kind raise the depth, so only the closing marker that
          // matches the first one ends the step.
          if (itemKind == kind) ++depth;
          ReplayItem(*item, redo);
          to.PutItem(std::move(item));
          if (itemKind == closing && --depth == 0) break;
        }
      } else {
        // Items with the first item's changeNumber always go together. With eoGroupUndo, following
        // items of the same kind also join, except indents, unindents and markers. A group break
        // always stops the step.
        const std::int32_t number = first->changeNumber;
        std::uint8_t lastKind = kind;
        while (from.HasChanges()) {
          std::unique_ptr<TCodeEditUndoItem> item = from.TakeTopItem();
          lastKind = item->changeKind;
          ReplayItem(*item, redo);
          to.PutItem(std::move(item));
          const TCodeEditUndoItem* next = from.TopItem();
          if (!next || next->changeKind == ck::GroupBreak) break;
          if (next->changeNumber == number) continue;
          const bool grouped = HasOption(eoGroupUndo) && next->changeKind == lastKind && lastKind != ck::Indent &&
                               lastKind != ck::Unindent && !IsMarkerKind(lastKind);
          if (!grouped) break;
        }
      }
    }
    // On redo a trailing group break moves too, so the undo list keeps it between steps.
    if (redo && from.LastChangeKind() == ck::GroupBreak) to.PutItem(from.TakeTopItem());
  }
  // Modified follows the undo list's saved point and is reported only when it flips.
  const bool modified = !undoList_.IsAtSavedPoint();
  if (modified != modified_) {
    modified_ = modified;
    StatusChanged(sc::Modified);
  }
}

void TCustomCodeEdit::ReplayItem(TCodeEditUndoItem& item, bool redo) {
  const std::uint8_t kind = item.changeKind;
  if (kind == ck::GroupBreak || kind == ck::NoChange || IsMarkerKind(kind)) return;
  // A stored mode above smColumn is replayed as smNormal.
  SetActiveSelectionMode(item.selectionMode <= smColumn ? static_cast<TCodeSelectionMode>(item.selectionMode) : smNormal);
  const BufferPos start = item.startPosition;
  BufferPos caret = start;
  const BufferPos end = EndOfText(start, item.text);
  // Adds an empty line when undoing LastLineRemoved or redoing FirstLineAdded. Otherwise it
  // deletes the buffer's single line only if that line is empty.
  if (kind == ck::LastLineRemoved || kind == ck::FirstLineAdded) {
    if ((kind == ck::FirstLineAdded) == redo) {
      if (lines_->Count() == 0) lines_->Add(u"");
    } else if (lines_->Count() == 1 && LineText(1).empty()) {
      lines_->Delete(0);
    }
  } else if (kind == ck::Overwrite) {
    // An overwrite swaps the text of its range with its own; over a pair
    // the lengths differ.
    const toolkit::String replaced = DeleteNormal(start, item.endPosition);
    caret = InsertNormal(start, item.text);
    // The item now holds the text that was replaced, so the next replay in either direction swaps
    // it back.
    item.text = replaced;
    item.endPosition = caret;
    if (!redo) caret = start;
  } else if (IsCaseKind(kind)) {
    // In place, so that the lines and their marks stay.
    item.text = OverwriteNormal(start, item.text);
    caret = end;
  } else if (IsInsertionKind(kind) != redo) {
    // Before multi-line text is deleted, its marks and line ends are saved in the item, and they
    // are restored when the text is inserted again.
    item.movedMarks = end.Line > start.Line ? MarkLinesIn(start.Line, end.Line) : MarkPlaces{};
    item.lineEnds = end.Line > start.Line ? LineEndsIn(start.Line, end.Line) : std::vector<LineEnd>{};
    DeleteNormal(start, end);
  } else {
    // The caret goes back where it stood before the deletion.
    caret = InsertNormal(start, item.text);
    RestoreMarkLines(item.movedMarks);
    RestoreLineEnds(start.Line, item.lineEnds);
    if (kind == ck::DeleteAfterCaret || kind == ck::DeleteBackwardSelection) caret = start;
  }
  MoveCaret(caret);
  // The selection collapses onto the caret after each item.
  SetSelection(caret_, caret_);
}

}  // namespace editor
