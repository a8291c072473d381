/*
 * Implements one-line and multi-line edit boxes over an EditBuffer that mirrors the platform
 * control. Readers call Sync first, so the text, selection and modified flag the user changed in
 * the native control are copied into buffer_. Writers change buffer_ and then call ModelChanged or
 * Push a call to run against the native control. Style setters store a flag and recreate the
 * window, and CreateParams turns the flags into style bits. With no native control, DefaultHandler
 * types characters and edit keys into buffer_ itself.
 */
#include "toolkit/controls/custom_edit.h"

namespace toolkit {

CustomEdit::CustomEdit(Component* owner) : Widget(owner, WidgetKind::Edit) {
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetCursor(cr::IBeam);
}

// Adds the edit bits on top of Widget's: LineStyle's bits, read-only, a selection kept visible
// when hideSelection_ is false, and a client edge for a single border.
void CustomEdit::CreateParams(toolkit::CreateParams& params) {
  Widget::CreateParams(params);
  params.style |= LineStyle();
  if (readOnly_) params.style |= es::ReadOnly;
  if (!hideSelection_) params.style |= es::NoHideSel;
  if (borderStyle_ == BorderStyle::Single) params.exStyle |= ws::ExClientEdge;
}

// Does nothing without a native control, so buffer_ stays as it is. The selection is applied after
// the text so that its offsets refer to the text just read.
void CustomEdit::Sync() {
  NativeWidgets* native = Native();
  if (!native) return;
  buffer_.TakeText(native->ReadText(*this));
  const TextRange selection = native->ReadSelection(*this);
  buffer_.Select(selection.start, selection.length);
  buffer_.SetModified(native->ReadModified(*this));
}

// The backend's hook for keeping the native control's state does the same copy as Sync.
void CustomEdit::KeepNativeState(NativeWidgets&) { Sync(); }

String CustomEdit::Text() {
  Sync();
  return buffer_.Text();
}

// No Sync here, because the whole text is replaced and nothing read from the native control would
// survive. OnChange fires even when the new text equals the old.
void CustomEdit::SetText(const String& text) {
  buffer_.SetText(text);
  ModelChanged();
  Change();
}

int CustomEdit::SelStart() {
  Sync();
  return buffer_.Selection().start;
}

int CustomEdit::SelLength() {
  Sync();
  return buffer_.Selection().length;
}

void CustomEdit::SetSelStart(int start) { Select(start, 0); }

// SelStart syncs first, so the new length is applied from the native control's current start.
void CustomEdit::SetSelLength(int length) { Select(SelStart(), length); }

// Syncs first so the range is set against the native text. The lambda reads buffer_.Selection()
// when it runs, so it sends buffer_'s selection and not the raw arguments; SelectAll passes -1 as
// the length.
void CustomEdit::Select(int start, int length) {
  Sync();
  buffer_.Select(start, length);
  Push([this](NativeWidgets& native) { native.Select(*this, buffer_.Selection()); });
}

String CustomEdit::SelText() {
  Sync();
  return buffer_.SelectedText();
}

// Syncs so the replacement lands in the text and selection the user currently sees.
void CustomEdit::SetSelText(const String& text) {
  Sync();
  buffer_.ReplaceSelection(text);
  ModelChanged();
  Change();
}

bool CustomEdit::Modified() {
  Sync();
  return buffer_.Modified();
}

void CustomEdit::SetModified(bool modified) {
  buffer_.SetModified(modified);
  Push([this, modified](NativeWidgets& native) { native.SetModified(*this, modified); });
}

void CustomEdit::SetBorderStyle(BorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  StyleChanged();
}

void CustomEdit::SetReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  StyleChanged();
}

void CustomEdit::SetHideSelection(bool hide) {
  if (hide == hideSelection_) return;
  hideSelection_ = hide;
  StyleChanged();
}

// Without a handle nothing is done, because CreateParams reads the flags when the window is made.
void CustomEdit::StyleChanged() {
  if (HandleAllocated()) RecreateWnd();
}

// A native control answers its own rectangle. Otherwise the answer is the rectangle last set,
// which Resize clears, or else the client area.
Rect CustomEdit::FormattingRect() {
  if (NativeWidgets* native = Native()) return native->FormattingRect(*this);
  return formattingRect_ ? *formattingRect_ : ClientRect();
}

void CustomEdit::SetFormattingRect(const Rect& rect, bool noRedraw) {
  formattingRect_ = rect;
  Push([this, &rect, noRedraw](NativeWidgets& native) { native.SetFormattingRect(*this, rect, !noRedraw); });
}

void CustomEdit::Resize() {
  // The platform lays the text out over the whole box again after a resize.
  formattingRect_.reset();
  Widget::Resize();
}

void CustomEdit::Change() { OnChange(this); }

// Only TextEdited matters. The user's edit is copied into buffer_ before OnChange, so handlers
// read the new text.
void CustomEdit::Notice(WidgetNotice notice, std::intptr_t, std::intptr_t&) {
  if (notice != TextEdited) return;
  Sync();
  Change();
}

// With a native control the platform handles the keys.
void CustomEdit::DefaultHandler(Message& message) {
  if (Native()) {
    Widget::DefaultHandler(message);
    return;
  }
  // What the platform's edit control would do with the key.
  if (message.msg == msg::Character) {
    // Typed characters are ignored when the box is read-only. OnChange fires only when TypeChar
    // reports a change.
    if (!readOnly_ && buffer_.TypeChar(static_cast<Char>(message.wParam), MultiLine())) Change();
    return;
  }
  if (message.msg == msg::KeyDown && EditBuffer::IsEditKey(static_cast<std::uint16_t>(message.wParam))) {
    // Edit keys run on buffer_ while a copy is kept aside. In a read-only box, a key for which
    // EditKey reports a change is undone wholesale by restoring the copy, selection included.
    EditBuffer before = buffer_;
    if (buffer_.EditKey(static_cast<std::uint16_t>(message.wParam), CurrentBackend().KeyboardShiftState())) {
      if (readOnly_) {
        buffer_ = before;
        return;
      }
      Change();
    }
    return;
  }
  Widget::DefaultHandler(message);
}

Edit::Edit(Component* owner) : CustomEdit(owner) {}

Memo::Memo(Component* owner) : CustomEdit(owner) { SetBounds(0, 0, 185, 89); }

// Without word wrap, AutoHScroll lets lines run past the right edge.
std::uint32_t Memo::LineStyle() const {
  std::uint32_t style = es::MultiLine | es::AutoVScroll;
  if (!wordWrap_) style |= es::AutoHScroll;
  return style;
}

void Memo::CreateParams(toolkit::CreateParams& params) {
  CustomEdit::CreateParams(params);
  // The horizontal bar is added only without word wrap, since wrapped lines never run past the
  // edge.
  if (scrollBars_ == ScrollStyle::Vertical || scrollBars_ == ScrollStyle::Both) params.style |= ws::VScroll;
  if (!wordWrap_ && (scrollBars_ == ScrollStyle::Horizontal || scrollBars_ == ScrollStyle::Both))
    params.style |= ws::HScroll;
}

void Memo::SetScrollBars(ScrollStyle bars) {
  if (bars == scrollBars_) return;
  scrollBars_ = bars;
  StyleChanged();
}

void Memo::SetWordWrap(bool wrap) {
  if (wrap == wordWrap_) return;
  wordWrap_ = wrap;
  StyleChanged();
}

}  // namespace toolkit
