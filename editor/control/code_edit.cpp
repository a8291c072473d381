/*
 * Implements the editor control's behaviour outside painting. The constructor routes the buffer's,
 * undo lists', gutter's and option objects' change events to editor handlers. Property setters and
 * the font and gutter layout recompute cell sizes, scroll limits and the caret, then invalidate.
 * Buffer notifications keep wrapping, line states, undo lists and the modified flag in step with
 * text changed from inside or outside. Status changes collect in pendingChanges_ while paintLock_
 * is held and are reported at the outermost EndUpdate. The raw insert, delete and overwrite
 * primitives below edit the buffer line by line. Views sharing one buffer clear each other's undo
 * when one of them records a change.
 */
#include "editor/control/code_edit.h"

#include <algorithm>

#include "editor/text/line_cutter.h"
#include "editor/wrap/word_wrap.h"
#include "toolkit/graphics/backend.h"

namespace editor {

namespace {

// This is the upper bound of the clamp in SetMaxScrollWidth.
constexpr int kMaxScrollWidthLimit = 2147483646;

}  // namespace

// The editor starts out owning its buffer, and lines_ points at it. The text drawer is created
// only after the font is set up, because RecalcFontMetrics does nothing without it. The metrics
// are computed once at the end. The scroll timer starts disabled, with a 100 ms interval.
TCustomCodeEdit::TCustomCodeEdit(toolkit::Component* owner)
    : CustomControl(owner),
      ownLines_(std::make_unique<TCodeEditStringList>(WideGlyphExpansion(this, &TCustomCodeEdit::ExpandAtWideGlyphs))),
      lines_(ownLines_.get()),
      bookMarkOptions_(this),
      keystrokes_(this) {
  lines_->OnChange = toolkit::NotifyEvent(this, &TCustomCodeEdit::OwnBufferChanged);
  lines_->OnChanging = toolkit::NotifyEvent(this, &TCustomCodeEdit::OwnBufferChanging);
  lines_->OnLinesCleared = toolkit::NotifyEvent(this, &TCustomCodeEdit::OwnLinesCleared);
  lines_->OnLinesDeleted = LinesChangeEvent(this, &TCustomCodeEdit::OwnLinesDeleted);
  lines_->OnLinesInserted = LinesChangeEvent(this, &TCustomCodeEdit::OwnLinesInserted);
  lines_->OnLinesReplaced = LinesChangeEvent(this, &TCustomCodeEdit::OwnLinesReplaced);
  undoList_.OnChangeRecorded = toolkit::NotifyEvent(this, &TCustomCodeEdit::UndoChangeRecorded);
  redoList_.OnChangeRecorded = toolkit::NotifyEvent(this, &TCustomCodeEdit::RedoChangeRecorded);
  gutter_.OnChange = toolkit::NotifyEvent(this, &TCustomCodeEdit::GutterChanged);
  selectedColor_.OnChange = toolkit::NotifyEvent(this, &TCustomCodeEdit::SelectedColorChanged);
  bookMarkOptions_.OnChange = toolkit::NotifyEvent(this, &TCustomCodeEdit::GutterLookChanged);
  wrapGlyph_.OnChange = toolkit::NotifyEvent(this, &TCustomCodeEdit::GutterLookChanged);
  marks_.OnNotify = decltype(marks_.OnNotify)(this, &TCustomCodeEdit::MarksChanged);
  bounds_ = {0, 0, 200, 150};
  SetCursor(toolkit::cr::IBeam);
  SetColor(toolkit::clWindow);
  SetParentFont(false);
  font_.SetName(u"Courier New");
  font_.SetSize(10);
  font_.SetCharset(1);
  ControlStyle |= toolkit::csOpaque;
  TabStop = true;
  textDrawer_ = std::make_unique<TheTextDrawer>(0, &font_);
  glyphCells_ = std::make_unique<GlyphCells>(font_);
  lines_->SetTabWidth(tabWidth_);
  keystrokes_.LoadDefaultBindings();
  scrollTimer_ = std::make_unique<toolkit::Timer>(nullptr);
  scrollTimer_->SetEnabled(false);
  scrollTimer_->SetInterval(100);
  scrollTimer_->SetOnTimer(toolkit::NotifyEvent(this, &TCustomCodeEdit::ScrollTimerFired));
  RecalcFontMetrics();
}

// The teardown order matters: the handle goes while the editor can still answer messages, and then
// buffer sharing is undone. The sharers are walked over a copy of bufferSharers_, so changes to
// that list during the loop do not disturb it. The buffer's events are then cut, so later buffer
// notifications no longer reach this object. Release matches the AddRef in SetWordWrap.
TCustomCodeEdit::~TCustomCodeEdit() {
  destroying_ = true;
  DetachFindDialog();
  // The window goes while the editor can still answer its messages.
  DestroyHandle();
  LeaveSharedBuffer();
  for (TCustomCodeEdit* sharer : std::vector<TCustomCodeEdit*>(bufferSharers_)) sharer->ShareBufferOf(nullptr);
  ownLines_->OnChange = nullptr;
  ownLines_->OnChanging = nullptr;
  ownLines_->OnLinesCleared = nullptr;
  ownLines_->OnLinesDeleted = nullptr;
  ownLines_->OnLinesInserted = nullptr;
  ownLines_->OnLinesReplaced = nullptr;
  if (highlighter_) {
    highlighter_->RemoveChangeHook(toolkit::NotifyEvent(this, &TCustomCodeEdit::HighlighterChanged));
    highlighter_->RemoveFreeNotification(this);
  }
  if (wordWrap_) wordWrap_->Release();
  if (searchEngine_) searchEngine_->RemoveFreeNotification(this);
  // The marks go without repainting a gutter that is going too.
  marks_.OnNotify = nullptr;
}

void TCustomCodeEdit::SetText(toolkit::StringView text) {
  lines_->SetText(text);
  // A nonempty text always leaves at least one line in the buffer.
  if (lines_->Count() == 0 && !text.empty()) lines_->Add(u"");
}

// Editor lines are 1-based, and buffer indexes are 0-based.
toolkit::StringView TCustomCodeEdit::LineText(int line) const { return lines_->LineView(line - 1); }

// Status and the paint lock.

void TCustomCodeEdit::StatusChanged(TCodeStatusChanges changes) {
  // Changes accumulate and are reported at once outside the paint lock; under it, they wait for
  // EndUpdate.
  pendingChanges_ |= changes;
  if (paintLock_ == 0) NotifyStateChanged();
}

void TCustomCodeEdit::NotifyStateChanged() {
  if (pendingChanges_ == 0) return;
  const TCodeStatusChanges changes = pendingChanges_;
  // The pending set is cleared before the event fires, so a handler that changes status starts a
  // new set instead of being reported twice.
  pendingChanges_ = 0;
  OnStateChanged(this, changes);
}

void TCustomCodeEdit::EndUpdate() {
  // An unbalanced call throws, and only the outermost EndUpdate does the deferred work, in order:
  // pending scans, scroll bars, the caret, then the status event.
  if (paintLock_ <= 0) throw toolkit::InvalidOperation(u"EndUpdate without BeginUpdate");
  if (--paintLock_ > 0) return;
  ScanPendingLines();
  if (scrollBarsNeedUpdate_) UpdateScrollBars();
  if (wordWrap_ && (pendingChanges_ & (sc::CaretX | sc::CaretY)) && caret_.Char > 1) {
    // The end of a wrapped row is the start of the next one.
    const DisplayPos display = BufferToDisplayPos(caret_);
    // Example: row 3 is 20 columns long, the caret shows at column 21, and row 4 continues the
    // same line. The caret is then drawn at the start of row 4, so CaretX is reported as changed.
    if (display.Row < RowCount() && display.Column > wordWrap_->LengthOfRow(display.Row) &&
        DisplayToBufferPos({1, display.Row + 1}).Line == caret_.Line) {
      pendingChanges_ |= sc::CaretX;
    }
  }
  if (caretMoved_) UpdateCaret();
  if (pendingChanges_) NotifyStateChanged();
}

// Properties.

void TCustomCodeEdit::SetOptions(TCodeEditorOptions options) {
  if (options == options_) return;
  // XOR picks out the bits that changed. Only those decide whether file dropping or the scroll
  // bars need updating.
  const bool dropFilesChanged = ((options ^ options_) & eoDropFiles) != 0;
  const bool scrollChanged = ((options ^ options_) & (eoScrollPastEol | eoScrollPastEof | eoHideShowScrollbars |
                                                      eoDisableScrollArrows)) != 0;
  options_ = options;
  if (dropFilesChanged && HandleAllocated()) SetAcceptsFiles((options_ & eoDropFiles) != 0);
  // Setting the scroll position and caret again clamps them once scrolling past the end is turned
  // off.
  if (!HasOption(eoScrollPastEol)) SetLeftChar(leftChar_);
  if (!HasOption(eoScrollPastEof)) SetTopLine(topLine_);
  if (scrollChanged) UpdateScrollBars();
  if (!HasOption(eoScrollPastEol)) MoveCaretEx(false, caret_);
  Invalidate();
}

void TCustomCodeEdit::SetInsertMode(bool insert) {
  if (insert == insertMode_) return;
  insertMode_ = insert;
  CreateCaret();
  StatusChanged(sc::InsertMode);
}

void TCustomCodeEdit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  StatusChanged(sc::ReadOnly);
}

