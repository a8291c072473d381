// The platform's own controls behind the toolkit's chrome: tabs, tool bars,
// status bars and menus. Each chrome control keeps its model itself and asks
// the chrome to show it; without a chrome (headless) the model alone answers
// every question, so the same code is tested natively.
#pragma once
#include <cstdint>

#include "toolkit/core/geometry.h"
#include "toolkit/graphics/backend.h"

namespace toolkit {

class MainMenu;
class MenuItem;
class PageControl;
class StatusBar;
class ToolBar;

// A platform control's notices to itself, reflected from its parent window.
namespace cn {
// wParam: a ChromeNotice; lParam: its item (tab index or button command).
// The result of TabChanging is 1 to keep the current tab.
inline constexpr std::uint32_t Notify = 0xBC4E;
// wParam: the command number of the item clicked.
inline constexpr std::uint32_t Command = 0xBD11;
}  // namespace cn

enum ChromeNotice : std::uintptr_t { TabChanging = 1, TabChange = 2, ButtonDropDown = 3 };

enum class ChromeKind { Tabs, ToolBar, StatusBar };

class NativeChrome {
 public:
  virtual ~NativeChrome() = default;

  // The window class a chrome control's window is made of; the backend
  // makes it with the control as its client.
  virtual String WindowClass(ChromeKind kind) = 0;
  // The window style bits the platform control needs beside the toolkit's.
  virtual std::uint32_t WindowStyle(ChromeKind kind) = 0;

  // Shows the control's model in its window again (the window exists).
  virtual void ShowTabs(PageControl& control) = 0;
  virtual void ShowStatusBar(StatusBar& bar) = 0;
  virtual void ShowToolBar(ToolBar& bar) = 0;

  // Measured by the platform, in the control's client coordinates.
  virtual Rect TabRect(PageControl& control, int index) = 0;
  // larger: from the page area to the window area; else the other way.
  virtual Rect AdjustTabRect(PageControl& control, bool larger, const Rect& rect) = 0;
  virtual Rect ButtonRect(ToolBar& bar, int index) = 0;

  // The window's menu bar shows the menu (nullptr takes it away).
  virtual void SetMenuBar(WindowHandle window, MainMenu* menu) = 0;
  // Shows the items as a popup menu at a screen point and answers the item
  // chosen, nullptr when none was.
  virtual MenuItem* TrackPopup(MenuItem& items, Point screen) = 0;
};

// The current backend's chrome; nullptr when it has none.
NativeChrome* CurrentChrome();

}  // namespace toolkit
