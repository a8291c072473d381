/*
 * Builds and refreshes the common-control windows and user32 menus that show the toolkit's page
 * controls, tool bars, status bars and menus. Each Show method clears a control's items and
 * rebuilds them from the toolkit object. ImageListFor keeps one system image list per control
 * window in imageLists_ and destroys the previous list on each rebuild. AppendItems builds menus
 * recursively into a BuiltMenu, which owns the HMENU and the bitmaps its items show. Menu bars
 * stay in menuBars_ per window until they are replaced or the chrome is destroyed. Reflect is
 * called from a window procedure; it turns menu commands and the children's WM_COMMAND and
 * WM_NOTIFY into toolkit messages.
 */
#include "toolkit/win32/win32_chrome.h"

#include "toolkit/controls/menus.h"
#include "toolkit/controls/page_control.h"
#include "toolkit/controls/status_bar.h"
#include "toolkit/controls/tool_bar.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/image_list.h"
#include "toolkit/win32/gdi_device.h"

namespace toolkit::win32 {

namespace {

HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }

Rect FromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A picture of the list's image on a magenta ground, as a bitmap of our own
// that no device holds.
HBITMAP ImageBitmap(const ImageList& images, int index, Color ground) {
  // The ground is filled first, so pixels the image leaves untouched keep the ground colour. The
  // DIB is top-down, so rows are copied in order from y = 0 and the pointer simply advances; a
  // 16x16 image writes 256 pixels. The result is nullptr when the DIB cannot be made.
  Bitmap picture(images.Width(), images.Height());
  picture.Fill(ground);
  images.Draw(picture.GetCanvas(), 0, 0, index);
  std::uint32_t* out = nullptr;
  HBITMAP bitmap = NewTopDownDib(images.Width(), images.Height(), out);
  if (!bitmap) return nullptr;
  for (int y = 0; y < images.Height(); ++y)
    for (int x = 0; x < images.Width(); ++x) *out++ = Bitmap::ToPixel(picture.Pixel(x, y));
  return bitmap;
}

// user32 menus right-align whatever follows a tab, so "Open" with "Ctrl+O" becomes "Open\tCtrl+O".
// With no shortcut the caption is used alone.
String MenuText(const MenuItem& item) {
  String text = item.Caption();
  const String shortCut = item.ShortCutText();
  if (!shortCut.empty()) {
    text += u'\t';
    text += shortCut;
  }
  return text;
}

String AlignedText(const StatusPanel& panel) {
  // The status bar centres text after one tab and right-aligns it after two.
  String text;
  // Left alignment gets no tab. Only one of these two lines can match.
  if (panel.GetAlignment() == Alignment::Center) text = u"\t";
  if (panel.GetAlignment() == Alignment::RightJustify) text = u"\t\t";
  text += panel.Text();
  return text;
}

}  // namespace

Win32Chrome::Win32Chrome() {
  // The tab and bar window classes must be registered before windows of the names returned by
  // WindowClass can be created.
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&classes);
}

Win32Chrome::~Win32Chrome() {
  // A menu is detached only while the window still exists and still shows this menu, so the window
  // is not left holding a destroyed menu.
  for (auto& [window, list] : imageLists_) ::ImageList_Destroy(list);
  for (auto& [window, built] : menuBars_) {
    if (::IsWindow(window) && ::GetMenu(window) == built.menu) ::SetMenu(window, nullptr);
    Destroy(built);
  }
}

String Win32Chrome::WindowClass(ChromeKind kind) {
  switch (kind) {
    case ChromeKind::Tabs: return u"SysTabControl32";
    case ChromeKind::ToolBar: return u"ToolbarWindow32";
    // StatusBar and any other kind fall through to the status bar class.
    default: return u"msctls_statusbar32";
  }
}

std::uint32_t Win32Chrome::WindowStyle(ChromeKind kind) {
  // The toolkit places the bars; they must not move themselves.
  constexpr std::uint32_t placedByUs = CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
  switch (kind) {
    case ChromeKind::ToolBar: return placedByUs | TBSTYLE_FLAT;
    case ChromeKind::StatusBar: return placedByUs | SBARS_SIZEGRIP;
    // Tabs get no extra style.
    default: return 0;
  }
}

