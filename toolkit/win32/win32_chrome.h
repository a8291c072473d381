// The common controls behind the toolkit's chrome: SysTabControl32 for page
// controls, ToolbarWindow32 and msctls_statusbar32 for the bars, and user32
// menus built from the toolkit's menu items.
#pragma once
#include "toolkit/win32/windows_api.h"

#include <commctrl.h>

#include <map>
#include <vector>

#include "toolkit/controls/native_chrome.h"

namespace toolkit {
class ImageList;
}

namespace toolkit::win32 {

class Win32Chrome : public NativeChrome {
 public:
  Win32Chrome();
  ~Win32Chrome() override;
  Win32Chrome(const Win32Chrome&) = delete;
  Win32Chrome& operator=(const Win32Chrome&) = delete;

  String WindowClass(ChromeKind kind) override;
  std::uint32_t WindowStyle(ChromeKind kind) override;
  void ShowTabs(PageControl& control) override;
  void ShowStatusBar(StatusBar& bar) override;
  void ShowToolBar(ToolBar& bar) override;
  Rect TabRect(PageControl& control, int index) override;
  Rect AdjustTabRect(PageControl& control, bool larger, const Rect& rect) override;
  Rect ButtonRect(ToolBar& bar, int index) override;
  void SetMenuBar(WindowHandle window, MainMenu* menu) override;
  MenuItem* TrackPopup(MenuItem& items, Point screen) override;

  // A window's message that belongs to one of its chrome children (their
  // notices) or to its menu (a command): handled here, with the result.
  static bool Reflect(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  // A menu made from items, with the pictures its items show.
  struct BuiltMenu {
    HMENU menu = nullptr;
    std::vector<HBITMAP> pictures;
  };
  static void Destroy(BuiltMenu& built);
  void AppendItems(HMENU menu, MenuItem& parent, const ImageList* images, BuiltMenu& built);
  // The control window's image list made again from the toolkit's list.
  HIMAGELIST ImageListFor(HWND window, const ImageList* images);

  std::map<HWND, HIMAGELIST> imageLists_;
  std::map<HWND, BuiltMenu> menuBars_;
};

}  // namespace toolkit::win32