// The saved point moves to the current state also when the flag already
// said so: after a reload, say, the old point no longer holds.
void TCustomCodeEdit::SetModified(bool modified) {
  // The group break is recorded before the saved point is marked, so later typing starts a new
  // undo group.
  if (!modified && HasOption(eoGroupUndo) && undoList_.HasChanges()) undoList_.RecordGroupBreak();
  undoList_.MarkSaved(!modified);
  if (modified == modified_) return;
  modified_ = modified;
  StatusChanged(sc::Modified);
}

void TCustomCodeEdit::SetRightEdge(int column) {
  if (column == rightEdge_) return;
  rightEdge_ = column;
  Invalidate();
}

void TCustomCodeEdit::SetRightEdgeColor(toolkit::Color color) {
  if (color == rightEdgeColor_) return;
  rightEdgeColor_ = color;
  if (HandleAllocated()) {
    const int x = rightEdge_ * charWidth_ + TextOffset();
    // Only a 3-pixel strip around the edge line's x is repainted.
    InvalidateArea({x - 1, 0, x + 2, ClientHeight()}, false);
  }
}

void TCustomCodeEdit::SetMaxScrollWidth(int width) {
  width = std::clamp(width, 1, kMaxScrollWidthLimit);
  if (width == maxScrollWidth_) return;
  maxScrollWidth_ = width;
  if (HasOption(eoScrollPastEol)) UpdateScrollBars();
}