HIMAGELIST Win32Chrome::ImageListFor(HWND window, const ImageList* images) {
  // The window's previous list is destroyed before the new one is made, so the caller must hand
  // the control the result (even null) straight away; ShowTabs and ShowToolBar do this. Null or
  // empty images leave the window with no entry and return nullptr.
  const auto old = imageLists_.find(window);
  if (old != imageLists_.end()) {
    ::ImageList_Destroy(old->second);
    imageLists_.erase(old);
  }
  if (!images || images->Count() == 0) return nullptr;
  // ILC_MASK is needed for ImageList_AddMasked. The initial room is Count images, with a grow step
  // of 0.
  HIMAGELIST list = ::ImageList_Create(images->Width(), images->Height(), ILC_COLOR24 | ILC_MASK, images->Count(), 0);
  if (!list) return nullptr;
  for (int i = 0; i < images->Count(); ++i) {
    // Each image is drawn on fuchsia, and RGB(255, 0, 255) then marks those pixels as transparent.
    // The list keeps its own copy, so the bitmap is deleted at once.
    HBITMAP picture = ImageBitmap(*images, i, clFuchsia);
    ::ImageList_AddMasked(list, picture, RGB(255, 0, 255));
    ::DeleteObject(picture);
  }
  // The list is stored so the next rebuild or the destructor frees it.
  imageLists_[window] = list;
  return list;
}

