// Forms on real windows: aligned panels and splitters laid out again when
// the window is resized or a splitter dragged, the window's chrome among
// them, the modal loop, the
// maximised state, the window class, dropped files, short-cuts and the
// report of a handler's exception.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "toolkit/controls/action_list.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/page_control.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/splitter.h"
#include "toolkit/controls/status_bar.h"
#include "toolkit/controls/tool_bar.h"
#include "toolkit/graphics/builtin_images.h"
#include "toolkit/graphics/image_list.h"
#include "toolkit/win32/windows_api.h"
#include "win32_pump.h"
#include "win32_screenshot.h"

using namespace toolkit;

namespace {

HWND HwndOf(WinControl* control) { return reinterpret_cast<HWND>(control->Handle()); }

// The window's rectangle as the system has it, in its parent's client area.
Rect ActualRect(WinControl* control) {
  RECT r;
  ::GetWindowRect(HwndOf(control), &r);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(HwndOf(control)), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

Size ClientSize(WinControl* control) {
  RECT r;
  ::GetClientRect(HwndOf(control), &r);
  return {r.right, r.bottom};
}

// The IDE's arrangement: a client panel, a right panel behind a splitter,
// the right panel split again into top and rest.
struct PanelForm {
  PanelForm() : form(new Form(nullptr)) {
    form->SetCaption(u"Aligned panels");
    form->SetBounds(40, 40, 640, 480);
    right = AddPanel(form.get(), Align::Right, 200, u"right");
    rightSplit = AddSplitter(form.get(), Align::Right);
    client = AddPanel(form.get(), Align::Client, 0, u"client");
    top = AddPanel(right, Align::Top, 120, u"top");
    topSplit = AddSplitter(right, Align::Top);
    rest = AddPanel(right, Align::Client, 0, u"rest");
  }
  Panel* AddPanel(WinControl* parent, Align align, int size, const String& caption) {
    auto* panel = new Panel(form.get());
    panel->SetBounds(0, 0, size, size);
    panel->SetAlign(align);
    panel->SetCaption(caption);
    panel->SetParent(parent);
    return panel;
  }
  Splitter* AddSplitter(WinControl* parent, Align align) {
    auto* splitter = new Splitter(form.get());
    splitter->SetAlign(align);
    splitter->SetBounds(0, 0, 5, 5);
    splitter->SetMinSize(1);
    splitter->SetCollapsible(true);
    splitter->SetParent(parent);
    return splitter;
  }
  // Every rectangle follows from the client size and the right panel's width.
  void ExpectLayout(int rightWidth) {
    const Size size = ClientSize(form.get());
    EXPECT_EQ(ActualRect(right), (Rect{size.cx - rightWidth, 0, size.cx, size.cy}));
    EXPECT_EQ(ActualRect(rightSplit), (Rect{size.cx - rightWidth - 5, 0, size.cx - rightWidth, size.cy}));
    EXPECT_EQ(ActualRect(client), (Rect{0, 0, size.cx - rightWidth - 5, size.cy}));
    // Inside the right panel's one-pixel bevel.
    EXPECT_EQ(ActualRect(top), (Rect{1, 1, rightWidth - 1, 121}));
    EXPECT_EQ(ActualRect(topSplit), (Rect{1, 121, rightWidth - 1, 126}));
    EXPECT_EQ(ActualRect(rest), (Rect{1, 126, rightWidth - 1, size.cy - 1}));
  }
  std::unique_ptr<Form> form;
  Panel* right;
  Splitter* rightSplit;
  Panel* client;
  Panel* top;
  Splitter* topSplit;
  Panel* rest;
};

LPARAM ClientPoint(int x, int y) { return static_cast<LPARAM>(PackPoint(x, y)); }

TEST(Win32Forms, AlignedPanelsFollowResizesAndSplitterDrags) {
  PanelForm panels;
  panels.form->Show();
  panels.ExpectLayout(200);
  ::SetWindowPos(HwndOf(panels.form.get()), nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(panels.form->Width(), 800);
  panels.ExpectLayout(200);

  // Dragging the right splitter 50 pixels to the left widens the right panel.
  HWND splitter = HwndOf(panels.rightSplit);
  ::SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(2, 10));
  ::SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(-48, 10));
  ::SendMessageW(splitter, WM_LBUTTONUP, 0, ClientPoint(-48, 10));
  panels.ExpectLayout(250);

  // A click on the grip folds the right panel away; another brings it back.
  const Rect grip = panels.rightSplit->GripRect();
  const LPARAM onGrip = ClientPoint(2, grip.top + 10);
  ::SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, onGrip);
  ::SendMessageW(splitter, WM_LBUTTONUP, 0, onGrip);
  const Size size = ClientSize(panels.form.get());
  EXPECT_EQ(ActualRect(panels.client), (Rect{0, 0, size.cx - 5, size.cy}));
  ::SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, onGrip);
  ::SendMessageW(splitter, WM_LBUTTONUP, 0, onGrip);
  panels.ExpectLayout(250);
}

