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

int TCustomCodeEdit::FindReplace(const toolkit::String& search, const toolkit::String& replacement,
                                 TCodeSearchOptions options) {
  if (!searchEngine_) throw ECodeEditError(u"No search engine has been assigned");
  if (search.empty()) return 0;
  const bool backwards = (options & ssoBackwards) != 0;
  const bool replace = (options & ssoReplace) != 0;
  const bool fromCaret = (options & ssoEntireScope) == 0;
  bool prompt = (options & ssoPrompt) != 0;
  bool replaceAll = (options & ssoReplaceAll) != 0;
  if (!SelAvail()) options &= ~ssoSelectedOnly;
  const bool selectedOnly = (options & ssoSelectedOnly) != 0;
  const TCodeSelectionMode rangeMode = activeSelectionMode_;

  BufferPos start{1, 1};
  BufferPos end;
  if (!selectedOnly) {
    const int count = lines_->Count();
    end = {static_cast<int>(LineText(count).size()) + 1, count};
    if (fromCaret) (backwards ? end : start) = caret_;
  } else {
    start = BlockBegin();
    end = BlockEnd();
    if (rangeMode == smLine) {
      start.Char = 1;
      end.Char = static_cast<int>(LineText(end.Line).size()) + 1;
    } else if (rangeMode == smColumn && start.Char > end.Char) {
      std::swap(start.Char, end.Char);
    }
  }
  const auto inRange = [&](int line, int x, int length) {
    if (selectedOnly && rangeMode == smLine) return true;
    if (selectedOnly && rangeMode == smColumn)
      return (x >= start.Char && x + length <= end.Char) || end.Char <= start.Char;
    return !(line == start.Line && x < start.Char) && !(line == end.Line && x + length > end.Char);
  };

  searchEngine_->SetOptions(options);
  searchEngine_->SetPattern(search);
  TransientPaintFree(TCodeTransientKind::Before);
  bool locked = false;
  bool blockOpened = false;
  if (replaceAll && !prompt) {
    BeginUpdate();
    locked = true;
    undoList_.OpenBlock();
    blockOpened = true;
  }
  const auto finish = [&] {
    if (locked) EndUpdate();
    if (blockOpened) undoList_.CloseBlock();
    TransientPaintFree(TCodeTransientKind::After);
  };
  int result = 0;
  int replacementLength = 0;
  try {
    bool stopped = false;
    for (int line = backwards ? end.Line : start.Line; !stopped && line >= start.Line && line <= end.Line;
         line += backwards ? -1 : 1) {
      int count = searchEngine_->FindAll(toolkit::String(LineText(line)));
      int shift = 0;
      int index = backwards ? searchEngine_->GetResultCount() - 1 : 0;
      while (count > 0 && !stopped) {
        const int x = searchEngine_->GetResult(index) + shift;
        const int length = searchEngine_->GetLength(index);
        index += backwards ? -1 : 1;
        --count;
        if (!inRange(line, x, length)) continue;
        ++result;
        MoveCaretEx(false, {1, line});
        EnsureCursorPosVisibleEx(true, false);
        // A match is running text, also inside a line or column selection.
        SetActiveSelectionMode(smNormal);
        SetSelection({x, line}, {x + length, line});
        MoveCaretEx(true, {x + length, line});
        if (backwards) MoveCaretEx(true, {x, line});
        if (!replace && !replaceAll) {
          stopped = true;
          break;
        }
        int action = 2;
        if (prompt && OnReplacePrompt) {
          action = AskReplace(search, replacement, line, x);
          if (action == 0) {
            // The match was asked about, not replaced.
            --result;
            stopped = true;
            break;
          }
        }
        if (action == 1) {
          --result;
        } else {
          if (action == 3) {
            if (!locked) {
              BeginUpdate();
              locked = true;
            }
            replaceAll = true;
            prompt = false;
            if (!blockOpened) {
              undoList_.OpenBlock();
              blockOpened = true;
            }
          }
          ReplaceSelection(searchEngine_->Replace(SelectedText(), replacement));
          replacementLength = caret_.Char - x;
        }
        if (!backwards) {
          MoveCaretEx(false, {x + replacementLength, line});
          if (replacementLength != length && action != 1) {
            shift += replacementLength - length;
            if (rangeMode != smColumn && caret_.Line == end.Line) {
              end.Char += replacementLength - length;
              if (selectedOnly) SetSelection(blockBegin_, end);
            }
          }
        }
        if (!replaceAll) stopped = true;
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return result;
}

}  // namespace editor
