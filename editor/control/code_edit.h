// TCustomCodeEdit: the editor control. It owns a line buffer, an undo and a
// redo list, its option objects and key bindings, and a text drawer; every
// edit and caret move is a command run through RunCommand. The model runs
// without a window (the headless backend); window messages, painting and
// drag and drop come in through the toolkit's control.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "editor/options/bookmark_options.h"
#include "editor/wrap/buffer_plugin.h"
#include "editor/control/code_edit_mark.h"
#include "editor/control/code_edit_plugin.h"
#include "editor/control/code_edit_types.h"
#include "editor/options/gutter.h"
#include "editor/highlight/highlighter.h"
#include "editor/options/internal_image.h"
#include "editor/keys/kbd_handler.h"
#include "editor/keys/key_strokes.h"
#include "editor/control/plain_search.h"
#include "editor/control/search_engine.h"
#include "editor/options/selected_color.h"
#include "editor/text/text_buffer.h"
#include "editor/control/glyph_cells.h"
#include "editor/draw/text_drawer.h"
#include "editor/text/undo_list.h"
#include "editor/wrap/word_wrap_owner.h"
#include "toolkit/controls/custom_control.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/controls/find_dialogs.h"
#include "toolkit/controls/hint_window.h"
#include "toolkit/controls/timer.h"

namespace editor {

// The marks of one line, as many as the gutter handles.
using TCodeEditMarksOfLine = std::array<TCodeEditMark*, 16>;

class TCustomCodeEdit : public toolkit::CustomControl, public WordWrapOwner {
 public:
  explicit TCustomCodeEdit(toolkit::Component* owner);
  ~TCustomCodeEdit() override;

  toolkit::String ClassName() const override { return u"TCustomCodeEdit"; }

  // The text.
  TCodeEditStringList& Lines() { return *lines_; }
  const TCodeEditStringList& Lines() const override { return *lines_; }
  toolkit::String Text() const { return lines_->Text(); }
  void SetText(toolkit::StringView text);
  // The line's text, empty outside the buffer (1-based).
  toolkit::StringView LineText(int line) const;
  // Shows and edits the buffer of another editor (of the editor whose
  // buffer that one shows); none returns to the editor's own buffer. The
  // view starts again at the top; the undo history stays with the editor
  // that made a change, and the other views of the buffer forget theirs.
  void ShareBufferOf(TCustomCodeEdit* editor);
  // The editor whose buffer this one shows, or none.
  TCustomCodeEdit* SharedBufferEditor() const { return bufferEditor_; }

  // Caret and selection (1-based buffer positions).
  BufferPos CaretXY() const { return caret_; }
  int CaretX() const { return caret_.Char; }
  int CaretY() const { return caret_.Line; }
  void SetCaretXY(BufferPos position) { MoveCaretCollapse(position); }
  // The selection with begin before end.
  BufferPos BlockBegin() const;
  BufferPos BlockEnd() const;
  BufferPos SelectionAnchor() const { return blockBegin_; }
  void SetSelection(BufferPos anchor, BufferPos end);
  bool SelAvail() const;
  TCodeSelectionMode SelectionMode() const { return selectionMode_; }
  void SetSelectionMode(TCodeSelectionMode mode);
  TCodeSelectionMode ActiveSelectionMode() const { return activeSelectionMode_; }
  void SetActiveSelectionMode(TCodeSelectionMode mode);
  toolkit::String SelectedText() const;
  void ReplaceSelection(toolkit::StringView text);
  void InsertInMode(TCodeSelectionMode mode, toolkit::StringView text, bool record);
  int SelectionStart() const;
  void SetSelectionStart(int index);
  int SelectionLength() const;
  void SetSelectionLength(int length);
  // Character index of a position (breaks count 2) and back.
  int CharIndexOf(BufferPos position) const;
  BufferPos PositionOfCharIndex(int index) const;

  // Display and pixel coordinates.
  DisplayPos BufferToDisplayPos(BufferPos position) const;
  BufferPos DisplayToBufferPos(DisplayPos position) const;
  int RowCount() const;
  int RowOfLine(int line) const { return BufferToDisplayPos({1, line}).Row; }
  toolkit::Point RowColumnToPixels(DisplayPos position) const;
  DisplayPos PixelsToRowColumn(int x, int y) const;
  DisplayPos PixelsToCaretRowColumn(int x, int y) const;