void TCustomCodeEdit::SetMaxUndo(int count) {
  if (count < 0) return;
  // Both lists share one limit; a negative count is ignored.
  undoList_.SetMaxUndo(count);
  redoList_.SetMaxUndo(count);
}

void TCustomCodeEdit::SetTabWidth(int width) {
  width = std::clamp(width, 1, 256);
  if (width == tabWidth_) return;
  tabWidth_ = width;
  // The buffer's widths are its owner's: a view of another editor's buffer
  // counts its columns itself, by its own tab width.
  ownLines_->SetTabWidth(width);
  // -1 marks the cached longest line as stale, and LongestLineColumns recomputes it on demand.
  viewLongestLine_ = -1;
  if (wordWrap_) wordWrap_->RewrapAll();
  Invalidate();
}

void TCustomCodeEdit::SetExtraLineSpacing(int pixels) {
  if (pixels == extraLineSpacing_) return;
  extraLineSpacing_ = pixels;
  RecalcFontMetrics();
}

void TCustomCodeEdit::SetHideSelection(bool hide) {
  if (hide == hideSelection_) return;
  hideSelection_ = hide;
  InvalidateSelection();
}

void TCustomCodeEdit::SetInsertCaret(TCodeEditCaretType type) {
  if (type == insertCaret_) return;
  insertCaret_ = type;
  CreateCaret();
}

void TCustomCodeEdit::SetOverwriteCaret(TCodeEditCaretType type) {
  if (type == overwriteCaret_) return;
  overwriteCaret_ = type;
  CreateCaret();
}

void TCustomCodeEdit::SetActiveLineColor(toolkit::Color color) {
  if (color == activeLineColor_) return;
  activeLineColor_ = color;
  InvalidateLines(caret_.Line, caret_.Line);
}

// Chosen again, a mode also becomes the active one again: select all or a
// find may have left the selection normal.
void TCustomCodeEdit::SetSelectionMode(TCodeSelectionMode mode) {
  if (mode > smColumn) return;
  selectionMode_ = mode;
  SetActiveSelectionMode(mode);
}

void TCustomCodeEdit::SetActiveSelectionMode(TCodeSelectionMode mode) {
  if (mode > smColumn || mode == activeSelectionMode_) return;
  // The selection is invalidated before and after the change, so both the old and the new shape
  // are repainted.
  InvalidateSelection();
  activeSelectionMode_ = mode;
  InvalidateSelection();
  StatusChanged(sc::Selection);
}

void TCustomCodeEdit::SetWordWrap(bool on) {
  if (on == WordWrap()) return;
  // The buffer line at the top and the caret's visibility are noted first, because row numbers
  // change meaning when wrapping is switched on or off.
  const int topBufferLine = DisplayToBufferPos({1, topLine_}).Line;
  const bool caretWasVisible = CaretInView();
  if (on) {
    wordWrap_ = new TCodeWordWrapPlugin(this);
    wordWrap_->AddRef();
    // Wrapped rows start at column 1, so the horizontal scroll is reset.
    leftChar_ = 1;
  } else {
    wordWrap_->Release();
    wordWrap_ = nullptr;
  }
  Invalidate();
  // topLine_ is reset directly so the SetTopLine call that follows is not measured against a row
  // from the old layout. That call puts the same buffer line back at the top.
  topLine_ = 1;
  SetTopLine(RowOfLine(std::max(topBufferLine, 1)));
  UpdateScrollBars();
  if (HasOption(eoScrollPastEol)) {
    // Set again, so that they are clamped to the new limits.
    const auto clamped = [this](BufferPos p) {
      return BufferPos{std::min(p.Char, WidestCaretColumn(p.Line)), p.Line};
    };
    const BufferPos anchor = clamped(blockBegin_);
    const BufferPos end = clamped(blockEnd_);
    MoveCaretEx(false, caret_);
    SetSelection(anchor, end);
  }
  if (caretWasVisible) EnsureCursorPosVisible();
}

