// Key translation, the command processor and the movement commands.
#include <algorithm>

#include "editor/control/code_edit.h"
#include "toolkit/core/virtual_keys.h"

namespace editor {

namespace {

// Alt + keypad takes at most this many digits: enough for 65535.
constexpr int kMaxAltDigits = 5;

// A character of its own: not a surrogate half and not one of the two non-characters at the end.
bool IsTypableCode(int code) { return code >= 256 && code <= 0xFFFD && (code < 0xD800 || code > 0xDFFF); }

}  // namespace

// Keys.

void TCustomCodeEdit::KeyDown(std::uint16_t& key, toolkit::ShiftState shift) {
  // The base handler and then the keyboard handler chain run first; either one may set key to 0.
  CustomControl::KeyDown(key, shift);
  kbdHandler_.RunKeyDownChain(this, key, shift);
  if (key == 0) {
    // Swallowed: its character, if any, is not ours to drop.
    keyHandled_ = false;
    return;
  }
  // Only Shift, Alt and Ctrl take part in the lookup; other state bits are dropped.
  shift &= toolkit::ssShift | toolkit::ssAlt | toolkit::ssCtrl;
  int index = -1;
  // With a key pending, a two-key binding is tried first, then the key alone.
  if (pendingKey_ != 0) index = keystrokes_.IndexOfKeyPair(pendingKey_, pendingShift_, key, shift);
  if (index < 0) index = keystrokes_.IndexOfKey(key, shift);
  if (index < 0) {
    // An unbound key in 30..145 is kept as the possible first key of a pair; any other unbound key
    // clears the pending key.
    if (key >= 30 && key <= 145) {
      pendingKey_ = key;
      pendingShift_ = shift;
    } else {
      pendingKey_ = 0;
    }
    // keyHandled_ false lets the character that follows in KeyPress through as typed text.
    keyHandled_ = false;
    return;
  }
  pendingKey_ = 0;
  // keyHandled_ true makes the next KeyPress drop the character this key produces, since the
  // command has already run.
  keyHandled_ = true;
  key = 0;
  RunCommand(keystrokes_.Items(index)->Command(), 0, nullptr);
}

void TCustomCodeEdit::KeyUp(std::uint16_t& key, toolkit::ShiftState shift) {
  // Alt with keypad digits builds a decimal number, and digits beyond the fifth are ignored: 6, 5,
  // 5 gives 655.
  if ((shift & toolkit::ssAlt) && key >= toolkit::vk::Numpad0 && key <= toolkit::vk::Numpad9) {
    if (altDigits_ < kMaxAltDigits) {
      altNumber_ = altNumber_ * 10 + (key - toolkit::vk::Numpad0);
      ++altDigits_;
    }
  } else if (key == toolkit::vk::Menu) {
    // Releasing Alt ends the number and resets it. The character is typed only if IsTypableCode
    // accepts it, so codes below 256 type nothing here.
    const int code = altNumber_;
    altNumber_ = 0;
    altDigits_ = 0;
    if (IsTypableCode(code)) {
      auto c = static_cast<toolkit::Char>(code);
      CustomControl::KeyPress(c);
      if (c != 0) ProcessTypedChar(c);
      // The next character KeyPress sees is discarded.
      dropNextChar_ = true;
    }
  }
  CustomControl::KeyUp(key, shift);
  kbdHandler_.RunKeyUpChain(this, key, shift);
}

void TCustomCodeEdit::KeyPress(toolkit::Char& key) {
  if (keyHandled_) {
    keyHandled_ = false;
    key = 0;
    return;
  }
  if (dropNextChar_) {
    dropNextChar_ = false;
    key = 0;
    return;
  }
  CustomControl::KeyPress(key);
  if (key == 0) return;
  ProcessTypedChar(key);
  key = 0;
}

void TCustomCodeEdit::ProcessTypedChar(toolkit::Char c) {
  kbdHandler_.RunKeyPressChain(this, c);
  // The key-press chain can set the character to 0 to stop it from being typed.
  if (c != 0) RunCommand(ecChar, c, nullptr);
}

// The command processor.

void TCustomCodeEdit::RunCommand(TCodeEditorCommand command, toolkit::Char ch, const void* data) {
  // Before-command handlers take command and ch by reference and may rewrite either one.
  NotifyBeforeCommand(command, ch, data);
  if (command != ecNone) {
    NotifyCommandHooks(false, command, ch, data);
    // Only built-in commands, from 1 up to ecUserFirst, reach PerformCommand; user commands reach
    // only the hooks and the events.
    if (command >= 1 && command < ecUserFirst) PerformCommand(command, ch, data);
    // If a before-hook handled the command, it is now ecNone and the after-hooks are skipped.
    if (command != ecNone) NotifyCommandHooks(true, command, ch, data);
  }
  NotifyCommandDone(command, ch, data);
}

void TCustomCodeEdit::NotifyBeforeCommand(TCodeEditorCommand& command, toolkit::Char& ch, const void* data) {
  if (command >= ecUserFirst)
    OnBeforeUserCommand(this, command, ch, data);
  else
    OnBeforeCommand(this, command, ch, data);
}

void TCustomCodeEdit::NotifyCommandDone(TCodeEditorCommand& command, toolkit::Char& ch, const void* data) {
  OnCommandDone(this, command, ch, data);
}

void TCustomCodeEdit::NotifyCommandHooks(bool after, TCodeEditorCommand& command, toolkit::Char& ch,
                                         const void* data) {
  // Hooks are iterated over a copy, so a handler may add or remove hooks while they run.
  const auto hooks = commandHooks_;
  bool handled = false;
  for (const auto& [handler, handlerData] : hooks) handler(this, after, handled, command, ch, data, handlerData);
  // Any hook setting handled cancels the command. Later hooks in the same loop still run and still
  // see it.
  if (handled) command = ecNone;
}

void TCustomCodeEdit::PerformCommand(TCodeEditorCommand command, toolkit::Char ch, const void* data) {
  // Each selecting command is its movement counterpart offset by ecSelection.
  const bool selecting = command >= ecSelLeft && command <= ecSelGotoXY;
  const TCodeEditorCommand movement = selecting ? static_cast<TCodeEditorCommand>(command - ecSelection) : command;
  const bool readOnly = ReadOnly();
  // One update scope spans the whole command.
  const auto paintLock = UpdateScope(*this);
  switch (movement) {
    case ecLeft: MoveCaretHorz(-1, selecting); break;
    case ecRight: MoveCaretHorz(1, selecting); break;
    case ecUp: MoveCaretVert(-1, selecting); break;
    case ecDown: MoveCaretVert(1, selecting); break;
    case ecWordLeft: MoveCaretAndSelection(caret_, WordBefore(), selecting); break;
    case ecWordRight: MoveCaretAndSelection(caret_, WordAfter(), selecting); break;
    case ecLineStart: {
      BufferPos target{1, caret_.Line};
      const DisplayPos display = BufferToDisplayPos(caret_);
      // With wrap, Home on a continuation row goes to that row's start; on the line's first row it
      // behaves as it does without wrap.
      const bool firstRow = !wordWrap_ || RowOfLine(caret_.Line) == display.Row;
      if (wordWrap_ && !firstRow) {
        target = DisplayToBufferPos({1, display.Row});
      } else if (HasOption(eoEnhanceHomeKey)) {
        const toolkit::StringView line = LineText(caret_.Line);
        int first = 1;
        while (first <= static_cast<int>(line.size()) && (line[first - 1] == u' ' || line[first - 1] == u'\t')) ++first;
        // For "  x", the first non-blank is at 3. A caret at 5 or at 1 goes to 3, and a caret at 2
        // or 3 goes to 1.
        target.Char = caret_.Char > first || caret_.Char == 1 ? first : 1;
      }
      MoveCaretAndSelection(caret_, target, selecting);
      break;
    }
    case ecLineEnd: {
      const toolkit::StringView line = LineText(caret_.Line);
      BufferPos target{static_cast<int>(line.size()) + 1, caret_.Line};
      // An empty buffer has no rows.
      if (wordWrap_ && lines_->Count() > 0) {
        const DisplayPos display = BufferToDisplayPos(caret_);
        target = DisplayToBufferPos({wordWrap_->LengthOfRow(display.Row) + 1, display.Row});
      } else if (HasOption(eoEnhanceEndKey)) {
        int last = static_cast<int>(line.size());
        while (last > 0 && (line[last - 1] == u' ' || line[last - 1] == u'\t')) --last;
        // For "ab  ", a caret anywhere but 3 goes to 3; a caret already at 3 goes to the line end,
        // 5.
        if (caret_.Char != last + 1) target.Char = last + 1;
      }
      MoveCaretAndSelection(caret_, target, selecting);
      break;
    }
    case ecPageUp: PageMove(-1, selecting); break;
    case ecPageDown: PageMove(1, selecting); break;
    case ecPageLeft: MoveCaretHorz(-charsInWindow_, selecting); break;
    case ecPageRight: MoveCaretHorz(charsInWindow_, selecting); break;
    case ecPageTop:
    case ecPageBottom: {
      DisplayPos display = BufferToDisplayPos(caret_);
      // The bottom row is clamped to the last row when the text is shorter than the window.
      display.Row = movement == ecPageTop ? topLine_ : std::min(topLine_ + linesInWindow_ - 1, RowCount());
      MoveCaretAndSelection(caret_, DisplayToBufferPos(display), selecting);
      break;
    }
    case ecEditorTop: MoveCaretAndSelection(caret_, {1, 1}, selecting); break;
    case ecEditorBottom: {
      const int count = std::max(lines_->Count(), 1);
      MoveCaretAndSelection(caret_, {static_cast<int>(LineText(count).size()) + 1, count}, selecting);
      break;
    }
    case ecGotoXY:
      // Without data, ecGotoXY does nothing.
      if (data) MoveCaretAndSelection(caret_, *static_cast<const BufferPos*>(data), selecting);
      break;
    case ecSelWord: {
      const BufferPos head = WordHead();
      const BufferPos tail = WordTail();
      MoveCaret(tail);
      SetSelection(head, tail);
      break;
    }
    case ecSelectAll: {
      const int count = std::max(lines_->Count(), 1);
      const BufferPos end{static_cast<int>(LineText(count).size()) + 1, count};
      // A column block would only reach as far as the last line does.
      if (activeSelectionMode_ == smColumn) SetActiveSelectionMode(smNormal);
      MoveCaret(end);
      SetSelection({1, 1}, end);
      break;
    }
    case ecScrollUp: ScrollByLine(-1); break;
    case ecScrollDown: ScrollByLine(1); break;
    case ecScrollLeft: SetLeftChar(leftChar_ - 1); break;
    case ecScrollRight: SetLeftChar(leftChar_ + 1); break;
    case ecInsertMode: SetInsertMode(true); break;
    case ecOverwriteMode: SetInsertMode(false); break;
    case ecToggleMode: SetInsertMode(!insertMode_); break;
    case ecNormalSelect: SetSelectionMode(smNormal); break;
    case ecLineSelect: SetSelectionMode(smLine); break;
    case ecColumnSelect: SetSelectionMode(smColumn); break;
    case ecMatchBracket: JumpToMatchingBracket(); break;
    case ecContextHelp: OnHelpWord(this, WordAtCaret()); break;
    // Undo and Redo are checked here because they sit outside the read-only branch below.
    case ecUndo: if (!readOnly) Undo(); break;
    case ecCopy: CopySelection(); break;
    case ecRedo: if (!readOnly) Redo(); break;
    default:
      if (command >= ecGotoMarker0 && command <= ecGotoMarker9) {
        // Bookmark commands are numbered consecutively, so the offset is the bookmark index 0..9.
        // They act only when bookmark keys are enabled.
        if (bookMarkOptions_.EnableKeys()) JumpToBookmark(command - ecGotoMarker0);
      } else if (command >= ecSetMarker0 && command <= ecSetMarker9) {
        if (bookMarkOptions_.EnableKeys()) SetMarkerCommand(command - ecSetMarker0, data);
      } else if (!readOnly) {
        // The editing commands here are reached only on a writable editor.
        switch (command) {
          case ecDeleteLastChar: DeleteLastChar(); break;
          case ecDeleteChar: DeleteChar(); break;
          case ecDeleteWord: DeleteWord(); break;
          case ecDeleteLastWord: DeleteToPosition(WordBefore(), caret_); break;
          case ecDeleteBOL: DeleteToPosition({1, caret_.Line}, caret_); break;
          case ecDeleteEOL:
            DeleteToPosition(caret_, {static_cast<int>(LineText(caret_.Line).size()) + 1, caret_.Line});
            break;
          case ecDeleteLine: DeleteLine(); break;
          case ecClearAll: ClearAll(); break;
          case ecCut: CutSelection(); break;
          case ecPaste: PasteText(); break;
          case ecLineBreak: LineBreak(true); break;
          case ecInsertLine: LineBreak(false); break;
          case ecChar: TypeChar(ch); break;
          case ecImeStr:
            if (data) TypeString(static_cast<const toolkit::Char*>(data));
            break;
          case ecBlockIndent: BlockIndent(); break;
          case ecBlockUnindent: BlockUnindent(); break;
          case ecTab: InsertTab(); break;
          case ecShiftTab: ShiftTab(); break;
          case ecUpperCase:
          case ecLowerCase:
          case ecToggleCase:
          case ecTitleCase:
          case ecUpperCaseBlock:
          case ecLowerCaseBlock:
          case ecToggleCaseBlock: ChangeCase(command); break;
          default: break;
        }
      }
  }
}

void TCustomCodeEdit::PageMove(int direction, bool selecting) {
  // With 30 rows, eoHalfPageScroll and eoScrollByOneLess, a page is 14 rows. It is never less than
  // 1.
  int page = linesInWindow_;
  if (HasOption(eoHalfPageScroll)) page /= 2;
  if (HasOption(eoScrollByOneLess)) --page;
  page = std::max(page, 1) * direction;
  // The view scrolls first, and the caret then moves by the same number of rows.
  SetTopLine(topLine_ + page);
  MoveCaretVert(page, selecting);
  Update();
}

void TCustomCodeEdit::ScrollByLine(int dy) {
  const int row = BufferToDisplayPos(caret_).Row;
  // The view scrolls only while the caret row is visible. A caret scrolled out is moved to the
  // nearest visible row, dropping the selection.
  if (row >= topLine_ && row < topLine_ + std::max(linesInWindow_, 1)) {
    SetTopLine(topLine_ + dy);
    DisplayPos display = BufferToDisplayPos(caret_);
    const int lastVisible = topLine_ + std::max(linesInWindow_, 1) - 1;
    if (display.Row < topLine_ || display.Row > lastVisible) {
      display.Row = std::clamp(display.Row, topLine_, lastVisible);
      MoveCaretAndSelection(caret_, DisplayToBufferPos(display), false);
    }
  }
  // The caret is then brought into view, which for a caret that was off-screen scrolls to it
  // instead.
  EnsureCursorPosVisible();
  Update();
}

}  // namespace editor
