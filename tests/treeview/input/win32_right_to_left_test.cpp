// A right-to-left text tree without columns in a real window under Windows
// (Wine): its captions are painted at the right edge, where DisplayRect
// says, and a click of the system's mouse on one focuses and selects its
// node.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "tests/toolkit/placed_control.h"
#include "tests/toolkit/win32_pump.h"
#include "tests/toolkit/win32_screenshot.h"
#include "toolkit/controls/form.h"
#include "treeview/text/lazy_string_tree.h"

namespace win32_right_to_left_test {

using namespace toolkit;
using namespace treeview;

namespace {

// Counts a pixel as caption text when each of its red, green and blue channels is under 96 of 255.
bool Dark(COLORREF color) { return GetRValue(color) < 96 && GetGValue(color) < 96 && GetBValue(color) < 96; }

// Puts a right-to-left string tree with three root captions on a form that is on screen, so that
// pixels and system input can be tested.
class RightToLeftTreeWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    form = FormAt(60, 60, 360, 220);
    tree = PlaceOn<TLazyStringTree>(*form, 10, 10, 300, 160);
    tree->SetBiDiMode(BiDiMode::RightToLeft);
    tree->OnGetText = {this, &RightToLeftTreeWin32::GetText};
    for (const char16_t* text : {u"Alpha", u"Beta", u"Gamma"}) texts[tree->AddChild(nullptr)] = text;
    // Showing the form alone is not enough. The test waits until the window is visible, then
    // forces a synchronous paint, so the pixels read later are already on the screen.
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(Window()) != 0; }));
    ::RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    TheApplication().ProcessMessages();
  }
  // The map's operator[] gives an empty caption for a node it does not know.
  void GetText(TBaseLazyTree*, TLTNode* n, int, TVSTTextType, String& text) { text = texts[n]; }
  HWND Window() { return reinterpret_cast<HWND>(tree->Handle()); }
  // Converts client coordinates to screen coordinates and reads from the screen's device context.
  // The result is what is actually displayed, so the window must not be covered.
  COLORREF ClientPixel(int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(Window(), &p);
    HDC screen = ::GetDC(nullptr);
    const COLORREF color = ::GetPixel(screen, p.x, p.y);
    ::ReleaseDC(nullptr, screen);
    return color;
  }

  std::unique_ptr<Form> form;
  TLazyStringTree* tree = nullptr;
  std::map<TLTNode*, String> texts;
};

// Beta is the second root node, so its caption is the middle of the three rows.
TEST_F(RightToLeftTreeWin32, AClickOnACaptionFocusesItsNode) {
  TLTNode* beta = tree->RootNode()->FirstChild->NextSibling;
  const Rect caption = tree->DisplayRect(beta, NoColumn, true);
  ASSERT_GE(caption.left, tree->ClientWidth() / 2) << "right to left the caption lies at the right";
  ASSERT_LE(caption.right, tree->ClientWidth());
  // The text is painted inside the caption's rectangle and nowhere left of it.
  bool textInside = false, textLeft = false;
  // Scans every row of the caption. Pixels inside the rectangle must include text, and those from
  // the client's left edge up to two pixels short of the caption must not.
  for (int y = caption.top; y < caption.bottom; ++y) {
    for (int x = caption.left; x < caption.right; ++x) textInside = textInside || Dark(ClientPixel(x, y));
    for (int x = 0; x < caption.left - 2; ++x) textLeft = textLeft || Dark(ClientPixel(x, y));
  }
  EXPECT_TRUE(textInside);
  EXPECT_FALSE(textLeft);

  // The system's mouse: moved there and clicked.
  POINT at{(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2};
  ::ClientToScreen(Window(), &at);
  ::SetForegroundWindow(reinterpret_cast<HWND>(form->Handle()));
  ::SetCursorPos(at.x, at.y);
  // SendInput feeds the system's input queue, so the click goes through the system's hit testing
  // like a real one. The call returns the number of events it queued, so 2 means both went in.
  INPUT clicks[2]{};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(::SendInput(2, clicks, sizeof(INPUT)), 2u);
  // The input is handled asynchronously, so the test pumps messages until the focus has moved.
  ASSERT_TRUE(PumpUntil([&] { return tree->FocusedNode() == beta; }));
  EXPECT_TRUE(tree->Selected(beta));
  EXPECT_EQ(tree->SelectedCount(), 1u);
  ::RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  TheApplication().ProcessMessages();
  // A screenshot of the desktop is saved only when the environment variable names a path.
  if (const char* path = std::getenv("QEL_SCREENSHOT")) SaveScreenshot(::GetDesktopWindow(), path);
}

}  // namespace

}  // namespace win32_right_to_left_test