// Layout.

void TCustomCodeEdit::RecalcFontMetrics() {
  if (!textDrawer_) return;  // the font is being set up
  textDrawer_->SetBaseFont(&font_);
  if (glyphCells_->SetFont(font_)) {
    // Glyphs may take other cells in this font.
    ownLines_->ForgetExpandedLengths();
    viewLongestLine_ = -1;
    if (wordWrap_) wordWrap_->RewrapAll();
  }
  // Every bold/italic combination the highlighter draws in must fit a cell.
  std::bitset<4> styles;
  if (highlighter_)
    for (int i = 0; i < highlighter_->CountAttributes(); ++i)
      styles.set(highlighter_->AttributeAt(i)->Style() & (fsBold | fsItalic));
  if (styles.none()) styles.set(font_.Style() & (toolkit::fsBold | toolkit::fsItalic));
  int width = 0;
  int height = 0;
  for (toolkit::FontStyles style = 0; style < 4; ++style) {
    if (!styles.test(style)) continue;
    textDrawer_->SetBaseStyle(style);
    width = std::max(width, textDrawer_->CharWidth());
    height = std::max(height, textDrawer_->CharHeight());
  }
  textDrawer_->SetBaseStyle(0);
  // Both values are kept at least 1, since Paint and SizeOrFontChanged divide by them.
  charWidth_ = std::max(width, 1);
  lineHeight_ = std::max(height + extraLineSpacing_, 1);
  // The gutter is laid out first, because SizeOrFontChanged subtracts the gutter's width from the
  // client width.
  LayoutGutter();
  SizeOrFontChanged();
  CreateCaret();
  Invalidate();
}

// An auto-sizing gutter is as wide as the numbers of the last line need.
void TCustomCodeEdit::LayoutGutter() {
  if (!gutter_.AutoSize() || !gutter_.Visible() || layingOutGutter_ || !textDrawer_) return;
  // Setting the gutter's width fires its OnChange, which runs LayoutGutter again. The flag stops
  // that nested call, and the guard resets it even if an exception occurs.
  const auto layingOut = TemporaryValue(layingOutGutter_, true);
  // At least one digit position is counted, even for an empty buffer.
  gutter_.UpdateAutoDigits(std::max(lines_->Count(), 1));
  gutter_.SetWidth(gutter_.PaintedWidth(GutterCharWidth()));
}

int TCustomCodeEdit::GutterCharWidth() {
  if (!gutter_.UseFontStyle()) return textDrawer_->CharWidth();
  // The drawer measures the gutter font, then goes back to the editor font in plain style, which
  // the other measurements expect.
  textDrawer_->SetBaseFont(&gutter_.Font());
  const int width = textDrawer_->CharWidth();
  textDrawer_->SetBaseFont(&font_);
  textDrawer_->SetBaseStyle(0);
  return width;
}

void TCustomCodeEdit::SizeOrFontChanged() {
  const toolkit::Rect client = ClientRect();
  // Example: client width 400, gutter 30 and charWidth_ 8 give (400 - 32) / 8 = 46 columns.
  charsInWindow_ = std::max(client.Width() - gutter_.Width() - 2, 0) / charWidth_;
  linesInWindow_ = client.Height() / lineHeight_;
  if (wordWrap_) wordWrap_->NoteDisplayChange();
  // A larger window or a smaller font must not leave the view past the end.
  if (!HasOption(eoScrollPastEol)) SetLeftChar(leftChar_);
  if (!HasOption(eoScrollPastEof)) SetTopLine(topLine_);
  UpdateScrollBars();
}

void TCustomCodeEdit::FontChanged() {
  CustomControl::FontChanged();
  RecalcFontMetrics();
}

void TCustomCodeEdit::Resize() {
  CustomControl::Resize();
  SizeOrFontChanged();
  Invalidate();
}

bool TCustomCodeEdit::CaretInView() const {
  const DisplayPos display = BufferToDisplayPos(caret_);
  return display.Row >= topLine_ && display.Row < topLine_ + linesInWindow_ && display.Column >= leftChar_ &&
         display.Column < leftChar_ + charsInWindow_;
}

// Column c starts at x = TextOffset() + (c - 1) * charWidth_, which is the gutter plus 2 pixels
// when c equals leftChar_.
int TCustomCodeEdit::TextOffset() const { return gutter_.Width() + 2 - (leftChar_ - 1) * charWidth_; }