  // The view.
  int TopLine() const { return topLine_; }
  void SetTopLine(int value);
  int LeftChar() const { return leftChar_; }
  void SetLeftChar(int value);
  int LinesInWindow() const { return linesInWindow_; }
  int CharsInWindow() const override { return charsInWindow_; }
  int CharWidth() const { return charWidth_; }
  int LineHeight() const { return lineHeight_; }
  int TextOffset() const;
  void EnsureCursorPosVisible() { EnsureCursorPosVisibleEx(false, false); }
  void EnsureCursorPosVisibleEx(bool forceToMiddle, bool evenIfVisible);
  // Scroll-bar positions for the current view, as UpdateScrollBars sets them.
  toolkit::ScrollInfo VerticalScrollInfo() const;
  toolkit::ScrollInfo HorizontalScrollInfo() const;
  // The ends of the two bars' ranges before scaling.
  int VerticalScrollMaximum() const;
  int HorizontalScrollMaximum() const;
  // The top line and the left column a thumb position stands for.
  int TopLineOfThumb(int thumb) const;
  int LeftCharOfThumb(int thumb) const;
  void UpdateScrollBars();
  toolkit::ScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(toolkit::ScrollStyle bars);
  toolkit::BorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorderStyle(toolkit::BorderStyle style);
  // The hint shown while the vertical thumb is dragged (eoShowScrollHint):
  // format 0 names the top line, 1 the first and last visible lines.
  toolkit::Color ScrollHintColor() const { return scrollHintColor_; }
  void SetScrollHintColor(toolkit::Color color) { scrollHintColor_ = color; }
  int ScrollHintFormat() const { return scrollHintFormat_; }
  void SetScrollHintFormat(int format) { scrollHintFormat_ = format == 1 ? 1 : 0; }
  // Made on first use; none until then.
  const toolkit::HintWindow* ScrollHint() const { return scrollHint_.get(); }
  // From thumb tracking to the end of the scroll.
  bool Scrolling() const { return scrolling_; }

