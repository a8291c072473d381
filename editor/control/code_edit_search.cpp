// Find and replace through the linked search engine, one line at a time,
// forwards or backwards, within the whole text or the selection.
#include <algorithm>

#include "editor/control/code_edit.h"

namespace editor {

int TCustomCodeEdit::AskReplace(const toolkit::String& search, const toolkit::String& replacement, int line,
                                int column) {
  int action = 0;
  OnReplacePrompt(this, search, replacement, line, column, action);
  return action;
}

void TCustomCodeEdit::SetSearchEngine(TCodeEditSearchCustom* engine) {
  if (engine == searchEngine_) return;
  if (searchEngine_) searchEngine_->RemoveFreeNotification(this);
  searchEngine_ = engine;
  if (searchEngine_) searchEngine_->FreeNotification(this);
}

// What one FindReplace keeps while it walks the lines.
struct TCustomCodeEdit::FindState {
  toolkit::String search;
  toolkit::String replacement;
  bool backwards = false;
  bool replace = false;
  bool prompt = false;
  bool replaceAll = false;
  bool selectedOnly = false;
  bool fromCaret = false;
  TCodeSelectionMode rangeMode = smNormal;
  BufferPos start{1, 1};
  BufferPos end;
  // Replacing all without asking holds the paint lock and one undo block.
  bool locked = false;
  bool blockOpened = false;
  int result = 0;
  int replacementLength = 0;
  // A column block's characters row by row, in the lines as they were; a
  // replacement's line breaks push the lines after it down by linesAdded.
  std::vector<ColumnPiece> pieces;
  int linesAdded = 0;