void TCustomCodeEdit::InvalidateArea(const toolkit::Rect& rect, bool erase) {
  if (HandleAllocated()) toolkit::CurrentBackend().Invalidate(Handle(), &rect, erase);
}

void TCustomCodeEdit::InvalidateLines(int firstLine, int lastLine) {
  if (!HandleAllocated()) return;
  const int top = (RowOfLine(firstLine) - topLine_) * lineHeight_;
  // A negative lastLine repaints down to the window's bottom. Otherwise the range ends at the row
  // of the next line, so every wrapped row of lastLine is included.
  const int bottom = lastLine < 0 ? ClientHeight() : (RowOfLine(lastLine + 1) - topLine_) * lineHeight_;
  InvalidateArea({0, std::max(top, 0), ClientWidth(), std::min(std::max(bottom, top), ClientHeight())}, false);
}

void TCustomCodeEdit::InvalidateSelection() {
  if (!SelAvail()) return;
  InvalidateLines(BlockBegin().Line, BlockEnd().Line);
}

// Buffer notifications.

void TCustomCodeEdit::BufferChanging(toolkit::Object*) {
  bufferChanging_ = true;
  // bufferTextChanged_ is reset here and set by the line handlers, so BufferChanged can tell a
  // text change from a rescan.
  bufferTextChanged_ = false;
}

void TCustomCodeEdit::BufferChanged(toolkit::Object*) {
  bufferChanging_ = false;
  LayoutGutter();
  if (!HandleAllocated()) return;
  UpdateScrollBars();
  // A selection over text changed from outside (the editor's own
  // operations run under the paint lock and place the selection
  // themselves) no longer says what it covered; a rescan of the line
  // states changed no text.
  if (bufferTextChanged_ && paintLock_ == 0 && SelAvail()) SetSelection(caret_, caret_);
  if (!HasOption(eoScrollPastEof)) SetTopLine(topLine_);
}

void TCustomCodeEdit::LinesCleared(toolkit::Object*) {
  bufferTextChanged_ = true;
  viewLongestLine_ = -1;
  viewLineStates_.clear();
  // {-1, -1} means no lines are waiting to be scanned.
  pendingScan_ = {-1, -1};
  if (wordWrap_) wordWrap_->RewrapAll();
  undoList_.Clear();
  redoList_.Clear();
  // No earlier state can be reached: the cleared one is where undo stops.
  undoList_.MarkSaved(true);
  Invalidate();
  topLine_ = 1;
  leftChar_ = 1;
  // Through the caret's own path, so the window caret and the status follow.
  MoveCaretCollapse({1, 1});
  StatusChanged(sc::Deleted);
}

void TCustomCodeEdit::LinesDeleted(toolkit::Object*, int index, int count) {
  bufferTextChanged_ = true;
  viewLongestLine_ = -1;
  ForgetUndoOfOutsideChange(false);
  KeepLineStatesOf(index, count, false);
  MovePendingScan(index, -count);
  ScanChangedLines(index, index);
  if (wordWrap_) wordWrap_->NoteLinesDeleted(index, count);
  // index is 0-based. Every following line moved up, so the repaint runs from that line to the
  // window's bottom.
  InvalidateLines(index + 1, -1);
  StatusChanged(sc::Deleted);
}

void TCustomCodeEdit::LinesInserted(toolkit::Object*, int index, int count) {
  bufferTextChanged_ = true;
  viewLongestLine_ = -1;
  // The insert covers the whole buffer only when the buffer was empty before it, as when a file is
  // loaded.
  ForgetUndoOfOutsideChange(index == 0 && count == lines_->Count());
  KeepLineStatesOf(index, count, true);
  MovePendingScan(index, count);
  ScanChangedLines(index, index + count - 1);
  if (wordWrap_) wordWrap_->NoteLinesInserted(index, count);
  InvalidateLines(index + 1, -1);
  GrowMaxScrollWidthTo(index, count);
}

void TCustomCodeEdit::LinesReplaced(toolkit::Object*, int index, int count) {
  bufferTextChanged_ = true;
  viewLongestLine_ = -1;
  ForgetUndoOfOutsideChange(false);
  const int rowChange = wordWrap_ ? wordWrap_->NoteLinesReplaced(index, count) : 0;
  const int lastScanned = ScanChangedLines(index, index + count - 1);
  // Another view may have changed the rows below.
  InvalidateLines(index + 1, rowChange != 0 || BufferShared() ? -1 : std::max(index + count, lastScanned + 1));
  GrowMaxScrollWidthTo(index, count);
}

// With eoAutoSizeMaxScrollWidth the scroll width takes in the widest of the
// lines, in this editor's columns.
void TCustomCodeEdit::GrowMaxScrollWidthTo(int index, int count) {
  if (!HasOption(eoAutoSizeMaxScrollWidth)) return;
  // index is 0-based here, and widths are in this editor's columns.
  for (int i = index; i < index + count && i < lines_->Count(); ++i)
    if (LineColumns(i) > maxScrollWidth_) SetMaxScrollWidth(LineColumns(i));
}