TEST(Win32Forms, AMaximisedFormLaysItsPanelsOutOverTheWholeWindow) {
  PanelForm panels;
  panels.form->SetWindowState(WindowState::Maximized);
  panels.form->Show();
  EXPECT_TRUE(::IsZoomed(HwndOf(panels.form.get())));
  EXPECT_GT(ClientSize(panels.form.get()).cx, 640);
  panels.ExpectLayout(200);
  panels.form->SetWindowState(WindowState::Normal);
  EXPECT_FALSE(::IsZoomed(HwndOf(panels.form.get())));
  EXPECT_EQ(panels.form->Width(), 640);
  panels.ExpectLayout(200);
}

// An editor's window: main menu, tool bar on top, status bar of three
// panels at the bottom, a side panel behind a splitter at the right and a
// page control of two tabs taking the rest, all placed by their alignment.
struct ChromeLayoutForm {
  ChromeLayoutForm() : form(new Form(nullptr)) {
    form->SetCaption(u"Aligned chrome");
    form->SetBounds(40, 40, 640, 420);
    auto* menu = new MainMenu(form.get());
    for (const char16_t* caption : {u"&File", u"&View", u"&Help"}) {
      auto* item = new MenuItem(form.get());
      item->SetCaption(caption);
      menu->Items().Add(item);
    }
    menu->SetWindow(form.get());
    Bitmap strip;
    LoadBuiltInBitmap(strip, u"ToolkitActions");
    auto* images = new ImageList(form.get());
    images->AddMasked(strip, clFuchsia);
    toolBar = new ToolBar(form.get());
    toolBar->SetImages(images);
    for (int image : {0, 6, 7, 11}) toolBar->AddButton()->SetImageIndex(image);
    toolBar->SetParent(form.get());
    status = new StatusBar(form.get());
    for (int width : {200, 60, 0}) status->AddPanel().SetWidth(width);
    status->Panels(0).SetText(u"Ready");
    status->Panels(1).SetText(u"INS");
    status->Panels(2).SetText(u"UTF-8");
    status->SetParent(form.get());
    side = new Panel(form.get());
    side->SetBounds(0, 0, 160, 100);
    side->SetAlign(Align::Right);
    side->SetCaption(u"side");
    side->SetParent(form.get());
    splitter = new Splitter(form.get());
    splitter->SetAlign(Align::Right);
    splitter->SetBounds(0, 0, 5, 5);
    splitter->SetParent(form.get());
    pages = new PageControl(form.get());
    pages->SetAlign(Align::Client);
    pages->SetParent(form.get());
    for (const char16_t* caption : {u"first.qel", u"second.qel"}) {
      auto* sheet = new TabSheet(form.get());
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages);
    }
  }
  // The bars span the client width; the side panel keeps its width at the
  // right edge; the pages fill what is left between the bars.
  void ExpectLayout() {
    const Size size = ClientSize(form.get());
    const int top = toolBar->Height();
    const int bottom = size.cy - status->Height();
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, size.cy);
    EXPECT_EQ(ActualRect(toolBar), (Rect{0, 0, size.cx, top}));
    EXPECT_EQ(ActualRect(status), (Rect{0, bottom, size.cx, size.cy}));
    EXPECT_EQ(ActualRect(side), (Rect{size.cx - 160, top, size.cx, bottom}));
    EXPECT_EQ(ActualRect(splitter), (Rect{size.cx - 165, top, size.cx - 160, bottom}));
    EXPECT_EQ(ActualRect(pages), (Rect{0, top, size.cx - 165, bottom}));
    EXPECT_EQ(ActualRect(pages->Pages(0)), pages->DisplayRect());
    EXPECT_EQ(status->PanelRect(2).right, size.cx);
  }
  std::unique_ptr<Form> form;
  ToolBar* toolBar;
  StatusBar* status;
  Panel* side;
  Splitter* splitter;
  PageControl* pages;
};

