// The chrome controls over the common controls: a form with a main menu, a
// tool bar, a page control of two tabs and a status bar of three panels.
// With QEL_SCREENSHOT set, the form's picture on the screen is written to
// that file as a BMP.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "toolkit/controls/form.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/page_control.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/controls/status_bar.h"
#include "toolkit/controls/tool_bar.h"
#include "toolkit/graphics/builtin_images.h"
#include "toolkit/graphics/image_list.h"
#include "toolkit/win32/windows_api.h"
#include "win32_pump.h"
#include "win32_screenshot.h"

#include <commctrl.h>

using namespace toolkit;

namespace {

// Turns the toolkit's window handle into the platform's HWND, so the tests can call the Win32 API
// on the same window the model drives.
HWND H(WindowHandle window) { return reinterpret_cast<HWND>(window); }

// Asks the system for the window's class name, which the tests compare with the names of the
// common controls.
std::u16string ClassOf(WindowHandle window) {
  wchar_t name[64] = {};
  ::GetClassNameW(H(window), name, 64);
  // On Windows wchar_t and char16_t are both 16-bit UTF-16 units, so the buffer is read in place
  // up to its first zero.
  return std::u16string(reinterpret_cast<const char16_t*>(name));
}

// Packs the centre of a rectangle into a mouse message's lParam, x low and y high: a tab with left
// 10, right 70, top 2 and bottom 22 gives x 40, y 12.
LPARAM PointParam(const Rect& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Records what the controls report: each click's sender in the order it came, and how often the
// active page changed. The tests use it to check that a platform notice reached the model.
struct Log : Object {
  std::vector<Object*> clicks;
  int tabChanges = 0;
  void Clicked(Object* sender) { clicks.push_back(sender); }
  void TabChanged(Object*) { ++tabChanges; }
  void Placed(Object* sender);
};

// The window with every kind of chrome, placed by hand until forms lay out
// aligned children themselves.
class ChromeForm {
 public:
  // The order of steps matters. The image list exists before the menu, the bar and the pages take
  // it, and the popup menu exists before a drop-down button points at it.
  ChromeForm() : form(nullptr) {
    form.SetCaption(u"Chrome demo");
    form.SetBounds(40, 40, 640, 420);
    Bitmap strip;
    LoadBuiltInBitmap(strip, u"ToolkitActions");
    images = new ImageList(&form);
    // Fuchsia is the mask colour of the strip. The image numbers below (0, 6, 7, 23 and so on) are
    // positions in it.
    images->AddMasked(strip, clFuchsia);

    menu = new MainMenu(&form);
    menu->SetImages(images);
    // Every item is given the form as owner and reports its clicks to the log; newItem and wrap
    // are kept so the tests can send their commands.
    MenuItem* file = Item(menu->Items(), u"&File");
    newItem = Item(*file, u"&New", MakeShortCut('N', ssCtrl), 0);
    Item(*file, u"&Open ...", MakeShortCut('O', ssCtrl), 6);
    Item(*file, u"-");
    Item(*file, u"E&xit");
    MenuItem* view = Item(menu->Items(), u"&View");
    wrap = Item(*view, u"Line wrapping");
    // With AutoCheck a command flips the check mark. Starting checked means the first command
    // clears it, as the click test expects.
    wrap->AutoCheck = true;
    wrap->SetChecked(true);
    Item(menu->Items(), u"&Help");

    // This popup becomes the drop-down of the Open button below.
    recent = new PopupMenu(&form);
    Item(recent->Items(), u"&0. C:\\scripts\\first.qel");

    toolBar = new ToolBar(&form);
    toolBar->SetParent(&form);
    toolBar->SetImages(images);
    // One row per button, in bar order: its style, its image in the strip (-1 for the separators)
    // and its hint. Separators count as buttons, so the bar holds twelve, which TB_BUTTONCOUNT
    // later confirms.
    const struct {
      ToolButtonStyle style;
      int image;
      const char16_t* hint;
    } buttons[] = {{ToolButtonStyle::Button, 0, u"New"},      {ToolButtonStyle::DropDown, 6, u"Open ..."},
                   {ToolButtonStyle::Button, 7, u"Save"},     {ToolButtonStyle::Separator, -1, u""},
                   {ToolButtonStyle::Check, 23, u"Line wrapping"}, {ToolButtonStyle::Separator, -1, u""},
                   {ToolButtonStyle::Button, 11, u"Run"},     {ToolButtonStyle::Button, 12, u"Pause"},
                   {ToolButtonStyle::Button, 13, u"Stop"},    {ToolButtonStyle::Button, 14, u"Step Into"},
                   {ToolButtonStyle::Button, 15, u"Step Over"}, {ToolButtonStyle::Button, 8, u"Find"}};
    for (const auto& b : buttons) {
      ToolButton* button = toolBar->AddButton(b.style);
      button->SetImageIndex(b.image);
      button->SetHint(b.hint);
      button->OnClick = NotifyEvent(&log, &Log::Clicked);
    }
    // Index 1 is the DropDown-style Open button; index 8 is Stop, which is left disabled.
    toolBar->Buttons(1)->SetDropdownMenu(recent);
    toolBar->Buttons(8)->SetEnabled(false);

    pages = new PageControl(&form);
    pages->SetParent(&form);
    pages->SetImages(images);
    // Tying OnChange to the log lets the click test count the tab changes that come from the
    // platform.
    pages->OnChange = NotifyEvent(&log, &Log::TabChanged);
    // Each sheet is owned by the form but joined to the control through SetPageControl. Both get
    // image 9, then the second is switched to 10, so the two sheets end up with different images.
    for (const char16_t* caption : {u"first.qel \u00D7", u"none 1 \u00D7"}) {
      auto* sheet = new TabSheet(&form);
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages);
      sheet->SetImageIndex(9);
    }
    pages->Pages(1)->SetImageIndex(10);

    status = new StatusBar(&form);
    status->SetParent(&form);
    // Three panels with widths 240, 60 and 0, the count SB_GETPARTS reports later.
    for (int width : {240, 60, 0}) status->AddPanel().SetWidth(width);
    status->Panels(0).SetText(u" 12 Lines - @3,7 - (40,0)");
    status->Panels(1).SetText(u"INS");
    status->Panels(1).SetAlignment(Alignment::Center);
    status->Panels(2).SetText(u"UTF-8");

    // The menu bar first: it takes its height from the client area.
    menu->SetWindow(&form);
    // Place runs on every resize. It also runs once now, so the chrome is laid out before the form
    // is shown.
    form.OnResize = NotifyEvent(this, &ChromeForm::Place);
    Place(nullptr);
  }

  // Lays the chrome out by hand from the top down. The tool bar keeps its own height at the top,
  // the status bar sits on the client bottom, and the pages take what is left. With a client 400
  // high, a bar 26 high and a status bar 20 high, the pages get top 26 and height 354.
  void Place(Object*) {
    const Rect client = form.ClientRect();
    toolBar->SetBounds(0, 0, client.Width(), toolBar->Height());
    status->SetBounds(0, client.bottom - status->Height(), client.Width(), status->Height());
    pages->SetBounds(0, toolBar->Height(), client.Width(), client.Height() - toolBar->Height() - status->Height());
  }

  // Makes an item owned by the form, with no image by default (-1). It hooks the click to the log,
  // appends the item to the parent and returns it, so submenus can be filled through it.
  MenuItem* Item(MenuItem& parent, const char16_t* caption, ShortCut shortCut = scNone, int image = -1) {
    auto* item = new MenuItem(&form);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    item->SetImageIndex(image);
    item->OnClick = NotifyEvent(&log, &Log::Clicked);
    parent.Add(item);
    return item;
  }

  // Declared first, so it is built before the constructor body passes &form as owner to every
  // control below.
  Form form;
  // The handlers point into this object, so ChromeForm must outlive every message its controls
  // receive.
  Log log;
  ImageList* images;
  MainMenu* menu;
  MenuItem* newItem;
  MenuItem* wrap;
  PopupMenu* recent;
  ToolBar* toolBar;
  PageControl* pages;
  StatusBar* status;
};

TEST(Win32Chrome, TheChromeIsMadeOfTheCommonControls) {
  ChromeForm demo;
  demo.form.Show();
  HWND form = H(demo.form.Handle());
  ::RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  int rounds = 0;
  // The predicate turns true on its 51st call. The pump therefore runs a fixed number of rounds
  // after the forced redraw, letting the controls paint before they are inspected.
  PumpUntil([&] { return ++rounds > 50; });
  EXPECT_EQ(ClassOf(demo.pages->Handle()), u"SysTabControl32");
  EXPECT_EQ(ClassOf(demo.toolBar->Handle()), u"ToolbarWindow32");
  EXPECT_EQ(ClassOf(demo.status->Handle()), u"msctls_statusbar32");
  // Two sheets, twelve buttons counting the two separators, and three status panels.
  EXPECT_EQ(::SendMessageW(H(demo.pages->Handle()), TCM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(::SendMessageW(H(demo.toolBar->Handle()), TB_BUTTONCOUNT, 0, 0), 12);
  EXPECT_EQ(::SendMessageW(H(demo.status->Handle()), SB_GETPARTS, 0, 0), 3);
  // The platform's page area lies inside the control, below its tabs.
  const Rect display = demo.pages->DisplayRect();
  EXPECT_GT(display.top, demo.pages->TabRect(0).top);
  EXPECT_EQ(demo.pages->Pages(0)->BoundsRect(), display);
  // The second tab starts where the first ends, so the tabs stand side by side.
  EXPECT_EQ(demo.pages->TabRect(1).left, demo.pages->TabRect(0).right);
  RECT bar{};
  ::GetWindowRect(H(demo.status->Handle()), &bar);
  RECT client{};
  ::GetClientRect(form, &client);
  ::MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(bar.bottom, client.bottom);

  if (const char* path = std::getenv("QEL_SCREENSHOT")) SaveScreenshot(form, path);
}

TEST(Win32Chrome, ClicksOnTheCommonControlsReachTheModel) {
  ChromeForm demo;
  demo.form.Show();
  // A click on the second tab selects it through the platform's notices.
  HWND tabs = H(demo.pages->Handle());
  // SendMessageW calls the tab control's window procedure directly, so the selection and its
  // notice finish before the call returns and no pump is needed.
  const LPARAM onSecond = PointParam(demo.pages->TabRect(1));
  ::SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, onSecond);
  ::SendMessageW(tabs, WM_LBUTTONUP, 0, onSecond);
  EXPECT_EQ(demo.pages->ActivePageIndex(), 1);
  EXPECT_EQ(demo.log.tabChanges, 1);
  EXPECT_TRUE(demo.pages->Pages(1)->Visible());
  // The newly active sheet is shown and the old sheet's window is hidden.
  EXPECT_FALSE(::IsWindowVisible(H(demo.pages->Pages(0)->Handle())));

  // A click on a check button toggles the model, and the bar shows it.
  HWND bar = H(demo.toolBar->Handle());
  // Button 4 is the Check-style Line wrapping button.
  ToolButton* check = demo.toolBar->Buttons(4);
  const LPARAM onCheck = PointParam(demo.toolBar->ButtonRect(4));
  ::SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, onCheck);
  ::SendMessageW(bar, WM_LBUTTONUP, 0, onCheck);
  EXPECT_TRUE(check->Down());
  // The bar is queried by the command id the model gave the button.
  EXPECT_TRUE(::SendMessageW(bar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(check->Command()), 0));
  ASSERT_FALSE(demo.log.clicks.empty());
  EXPECT_EQ(demo.log.clicks.back(), check);

  // A menu command reaches its item; a changed item shows in the menu bar.
  HWND form = H(demo.form.Handle());
  HMENU menuBar = ::GetMenu(form);
  ASSERT_NE(menuBar, nullptr);
  // File, View and Help make three top-level entries.
  EXPECT_EQ(::GetMenuItemCount(menuBar), 3);
  ::SendMessageW(form, WM_COMMAND, static_cast<WPARAM>(demo.newItem->Command()), 0);
  EXPECT_EQ(demo.log.clicks.back(), demo.newItem);
  ::SendMessageW(form, WM_COMMAND, static_cast<WPARAM>(demo.wrap->Command()), 0);
  // Because of AutoCheck, the command flips wrap from checked to unchecked.
  EXPECT_FALSE(demo.wrap->Checked());
  // View is the second entry, index 1. Its submenu is fetched again after SetChecked, so the test
  // reads whatever menu the bar holds at that point.
  HMENU view = ::GetSubMenu(::GetMenu(form), 1);
  EXPECT_EQ(::GetMenuState(view, static_cast<UINT>(demo.wrap->Command()), MF_BYCOMMAND) & MF_CHECKED, 0u);
  demo.wrap->SetChecked(true);
  view = ::GetSubMenu(::GetMenu(form), 1);
  EXPECT_NE(::GetMenuState(view, static_cast<UINT>(demo.wrap->Command()), MF_BYCOMMAND) & MF_CHECKED, 0u);

  // Status texts reach their panels.
  demo.status->Panels(2).SetText(u"ANSI");
  wchar_t text[64] = {};
  ::SendMessageW(H(demo.status->Handle()), SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), u"ANSI");
}

TEST(Win32Chrome, ResizingTheFormKeepsTheChromeInPlace) {
  ChromeForm demo;
  demo.form.Show();
  // The new bounds fire OnResize, so Place lays the chrome out again for the smaller client area.
  demo.form.SetBounds(40, 40, 500, 360);
  const Rect client = demo.form.ClientRect();
  EXPECT_EQ(demo.status->BoundsRect().bottom, client.bottom);
  EXPECT_EQ(demo.status->Width(), client.Width());
  EXPECT_EQ(demo.pages->Pages(0)->BoundsRect(), demo.pages->DisplayRect());
  RECT page{};
  ::GetWindowRect(H(demo.pages->Pages(0)->Handle()), &page);
  // The model and the platform agree: the first sheet's window is exactly as wide as the display
  // rectangle.
  EXPECT_EQ(page.right - page.left, demo.pages->DisplayRect().Width());
}

}  // namespace