// A program changed the text through Lines(), outside the editor's own
// operations (which run under the paint lock of the editor making them):
// the undo and redo items' positions no longer hold, and no state they lead
// to is the saved one. Lines loaded into an empty buffer change nothing
// that the lists describe.
void TCustomCodeEdit::ForgetUndoOfOutsideChange(bool loaded) {
  // If this editor or any view of its buffer is under a paint lock, the change is its own edit.
  if (paintLock_ > 0) return;
  for (const TCustomCodeEdit* view : OtherBufferViews())
    if (view->paintLock_ > 0) return;
  // When the lists are empty, a load changes nothing. Any other outside change loses the saved
  // point and sets the modified flag.
  if (undoList_.HasChanges() || redoList_.HasChanges())
    ClearUndo();
  else if (loaded)
    return;
  undoList_.MarkSaved(false);
  if (!modified_) {
    modified_ = true;
    StatusChanged(sc::Modified);
  }
}

void TCustomCodeEdit::UndoChangeRecorded(toolkit::Object*) {
  // Group breaks are markers, not edits, so they keep both the redo list and the other views'
  // undo. While applyingUndo_ is set, a recorded change also keeps the redo list.
  if (!applyingUndo_ && undoList_.LastChangeKind() != ck::GroupBreak) redoList_.Clear();
  // Their items' positions no longer hold.
  if (undoList_.LastChangeKind() != ck::GroupBreak)
    for (TCustomCodeEdit* view : OtherBufferViews()) view->ClearUndo();
  // The modified flag follows the undo list's distance from its saved point, so undoing back to
  // that point clears the flag.
  const bool modified = !undoList_.IsAtSavedPoint();
  if (modified != modified_) {
    modified_ = modified;
    StatusChanged(sc::Modified);
  }
  // A block tells once, when it closes.
  if (!undoList_.BlockOpen()) NotifyEdited();
}

void TCustomCodeEdit::RedoChangeRecorded(toolkit::Object*) {
  // Each redo record clears the other views' undo lists.
  for (TCustomCodeEdit* view : OtherBufferViews()) view->ClearUndo();
  if (!redoList_.BlockOpen()) NotifyEdited();
}

void TCustomCodeEdit::GutterChanged(toolkit::Object*) {
  LayoutGutter();
  SizeOrFontChanged();
  Invalidate();
}

void TCustomCodeEdit::SelectedColorChanged(toolkit::Object*) { InvalidateSelection(); }

// Raw text changes.

BufferPos TCustomCodeEdit::InsertNormal(BufferPos at, toolkit::StringView text) {
  if (lines_->Count() == 0) lines_->Add(u"");
  while (at.Line > lines_->Count()) lines_->Add(u"");
  toolkit::String line(LineText(at.Line));
  if (static_cast<int>(line.size()) < at.Char - 1) line.append(static_cast<std::size_t>(at.Char - 1) - line.size(), u' ');
  const toolkit::String right = line.substr(static_cast<std::size_t>(at.Char - 1));
  line.resize(static_cast<std::size_t>(at.Char - 1));
  const std::vector<toolkit::String> pieces = SplitInsertedLines(text, false);
  BufferPos end;
  if (pieces.size() == 1) {
    end = {at.Char + static_cast<int>(pieces[0].size()), at.Line};
    lines_->Put(at.Line - 1, line + pieces[0] + right);
    return end;
  }
  // Example: line "abcdef", at.Char 3 and text "X\r\nYZ". The line becomes "abX", a new line
  // "YZcdef" is added, and end is {3, at.Line + 1}.
  lines_->BeginUpdate();
  lines_->Put(at.Line - 1, line + pieces[0]);
  const int added = static_cast<int>(pieces.size()) - 1;
  lines_->InsertEmptyLines(at.Line, added);
  // The line's break goes on ending the rest of its text; new lines end
  // with the buffer's kind.
  if (!right.empty()) {
    lines_->SetLineEndAt(at.Line + added - 1, lines_->LineEndAt(at.Line - 1));
    lines_->SetLineEndAt(at.Line - 1, LineEnd::None);
  }
  for (int i = 1; i <= added; ++i) {
    toolkit::String value = pieces[static_cast<std::size_t>(i)];
    if (i == added) {
      end = {static_cast<int>(value.size()) + 1, at.Line + i};
      value += right;
    }
    lines_->Put(at.Line + i - 1, value);
  }
  lines_->EndUpdate();
  // Marks stay with their text: a line broken at its start moves down whole.
  MarksLinesInserted(at.Char == 1 ? at.Line : at.Line + 1, added);
  return end;
}