void Win32Chrome::ShowTabs(PageControl& control) {
  // All tabs are removed and reinserted in page order, so tab index i always matches Pages(i). The
  // image index is -1 when there is no list.
  HWND window = Hwnd(control.Handle());
  ::SendMessageW(window, TCM_DELETEALLITEMS, 0, 0);
  HIMAGELIST list = ImageListFor(window, control.Images());
  ::SendMessageW(window, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
  for (int i = 0; i < control.PageCount(); ++i) {
    String caption = control.Pages(i)->Caption();
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    // caption lives until the insert message returns, so the pointer is valid for the whole send.
    item.pszText = const_cast<wchar_t*>(Wide(caption));
    item.iImage = list ? control.Pages(i)->ImageIndex() : -1;
    ::SendMessageW(window, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  ::SendMessageW(window, TCM_SETCURSEL, static_cast<WPARAM>(control.ActivePageIndex()), 0);
}

Rect Win32Chrome::TabRect(PageControl& control, int index) {
  // An index the control does not know gives an empty rect. Coordinates are client coordinates of
  // the tab control.
  RECT r{};
  if (!::SendMessageW(Hwnd(control.Handle()), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
    return {};
  return FromRect(r);
}

Rect Win32Chrome::AdjustTabRect(PageControl& control, bool larger, const Rect& rect) {
  RECT r{rect.left, rect.top, rect.right, rect.bottom};
  ::SendMessageW(Hwnd(control.Handle()), TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(&r));
  return FromRect(r);
}

void Win32Chrome::ShowStatusBar(StatusBar& bar) {
  HWND window = Hwnd(bar.Handle());
  std::vector<int> edges;
  // SB_SETPARTS takes each part's right edge, and -1 makes the last part reach the bar's end.
  // Panels ending at 100 and 250 followed by a third panel give {100, 250, -1}.
  for (int i = 0; i < bar.PanelCount(); ++i) edges.push_back(i == bar.PanelCount() - 1 ? -1 : bar.PanelRect(i).right);
  // With no panels, the bar still gets one full-width part.
  if (edges.empty()) edges.push_back(-1);
  ::SendMessageW(window, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (int i = 0; i < bar.PanelCount(); ++i) {
    const String text = AlignedText(bar.Panels(i));
    ::SendMessageW(window, SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(Wide(text)));
  }
}

void Win32Chrome::ShowToolBar(ToolBar& bar) {
  // TB_BUTTONSTRUCTSIZE must be sent before any buttons are added. TBSTYLE_EX_DRAWDDARROWS gives
  // drop-down buttons their arrow and makes them send TBN_DROPDOWN. The old buttons are then
  // removed one at a time from index 0.
  HWND window = Hwnd(bar.Handle());
  ::SendMessageW(window, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  ::SendMessageW(window, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  while (::SendMessageW(window, TB_BUTTONCOUNT, 0, 0) > 0) ::SendMessageW(window, TB_DELETEBUTTON, 0, 0);
  HIMAGELIST list = ImageListFor(window, bar.Images());
  // The button bitmap size is set to the image size so the images fit. Without a list, the control
  // keeps its default size.
  if (list) ::SendMessageW(window, TB_SETBITMAPSIZE, 0, MAKELPARAM(bar.Images()->Width(), bar.Images()->Height()));
  ::SendMessageW(window, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
  std::vector<TBBUTTON> buttons;
  for (int i = 0; i < bar.ButtonCount(); ++i) {
    const ToolButton& button = *bar.Buttons(i);
    TBBUTTON b{};
    b.idCommand = button.Command();
    // I_IMAGENONE leaves no image space when there is no list or the button has no image. An
    // iString of -1 means the button has no text.
    b.iBitmap = list && button.ImageIndex() >= 0 ? button.ImageIndex() : I_IMAGENONE;
    b.iString = -1;
    // fsState starts at zero, so disabled buttons simply lack TBSTATE_ENABLED.
    if (button.Enabled()) b.fsState |= TBSTATE_ENABLED;
    if (button.Down()) b.fsState |= TBSTATE_CHECKED;
    switch (button.Style()) {
      case ToolButtonStyle::Separator: b.fsStyle = BTNS_SEP; break;
      // Grouped check buttons behave as a radio set.
      case ToolButtonStyle::Check: b.fsStyle = BTNS_CHECK | (button.Grouped() ? BTNS_GROUP : 0); break;
      case ToolButtonStyle::DropDown: b.fsStyle = BTNS_DROPDOWN; break;
      default: b.fsStyle = BTNS_BUTTON;
    }
    buttons.push_back(b);
  }
  if (!buttons.empty())
    ::SendMessageW(window, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

Rect Win32Chrome::ButtonRect(ToolBar& bar, int index) {
  RECT r{};
  if (!::SendMessageW(Hwnd(bar.Handle()), TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
    return {};
  return FromRect(r);
}

void Win32Chrome::Destroy(BuiltMenu& built) {
  ::DestroyMenu(built.menu);
  for (HBITMAP picture : built.pictures) ::DeleteObject(picture);
  built = {};
}

void Win32Chrome::AppendItems(HMENU menu, MenuItem& parent, const ImageList* images, BuiltMenu& built) {
  // Hidden items are skipped together with their submenus. Each item is inserted by position at
  // the current end, so order follows the toolkit's items. wID carries the command, which Reflect
  // and TrackPopup map back through MenuItem::FromCommand.
  for (int i = 0; i < parent.Count(); ++i) {
    MenuItem& item = *parent.Items(i);
    if (!item.Visible()) continue;
    const String text = MenuText(item);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    info.wID = static_cast<UINT>(item.Command());
    // A line wins over a radio item.
    info.fType = item.IsLine() ? MFT_SEPARATOR : item.RadioItem() ? MFT_RADIOCHECK : MFT_STRING;
    info.fState = (item.Enabled() ? MFS_ENABLED : MFS_DISABLED) | (item.Checked() ? MFS_CHECKED : MFS_UNCHECKED);
    info.dwTypeData = const_cast<wchar_t*>(Wide(text));
    if (item.Count() > 0) {
      info.fMask |= MIIM_SUBMENU;
      // The submenu is filled before insertion. Once inserted it belongs to the parent menu, so
      // destroying the root also frees it.
      info.hSubMenu = ::CreatePopupMenu();
      AppendItems(info.hSubMenu, item, images, built);
    }
    // An out-of-range image index shows no picture. The picture is drawn on the menu colour rather
    // than masked, and kept in pictures so Destroy can delete it.
    if (images && item.ImageIndex() >= 0 && item.ImageIndex() < images->Count()) {
      info.fMask |= MIIM_BITMAP;
      info.hbmpItem = ImageBitmap(*images, item.ImageIndex(), clMenu);
      built.pictures.push_back(info.hbmpItem);
    }
    ::InsertMenuItemW(menu, static_cast<UINT>(::GetMenuItemCount(menu)), TRUE, &info);
  }
}

void Win32Chrome::SetMenuBar(WindowHandle window, MainMenu* menu) {
  HWND target = Hwnd(window);
  BuiltMenu built;
  if (menu) {
    built.menu = ::CreateMenu();
    AppendItems(built.menu, menu->Items(), menu->Images(), built);
  }
  ::SetMenu(target, built.menu);
  const auto old = menuBars_.find(target);
  if (old != menuBars_.end()) {
    Destroy(old->second);
    menuBars_.erase(old);
  }
  if (built.menu) menuBars_[target] = std::move(built);
  ::DrawMenuBar(target);
}

MenuItem* Win32Chrome::TrackPopup(MenuItem& items, Point screen) {
  // The popup needs an owner window; with neither an active nor a foreground window nothing is
  // shown.
  HWND owner = ::GetActiveWindow();
  if (!owner) owner = ::GetForegroundWindow();
  if (!owner) return nullptr;
  BuiltMenu built;
  built.menu = ::CreatePopupMenu();
  const Menu* menu = items.GetMenu();
  AppendItems(built.menu, items, menu ? menu->Images() : nullptr, built);
  // TPM_RETURNCMD returns the chosen command instead of posting WM_COMMAND, and TPM_NONOTIFY sends
  // no notices. This lets the menu be destroyed straight after and the item be looked up here. A
  // result of 0 means nothing was chosen.
  const int command = ::TrackPopupMenu(built.menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN,
                                       screen.x, screen.y, 0, owner, nullptr);
  Destroy(built);
  return command > 0 ? MenuItem::FromCommand(command) : nullptr;
}

bool Win32Chrome::Reflect(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // A WM_COMMAND with no control handle and a zero high word comes from a menu. An unknown command
  // returns false so the caller handles the message by default.
  if (msg == WM_COMMAND && lParam == 0 && HIWORD(wParam) == 0) {
    MenuItem* item = MenuItem::FromCommand(LOWORD(wParam));
    if (!item) return false;
    item->Click();
    result = 0;
    return true;
  }
  HWND from = nullptr;
  Message reflected{};
  // For a control's WM_COMMAND, lParam is the child window and the low word is its identifier.
  if (msg == WM_COMMAND && lParam != 0) {
    from = reinterpret_cast<HWND>(lParam);
    reflected = {cn::Command, LOWORD(wParam), 0, 0};
  } else if (msg == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    from = header->hwndFrom;
    const UINT code = header->code;
    if (code == TCN_SELCHANGING) {
      reflected = {cn::Notify, TabChanging, 0, 0};
    } else if (code == TCN_SELCHANGE) {
      // TabChange carries the newly selected index, read back from the control.
      reflected = {cn::Notify, TabChange, ::SendMessageW(from, TCM_GETCURSEL, 0, 0), 0};
    } else if (code == TBN_DROPDOWN) {
      // For TBN_DROPDOWN, iItem is the command identifier of the button.
      reflected = {cn::Notify, ButtonDropDown, reinterpret_cast<const NMTOOLBARW*>(lParam)->iItem, 0};
    } else {
      return false;
    }
  } else {
    return false;
  }
  // A window's own notices are not reflected back to it, and only windows the toolkit knows
  // through FromHandle are handled. The control's answer becomes the message result.
  WinControl* control = from != window ? WinControl::FromHandle(reinterpret_cast<WindowHandle>(from)) : nullptr;
  if (!control) return false;
  control->WindowProc(reflected);
  result = reflected.result;
  return true;
}

}  // namespace toolkit::win32