  bool ColumnBlock() const { return selectedOnly && rangeMode == smColumn; }
  // x is where the match stands now, found where the engine found it.
  bool InRange(int line, int x, int found, int length) const {
    if (selectedOnly && rangeMode == smLine) return true;
    // A line whose tab covers the whole block has nothing inside it.
    if (ColumnBlock())
      return std::any_of(pieces.begin(), pieces.end(), [&](const ColumnPiece& piece) {
        return piece.line == line - linesAdded && found >= piece.from && found + length <= piece.to;
      });
    return !(line == start.Line && x < start.Char) && !(line == end.Line && x + length > end.Char);
  }
};

int TCustomCodeEdit::FindReplace(const toolkit::String& search, const toolkit::String& replacement,
                                 TCodeSearchOptions options) {
  if (!searchEngine_) throw ECodeEditError(u"No search engine has been assigned");
  if (search.empty()) return 0;
  if (!SelAvail()) options &= ~ssoSelectedOnly;
  FindState state;
  state.search = search;
  state.replacement = replacement;
  state.backwards = (options & ssoBackwards) != 0;
  state.replace = (options & ssoReplace) != 0;
  state.prompt = (options & ssoPrompt) != 0;
  state.replaceAll = (options & ssoReplaceAll) != 0;
  state.selectedOnly = (options & ssoSelectedOnly) != 0;
  // The mode shapes the range only when the range is the selection.
  state.rangeMode = state.selectedOnly ? activeSelectionMode_ : smNormal;
  state.fromCaret = (options & ssoEntireScope) == 0;
  SetFindRange(state);

  searchEngine_->SetOptions(options);
  searchEngine_->SetPattern(search);
  TransientPaintFree(TCodeTransientKind::Before);
  const ScopeExit finish([&] {
    if (state.locked) EndUpdate();
    if (state.blockOpened) undoList_.CloseBlock();
    TransientPaintFree(TCodeTransientKind::After);
  });
  if (state.replaceAll && !state.prompt) {
    BeginUpdate();
    state.locked = true;
    undoList_.OpenBlock();
    state.blockOpened = true;
  }
  const int step = state.backwards ? -1 : 1;
  for (int line = state.backwards ? state.end.Line : state.start.Line;
       line >= state.start.Line && line <= state.end.Line; line += step)
    if (!FindInLine(line, state)) break;
  return state.result;
}

// The whole text (from the caret without ssoEntireScope) or the selection,
// whole lines of a line selection.
void TCustomCodeEdit::SetFindRange(FindState& state) const {
  if (!state.selectedOnly) {
    const int count = lines_->Count();
    state.end = {static_cast<int>(LineText(count).size()) + 1, count};
    if (state.fromCaret) (state.backwards ? state.end : state.start) = caret_;
    return;
  }
  state.start = BlockBegin();
  state.end = BlockEnd();
  if (state.rangeMode == smLine) {
    state.start.Char = 1;
    state.end.Char = static_cast<int>(LineText(state.end.Line).size()) + 1;
  } else if (state.rangeMode == smColumn) {
    if (state.start.Char > state.end.Char) std::swap(state.start.Char, state.end.Char);
    state.pieces = ColumnBlockPieces();
  }
}

void TCustomCodeEdit::SelectMatch(int line, int x, int length, bool backwards) {
  MoveCaretEx(false, {1, line});
  EnsureCursorPosVisibleEx(true, false);
  // A match is running text, also inside a line or column selection.
  SetActiveSelectionMode(smNormal);
  SetSelection({x, line}, {x + length, line});
  MoveCaretEx(true, {x + length, line});
  if (backwards) MoveCaretEx(true, {x, line});
}

// The matches of one line in the search's direction; answers whether the
// search goes on to the next line. The matches are those of the line's text
// as it was: a replacement moves the rest of the line along, and one that
// holds line breaks moves it down, to the line that line is left at.
bool TCustomCodeEdit::FindInLine(int& line, FindState& state) {
  int count = searchEngine_->FindAll(toolkit::String(LineText(line)));
  int shift = 0;
  int index = state.backwards ? searchEngine_->GetResultCount() - 1 : 0;
  for (; count > 0; --count) {
    const int found = searchEngine_->GetResult(index);
    const int x = found + shift;
    const int length = searchEngine_->GetLength(index);
    index += state.backwards ? -1 : 1;
    if (!state.InRange(line, x, found, length)) continue;
    ++state.result;
    SelectMatch(line, x, length, state.backwards);
    if (!state.replace && !state.replaceAll) return false;
    int action = 2;
    if (state.prompt && OnReplacePrompt) {
      action = AskReplace(state.search, state.replacement, line, x);
      if (action == 0) {
        // The match was asked about, not replaced.
        --state.result;
        return false;
      }
    }
    if (action == 1) {
      --state.result;
      if (!state.backwards) MoveCaretEx(false, {x + state.replacementLength, line});
    } else {
      if (action == 3) {
        if (!state.locked) {
          BeginUpdate();
          state.locked = true;
        }
        state.replaceAll = true;
        state.prompt = false;
        if (!state.blockOpened) {
          undoList_.OpenBlock();
          state.blockOpened = true;
        }
      }
      ReplaceSelection(searchEngine_->Replace(SelectedText(), state.replacement));
      // The caret stands after the inserted text; the length kept is that
      // of its last line.
      const BufferPos after = caret_;
      state.replacementLength = after.Char - (after.Line == line ? x : 1);
      if (!state.backwards) FollowReplacement(line, x + length, after, shift, state);
    }
    if (!state.replaceAll) return false;
  }
  return true;
}

// The rest of the line, from column end of line, now starts at after: the
// line's later matches move with it, and so does the range's end on that
// line (a column block keeps its columns); lines added push the end down.
void TCustomCodeEdit::FollowReplacement(int& line, int end, BufferPos after, int& shift, FindState& state) {
  const int moved = after.Char - end;
  shift += moved;
  if (state.end.Line == line && state.rangeMode != smColumn) {
    const BufferPos rangeEnd{state.end.Char + moved, after.Line};
    if (state.selectedOnly && rangeEnd != state.end) SetSelection(blockBegin_, rangeEnd);
    state.end = rangeEnd;
  } else {
    state.end.Line += after.Line - line;
  }
  state.linesAdded += after.Line - line;
  line = after.Line;
}

}  // namespace editor
