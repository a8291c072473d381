// The commands that change text: typing, line breaks, deletions, tabs,
// block indentation and case changes. Each is one undo step.
#include <algorithm>
#include <cwctype>

#include "editor/control/code_edit.h"
#include "editor/text/unicode_text.h"

namespace editor {

namespace {

// Only space and tab count as blank here, while LeadingWidth and the smart-tab scans treat every
// code below 33 (or up to 32) as white space.
bool IsBlank(toolkit::Char c) { return c == u' ' || c == u'\t'; }

// Case mapping goes one code unit at a time through towupper and towlower, which give back any
// character that has no other case unchanged.
toolkit::Char ToUpper(toolkit::Char c) { return static_cast<toolkit::Char>(std::towupper(static_cast<wint_t>(c))); }
toolkit::Char ToLower(toolkit::Char c) { return static_cast<toolkit::Char>(std::towlower(static_cast<wint_t>(c))); }

}  // namespace

// Width is in display columns; with tabs allowed and the width at least one tab, whole tab widths
// become tabs and the rest spaces, e.g. width 10 with tabWidth_ 4 gives two tabs and two spaces,
// width 3 gives three spaces, and zero or less gives an empty string.
toolkit::String TCustomCodeEdit::IndentString(int width) const {
  if (width <= 0) return {};
  if (!HasOption(eoTabsToSpaces) && width >= tabWidth_)
    return toolkit::String(static_cast<std::size_t>(width / tabWidth_), u'\t') +
           toolkit::String(static_cast<std::size_t>(width % tabWidth_), u' ');
  return toolkit::String(static_cast<std::size_t>(width), u' ');
}

int TCustomCodeEdit::LeadingWidth(toolkit::StringView line) const {
  // Without eoAutoIndent every line reports a width of 0, so callers that derive an indent from it
  // insert none.
  if (!HasOption(eoAutoIndent)) return 0;
  int count = 0;
  while (count < static_cast<int>(line.size()) && line[static_cast<std::size_t>(count)] < 33) ++count;
  // The run of leading characters is measured as the display column ColumnOf gives for the first
  // character after it, less one, so tabs count by their width rather than as one character.
  return glyphCells_->ColumnOf(count + 1, tabWidth_, line) - 1;
}

// A text inserted past the end of its line first gets the spaces up to it,
// recorded apart so that undo takes them away again.
BufferPos TCustomCodeEdit::RecordedInsert(std::uint8_t kind, BufferPos at, toolkit::StringView text) {
  // Empty text returns the position unchanged and records nothing.
  if (text.empty()) return at;
  // The guard is held until return, so the recursive call and both records below join one undo
  // block.
  const auto block = UndoBlock(undoList_);
  // This makes at least one line exist, so LineText(count) below names a real line.
  AddFirstLine();
  const int count = lines_->Count();
  if (at.Line > count) {
    // Lines past the end come with the text, so that undo takes them away.
    toolkit::String added;
    for (int line = count; line < at.Line; ++line) added += u"\r\n";
    added.append(static_cast<std::size_t>(at.Char - 1), u' ');
    added += text;
    return RecordedInsert(kind, {static_cast<int>(LineText(count).size()) + 1, count}, added);
  }
  const auto length = static_cast<int>(LineText(at.Line).size());
  // Past the line's end, e.g. length 3 and at.Char 7, three spaces go in at character 4 as a
  // FillSpaces record before the text is inserted at 7 under its own kind.
  if (at.Char > length + 1) {
    const toolkit::String fill(static_cast<std::size_t>(at.Char - 1 - length), u' ');
    const BufferPos filled = InsertNormal({length + 1, at.Line}, fill);
    undoList_.RecordChange(ck::FillSpaces, {length + 1, at.Line}, filled, fill, activeSelectionMode_);
    const BufferPos end = InsertNormal(at, text);
    undoList_.RecordChange(kind, at, end, toolkit::String(text), activeSelectionMode_);
    return end;
  }
  const BufferPos end = InsertNormal(at, text);
  undoList_.RecordChange(kind, at, end, toolkit::String(text), activeSelectionMode_);
  return end;
}

void TCustomCodeEdit::AddFirstLine() {
  // A second call does nothing once any line exists, so the FirstLineAdded record is only made for
  // an empty buffer.
  if (lines_->Count() > 0) return;
  lines_->Add(u"");
  undoList_.RecordChange(ck::FirstLineAdded, {1, 1}, {1, 1}, u"", activeSelectionMode_);
}

// One item holding the character it replaced (both halves of a pair), so a
// run of overwritten characters undoes as one step with eoGroupUndo.
BufferPos TCustomCodeEdit::RecordedOverwrite(BufferPos at, toolkit::Char c) {
  AddFirstLine();
  const auto length = static_cast<int>(LineText(at.Line).size());
  // Padding up to the caret goes through RecordedInsert, so it gets its own FillSpaces record
  // before the overwrite.
  if (at.Char > length + 1)
    RecordedInsert(ck::FillSpaces, {length + 1, at.Line},
                   toolkit::String(static_cast<std::size_t>(at.Char - 1 - length), u' '));
  // When SplitsSurrogatePair reports a pair at the caret, two code units are replaced instead of
  // one, so half a pair is never left behind.
  const bool pair = SplitsSurrogatePair(LineText(at.Line), static_cast<std::size_t>(at.Char));
  const toolkit::String old = DeleteNormal(at, {at.Char + (pair ? 2 : 1), at.Line});
  const BufferPos end = InsertNormal(at, toolkit::StringView(&c, 1));
  // The record keeps the replaced text rather than the typed character, which is what undo needs
  // to put it back.
  undoList_.RecordChange(ck::Overwrite, at, end, old, activeSelectionMode_);
  return end;
}

void TCustomCodeEdit::TypeChar(toolkit::Char c) {
  // Control codes below 32 and DEL are dropped here without any change.
  if (c < 32 || c == 127) return;
  // A selection is replaced by the character; in line mode TypeOverLines puts it on a line of its
  // own.
  if (SelAvail()) {
    const toolkit::Char text[1] = {c};
    if (activeSelectionMode_ == smLine)
      TypeOverLines(toolkit::StringView(text, 1));
    else
      ReplaceSelection(toolkit::StringView(text, 1));
    return;
  }
  const auto block = UndoBlock(undoList_);
  const toolkit::StringView line = LineText(caret_.Line);
  const auto length = static_cast<int>(line.size());
  BufferPos at = caret_;
  // The newest undo item is looked at to tell whether this low surrogate completes a high
  // surrogate typed just before at the caret.
  TCodeEditUndoItem* firstHalf = undoList_.TopItem();
  if (IsLowSurrogate(c) && firstHalf && firstHalf->endPosition == at && at.Char > 1 && at.Char <= length + 1 &&
      IsHighSurrogate(line[static_cast<std::size_t>(at.Char - 2)]) &&
      (firstHalf->changeKind == ck::Insert || firstHalf->changeKind == ck::Overwrite)) {
    // The second half of a pair joins the change that typed the first, so
    // that undo takes both.
    at = InsertNormal(at, toolkit::StringView(&c, 1));
    firstHalf->endPosition = at;
    // An Insert item grows by the second half; an Overwrite item keeps only the text it replaced.
    if (firstHalf->changeKind == ck::Insert) firstHalf->text += c;
  } else if (insertMode_ || at.Char > length) {
    // Without word wrap or eoAutoSizeMaxScrollWidth, typing beyond maxScrollWidth_ is ignored
    // entirely.
    if (!wordWrap_ && !HasOption(eoAutoSizeMaxScrollWidth) && at.Char > maxScrollWidth_) return;
    // An empty line is filled with indentation rather than spaces.
    if (length == 0 && at.Char > 1 && lines_->Count() > 0)
      at = RecordedInsert(ck::FillSpaces, {1, at.Line}, IndentString(at.Char - 1));
    // Overwriting on past the line's end replaces nothing, yet stays one
    // run of overwrites for undo.
    at = insertMode_ ? RecordedInsert(ck::Insert, at, toolkit::String(1, c)) : RecordedOverwrite(at, c);
  } else {
    at = RecordedOverwrite(at, c);
  }
  if (HasOption(eoTrimTrailingSpaces)) {
    // A blank line keeps no blanks; the caret moves on by their width.
    const toolkit::String typed(LineText(at.Line));
    // When only blanks are on the line and the typed character was a space, the trim empties it,
    // and the caret is put back after the blanks' column width so it still moves on.
    if (TrimTrailingBlanks(at.Line) && c == u' ' && std::all_of(typed.begin(), typed.end(), IsBlank))
      at.Char = ColumnsOfLine(typed, tabWidth_) + 1;
  }
  {
    // Moving past the end of line is allowed only while this guard lives, which is just for the
    // caret move.
    const auto pastEol = ScrollPastEolOn();
    MoveCaretEx(false, at);
  }
  SetSelection(caret_, caret_);
  // When the caret reaches the right edge without word wrap, the view jumps right by
  // charsInWindow_ - 1 capped at 25, e.g. 25 columns for an 80-column window, 9 for a 10-column
  // one.
  if (charsInWindow_ > 0 && BufferToDisplayPos(caret_).Column >= leftChar_ + charsInWindow_ && !wordWrap_)
    SetLeftChar(leftChar_ + std::min(charsInWindow_ - 1, 25));
  EnsureCursorPosVisible();
  TransientPaintFree(TCodeTransientKind::After);
}

// Trailing blanks go as one recorded deletion; answers whether any went.
bool TCustomCodeEdit::TrimTrailingBlanks(int line) {
  const toolkit::StringView text = LineText(line);
  auto keep = static_cast<int>(text.size());
  while (keep > 0 && IsBlank(text[static_cast<std::size_t>(keep - 1)])) --keep;
  if (keep == static_cast<int>(text.size())) return false;
  RecordedDelete(ck::Deletion, {keep + 1, line}, {static_cast<int>(text.size()) + 1, line});
  return true;
}

void TCustomCodeEdit::TypeString(toolkit::StringView text) {
  if (text.empty()) return;
  if (SelAvail()) {
    if (activeSelectionMode_ == smLine)
      TypeOverLines(text);
    else
      ReplaceSelection(text);
    return;
  }
  const auto block = UndoBlock(undoList_);
  // In overwrite mode as many code units as the text has are deleted first, capped at what follows
  // the caret: length 10, caret 8 and five typed units delete three; a caret past the end deletes
  // none.
  if (!insertMode_) {
    const auto length = static_cast<int>(LineText(caret_.Line).size());
    const int over = std::min(static_cast<int>(text.size()), std::max(length - caret_.Char + 1, 0));
    if (over > 0) RecordedDelete(ck::Deletion, caret_, {caret_.Char + over, caret_.Line});
  }
  // Any padding past the line's end is recorded by RecordedInsert itself.
  const BufferPos end = RecordedInsert(ck::Insert, caret_, text);
  MoveCaretCollapse(end);
}

// Inserted in line mode, the first character would be a line of its own
// and the rest would follow on the next line.
void TCustomCodeEdit::TypeOverLines(toolkit::StringView text) {
  const auto block = UndoBlock(undoList_);
  // The first line is taken before the deletion, since the new text goes where the deleted lines
  // began.
  const int first = BlockBegin().Line;
  // Followed means at least one line remains after the selected ones, so the text can sit above
  // it.
  const bool followed = BlockEnd().Line < lines_->Count();
  DeleteSelection(PosBefore(blockEnd_, blockBegin_) ? ck::DeleteBackwardSelection : ck::DeleteSelection);
  const auto pastEol = ScrollPastEolOn();
  BufferPos end;
  if (followed) {
    // The text plus a line break goes in at the start of the first line, pushing the following
    // lines down, and the caret ends after the text.
    RecordedInsert(ck::Insert, {1, first}, toolkit::String(text) + u"\r\n");
    end = {static_cast<int>(text.size()) + 1, first};
  } else if (first > 1) {
    end = RecordedInsert(ck::Insert, {static_cast<int>(LineText(first - 1).size()) + 1, first - 1},
                         u"\r\n" + toolkit::String(text));
  } else {
    end = RecordedInsert(ck::Insert, {1, 1}, text);
  }
  MoveCaretCollapse(end);
}

void TCustomCodeEdit::LineBreak(bool moveCaret) {
  const auto block = UndoBlock(undoList_);
  // The selection is deleted first, and the deletion kind follows the selection's direction.
  if (SelAvail()) DeleteSelection(PosBefore(blockEnd_, blockBegin_) ? ck::DeleteBackwardSelection : ck::DeleteSelection);
  AddFirstLine();
  const BufferPos start = caret_;
  const toolkit::String line(LineText(caret_.Line));
  const auto length = static_cast<int>(line.size());
  BufferPos caret = start;
  // The guard allows the caret to be placed past the end of the new line, which the empty-line
  // case uses for its virtual indent.
  const auto pastEol = ScrollPastEolOn();
  // On an empty line no indent characters are inserted; with eoAutoIndent the caret is only placed
  // at the width of the nearest non-empty line above.
  if (length == 0) {
    int width = 0;
    for (int above = caret_.Line - 1; above >= 1 && HasOption(eoAutoIndent); --above) {
      if (!LineText(above).empty()) {
        width = LeadingWidth(LineText(above));
        break;
      }
    }
    RecordedInsert(ck::LineBreak, {1, caret_.Line}, u"\r\n");
    caret = {width + 1, start.Line + 1};
    if (moveCaret) MoveCaret(caret);
  } else if (caret_.Char > length) {
    RecordedInsert(ck::LineBreak, {length + 1, caret_.Line}, u"\r\n");
    if (moveCaret) {
      MoveCaret({1, start.Line + 1});
      SetSelection(caret_, caret_);
      if (HasOption(eoAutoIndent)) {
        // Replayed as commands, so hooks and events see the indent typed.
        for (toolkit::Char c : line) {
          if (!IsBlank(c)) break;
          if (c == u'\t')
            RunCommand(ecTab, c, nullptr);
          else
            RunCommand(ecChar, c, nullptr);
        }
      }
    }
  } else if (caret_.Char == 1) {
    RecordedInsert(ck::LineBreak, {1, caret_.Line}, u"\r\n");
    if (moveCaret) MoveCaret({1, start.Line + 1});
  } else {
    // Mid-line, the indent comes from the leading width of the text before the caret; a width of 4
    // with tabWidth_ 4 and tabs allowed gives one tab, and the caret goes to character 2.
    const toolkit::String indent = IndentString(LeadingWidth(line.substr(0, static_cast<std::size_t>(caret_.Char - 1))));
    RecordedInsert(ck::LineBreak, caret_, u"\r\n" + indent);
    // Both halves lose trailing blanks: the first where the break left them, the second if it
    // holds only its indent and blanks.
    if (HasOption(eoTrimTrailingSpaces)) {
      TrimTrailingBlanks(start.Line);
      TrimTrailingBlanks(start.Line + 1);
    }
    if (moveCaret) MoveCaret({static_cast<int>(indent.size()) + 1, start.Line + 1});
  }
  // Without moveCaret, the caret goes back to where the break was made.
  if (!moveCaret) MoveCaret(start);
  SetSelection(caret_, caret_);
  EnsureCursorPosVisible();
}

void TCustomCodeEdit::DeleteLastChar() {
  TransientPaintFree(TCodeTransientKind::Before);
  if (SelAvail()) {
    const auto block = UndoBlock(undoList_);
    DeleteSelection(PosBefore(blockEnd_, blockBegin_) ? ck::DeleteBackwardSelection : ck::DeleteSelection);
    return;
  }
  const toolkit::String line(LineText(caret_.Line));
  const auto length = static_cast<int>(line.size());
  const int x = caret_.Char;
  // Past the line's end, backspace moves the caret left one place, deleting and recording nothing.
  if (x > length + 1) {
    MoveCaretCollapse({x - 1, caret_.Line});
  } else if (x == 1) {
    if (caret_.Line > 1) {
      const auto block = UndoBlock(undoList_);
      toolkit::StringView previous = LineText(caret_.Line - 1);
      auto keep = static_cast<int>(previous.size());
      if (HasOption(eoTrimTrailingSpaces)) {
        const int full = keep;
        while (keep > 0 && IsBlank(previous[static_cast<std::size_t>(keep - 1)])) --keep;
        // With eoTrimTrailingSpaces the line above loses its trailing blanks first, so the join
        // lands right after its last non-blank character.
        if (keep < full) RecordedDelete(ck::DeleteBeforeCaret, {keep + 1, caret_.Line - 1}, {full + 1, caret_.Line - 1});
      }
      // This removes the line break, from the end of the kept text to the start of the caret's
      // line.
      RecordedDelete(ck::DeleteBeforeCaret, {keep + 1, caret_.Line - 1}, {1, caret_.Line});
      MoveCaretCollapse({keep + 1, caret_.Line - 1});
    }
  } else {
    int from = x - 1;
    const int column = glyphCells_->ColumnOf(x, tabWidth_, line);
    const int leading = LeadingWidth(line);
    // A blank just before the caret, with the caret right at the end of the leading white space,
    // makes backspace unindent; LeadingWidth gives 0 without eoAutoIndent.
    if (IsBlank(line[static_cast<std::size_t>(x - 2)]) && column - 1 == leading) {
      // Smart deletion goes back to the indent of the nearest line above with a smaller non-zero
      // indent, or to column 1 if none is found.
      if (HasOption(eoSmartTabDelete)) {
        int target = 0;
        for (int above = caret_.Line - 1; above >= 1; --above) {
          const int width = LeadingWidth(LineText(above));
          if (width > 0 && width < leading) {
            target = width;
            break;
          }
        }
        from = BufferColumnOfDisplay(caret_.Line, target + 1);
      } else {
        // Otherwise backspace steps back to the previous tab stop, one column per space, stopping
        // after any tab; e.g. six spaces and column 7 delete two spaces if PreviousTabStop gives
        // 5.
        int count = column - PreviousTabStop(column, tabWidth_);
        from = x;
        while (count > 0 && from > 1) {
          const toolkit::Char c = line[static_cast<std::size_t>(from - 2)];
          --from;
          if (c == u'\t') break;
          --count;
        }
      }
      // The clamp makes at least one character go and never reaches before the line's start.
      from = std::clamp(from, 1, x - 1);
    } else if (SplitsSurrogatePair(line, static_cast<std::size_t>(from - 1))) {
      // Backspace after a surrogate pair removes both code units together.
      --from;  // both halves of the pair
    }
    RecordedDelete(ck::DeleteBeforeCaret, {from, caret_.Line}, {x, caret_.Line});
    MoveCaretCollapse({from, caret_.Line});
  }
  StatusChanged(sc::CaretX);
}

void TCustomCodeEdit::DeleteChar() {
  const auto block = UndoBlock(undoList_);
  if (SelAvail()) {
    DeleteSelection(PosBefore(blockEnd_, blockBegin_) ? ck::DeleteBackwardSelection : ck::DeleteSelection);
    return;
  }
  const toolkit::StringView line = LineText(caret_.Line);
  const auto length = static_cast<int>(line.size());
  // Inside the line, the character at the caret goes, or both halves of a pair.
  if (caret_.Char <= length) {
    const int end = caret_.Char + (SplitsSurrogatePair(line, static_cast<std::size_t>(caret_.Char)) ? 2 : 1);
    RecordedDelete(ck::DeleteAfterCaret, caret_, {end, caret_.Line});
  } else if (caret_.Line < lines_->Count()) {
    if (caret_.Char > length + 1) RecordedInsert(ck::FillSpaces, {length + 1, caret_.Line},
                                                 toolkit::String(static_cast<std::size_t>(caret_.Char - 1 - length), u' '));
    RecordedDelete(ck::DeleteAfterCaret, caret_, {1, caret_.Line + 1});
  }
  SetSelection(caret_, caret_);
}

void TCustomCodeEdit::DeleteWord() {
  const auto block = UndoBlock(undoList_);
  const toolkit::StringView line = LineText(caret_.Line);
  const auto length = static_cast<int>(line.size());
  // At or past the line's end, the next line is joined and its leading blanks removed with the
  // break.
  if (caret_.Char > length) {
    if (caret_.Line >= lines_->Count()) return;
    if (caret_.Char > length + 1) RecordedInsert(ck::FillSpaces, {length + 1, caret_.Line},
                                                 toolkit::String(static_cast<std::size_t>(caret_.Char - 1 - length), u' '));
    const toolkit::StringView next = LineText(caret_.Line + 1);
    int skip = 1;
    while (skip <= static_cast<int>(next.size()) && IsBlank(next[static_cast<std::size_t>(skip - 1)])) ++skip;
    RecordedDelete(ck::DeleteAfterCaret, caret_, {skip, caret_.Line + 1});
  } else {
    int end = WordTail().Char;
    // After the word's tail one more non-space character is taken, then every following space;
    // only ' ' counts here, not tabs.
    if (end <= length && line[static_cast<std::size_t>(end - 1)] != u' ') ++end;
    while (end <= length && line[static_cast<std::size_t>(end - 1)] == u' ') ++end;
    RecordedDelete(ck::DeleteAfterCaret, caret_, {end, caret_.Line});
  }
  SetSelection(caret_, caret_);
}

void TCustomCodeEdit::DeleteToPosition(BufferPos from, BufferPos to) {
  // Nothing happens unless from lies strictly before to.
  if (!PosBefore(from, to)) return;
  const auto block = UndoBlock(undoList_);
  // Undo puts the caret back where it stood: before a forward deletion.
  RecordedDelete(from == caret_ ? ck::DeleteAfterCaret : ck::DeleteBeforeCaret, from, to);
  MoveCaretCollapse(from);
}

void TCustomCodeEdit::DeleteLine() {
  const int count = lines_->Count();
  const int line = caret_.Line;
  // Nothing is deleted in an empty buffer or on an empty last line.
  if (count == 0 || (line >= count && LineText(line).empty())) return;
  const auto block = UndoBlock(undoList_);
  // The last line has no line break after it, so only its text is cleared and the line stays.
  if (line >= count)
    RecordedDelete(ck::Deletion, {1, line}, {static_cast<int>(LineText(line).size()) + 1, line});
  else
    RecordedDelete(ck::Deletion, {1, line}, {1, line + 1});
  MoveCaretCollapse({1, line});
}

// Clearing is not recorded; the undo history is dropped and the modified flag reset, so this
// cannot be undone.
void TCustomCodeEdit::ClearAll() {
  ClearMarks();
  lines_->Clear();
  ClearUndo();
  SetModified(false);
}

void TCustomCodeEdit::InsertTab() {
  // Tab on a multi-line selection indents the block unless in column mode.
  if (HasOption(eoTabIndent) && SelAvail() && BlockBegin().Line != BlockEnd().Line && activeSelectionMode_ != smColumn) {
    BlockIndent();
    return;
  }
  const auto block = UndoBlock(undoList_);
  if (SelAvail()) DeleteSelection(PosBefore(blockEnd_, blockBegin_) ? ck::DeleteBackwardSelection : ck::DeleteSelection);
  const int column = BufferToDisplayPos(caret_).Column;
  toolkit::String text;
  // Smart tabs look only at the nearest non-empty line above: past the non-blanks at the caret
  // column, then its blanks, to the next word's start, e.g. above "int  value" from column 1 gives
  // five spaces.
  if (HasOption(eoSmartTabs)) {
    for (int above = caret_.Line - 1; above >= 1; --above) {
      const toolkit::String expanded = FilledExpandedLine(above);
      if (expanded.empty()) continue;
      auto i = static_cast<std::size_t>(column - 1);
      while (i < expanded.size() && expanded[i] > 32) ++i;
      while (i < expanded.size() && expanded[i] <= 32) ++i;
      if (i < expanded.size() && static_cast<int>(i) + 1 > column)
        text.assign(i + 1 - static_cast<std::size_t>(column), u' ');
      break;
    }
  }
  // When smart tabs found no word further right, a normal tab or spaces to the next tab stop are
  // used.
  if (text.empty()) {
    if (HasOption(eoTabsToSpaces))
      text.assign(static_cast<std::size_t>(ColumnsToNextTabStop(column - 1, tabWidth_)), u' ');
    else
      text = u"\t";
  }
  MoveCaretCollapse(RecordedInsert(ck::Insert, caret_, text));
}

void TCustomCodeEdit::ShiftTab() {
  // Unlike InsertTab, column mode also unindents the block here.
  if (HasOption(eoTabIndent) && SelAvail() && BlockBegin().Line != BlockEnd().Line) {
    BlockUnindent();
    return;
  }
  const toolkit::StringView line = LineText(caret_.Line);
  const int column = BufferToDisplayPos(caret_).Column;
  int target = PreviousTabStop(column, tabWidth_);
  // Smart tabs take as target the start of the word at or before the caret column on the nearest
  // line above that reaches that column.
  if (HasOption(eoSmartTabs)) {
    for (int above = caret_.Line - 1; above >= 1; --above) {
      const toolkit::String expanded = FilledExpandedLine(above);
      if (static_cast<int>(expanded.size()) < column - 1) continue;
      int i = column - 1;
      while (i > 0 && expanded[static_cast<std::size_t>(i - 1)] <= 32) --i;
      while (i > 0 && expanded[static_cast<std::size_t>(i - 1)] > 32) --i;
      target = i + 1;
      break;
    }
  }
  int from = std::min(caret_.Char, static_cast<int>(line.size()) + 1);
  // A tab right before the caret is removed alone; otherwise spaces go back while their column
  // stays at or past the target.
  if (from > 1 && line[static_cast<std::size_t>(from - 2)] == u'\t') {
    --from;
  } else {
    while (from > 1 && line[static_cast<std::size_t>(from - 2)] == u' ' &&
           glyphCells_->ColumnOf(from - 1, tabWidth_, line) >= target)
      --from;
  }
  // Nothing is deleted when the caret lies past the line's end or nothing matched.
  if (from < caret_.Char && from <= static_cast<int>(line.size())) DeleteToPosition({from, caret_.Line}, caret_);
}

void TCustomCodeEdit::BlockIndent() {
  if (!SelAvail()) return;
  const BufferPos begin = BlockBegin();
  const BufferPos end = BlockEnd();
  const int last = end.Char == 1 && end.Line > begin.Line ? end.Line - 1 : end.Line;
  const toolkit::String unit = HasOption(eoTabsToSpaces) ? toolkit::String(static_cast<std::size_t>(tabWidth_), u' ') : u"\t";
  const auto block = UndoBlock(undoList_);
  for (int line = begin.Line; line <= last; ++line) RecordedInsert(ck::Indent, {1, line}, unit);
  // Positions on indented lines shift right by the unit's length, one for a tab or tabWidth_ for
  // spaces, so the selection keeps covering the same text in its direction.
  const auto shift = [&](BufferPos p) {
    if (p.Line >= begin.Line && p.Line <= last) p.Char += static_cast<int>(unit.size());
    return p;
  };
  const BufferPos anchor = shift(blockBegin_);
  const BufferPos blockEnd = shift(blockEnd_);
  MoveCaretEx(false, shift(caret_));
  SetSelection(anchor, blockEnd);
}

void TCustomCodeEdit::BlockUnindent() {
  // Without a selection only the caret's line is unindented.
  const bool selection = SelAvail();
  const BufferPos begin = selection ? BlockBegin() : caret_;
  const BufferPos end = selection ? BlockEnd() : caret_;
  const int last = selection && end.Char == 1 && end.Line > begin.Line ? end.Line - 1 : end.Line;
  int left = 1;
  // In column mode text is removed at the block's leftmost display column instead of the line's
  // start.
  if (selection && activeSelectionMode_ == smColumn)
    left = std::min(BufferToDisplayPos(blockBegin_).Column, BufferToDisplayPos(blockEnd_).Column);
  const auto block = UndoBlock(undoList_);
  std::vector<std::pair<int, int>> removed;  // (line, count) at the column
  for (int line = begin.Line; line <= last; ++line) {
    const toolkit::StringView text = LineText(line);
    const int at = BufferColumnOfDisplay(line, left);
    if (at > static_cast<int>(text.size())) continue;
    int count = 0;
    // A tab there goes alone; otherwise up to tabWidth_ spaces go, plus one tab after fewer, e.g.
    // with tabWidth_ 4 "  \tx" loses three characters.
    if (text[static_cast<std::size_t>(at - 1)] == u'\t') {
      count = 1;
    } else {
      while (count < tabWidth_ && at + count <= static_cast<int>(text.size()) &&
             text[static_cast<std::size_t>(at - 1 + count)] == u' ')
        ++count;
      if (count < tabWidth_ && at + count <= static_cast<int>(text.size()) &&
          text[static_cast<std::size_t>(at - 1 + count)] == u'\t')
        ++count;
    }
    if (count == 0) continue;
    RecordedDelete(ck::Unindent, {at, line}, {at + count, line});
    removed.emplace_back(line, count);
  }
  const auto shift = [&](BufferPos p) {
    for (const auto& [line, count] : removed) {
      const int at = BufferColumnOfDisplay(line, left);
      // Positions right of a removal point move left by its count but never before that point.
      if (p.Line == line && p.Char > at) p.Char = std::max(p.Char - count, at);
    }
    return p;
  };
  const BufferPos anchor = shift(blockBegin_);
  const BufferPos blockEnd = shift(blockEnd_);
  MoveCaretEx(false, shift(caret_));
  if (selection)
    SetSelection(anchor, blockEnd);
  else
    SetSelection(caret_, caret_);
}

void TCustomCodeEdit::ChangeCase(TCodeEditorCommand command) {
  const bool block = command >= ecUpperCaseBlock;
  // The ranges to convert: the word, the character at the caret, or what
  // the selection shows in its mode (a column only between its columns).
  std::vector<std::pair<BufferPos, BufferPos>> ranges;
  if (!block) {
    ranges.emplace_back(WordHead(), WordTail());
  } else if (!SelAvail()) {
    ranges.emplace_back(caret_, BufferPos{caret_.Char + 1, caret_.Line});
  } else if (activeSelectionMode_ == smNormal) {
    ranges.emplace_back(BlockBegin(), BlockEnd());
  } else if (activeSelectionMode_ == smLine) {
    // In line mode the last line is capped at the buffer's line count.
    const int last = std::min(BlockEnd().Line, lines_->Count());
    for (int line = BlockBegin().Line; line <= last; ++line)
      ranges.emplace_back(BufferPos{1, line}, BufferPos{static_cast<int>(LineText(line).size()) + 1, line});
  } else {
    for (const ColumnPiece& piece : ColumnBlockPieces())
      ranges.emplace_back(BufferPos{piece.from, piece.line}, BufferPos{piece.to, piece.line});
  }
  const TCodeEditorCommand base = block ? static_cast<TCodeEditorCommand>(command - 5) : command;
  const auto convert = [base](toolkit::String text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      toolkit::Char& c = text[i];
      switch (base) {
        case ecUpperCase: c = ToUpper(c); break;
        case ecLowerCase: c = ToLower(c); break;
        case ecToggleCase: c = c == ToUpper(c) ? ToLower(c) : ToUpper(c); break;
        // The remaining command is title case: the first code unit of each range upper, the rest
        // lower, so in line mode each line starts upper case.
        default: c = i == 0 ? ToUpper(c) : ToLower(c); break;
      }
    }
    return text;
  };
  std::vector<std::pair<toolkit::String, toolkit::String>> texts;  // (old, changed) per range
  bool changes = false;
  for (const auto& [begin, end] : ranges) {
    // An empty or reversed range, such as no word at the caret, gives empty text and no change.
    toolkit::String old = PosBefore(begin, end) ? NormalText(begin, end) : toolkit::String();
    toolkit::String changed = convert(old);
    changes |= changed != old;
    texts.emplace_back(std::move(old), std::move(changed));
  }
  // Nothing is written or recorded unless at least one range changes; unchanged ranges get no
  // record.
  if (changes) {
    const auto undo = UndoBlock(undoList_);
    for (std::size_t i = 0; i < ranges.size(); ++i) {
      const auto& [begin, end] = ranges[i];
      const auto& [old, changed] = texts[i];
      if (changed == old) continue;
      OverwriteNormal(begin, changed);
      undoList_.RecordChange(block ? ck::CaseChangeBlock : ck::CaseChange, begin, end, old, activeSelectionMode_);
    }
  }
  // The word forms select the converted word and put the caret at its end; block forms keep the
  // selection.
  if (!block) {
    MoveCaretEx(false, ranges.front().second);
    SetSelection(ranges.front().first, ranges.front().second);
  }
}

}  // namespace editor
