/*
 * Implements the script editor tab. Loading and saving keep the file's encoding and byte-order
 * mark, switching an 8-bit text to UTF-8 with a mark when the system code page cannot hold it.
 * Bookmarks and breakpoints live in a byte per 1-based line, grown on demand; each change goes
 * through MarksChanged to the registry's OnChanged. Gutter text, clicks, line colours and per-line
 * painting are event handlers bound in the constructor, and code and execution lines are asked of
 * the TfRunLines set from outside, so the editor knows no debugger.
 */
#include "ide/documents/script_edit.h"

#include <algorithm>

#include "editor/text/text_file_loader.h"
#include "ide/documents/file_registry.h"
#include "ide/documents/run_lines.h"
#include "ide/search/regex_search.h"
#include "ide/syntax/qel_syntax.h"
#include "platform/filesystem.h"

using toolkit::String;

namespace ide {

namespace {

constexpr toolkit::Color kActiveLineColor = 0xE0F0F0;
constexpr toolkit::Color kGutterBorderColor = 0xC0C0C0;
constexpr toolkit::Color kGutterColor = 0xF4F4F4;
constexpr toolkit::Color kGutterFontColor = 0x888888;
constexpr toolkit::Color kExecLineColor = 0x0000FF;
// Word wrap stays off for long texts: wrapping them is slow.
constexpr int kWrapLineLimit = 1000;
// Clicks up to this far right of the bookmark offset toggle bookmarks.
constexpr int kBookmarkClickWidth = 16;
constexpr int kBookmarkImage = 1;
constexpr int kBreakpointOffCodeImage = 2;
constexpr int kBreakpointImage = 3;
constexpr int kExecLineImage = 4;
constexpr toolkit::Color kCaretFrameColor = 0x0000FF;

// Answers the extension with its dot, lowercased in ASCII only: "C:\a\Run.QEL" gives ".qel", while
// "C:\a.b\run", whose dot lies before the last separator, gives empty.
String LowerExtension(const String& fileName) {
  const size_t dot = fileName.find_last_of(u'.');
  const size_t slash = fileName.find_last_of(u"\\/");
  if (dot == String::npos || (slash != String::npos && slash > dot)) return String();
  String extension = fileName.substr(dot);
  for (char16_t& c : extension)
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
  return extension;
}

// Whether the text comes back whole from the system code page. What cannot
// be written at all (no such code page, half a pair) counts as held: the
// write itself reports it.
bool CodePageHolds(toolkit::StringView text) {
  constexpr editor::TTextEncoding ansi = editor::TTextEncoding::teAnsi;
  try {
    // Encodes to the code page and decodes back: any character the page replaces makes the round
    // trip differ.
    return editor::DecodeFileBytes(editor::EncodeFileText(text, ansi), ansi) == text;
  } catch (const toolkit::ConvertError&) {
    return true;
  }
}

String Decimal(int value) {
  // to_string yields only ASCII digits and '-', so widening each char to char16_t keeps the text.
  const std::string digits = std::to_string(value);
  return String(digits.begin(), digits.end());
}

}  // namespace

double FileWriteTime(const String& fileName) {
  platform::FileInfo info;
  return platform::QueryFileInfo(fileName, info) ? info.written : 0;
}

TfEdit::TfEdit(toolkit::Component* owner) : TCustomCodeEdit(owner), syntax_(new TQelSyntax(this)) {
  SetHighlighter(syntax_);
  SetOptions(Options() | editor::eoAltSetsColumnMode | editor::eoDropFiles | editor::eoHideShowScrollbars |
             editor::eoTabIndent | editor::eoTrimTrailingSpaces);
  WantTabs = true;
  SetTabWidth(2);
  SetActiveLineColor(kActiveLineColor);
  editor::TCodeGutter& gutter = Gutter();
  gutter.SetAutoSize(true);
  gutter.SetBorderColor(kGutterBorderColor);
  gutter.SetColor(kGutterColor);
  gutter.Font().SetColor(kGutterFontColor);
  gutter.SetDigitCount(1);
  gutter.SetLeftOffset(5);
  gutter.SetRightOffset(5);
  gutter.SetShowLineNumbers(true);
  gutter.SetCursor(toolkit::cr::HandPoint);
  BookMarkOptions().SetLeftMargin(0);
  BookMarkOptions().SetXoffset(8);
  // These handlers supply the gutter's text, mark toggling, the execution line's colour and the
  // icons and caret frame.
  OnGutterLineText = {this, &TfEdit::GutterLineText};
  OnGutterClicked = {this, &TfEdit::GutterClick};
  OnLineColors = {this, &TfEdit::LineColors};
  OnGutterLinePaint = {this, &TfEdit::GutterLinePaint};
  SetSearchEngine(new TfSearch(this));
}

TfEdit::~TfEdit() {
  if (files_) files_->Unlink(this);
}

void TfEdit::LoadFromFile(const String& fileName) {
  const bool wrapped = WordWrap();
  BeginUpdate();
  try {
    SetWordWrap(false);
    // Loads into copies, so a throwing load leaves encoding_ and hasBom_ as they were.
    editor::TTextEncoding encoding = encoding_;
    bool bom = hasBom_;
    editor::LoadTextFromFile(TCustomCodeEdit::Lines(), fileName, encoding, bom);
    encoding_ = encoding;
    hasBom_ = bom;
  } catch (...) {
    SetWordWrap(wrapped);
    EndUpdate();
    throw;
  }
  fileName_ = fileName;
  SetHighlighter(LowerExtension(fileName) == u".qel" ? syntax_ : nullptr);
  // Wrap is turned back on only for texts under the limit: a 1500-line file stays unwrapped.
  if (wrapped && LineCount() < kWrapLineLimit) SetWordWrap(true);
  EndUpdate();
  SetModified(false);
  fileTime_ = FileWriteTime(fileName);
}

// The code page writes '?' for what it lacks: such a text leaves it for
// UTF-8 with a mark, which the IDE and both runners read back whole.
void TfEdit::SaveToFile() {
  editor::TTextEncoding encoding = encoding_;
  bool withBom = hasBom_;
  // Only the code-page encoding is checked; a UTF encoding keeps what is stored.
  if (encoding == editor::TTextEncoding::teAnsi && !CodePageHolds(TCustomCodeEdit::Text())) {
    encoding = editor::TTextEncoding::teUtf8;
    withBom = true;
  }
  editor::SaveTextToFile(TCustomCodeEdit::Lines(), fileName_, encoding, withBom);
  // The stored encoding and mark change only after the write returns, so a failing write leaves
  // them as before.
  encoding_ = encoding;
  hasBom_ = withBom;
  SetModified(false);
  fileTime_ = FileWriteTime(fileName_);
}

void TfEdit::Reload() {
  const editor::BufferPos caret = CaretXY();
  const int top = TopLine();
  LoadFromFile(fileName_);
  SetCaretXY({caret.Char, std::min(caret.Line, std::max(LineCount(), 1))});
  SetTopLine(top);
}

TfMark TfEdit::MarkAt(int line) const {
  return line >= 0 && line + 1 < int(marks_.size()) ? TfMark(marks_[size_t(line)]) : kNoMark;
}

void TfEdit::ToggleMark(int line, TfMark kind) {
  if (line == -1) line = CaretY();
  if (line < 1) return;
  const size_t wanted = size_t(std::max(LineCount(), line) + 2);
  if (marks_.size() < wanted) marks_.resize(wanted, kNoMark);
  // The same kind clears the mark; another kind replaces it, so a breakpoint overwrites a
  // bookmark.
  marks_[size_t(line)] = marks_[size_t(line)] == kind ? kNoMark : kind;
  // An unnamed tab gets a record under its title on its first mark change, so the side tree can
  // list its marks.
  if (fileName_.empty() && files_) files_->Register(Title(), this, false);
  InvalidateGutterLines(line, line);
  MarksChanged();
}

void TfEdit::ClearMarks(TfMark kind) {
  for (std::uint8_t& mark : marks_)
    if (kind == kNoMark || mark == kind) mark = kNoMark;
  InvalidateGutter();
  MarksChanged();
}

void TfEdit::MarksChanged() {
  if (files_) files_->Changed();
}

int TfEdit::MarkCount() const {
  return int(std::count_if(marks_.begin(), marks_.end(), [](std::uint8_t mark) { return mark != kNoMark; }));
}

int TfEdit::NextMarkedLine(int from) const {
  for (int line = std::max(from, 1); line < int(marks_.size()); ++line)
    if (marks_[size_t(line)] != kNoMark) return line;
  return 0;
}

bool TfEdit::IsCodeLine(int line) const { return runLines_ && runLines_->IsCodeLine(*this, line); }

bool TfEdit::IsExecLine(int line) const { return runLines_ && runLines_->IsExecLine(*this, line); }

String TfEdit::GutterText(int line) const {
  // Numbers show on the first, last and caret lines and every tenth line; others show a dot or
  // circle, code lines differently, with a distinct glyph on every fifth line.
  if (line == 1 || line == LineCount() || line == CaretY() || line % 10 == 0) return Decimal(line);
  if (IsCodeLine(line)) return line % 5 == 0 ? u"=" : u"\u25CB";
  return line % 5 == 0 ? u"-" : u"\u00B7";
}

void TfEdit::GutterLineText(toolkit::Object*, int line, String& text) { text = GutterText(line); }

void TfEdit::GutterClick(toolkit::Object*, toolkit::MouseButton, int x, int, int line, editor::TCodeEditMark*) {
  // A click up to 16 pixels right of the bookmark offset toggles a bookmark: with offset 8, x up
  // to 24; further right, a breakpoint.
  ToggleMark(line, x <= BookMarkOptions().Xoffset() + kBookmarkClickWidth ? kBookmark : kBreakpoint);
}

void TfEdit::LineColors(toolkit::Object*, int line, bool& special, toolkit::Color& foreground, toolkit::Color&) {
  // Only a paused run's execution line gets its own foreground; the background is left alone.
  if (!IsExecLine(line)) return;
  special = true;
  foreground = kExecLineColor;
}

}  // namespace ide