toolkit::String TCustomCodeEdit::DeleteNormal(BufferPos begin, BufferPos end) {
  if (lines_->Count() == 0 || begin == end) return {};
  // The end line and both character positions are clamped to the text. Reversed positions on one
  // line remove nothing.
  end.Line = std::min(end.Line, lines_->Count());
  const toolkit::String first(LineText(begin.Line));
  const toolkit::String last(LineText(end.Line));
  const auto beginIndex = static_cast<std::size_t>(std::min<int>(begin.Char - 1, static_cast<int>(first.size())));
  const auto endIndex = static_cast<std::size_t>(std::min<int>(end.Char - 1, static_cast<int>(last.size())));
  toolkit::String removed;
  if (begin.Line == end.Line) {
    if (endIndex <= beginIndex) return {};
    removed = first.substr(beginIndex, endIndex - beginIndex);
    lines_->Put(begin.Line - 1, first.substr(0, beginIndex) + first.substr(endIndex));
    return removed;
  }
  removed = first.substr(beginIndex);
  for (int line = begin.Line + 1; line < end.Line; ++line) {
    removed += u"\r\n";
    removed += LineText(line);
  }
  removed += u"\r\n";
  removed += last.substr(0, endIndex);
  lines_->BeginUpdate();
  lines_->Put(begin.Line - 1, first.substr(0, beginIndex) + last.substr(endIndex));
  // The joined line ends as the line whose text ends it.
  if (endIndex < last.size()) lines_->SetLineEndAt(begin.Line - 1, lines_->LineEndAt(end.Line - 1));
  lines_->RemoveLines(begin.Line, end.Line - begin.Line);
  lines_->EndUpdate();
  MarksLinesDeleted(begin.Line, end.Line - begin.Line);
  return removed;
}

std::vector<LineEnd> TCustomCodeEdit::LineEndsIn(int first, int last) const {
  std::vector<LineEnd> ends;
  // Lines are 1-based. RestoreLineEnds stops at the buffer's end if the buffer has fewer lines.
  for (int line = first; line <= last; ++line) ends.push_back(lines_->LineEndAt(line - 1));
  return ends;
}

void TCustomCodeEdit::RestoreLineEnds(int first, const std::vector<LineEnd>& ends) {
  for (std::size_t i = 0; i < ends.size() && first + static_cast<int>(i) <= lines_->Count(); ++i)
    lines_->SetLineEndAt(first - 1 + static_cast<int>(i), ends[i]);
}

// Each piece overwrites its own line, from begin.Char on the first line and column 1 on the
// others, but never past the line's end. Writing stops at the last line, lines that would not
// change are not written, and the covered text is returned joined by "\r\n". The update scope
// closes even on an exception.
toolkit::String TCustomCodeEdit::OverwriteNormal(BufferPos begin, toolkit::StringView text) {
  toolkit::String covered;
  const auto update = UpdateScope(*lines_);
  const std::vector<toolkit::String> pieces = SplitInsertedLines(text, false);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int line = begin.Line + static_cast<int>(i);
    if (line > lines_->Count()) break;
    toolkit::String current(LineText(line));
    const std::size_t from = std::min<std::size_t>(i == 0 ? static_cast<std::size_t>(begin.Char - 1) : 0, current.size());
    const std::size_t count = std::min(pieces[i].size(), current.size() - from);
    if (i > 0) covered += u"\r\n";
    covered += current.substr(from, count);
    if (current.compare(from, count, pieces[i], 0, count) == 0) continue;
    current.replace(from, count, pieces[i], 0, count);
    lines_->Put(line - 1, current);
  }
  return covered;
}

// The item holds the range as far as the text reaches, so that undo puts
// the text back where it was and pads nothing; the marks of the lines it
// joins are kept with it.
void TCustomCodeEdit::RecordedDelete(std::uint8_t kind, BufferPos begin, BufferPos end) {
  const int count = lines_->Count();
  if (count == 0) return;
  end.Line = std::min(end.Line, count);
  begin.Char = std::min(begin.Char, static_cast<int>(LineText(begin.Line).size()) + 1);
  end.Char = std::min(end.Char, static_cast<int>(LineText(end.Line).size()) + 1);
  MarkPlaces moved;
  std::vector<LineEnd> lineEnds;
  if (end.Line > begin.Line) {
    // Marks and line ends are saved only when the delete joins lines.
    moved = MarkLinesIn(begin.Line, end.Line);
    lineEnds = LineEndsIn(begin.Line, end.Line);
  }
  const toolkit::String removed = DeleteNormal(begin, end);
  if (removed.empty()) return;
  const TCodeEditUndoItem* top = undoList_.TopItem();
  undoList_.RecordChange(kind, begin, end, removed, activeSelectionMode_);
  // A new top item means RecordChange pushed a new item. Otherwise the saved marks and line ends
  // are not attached to any item.
  if (TCodeEditUndoItem* item = undoList_.TopItem(); item && item != top) {
    item->movedMarks = std::move(moved);
    item->lineEnds = std::move(lineEnds);
  }
}

