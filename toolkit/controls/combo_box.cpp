/*
 * ComboBox keeps its own model: the items, the chosen index, and an edit buffer for the text and
 * selection. With a native widget, Sync copies the typed text and selection back before any read.
 * Without one, DefaultHandler acts out the arrow keys and the editing of a drop-down. Platform
 * notices become Choose, a text edit, or focus events, and these fire OnSelect and OnChange.
 */
#include "toolkit/controls/combo_box.h"

#include <algorithm>

#include "toolkit/core/virtual_keys.h"

namespace toolkit {

ComboBox::ComboBox(Component* owner) : Widget(owner, WidgetKind::ComboBox) {
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  items_.OnChange = NotifyEvent(this, &ComboBox::ItemsChanged);
}

// The item list's hook is removed, so a change to the items during or after destruction does not
// call back into this combo.
ComboBox::~ComboBox() { items_.OnChange = nullptr; }

void ComboBox::CreateParams(toolkit::CreateParams& params) {
  Widget::CreateParams(params);
  params.style |= ws::VScroll;
}

void ComboBox::SetStyle(ComboStyle style) {
  if (style == style_) return;
  // The typed text is synced before the style changes, so a drop-down's edit survives the switch.
  Sync();
  style_ = style;
  // A drop-down list can show only the chosen item's text.
  if (style_ == ComboStyle::DropDownList) edit_.SetText(itemIndex_ >= 0 ? items_.Get(itemIndex_) : String());
  if (HandleAllocated()) RecreateWnd();
}

void ComboBox::ItemsChanged(Object*) {
  // An index left past the end after items are removed falls back to no selection.
  if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
  ModelChanged();
}

void ComboBox::Sync() {
  NativeWidgets* native = Native();
  // Only the DropDown style has text the user can type, so the other styles have nothing to read
  // back.
  if (!native || style_ != ComboStyle::DropDown) return;
  edit_.TakeText(native->ReadText(*this));
  const TextRange selection = native->ReadSelection(*this);
  edit_.Select(selection.start, selection.length);
}

void ComboBox::KeepNativeState(NativeWidgets&) { Sync(); }

void ComboBox::SetItemIndex(int index) {
  // Any index out of range becomes -1, which also clears the text.
  if (index < -1 || index >= items_.Count()) index = -1;
  itemIndex_ = index;
  edit_.SetText(index >= 0 ? items_.Get(index) : String());
  ModelChanged();
}

String ComboBox::Text() {
  Sync();
  return edit_.Text();
}

void ComboBox::SetText(const String& text) {
  if (style_ == ComboStyle::DropDownList) {
    SetItemIndex(items_.IndexOf(text));
    return;
  }
  // A drop-down keeps text that matches no item; the index is then -1.
  itemIndex_ = items_.IndexOf(text);
  edit_.SetText(text);
  ModelChanged();
}

int ComboBox::SelStart() {
  Sync();
  return edit_.Selection().start;
}

int ComboBox::SelLength() {
  Sync();
  return edit_.Selection().length;
}

void ComboBox::Select(int start, int length) {
  Sync();
  edit_.Select(start, length);
  // The model's selection, after edit_ has adjusted it, is pushed to the native widget.
  Push([this](NativeWidgets& native) { native.Select(*this, edit_.Selection()); });
}

String ComboBox::SelText() {
  Sync();
  return edit_.SelectedText();
}

void ComboBox::Choose(int index) {
  itemIndex_ = index;
  edit_.SetText(index >= 0 ? items_.Get(index) : String());
  // The chosen text comes all selected, and OnSelect fires before OnChange.
  edit_.Select(0, -1);
  DoSelect();
  Change();
}

// Runs the key events on the edit part. KeyPress may rewrite or zero the character, and the result
// is written back to wParam. False means a handler swallowed the key; other messages return true.
bool ComboBox::EditPartKey(Message& message) {
  const ShiftState shift = CurrentBackend().KeyboardShiftState();
  auto key = static_cast<std::uint16_t>(message.wParam);
  switch (message.msg) {
    case msg::KeyDown:
    case msg::SysKeyDown: KeyDown(key, shift); break;
    case msg::KeyUp:
    case msg::SysKeyUp: KeyUp(key, shift); break;
    case msg::Character: {
      auto typed = static_cast<Char>(message.wParam);
      KeyPress(typed);
      key = typed;
      break;
    }
    default: return true;
  }
  message.wParam = key;
  return key != 0;
}

void ComboBox::Change() { OnChange(this); }

void ComboBox::DoSelect() { OnSelect(this); }

void ComboBox::Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t&) {
  switch (notice) {
    case ItemChosen:
      // An index outside the items becomes -1.
      Choose(argument >= 0 && argument < items_.Count() ? static_cast<int>(argument) : -1);
      return;
    case TextEdited:
      Sync();
      // Typed text no longer stands for a chosen item.
      itemIndex_ = -1;
      Change();
      return;
    case FocusEntered: DoEnter(); return;
    case FocusLeft: DoExit(); return;
    default: return;
  }
}

void ComboBox::DefaultHandler(Message& message) {
  if (Native()) {
    Widget::DefaultHandler(message);
    return;
  }
  // What the platform's combo box would do with the key.
  const auto key = static_cast<std::uint16_t>(message.wParam);
  if (message.msg == msg::KeyDown && (key == vk::Up || key == vk::Down)) {
    // Down from -1 gives clamp(0,0,2) = 0 with 3 items, so item 0 is chosen. Down at 2 gives
    // clamp(3,0,2) = 2, which is unchanged, so nothing fires.
    const int next = std::clamp(itemIndex_ + (key == vk::Down ? 1 : -1), 0, items_.Count() - 1);
    if (items_.Count() > 0 && next != itemIndex_) Choose(next);
    return;
  }
  // Only the DropDown style edits text here; the other styles pass the remaining keys on.
  if (style_ != ComboStyle::DropDown) {
    Widget::DefaultHandler(message);
    return;
  }
  bool changed = false;
  if (message.msg == msg::Character) changed = edit_.TypeChar(static_cast<Char>(message.wParam), false);
  else if (message.msg == msg::KeyDown && EditBuffer::IsEditKey(key))
    changed = edit_.EditKey(key, CurrentBackend().KeyboardShiftState());
  else
    Widget::DefaultHandler(message);
  // Keys that change nothing (for example, Backspace at the start) fire no OnChange and keep the
  // index.
  if (!changed) return;
  itemIndex_ = -1;
  Change();
}

}  // namespace toolkit