namespace ide {

void TfEdit::SetMarkImages(toolkit::ImageList* images) {
  // The gutter repaints only when Set answers true.
  if (markImages_.Set(images)) InvalidateGutter();
}

void TfEdit::Notification(toolkit::Component* component, toolkit::Operation operation) {
  TCustomCodeEdit::Notification(component, operation);
  markImages_.Forget(component, operation);
}

void TfEdit::NotifyStateChanged() {
  // Repaints the old framed line, if any, and the new caret line, so the frame and number move
  // together.
  if (CaretY() != framedLine_) {
    if (framedLine_ > 0) InvalidateGutterLines(framedLine_, framedLine_);
    framedLine_ = CaretY();
    InvalidateGutterLines(framedLine_, framedLine_);
  }
  TCustomCodeEdit::NotifyStateChanged();
}

int TfEdit::MarkImageIndex(int line) const {
  // The execution line's icon wins over any mark on that line.
  if (IsExecLine(line)) return kExecLineImage;
  switch (MarkAt(line)) {
    case kBreakpoint:
      return IsCodeLine(line) ? kBreakpointImage : kBreakpointOffCodeImage;
    case kBookmark:
      return kBookmarkImage;
    default:
      return -1;
  }
}

// The caret line is framed: along the top, down the gutter's right edge in
// red, and back along the bottom.
void TfEdit::GutterLinePaint(toolkit::Object*, int line, int, int y) {
  toolkit::Canvas& canvas = GetCanvas();
  const int image = MarkImageIndex(line);
  toolkit::ImageList* images = markImages_.Get();
  // No image list, or one too short for the index, draws no icon.
  if (image >= 0 && images && image < images->Count())
    images->Draw(canvas, BookMarkOptions().Xoffset(), y + (LineHeight() - images->Height()) / 2, image);
  if (line != CaretY()) return;
  const int width = Gutter().Width();
  canvas.GetBrush().SetColor(Gutter().BorderColor());
  // One-pixel top and bottom edges in the gutter's border colour, then a 2-pixel strip at the
  // gutter's right edge.
  canvas.FillRect({0, y, width, y + 1});
  canvas.FillRect({0, y + LineHeight() - 1, width, y + LineHeight()});
  canvas.GetBrush().SetColor(kCaretFrameColor);
  canvas.FillRect({width - 2, y, width, y + LineHeight()});
}

}  // namespace ide