int TCustomCodeEdit::BufferColumnOfDisplay(int line, int displayColumn) const {
  // This maps a display column to a character index, counting tabs and wide glyphs by cell.
  return glyphCells_->CharIndexAt(displayColumn, tabWidth_, LineText(line));
}

toolkit::String TCustomCodeEdit::FilledExpandedLine(int line) const { return FilledLine(line - 1); }

// The buffer keeps its lines' widths in its owner's cells; a view of
// another editor's buffer may draw in another font, and wraps and counts
// columns in the cells it paints with.
int TCustomCodeEdit::LineColumns(int index) const {
  if (!bufferEditor_) return WordWrapOwner::LineColumns(index);
  return static_cast<int>(FilledLine(index).size());
}

int TCustomCodeEdit::LongestLineColumns() const {
  if (!bufferEditor_) return lines_->LongestLineLength();
  if (viewLongestLine_ < 0) {
    viewLongestLine_ = 0;
    for (int i = 0; i < lines_->Count(); ++i) viewLongestLine_ = std::max(viewLongestLine_, LineColumns(i));
  }
  return viewLongestLine_;
}

toolkit::String TCustomCodeEdit::FilledLine(int index) const {
  if (!bufferEditor_) return WordWrapOwner::FilledLine(index);
  toolkit::String filled;
  // A tab becomes '\t' characters up to the next tab stop. A wide glyph is preceded by one
  // kWideGlyphFiller for each extra cell it takes, so the string's length equals its column count.
  for (const toolkit::Char c : lines_->LineView(index)) {
    if (c == u'\t') {
      filled.append(static_cast<std::size_t>(ColumnsToNextTabStop(static_cast<std::int64_t>(filled.size()), tabWidth_)), u'\t');
    } else {
      filled.append(static_cast<std::size_t>(glyphCells_->CellsOf(c) - 1), kWideGlyphFiller);
      filled += c;
    }
  }
  return filled;
}

bool TCustomCodeEdit::ExpandAtWideGlyphs(toolkit::StringView expanded, toolkit::String& filled) const {
  // The result is false while glyphCells_ is not yet built, which is the case while the
  // constructor creates the buffer.
  return glyphCells_ && glyphCells_->Fill(expanded, filled);
}

// Character indexes.

int TCustomCodeEdit::CharIndexOf(BufferPos position) const {
  const int count = lines_->Count();
  if (count == 0) return 0;
  const int line = std::clamp(position.Line, 1, count);
  // Each line break counts as two characters, a CR and an LF, as PositionOfCharIndex also counts
  // them.
  return lines_->LineCharOffset(line - 1) + 2 * (line - 1) + position.Char - 1;
}

BufferPos TCustomCodeEdit::PositionOfCharIndex(int index) const {
  int sum = 0;
  for (int line = 1; line <= lines_->Count(); ++line) {
    const int length = static_cast<int>(LineText(line).size()) + 2;
    if (index < sum + length) return {index - sum + 1, line};
    sum += length;
  }
  return {1, lines_->Count() + 1};
}

int TCustomCodeEdit::SelectionStart() const { return CharIndexOf(SelAvail() ? BlockBegin() : caret_); }

void TCustomCodeEdit::SetSelectionStart(int index) { MoveCaretCollapse(PositionOfCharIndex(index)); }

int TCustomCodeEdit::SelectionLength() const {
  return SelAvail() ? CharIndexOf(BlockEnd()) - CharIndexOf(BlockBegin()) : 0;
}

void TCustomCodeEdit::SetSelectionLength(int length) {
  const int start = SelectionStart();
  const BufferPos from = PositionOfCharIndex(start);
  const int target = start + length;
  BufferPos to;
  // A negative target selects to the end of the last line. In either case the caret moves to the
  // far end of the selection.
  if (target < 0) {
    const int count = lines_->Count();
    to = {static_cast<int>(LineText(count).size()) + 1, std::max(count, 1)};
  } else {
    to = PositionOfCharIndex(target);
  }
  SetSelection(from, to);
  MoveCaretEx(true, to);
}

// Undo lists.

void TCustomCodeEdit::ClearUndo() {
  undoList_.Clear();
  redoList_.Clear();
}

// Command hooks.

void TCustomCodeEdit::AddCommandHook(const TCodeHookedCommandEvent& handler, void* data) {
  // Empty handlers are not added.
  if (handler) commandHooks_.emplace_back(handler, data);
}

void TCustomCodeEdit::RemoveCommandHook(const TCodeHookedCommandEvent& handler) {
  // Every entry with this handler is removed, whatever data it was added with.
  std::erase_if(commandHooks_, [&](const auto& entry) { return entry.first == handler; });
}

}  // namespace editor
