/*
 * Maps each toolkit widget kind to a system control and keeps the two in step. Prepare picks the
 * window class and styles before the window is created. ShowModel then pushes the widget's model
 * (font, check state, text, items, selection, range) into the control, rebuilding lists from
 * scratch each time. The Read and Set methods query or change single values afterwards. Reflect
 * turns a parent's WM_COMMAND or WM_NOTIFY from a child control into a cn::WidgetNotice delivered
 * to that widget. Each control's font is kept as a window property so that a later ShowModel or
 * TakeFont can find and release it.
 */
#include "toolkit/win32/win32_widgets.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "toolkit/controls/buttons.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/list_view.h"
#include "toolkit/controls/up_down.h"
#include "toolkit/win32/gdi_device.h"
#include "toolkit/win32/log_font.h"

namespace toolkit::win32 {

namespace {

// Window property names: the first holds the HFONT that ApplyFont made for a control, the second
// the edit part's window procedure that EditPartProcedure replaced.
constexpr wchar_t kFont[] = L"ToolkitWidgetFont";
constexpr wchar_t kEditPartProc[] = L"ToolkitEditPartProc";

HWND H(Widget& widget) { return reinterpret_cast<HWND>(widget.Handle()); }

LRESULT Send(Widget& widget, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  return ::SendMessageW(H(widget), msg, wParam, lParam);
}

LPARAM Text(const String& text) { return reinterpret_cast<LPARAM>(Wide(text)); }

// Makes a fresh HFONT from the widget's font on every call and gives it to the control with a
// redraw. The old font in the property is deleted only after WM_SETFONT, so the control never
// holds a deleted font. The property then points at the new font for the next call or for
// TakeFont.
void ApplyFont(Widget& widget) {
  HWND window = H(widget);
  const LOGFONTW log = LogFontOf(widget.GetFont());
  HFONT font = ::CreateFontIndirectW(&log);
  ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (auto old = static_cast<HFONT>(::GetPropW(window, kFont))) ::DeleteObject(old);
  ::SetPropW(window, kFont, font);
}

// The edit part of an editable combo box hands its keys to the combo box first.
LRESULT CALLBACK EditPartProcedure(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The procedure this one replaced, saved by HookEditPart; every message that isn't swallowed
  // ends up there.
  auto original = reinterpret_cast<WNDPROC>(::GetPropW(edit, kEditPartProc));
  const bool key = msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
  // Only key messages are offered to the combo box, found as the edit's parent. The dynamic_cast
  // yields null when that parent is no toolkit ComboBox, and then the key passes straight through.
  auto* combo = key ? dynamic_cast<ComboBox*>(WinControl::FromHandle(reinterpret_cast<WindowHandle>(::GetParent(edit))))
                    : nullptr;
  if (combo) {
    Message message{msg, wParam, lParam, 0};
    try {
      // A false answer swallows the key. EditPartKey may also rewrite message.wParam, and the
      // original procedure then receives the rewritten value.
      if (!combo->EditPartKey(message)) return 0;
    } catch (...) {
      // The key is dropped when the combo box throws, so no exception unwinds through the system's
      // frames.
      HandleWindowException();
      return 0;
    }
    wParam = message.wParam;
  }
  const LRESULT result = ::CallWindowProcW(original, edit, msg, wParam, lParam);
  // The property is removed only after the original has handled WM_NCDESTROY, the last message a
  // window gets, so it does not outlive the window.
  if (msg == WM_NCDESTROY) ::RemovePropW(edit, kEditPartProc);
  return result;
}

// Subclasses the combo box's edit window only once. Nothing is done when hwndItem is missing or is
// the combo itself, since then there is no separate edit window. The property check keeps a second
// hook from saving EditPartProcedure as its own original, which would make it call itself.
void HookEditPart(ComboBox& combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!::GetComboBoxInfo(H(combo), &info) || !info.hwndItem || info.hwndItem == info.hwndCombo) return;
  if (::GetPropW(info.hwndItem, kEditPartProc)) return;
  const LONG_PTR original =
      ::SetWindowLongPtrW(info.hwndItem, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditPartProcedure));
  ::SetPropW(info.hwndItem, kEditPartProc, reinterpret_cast<HANDLE>(original));
}