  // Properties.
  TCodeEditorOptions Options() const { return options_; }
  void SetOptions(TCodeEditorOptions options);
  bool HasOption(TCodeEditorOption option) const { return (options_ & option) != 0; }
  bool InsertMode() const { return insertMode_; }
  void SetInsertMode(bool insert);
  bool ReadOnly() const { return GetReadOnly(); }
  bool Modified() const { return modified_; }
  void SetModified(bool modified);
  int RightEdge() const { return rightEdge_; }
  void SetRightEdge(int column);
  toolkit::Color RightEdgeColor() const { return rightEdgeColor_; }
  void SetRightEdgeColor(toolkit::Color color);
  int MaxScrollWidth() const { return maxScrollWidth_; }
  void SetMaxScrollWidth(int width);
  int MaxUndo() const { return undoList_.MaxUndo(); }
  void SetMaxUndo(int count);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int width);
  int ExtraLineSpacing() const { return extraLineSpacing_; }
  void SetExtraLineSpacing(int pixels);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool hide);
  TCodeEditCaretType InsertCaret() const { return insertCaret_; }
  void SetInsertCaret(TCodeEditCaretType type);
  TCodeEditCaretType OverwriteCaret() const { return overwriteCaret_; }
  void SetOverwriteCaret(TCodeEditCaretType type);
  toolkit::Color ActiveLineColor() const { return activeLineColor_; }
  void SetActiveLineColor(toolkit::Color color);
  bool WantTabs = false;
  bool WantReturns = true;
  bool WordWrap() const { return wordWrap_ != nullptr; }
  void SetWordWrap(bool on);

  TCodeGutter& Gutter() { return gutter_; }
  TCodeBookMarkOpt& BookMarkOptions() { return bookMarkOptions_; }
  TCodeSelectedColor& SelectedColor() { return selectedColor_; }
  // Drawn in the gutter beside the rows that continue a wrapped line.
  TCodeGlyph& WordWrapGlyph() { return wrapGlyph_; }
  TCodeEditKeyStrokes& Keystrokes() { return keystrokes_; }
  TCodeEditKbdHandler& KbdHandler() { return kbdHandler_; }
  TCodeEditUndoList& UndoList() { return undoList_; }
  TCodeEditUndoList& RedoList() { return redoList_; }
  TheTextDrawer& TextDrawer() { return *textDrawer_; }
  // Not owned; the editor hears of its attribute changes and of its freeing.
  TCodeCustomHighlighter* Highlighter() const { return highlighter_; }
  void SetHighlighter(TCodeCustomHighlighter* highlighter);
  // Rescans the line states from line index (0-based) on, at least through
  // line minLast, until a line ends in the state it had; answers the last
  // line scanned, or index - 1 without a highlighter.
  int ScanFrom(int index, int minLast);
  // Characters that break or make words when no highlighter is linked.
  std::bitset<256> ExtraWordBreakChars;
  std::bitset<256> ExtraWordChars;

  // Painting plug-ins, owned by the editor.
  TCodeEditPlugin& AddPlugin(std::unique_ptr<TCodeEditPlugin> plugin);
  void RemovePlugin(TCodeEditPlugin* plugin);
  int PluginCount() const { return static_cast<int>(plugins_.size()); }
  // Tells the plug-ins and OnTransientPaint of a change to come or done,
  // while the transient lock is 0; with lock, an after paint raises the
  // lock and a before paint lowers it.
  virtual void TransientPaint(TCodeTransientKind kind, bool lock);
  void TransientPaintFree(TCodeTransientKind kind) { TransientPaint(kind, false); }

  // Painting and status.
  void BeginUpdate() { ++paintLock_; }
  void EndUpdate();
  int PaintLock() const { return paintLock_; }
  // Between the buffer's changing and changed notifications.
  bool BufferChangingNow() const { return bufferChanging_; }

  // Undo and redo.
  bool CanUndo() const { return !ReadOnly() && undoList_.HasChanges(); }
  bool CanRedo() const { return !ReadOnly() && redoList_.HasChanges(); }
  void Undo();
  void Redo();
  void ClearUndo();

  // Commands.
  virtual void RunCommand(TCodeEditorCommand command, toolkit::Char ch, const void* data);
  void RunCommand(TCodeEditorCommand command) { RunCommand(command, 0, nullptr); }
  void AddCommandHook(const TCodeHookedCommandEvent& handler, void* data);
  void RemoveCommandHook(const TCodeHookedCommandEvent& handler);
  // The last Alt + keypad number being typed, 0 when none.
  int AltNumber() const { return altNumber_; }

  // Caret moves.
  virtual void MoveCaret(BufferPos position) { MoveCaretEx(true, position); }
  virtual void MoveCaretCollapse(BufferPos position);
  virtual void MoveCaretEx(bool ensureVisible, BufferPos position);
  void MoveCaretAndSelection(BufferPos before, BufferPos after, bool selecting);
  void MoveCaretHorz(int dx, bool selecting);
  void MoveCaretVert(int dy, bool selecting);
  virtual void GoToLineCentred(int line);

  // Words and brackets.
  virtual bool IsWordChar(toolkit::Char c) const;
  virtual bool IsSpaceChar(toolkit::Char c) const;
  virtual bool IsBreakChar(toolkit::Char c) const;
  bool IsWordBreakChar(toolkit::Char c) const override { return IsBreakChar(c); }
  // Glyphs wider than one cell, as the text drawer draws them, take a
  // column for each of their cells; the caret never stops between them.
  bool ExpandAtWideGlyphs(toolkit::StringView expanded, toolkit::String& filled) const override;
  int LineColumns(int index) const override;
  toolkit::String FilledLine(int index) const override;
  // The widest line's columns, as LineColumns counts them.
  int LongestLineColumns() const;
  BufferPos WordAfter() const { return WordAfterAt(caret_); }
  virtual BufferPos WordAfterAt(BufferPos position) const;
  BufferPos WordHead() const { return WordHeadAt(caret_); }
  virtual BufferPos WordHeadAt(BufferPos position) const;
  BufferPos WordTail() const { return WordTailAt(caret_); }
  virtual BufferPos WordTailAt(BufferPos position) const;
  BufferPos WordBefore() const { return WordBeforeAt(caret_); }
  virtual BufferPos WordBeforeAt(BufferPos position) const;
  toolkit::String WordAtCaret() const;
  virtual BufferPos MatchingBracketAt(BufferPos position) const;
  BufferPos MatchingBracketAtCaret() const { return MatchingBracketAt(caret_); }
  virtual void JumpToMatchingBracket();

  virtual void LoadDefaultKeys() { keystrokes_.LoadDefaultBindings(); }

  // Marks and bookmarks (code_edit_marks.cpp).
  TCodeEditMarkList& Marks() { return marks_; }
  const TCodeEditMarkList& Marks() const { return marks_; }
  // Fills marks with the line's marks in list order; answers their number.
  int MarksForLine(int line, TCodeEditMarksOfLine& marks) const;
  // Bookmark 0-9, or none.
  TCodeEditMark* Bookmark(int number) const;
  void PlaceBookmark(int number, int column, int line);
  void RemoveBookmark(int number);
  virtual void JumpToBookmark(int number);
  void InvalidateGutter();
  void InvalidateGutterLines(int firstLine, int lastLine);

  // The clipboard (code_edit_clipboard.cpp).
  void CopySelection();
  void CutSelection();
  void PasteText();
  bool PasteAllowed() const;

  bool IsNotWordChar(toolkit::Char c) const;
  // PaintLines's parts (code_edit_paint.cpp).
  struct RowCells;
  void CellsOfLine(int line, RowCells& cells) const;
  std::pair<int, int> SelectedColumnsOfRow(int row, int line) const;
  void PaintRow(const toolkit::Rect& rect, int row, int line, const RowCells& cells, int rowOffset, int rowLength,
                int firstColumn, int lastColumn);
  void PaintBelowText(const toolkit::Rect& rect, int lastRow);
  // Find and replace (code_edit_search.cpp); not owned.
  TCodeEditSearchCustom* SearchEngine() const { return searchEngine_; }
  void SetSearchEngine(TCodeEditSearchCustom* engine);
  // Answers the number of matches found or replaced.
  int FindReplace(const toolkit::String& search, const toolkit::String& replacement, TCodeSearchOptions options);

  // Focus: a click gives it to the last control of the focus list, or to
  // the editor itself when the list is empty.
  virtual void TakeFocus();
  void AddFocusControl(toolkit::WinControl* control);
  void RemoveFocusControl(toolkit::WinControl* control);
  const std::vector<toolkit::WinControl*>& FocusList() const { return focusList_; }

  // Mouse and drag (client pixels); the window messages call these.
  void MouseWheelBy(int delta, toolkit::ShiftState shift);
  // Drops the source editor's selection at the point as dropping it there would.
  bool DropTextFrom(TCustomCodeEdit* source, int x, int y, toolkit::ShiftState shift);

  // Events.
  toolkit::NotifyEvent OnEdited;
  TCodeCommandEvent OnBeforeCommand;
  TCodeCommandEvent OnBeforeUserCommand;
  TCodeCommandEvent OnCommandDone;
  TCodeStateChangeEvent OnStateChanged;
  TCodeScrolledEvent OnScrolled;
  TCodeHelpWordEvent OnHelpWord;
  TCodeFilesDroppedEvent OnFilesDroppedList;
  TCodeLineColorsEvent OnLineColors;
  TCodeBookmarkEvent OnBookmarkPlacing;
  TCodeBookmarkEvent OnBookmarkRemoving;
  TCodeGutterClickEvent OnGutterClicked;
  TCodeGutterLineTextEvent OnGutterLineText;
  TCodeGutterLinePaintEvent OnGutterLinePaint;
  TCodePaintEvent OnAfterPaint;
  TCodeReplaceTextEvent OnReplacePrompt;
  TCodeCursorShapeEvent OnCursorShape;
  TCodeTransientPaintEvent OnTransientPaint;
  // Kept for the host's search commands; the editor never fires it.
  TCodeSearchNotFoundEvent OnSearchNotFound;

 protected:
  virtual void InvalidateArea(const toolkit::Rect& rect, bool erase);
  virtual void NotifyEdited() { OnEdited(this); }
  virtual bool GetReadOnly() const { return readOnly_; }
 public:
  virtual void SetReadOnly(bool readOnly);
  virtual void ProcessTypedChar(toolkit::Char c);
  virtual void UpdateCursorShape();

 protected:
  virtual void BufferChanged(toolkit::Object* sender);
  virtual void NotifyCommandHooks(bool after, TCodeEditorCommand& command, toolkit::Char& ch, const void* data);
  virtual void PaintGutter(const toolkit::Rect& rect, int firstRow, int lastRow);
  virtual void PaintLines(const toolkit::Rect& rect, int firstRow, int lastRow, int firstColumn, int lastColumn);
  virtual void NotifyBeforeCommand(TCodeEditorCommand& command, toolkit::Char& ch, const void* data);
  virtual void NotifyCommandDone(TCodeEditorCommand& command, toolkit::Char& ch, const void* data);
  virtual bool FireLineColors(int line, toolkit::Color& foreground, toolkit::Color& background);
  virtual void NotifyStateChanged();
  virtual void PerformCommand(TCodeEditorCommand command, toolkit::Char ch, const void* data);
  virtual void NotifyBookmarkPlacing(TCodeEditMark*& mark);
  virtual void NotifyBookmarkRemoving(TCodeEditMark*& mark);
  virtual void GutterClicked(toolkit::MouseButton button, int x, int y, TCodeEditMark* mark);
  virtual void NotifyPainted();
  virtual int AskReplace(const toolkit::String& search, const toolkit::String& replacement, int line, int column);

  // The host's standard actions, while the editor has the focus
  // (code_edit_actions.cpp).
 public:
  bool UpdateAction(toolkit::Action* action) override;
  bool ExecuteAction(toolkit::Action* action) override;

  // The find or replace dialog the editor answers, or none.
  toolkit::FindDialog* AttachedFindDialog() const { return findLink_.dialog; }

  // Stored properties, loading and renaming (code_edit_stored.cpp).
  void DefineProperties(toolkit::Filer& filer) override;
  void SetName(const toolkit::String& name) override;

 protected:
  void Loaded() override;

  // Control overrides.
  void CreateParams(toolkit::CreateParams& params) override;
  void CreateHandleDone() override;
  void WindowProc(toolkit::Message& message) override;
  void Paint() override;
  void Resize() override;
  void FontChanged() override;
  void KeyDown(std::uint16_t& key, toolkit::ShiftState shift) override;
  void KeyUp(std::uint16_t& key, toolkit::ShiftState shift) override;
  void KeyPress(toolkit::Char& key) override;
  void MouseDown(toolkit::MouseButton button, toolkit::ShiftState shift, int x, int y) override;
  void MouseMove(toolkit::ShiftState shift, int x, int y) override;
  void MouseUp(toolkit::MouseButton button, toolkit::ShiftState shift, int x, int y) override;
  void DblClick() override;
  bool DoMouseWheel(toolkit::ShiftState shift, int wheelDelta, toolkit::Point mousePos) override;
  void DoEnter() override;
  void DoExit() override;
  void DragOver(toolkit::Object* source, int x, int y, toolkit::DragState state, bool& accept) override;
  void DragDrop(toolkit::Object* source, int x, int y) override;
  void FilesDropped(const toolkit::DroppedFiles& files) override;
  void Notification(toolkit::Component* component, toolkit::Operation operation) override;

 private:
  // Status and layout.
  void StatusChanged(TCodeStatusChanges changes);
  void RecalcFontMetrics();
  void LayoutGutter();
  int GutterCharWidth();
  void SizeOrFontChanged();
  void InvalidateLines(int firstLine, int lastLine);
  void InvalidateSelection();
  void UpdateScrollBar(toolkit::ScrollBarKind bar, bool wanted);
  void ShowScrollHint();
  void UpdateCaret();
  void CreateCaret();
  int WidestCaretColumn(int line) const;
  // Whether the caret's cell lies inside the window.
  bool CaretInView() const;
  // Puts the input method's composition window at the caret.
  void PlaceImeWindow();

  // Buffer notifications. The own buffer's go to this editor while it
  // shows that buffer and to every editor sharing it.
  template <typename Tell>
  void TellBufferViews(toolkit::Object* sender, Tell tell);
  void OwnBufferChanged(toolkit::Object* sender);
  void OwnBufferChanging(toolkit::Object* sender);
  void OwnLinesCleared(toolkit::Object* sender);
  void OwnLinesDeleted(toolkit::Object* sender, int index, int count);
  void OwnLinesInserted(toolkit::Object* sender, int index, int count);
  void OwnLinesReplaced(toolkit::Object* sender, int index, int count);
  // Every other editor showing the same buffer.
  std::vector<TCustomCodeEdit*> OtherBufferViews() const;
  bool BufferShared() const { return bufferEditor_ || !bufferSharers_.empty(); }
  void LeaveSharedBuffer();
  // The view after the buffer it shows was swapped.
  void BufferSwapped();
  void BufferChanging(toolkit::Object* sender);
  void LinesCleared(toolkit::Object* sender);
  void LinesDeleted(toolkit::Object* sender, int index, int count);
  void LinesInserted(toolkit::Object* sender, int index, int count);
  void LinesReplaced(toolkit::Object* sender, int index, int count);
  void GrowMaxScrollWidthTo(int index, int count);
  void ForgetUndoOfOutsideChange(bool loaded);
  void UndoChangeRecorded(toolkit::Object* sender);
  void GutterChanged(toolkit::Object* sender);
  void SelectedColorChanged(toolkit::Object* sender);
  void GutterLookChanged(toolkit::Object*) { InvalidateGutter(); }
  void RedoChangeRecorded(toolkit::Object* sender);
  void HighlighterChanged(toolkit::Object* sender);
  // Re-reads what the highlighter decides: font metrics, line states, colours.
  void ReadHighlighter();
  // The attribute of the token covering a 0-based column, scanned from the
  // line's stored start state.
  struct LineTokens {
    std::vector<std::pair<int, TCodeHighlighterAttributes*>> starts;
    TCodeHighlighterAttributes* At(int column) const;
  };
  LineTokens TokensOfLine(int line) const;
  // The highlighter's state at the end of a line (0-based): kept in the
  // buffer by the editor that owns it, and beside it by each editor sharing
  // it, whose highlighter may be another.
  TCodeRangeState LineState(int index) const;
  void SetLineState(int index, TCodeRangeState state);
  void KeepLineStatesOf(int first, int count, bool inserted);
  // ScanFrom, or under the paint lock the lines to scan when it ends.
  int ScanChangedLines(int first, int last);
  void MovePendingScan(int index, int count);
  void ScanPendingLines();

  // eoScrollPastEol on for the caret moves of an edit, off again after it
  // when it was off.
  [[nodiscard]] auto ScrollPastEolOn() {
    const bool was = HasOption(eoScrollPastEol);
    options_ |= eoScrollPastEol;
    return ScopeExit([this, was] {
      if (!was) options_ &= ~eoScrollPastEol;
    });
  }

  // The running text between two positions, lines joined by CR LF.
  toolkit::String NormalText(BufferPos begin, BufferPos end) const;
  // Raw text changes (no undo): they answer the end of what they touched.
  BufferPos InsertNormal(BufferPos at, toolkit::StringView text);
  toolkit::String DeleteNormal(BufferPos begin, BufferPos end);
  // Puts text over the text of the same shape at begin, line by line, so
  // that no line goes or comes and the marks stay; answers what it covered.
  toolkit::String OverwriteNormal(BufferPos begin, toolkit::StringView text);
  // Recorded text changes.
  BufferPos RecordedInsert(std::uint8_t kind, BufferPos at, toolkit::StringView text);
  BufferPos RecordedOverwrite(BufferPos at, toolkit::Char c);
  // An empty buffer gets its one line, recorded.
  void AddFirstLine();
  void RecordedDelete(std::uint8_t kind, BufferPos begin, BufferPos end);
  void DeleteSelection(std::uint8_t kind);
  // Find and replace (code_edit_search.cpp): one search's state, the range
  // it walks, and the matches of one line.
  struct FindState;
  void SetFindRange(FindState& state) const;
  bool FindInLine(int& line, FindState& state);
  void FollowReplacement(int& line, int end, BufferPos after, int& shift, FindState& state);
  void SelectMatch(int line, int x, int length, bool backwards);
  // A column block's display columns [left, right), and its part of each
  // display row: the row's line, the characters [from, to) the block takes
  // there and the blanks that fill the part out to the block's width.
  std::pair<int, int> ColumnBlockColumns() const;
  struct ColumnPiece {
    int line;
    int from;
    int to;
    int fill;
  };
  std::vector<ColumnPiece> ColumnBlockPieces() const;
  // InsertInMode's line and column modes, recording their insertions as the
  // kind given (lines a column adds as addedKind); they answer the caret after.
  BufferPos InsertLines(toolkit::StringView text, int line, bool replacing, std::uint8_t kind);
  BufferPos InsertColumn(toolkit::StringView text, std::uint8_t kind, std::uint8_t addedKind);
  // With eoTrimTrailingSpaces, the blanks a line is left with go (recorded).
  bool TrimTrailingBlanks(int line);
  // Buffer range of display columns [left, right) on a line.
  int BufferColumnOfDisplay(int line, int displayColumn) const;
  // A line (1-based) expanded for tabs and wide glyphs: one character a column.
  toolkit::String FilledExpandedLine(int line) const;

  // Commands (code_edit_commands.cpp, code_edit_edit_commands.cpp).
  void TypeChar(toolkit::Char c);
  void TypeString(toolkit::StringView text);
  // Typed text takes the place of the selected lines as a line of its own.
  void TypeOverLines(toolkit::StringView text);
  void LineBreak(bool moveCaret);
  void DeleteLastChar();
  void DeleteChar();
  void DeleteWord();
  void DeleteToPosition(BufferPos from, BufferPos to);
  void DeleteLine();
  void ClearAll();
  void InsertTab();
  void ShiftTab();
  void BlockIndent();
  void BlockUnindent();
  void ChangeCase(TCodeEditorCommand command);
  void ScrollByLine(int dy);
  toolkit::String IndentString(int width) const;
  int LeadingWidth(toolkit::StringView line) const;
  void PageMove(int direction, bool selecting);

  // Undo replay (code_edit_undo.cpp).
  void ReplayStep(TCodeEditUndoList& from, TCodeEditUndoList& to, bool redo);
  void ReplayItem(TCodeEditUndoItem& item, bool redo);

  // Marks.
  static bool ValidBookmarkNumber(int number) { return number >= 0 && number < 10; }
  void MarksChanged(toolkit::Object* sender, TCodeEditMark* mark, toolkit::ListNotification action);
  void SetMarkerCommand(int number, const void* data);
  void ClearMarks();
  void MarksLinesInserted(int first, int count);
  void MarksLinesDeleted(int first, int count);
  // The marks of lines first..last with their lines, as an undo item keeps
  // them, and putting such marks back (those still in the list).
  using MarkPlaces = std::vector<std::pair<std::uint64_t, int>>;
  MarkPlaces MarkLinesIn(int first, int last) const;
  void RestoreMarkLines(const MarkPlaces& places);
  // The breaks of lines first..last, and putting such breaks back.
  std::vector<LineEnd> LineEndsIn(int first, int last) const;
  void RestoreLineEnds(int first, const std::vector<LineEnd>& ends);
  // Fires GutterClicked with the mark under the point, when anyone listens.
  void GutterClickAt(toolkit::MouseButton button, int x, int y);

  // Painting (code_edit_paint.cpp, code_edit_paint_gutter.cpp).
  void PaintGutterMarks(toolkit::Canvas& canvas, int firstLine, int lastLine);
  void PaintMark(toolkit::Canvas& canvas, const TCodeEditMark& mark, int line, int& offset);

  // The standard find and replace dialogs (code_edit_actions.cpp): the
  // editor answers a dialog in place of its own handlers, restored when it
  // closes.
  struct FindDialogLink {
    toolkit::FindDialog* dialog = nullptr;
    toolkit::NotifyEvent onFind;
    toolkit::NotifyEvent onReplace;
    toolkit::NotifyEvent onClose;
    int selectionStart = 0;
    int selectionLength = 0;
  };
  void AttachFindDialog(toolkit::FindDialog& dialog);
  void DetachFindDialog();
  void FindDialogFind(toolkit::Object* sender);
  void FindDialogReplace(toolkit::Object* sender);
  void FindDialogClose(toolkit::Object* sender);
  // Searches (or replaces) for the dialog's text; beeps when nothing is found.
  void SearchAsDialogAsks(const toolkit::FindDialog& dialog, TCodeSearchOptions options);

  // Mouse helpers.
  void ComputeScrollDeltas(int x, int y);
  void ScrollTimerFired(toolkit::Object* sender);
  bool InSelection(BufferPos position) const;
  bool DropBlockFrom(TCustomCodeEdit* source, BufferPos drop, bool move, std::uint8_t kind);

  std::unique_ptr<TCodeEditStringList> ownLines_;
  // The buffer shown: the own one, or the shared editor's.
  TCodeEditStringList* lines_;
  TCustomCodeEdit* bufferEditor_ = nullptr;
  std::vector<TCustomCodeEdit*> bufferSharers_;
  // The line states of this view of another editor's buffer.
  std::vector<TCodeRangeState> viewLineStates_;
  // The lines (0-based) that changed under the paint lock, to rescan when it
  // ends; -1 for none.
  std::pair<int, int> pendingScan_{-1, -1};
  // LongestLineColumns of a view; -1 until computed.
  mutable int viewLongestLine_ = -1;
  bool destroying_ = false;
  FindDialogLink findLink_;
  // Answers the dialogs when no engine is linked; made on first use.
  std::unique_ptr<TCodeEditPlainSearch> plainSearch_;
  TCodeEditUndoList undoList_;
  TCodeEditUndoList redoList_;
  TCodeGutter gutter_;
  TCodeBookMarkOpt bookMarkOptions_;
  TCodeSelectedColor selectedColor_;
  TCodeEditKeyStrokes keystrokes_;
  TCodeEditKbdHandler kbdHandler_;
  std::unique_ptr<TheTextDrawer> textDrawer_;
  std::unique_ptr<GlyphCells> glyphCells_;
  std::unique_ptr<toolkit::Timer> scrollTimer_;
  ICodeEditBufferPlugin* wordWrap_ = nullptr;
  TCodeCustomHighlighter* highlighter_ = nullptr;
  TCodeEditSearchCustom* searchEngine_ = nullptr;
  TCodeEditMarkList marks_;
  std::array<TCodeEditMark*, 10> bookmarks_{};
  // Made on first use.
  std::unique_ptr<TCodeInternalImage> internalImages_;
  TCodeGlyph wrapGlyph_{u"CodeEditWrapped", 0x00FF00};

  BufferPos caret_{1, 1};
  int lastCaretX_ = 1;
  BufferPos blockBegin_{1, 1};
  BufferPos blockEnd_{1, 1};
  int topLine_ = 1;
  int leftChar_ = 1;
  int linesInWindow_ = 0;
  int charsInWindow_ = 0;
  int charWidth_ = 1;
  int lineHeight_ = 1;
  int rightEdge_ = 80;
  toolkit::Color rightEdgeColor_ = toolkit::clSilver;
  int maxScrollWidth_ = 1024;
  int tabWidth_ = 8;
  int extraLineSpacing_ = 0;
  TCodeEditorOptions options_ = kDefaultCodeEditorOptions;
  bool insertMode_ = true;
  TCodeEditCaretType insertCaret_ = TCodeEditCaretType::ctVerticalLine;
  TCodeEditCaretType overwriteCaret_ = TCodeEditCaretType::ctBlock;
  bool hideSelection_ = false;
  TCodeSelectionMode selectionMode_ = smNormal;
  TCodeSelectionMode activeSelectionMode_ = smNormal;
  bool readOnly_ = false;
  bool modified_ = false;
  toolkit::Color activeLineColor_ = toolkit::clNone;
  int paintLock_ = 0;
  toolkit::ScrollStyle scrollBars_ = toolkit::ScrollStyle::Both;
  toolkit::BorderStyle borderStyle_ = toolkit::BorderStyle::Single;
  toolkit::Color scrollHintColor_ = toolkit::clInfoBk;
  int scrollHintFormat_ = 0;
  std::unique_ptr<toolkit::HintWindow> scrollHint_;
  bool scrolling_ = false;
  TCodeStatusChanges pendingChanges_ = 0;
  bool caretMoved_ = false;
  bool scrollBarsNeedUpdate_ = false;
  bool bufferChanging_ = false;
  // Lines were cleared, inserted, deleted or replaced since the buffer's
  // update began; an update that stored line states only leaves it unset.
  bool bufferTextChanged_ = false;
  bool layingOutGutter_ = false;
  bool updatingScrollBars_ = false;
  // What the window's bars were last given, per bar; unknown for a new window.
  struct ScrollBarState {
    bool known = false;
    bool shown = false;
    toolkit::ScrollInfo info;
    bool ranged = false;
    unsigned disabled = 0;
  };
  ScrollBarState scrollBarStates_[2];
  bool applyingUndo_ = false;
  std::vector<std::pair<TCodeHookedCommandEvent, void*>> commandHooks_;
  // Not owned; each is forgotten when it goes.
  std::vector<toolkit::WinControl*> focusList_;
  std::vector<std::unique_ptr<TCodeEditPlugin>> plugins_;
  int transientLock_ = 0;
  bool painting_ = false;

  // Key translation.
  std::uint16_t pendingKey_ = 0;
  toolkit::ShiftState pendingShift_ = 0;
  bool keyHandled_ = false;
  int altNumber_ = 0;
  int altDigits_ = 0;
  bool dropNextChar_ = false;

  // Mouse.
  bool waitForDrag_ = false;
  bool gutterClickPending_ = false;
  int gutterPressLine_ = 1;
  bool gutterLineSelecting_ = false;
  bool mouseSelecting_ = false;
  bool draggingText_ = false;
  toolkit::Point pressPoint_;
  BufferPos dragStartCaret_;
  int scrollDeltaX_ = 0;
  int scrollDeltaY_ = 0;
  int wheelAccumulator_ = 0;
};

}  // namespace editor