TEST(Win32Forms, TheChromeTakesItsPlaceInTheAlignedLayout) {
  ChromeLayoutForm chrome;
  chrome.form->Show();
  ASSERT_NE(::GetMenu(HwndOf(chrome.form.get())), nullptr);
  chrome.ExpectLayout();
  ::SetWindowPos(HwndOf(chrome.form.get()), nullptr, 0, 0, 820, 560, SWP_NOMOVE | SWP_NOZORDER);
  chrome.ExpectLayout();
  ::SetWindowPos(HwndOf(chrome.form.get()), nullptr, 0, 0, 480, 330, SWP_NOMOVE | SWP_NOZORDER);
  chrome.ExpectLayout();
  if (const char* path = std::getenv("QEL_SCREENSHOT")) {
    ::SetWindowPos(HwndOf(chrome.form.get()), nullptr, 0, 0, 700, 460, SWP_NOMOVE | SWP_NOZORDER);
    ::RedrawWindow(HwndOf(chrome.form.get()), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    int rounds = 0;
    PumpUntil([&] { return ++rounds > 50; });
    SaveScreenshot(HwndOf(chrome.form.get()), path);
  }
}

// A modal dialog whose OnShow records whether the other form was disabled.
struct Dialog : Object {
  Form* other = nullptr;
  bool otherEnabled = true;
  void Shown(Object*) { otherEnabled = ::IsWindowEnabled(reinterpret_cast<HWND>(other->Handle())) != 0; }
};

TEST(Win32Forms, AModalFormPumpsUntilItIsClosed) {
  Form main(nullptr);
  main.SetBounds(10, 10, 200, 100);
  main.Show();
  Form dialog(nullptr);
  Dialog watcher;
  watcher.other = &main;
  dialog.OnShow = NotifyEvent(&watcher, &Dialog::Shown);
  ::PostMessageW(HwndOf(&dialog), WM_CLOSE, 0, 0);
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_FALSE(watcher.otherEnabled);
  EXPECT_TRUE(::IsWindowEnabled(HwndOf(&main)));
  EXPECT_FALSE(::IsWindowVisible(HwndOf(&dialog)));
}

TEST(Win32Forms, AnotherProgramFindsTheFormByItsClassAndDropsLongNames) {
  Form form(nullptr);
  form.SetWindowClassName(u"TfIDE");
  form.SetAcceptsFiles(true);
  struct Drops : Object {
    std::vector<String> names;
    void Dropped(Object*, const DroppedFiles& files) { names = files.names; }
  } drops;
  form.OnFilesDropped = FilesDroppedEvent(&drops, &Drops::Dropped);
  form.Show();
  EXPECT_EQ(::FindWindowW(L"TfIDE", nullptr), HwndOf(&form));

  // The hand-off block another instance builds: the 8-bit name after a
  // 24-byte header, ended by two zero bytes; the name is longer than the
  // classic path limit.
  std::string name = "C:\\";
  while (name.size() < 300) name += "folder\\";
  name += "script.qel";
  HGLOBAL block = ::GlobalAlloc(0x2042, name.size() + 26);
  ASSERT_NE(block, nullptr);
  auto* bytes = static_cast<unsigned char*>(::GlobalLock(block));
  bytes[0] = 24;
  std::memcpy(bytes + 24, name.data(), name.size());
  ::GlobalUnlock(block);
  ::PostMessageW(::FindWindowW(L"TfIDE", nullptr), WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
  ASSERT_TRUE(PumpUntil([&] { return !drops.names.empty(); }));
  ASSERT_EQ(drops.names.size(), 1u);
  EXPECT_EQ(drops.names[0], FromUtf8(name));
}

struct Counter : Object {
  int runs = 0;
  int reports = 0;
  String reported;
  void Run(Object*) { ++runs; }
  void Fail(Object*) { throw std::runtime_error("action failed"); }
  void Report(Object*, const std::exception& error) {
    ++reports;
    reported = FromUtf8(error.what());
  }
};

TEST(Win32Forms, AShortCutRunsItsActionAndAFailingHandlerIsReported) {
  Form form(nullptr);
  auto* panel = new Panel(&form);
  panel->TabStop = true;
  panel->SetParent(&form);
  auto* list = new ActionList(&form);
  Counter counter;
  auto* run = new Action(&form);
  run->SetActionList(list);
  run->SetShortCut(TextToShortCut(u"F5"));
  run->OnExecute = NotifyEvent(&counter, &Counter::Run);
  auto* fail = new Action(&form);
  fail->SetActionList(list);
  fail->SetShortCut(TextToShortCut(u"F6"));
  fail->OnExecute = NotifyEvent(&counter, &Counter::Fail);
  TheApplication().OnException = ExceptionEvent(&counter, &Counter::Report);
  form.Show();
  panel->SetFocus();
  ::PostMessageW(HwndOf(panel), WM_KEYDOWN, VK_F5, 0);
  ::PostMessageW(HwndOf(panel), WM_KEYDOWN, VK_F6, 0);
  EXPECT_TRUE(PumpUntil([&] { return counter.runs == 1 && counter.reports == 1; }));
  EXPECT_EQ(counter.reported, u"action failed");
  TheApplication().OnException = nullptr;
}

}  // namespace