// Copies the buffer into the control in this order: text, then the selection as start and end
// (start 3 with length 2 gives 3 to 5), then the modified flag, then the formatting rectangle
// without a repaint when one was set.
void ShowEdit(CustomEdit& edit) {
  const EditBuffer& buffer = edit.Buffer();
  ::SetWindowTextW(H(edit), Wide(buffer.Text()));
  const TextRange selection = buffer.Selection();
  Send(edit, EM_SETSEL, static_cast<WPARAM>(selection.start), selection.start + selection.length);
  Send(edit, EM_SETMODIFY, buffer.Modified());
  if (const auto& rect = edit.FormattingRectSet()) {
    RECT r = ToRECT(*rect);
    Send(edit, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
  }
}

// Rebuilds the item list, then selects ItemIndex. Only DropDown combos have an edit part: it is
// hooked here and gets its text and selection, with start and end packed into 16 bits each by
// MAKELPARAM.
void ShowCombo(ComboBox& combo) {
  Send(combo, CB_RESETCONTENT);
  for (int i = 0; i < combo.Items().Count(); ++i) Send(combo, CB_ADDSTRING, 0, Text(combo.Items()[i]));
  Send(combo, CB_SETCURSEL, static_cast<WPARAM>(combo.ItemIndex()));
  if (combo.Style() != ComboStyle::DropDown) return;
  HookEditPart(combo);
  const EditBuffer& edit = combo.EditPart();
  ::SetWindowTextW(H(combo), Wide(edit.Text()));
  const TextRange selection = edit.Selection();
  Send(combo, CB_SETEDITSEL, 0, MAKELPARAM(selection.start, selection.start + selection.length));
}

// The same rebuild for a list box: every item is cleared and added again, then ItemIndex is
// selected.
void ShowListBox(ListBox& list) {
  Send(list, LB_RESETCONTENT);
  for (int i = 0; i < list.Items().Count(); ++i) Send(list, LB_ADDSTRING, 0, Text(list.Items()[i]));
  Send(list, LB_SETCURSEL, static_cast<WPARAM>(list.ItemIndex()));
}

// Column 0 takes the caption and column n takes sub item n - 1. With no columns defined the loop
// still runs once, so the caption is set. Indexes outside the model are ignored.
void ShowRow(ListView& view, int index) {
  if (index < 0 || index >= view.ItemCount()) return;
  const ListItem& row = *view.Items(index);
  for (int column = 0; column < std::max(view.ColumnCount(), 1); ++column) {
    String text = column == 0 ? row.Caption() : row.SubItem(column - 1);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(Wide(text));
    Send(view, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
}

// Rebuilds the whole report view. It drops all items, removes column 0 repeatedly until the
// control refuses, inserts the model's columns and then empty items, fills each row through
// ShowRow, and finally restores the selection.
void ShowListView(ListView& view) {
  Send(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  Send(view, LVM_DELETEALLITEMS);
  while (Send(view, LVM_DELETECOLUMN, 0)) {
  }
  for (int i = 0; i < view.ColumnCount(); ++i) {
    String caption = view.Column(i).caption;
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(Wide(caption));
    column.cx = view.Column(i).width;
    column.iSubItem = i;
    Send(view, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
  }
  for (int i = 0; i < view.ItemCount(); ++i) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<wchar_t*>(L"");
    Send(view, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  for (int i = 0; i < view.ItemCount(); ++i) ShowRow(view, i);
  // Index -1 applies to every item. With a zero state and this mask it clears selection and focus
  // everywhere; the model's item, if there is one, is then selected, focused and scrolled into
  // view.
  LVITEMW state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  Send(view, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
  if (const int index = view.ItemIndex(); index >= 0) {
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    Send(view, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
    Send(view, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
  }
}

// What a platform control's command or notice means to its widget.
bool NoticeOf(Widget& widget, UINT msg, WPARAM wParam, LPARAM lParam, WidgetNotice& notice, std::intptr_t& argument) {
  // Buttons answer only BN_CLICKED and edits only EN_CHANGE. The list box reads its current
  // selection as the argument on every command but reports only LBN_SELCHANGE.
  if (msg == WM_COMMAND) {
    const UINT code = HIWORD(wParam);
    switch (widget.Kind()) {
      case WidgetKind::Button:
      case WidgetKind::CheckBox:
      case WidgetKind::RadioButton: notice = Clicked; return code == BN_CLICKED;
      case WidgetKind::Edit: notice = TextEdited; return code == EN_CHANGE;
      case WidgetKind::ListBox:
        notice = ItemChosen;
        argument = Send(widget, LB_GETCURSEL);
        return code == LBN_SELCHANGE;
      case WidgetKind::ComboBox:
        switch (code) {
          case CBN_SELCHANGE: notice = ItemChosen; argument = Send(widget, CB_GETCURSEL); return true;
          case CBN_EDITCHANGE: notice = TextEdited; return true;
          case CBN_SETFOCUS: notice = FocusEntered; return true;
          case CBN_KILLFOCUS: notice = FocusLeft; return true;
          default: return false;
        }
      default: return false;
    }
  }
  // Reflect calls this only for WM_COMMAND or WM_NOTIFY, so past this point lParam is an NMHDR.
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (widget.Kind() == WidgetKind::UpDown && header->code == UDN_DELTAPOS) {
    notice = UpDownStep;
    // Only the direction reaches the widget: a delta of 3 becomes 1, while -2 or 0 becomes -1.
    argument = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0 ? 1 : -1;
    return true;
  }
  if (widget.Kind() != WidgetKind::ListView || (header->code != LVN_ITEMCHANGING && header->code != LVN_ITEMCHANGED))
    return false;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
  // Only changes that flip the selected bit count. For example, an old state of 0 and a new state
  // of LVIS_SELECTED XOR to that bit, giving ItemSelected on LVN_ITEMCHANGED; a change of focus
  // alone is dropped.
  if (!(change->uChanged & LVIF_STATE) || !((change->uNewState ^ change->uOldState) & LVIS_SELECTED)) return false;
  argument = change->iItem;
  if (header->code == LVN_ITEMCHANGING) notice = ItemChanging;
  else notice = (change->uNewState & LVIS_SELECTED) ? ItemSelected : ItemDeselected;
  return true;
}

}  // namespace

Win32Widgets::Win32Widgets() {
  // Registers the list view, up-down and standard control classes before any widget window is made
  // from them.
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&classes);
}

void Win32Widgets::Prepare(Widget& widget, CreateParams& params) {
  switch (widget.Kind()) {
    case WidgetKind::Button:
      params.windowClassName = u"Button";
      params.style |= static_cast<Button&>(widget).Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      break;
    case WidgetKind::CheckBox:
      params.windowClassName = u"Button";
      params.style |= BS_CHECKBOX;
      break;
    case WidgetKind::RadioButton:
      params.windowClassName = u"Button";
      params.style |= BS_RADIOBUTTON;
      break;
    case WidgetKind::Edit: params.windowClassName = u"Edit"; break;
    case WidgetKind::ComboBox:
      params.windowClassName = u"ComboBox";
      // DropDown gets an editable part; any other style becomes a list the user can only pick
      // from.
      params.style |= CBS_AUTOHSCROLL |
                      (static_cast<ComboBox&>(widget).Style() == ComboStyle::DropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
      // The height made with is the dropped list's too.
      params.bounds.bottom = params.bounds.top + 200;
      break;
    case WidgetKind::ListBox:
      params.windowClassName = u"ListBox";
      // LBS_NOTIFY makes the list box send LBN_SELCHANGE, which NoticeOf turns into ItemChosen.
      // LBS_NOINTEGRALHEIGHT keeps the given height exact.
      params.style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
      params.exStyle |= WS_EX_CLIENTEDGE;
      break;
    case WidgetKind::ListView:
      params.windowClassName = u"SysListView32";
      // Single selection matches ShowListView and NoticeOf, which deal with one selected row.
      params.style |= LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
      params.exStyle |= WS_EX_CLIENTEDGE;
      break;
    case WidgetKind::UpDown:
      params.windowClassName = u"msctls_updown32";
      params.style |= UDS_ARROWKEYS | UDS_NOTHOUSANDS;
      break;
  }
}

// The font is reapplied on every call, before the state that fits the widget's kind is pushed.
void Win32Widgets::ShowModel(Widget& widget) {
  ApplyFont(widget);
  switch (widget.Kind()) {
    case WidgetKind::Button:
      Send(widget, BM_SETSTYLE, static_cast<Button&>(widget).Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
      break;
    case WidgetKind::CheckBox:
      Send(widget, BM_SETCHECK, static_cast<CheckBox&>(widget).Checked() ? BST_CHECKED : BST_UNCHECKED);
      break;
    case WidgetKind::RadioButton:
      Send(widget, BM_SETCHECK, static_cast<RadioButton&>(widget).Checked() ? BST_CHECKED : BST_UNCHECKED);
      break;
    case WidgetKind::Edit: ShowEdit(static_cast<CustomEdit&>(widget)); break;
    case WidgetKind::ComboBox: ShowCombo(static_cast<ComboBox&>(widget)); break;
    case WidgetKind::ListBox: ShowListBox(static_cast<ListBox&>(widget)); break;
    case WidgetKind::ListView: ShowListView(static_cast<ListView&>(widget)); break;
    case WidgetKind::UpDown: {
      auto& upDown = static_cast<UpDown&>(widget);
      // The 32-bit messages keep ranges and positions beyond 16 bits intact.
      Send(widget, UDM_SETRANGE32, static_cast<WPARAM>(upDown.Min()), upDown.Max());
      Send(widget, UDM_SETPOS32, 0, upDown.Position());
      break;
    }
  }
}

String Win32Widgets::ReadText(Widget& widget) {
  HWND window = H(widget);
  // Room is the measured length plus two. With length 5 there is room for 6 characters and the
  // NUL: a read of 5 returns at once, while a read of 6 means the text may have grown, so room
  // doubles to 14.
  std::size_t room = static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 2;
  for (;;) {
    std::vector<wchar_t> buffer(room, L'\0');
    const int read = ::GetWindowTextW(window, buffer.data(), static_cast<int>(room));
    // A text that filled the room may have grown since it was measured.
    if (static_cast<std::size_t>(read) + 1 < room) return String(reinterpret_cast<const Char*>(buffer.data()), read);
    room *= 2;
  }
}

TextRange Win32Widgets::ReadSelection(Widget& widget) {
  DWORD start = 0;
  DWORD end = 0;
  // A combo box reports its edit part's selection; every other kind is asked as an edit. Start 2
  // and end 7 come back as {2, 5}.
  const UINT msg = widget.Kind() == WidgetKind::ComboBox ? CB_GETEDITSEL : EM_GETSEL;
  Send(widget, msg, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end) - static_cast<int>(start)};
}

void Win32Widgets::Select(Widget& widget, TextRange range) {
  if (widget.Kind() == WidgetKind::ComboBox) {
    Send(widget, CB_SETEDITSEL, 0, MAKELPARAM(range.start, range.start + range.length));
    return;
  }
  Send(widget, EM_SETSEL, static_cast<WPARAM>(range.start), range.start + range.length);
}

// Only edit controls keep a modified flag: any other kind reads false, and SetModified ignores it.
bool Win32Widgets::ReadModified(Widget& widget) {
  return widget.Kind() == WidgetKind::Edit && Send(widget, EM_GETMODIFY) != 0;
}

void Win32Widgets::SetModified(Widget& widget, bool modified) {
  if (widget.Kind() == WidgetKind::Edit) Send(widget, EM_SETMODIFY, modified);
}

void Win32Widgets::ShowListItem(ListView& view, int index) { ShowRow(view, index); }

Rect Win32Widgets::FormattingRect(CustomEdit& edit) {
  RECT r{};
  Send(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return FromRECT(r);
}

void Win32Widgets::SetFormattingRect(CustomEdit& edit, const Rect& rect, bool redraw) {
  RECT r = ToRECT(rect);
  // EM_SETRECTNP changes the rectangle without repainting; EM_SETRECT repaints.
  Send(edit, redraw ? EM_SETRECT : EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

// A WM_COMMAND with lParam 0 has no child control behind it, and a message from the window itself
// is not reflected. Any other message from a toolkit widget answers true even when NoticeOf finds
// no notice; then the result is 0 and the widget isn't called.
bool Win32Widgets::Reflect(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND from = nullptr;
  if (msg == WM_COMMAND && lParam != 0) from = reinterpret_cast<HWND>(lParam);
  else if (msg == WM_NOTIFY) from = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
  if (!from || from == window) return false;
  auto* widget = dynamic_cast<Widget*>(WinControl::FromHandle(reinterpret_cast<WindowHandle>(from)));
  if (!widget) return false;
  WidgetNotice notice{};
  std::intptr_t argument = 0;
  result = 0;
  if (!NoticeOf(*widget, msg, wParam, lParam, notice, argument)) return true;
  // The notice travels in wParam and its argument in lParam. Whatever the widget's WindowProc
  // leaves in result goes back to the system.
  Message reflected{cn::WidgetNotice, notice, argument, 0};
  widget->WindowProc(reflected);
  result = reflected.result;
  return true;
}

// RemovePropW returns the HFONT that ApplyFont stored, or null when there is none, and leaves no
// property behind for a later ApplyFont to delete.
HFONT Win32Widgets::TakeFont(HWND window) { return static_cast<HFONT>(::RemovePropW(window, kFont)); }

}  // namespace toolkit::win32
