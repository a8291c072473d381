// A tree's hint window under Windows (Wine): a tooltip over a cut-off
// caption, drawn over the captured screen with its shadow, and a drag image
// blended onto the real screen and taken away again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "tests/toolkit/placed_control.h"
#include "tests/toolkit/win32_pump.h"
#include "tests/toolkit/win32_screenshot.h"
#include "toolkit/controls/form.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/hints/lazy_tree_hint_window.h"
#include "treeview/text/lazy_string_tree.h"

namespace win32_hint_test {

using namespace toolkit;
using namespace treeview;

namespace {

COLORREF ScreenPixel(int x, int y) {
  // The desktop's device context is released before returning.
  HDC screen = ::GetDC(nullptr);
  const COLORREF color = ::GetPixel(screen, x, y);
  ::ReleaseDC(nullptr, screen);
  return color;
}

// The real Win32 backend: three rows, the middle one wider than the 150-pixel tree.
class TreeHintWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    TheApplication().SetShowHint(true);
    form = FormAt(40, 40, 360, 220);
    form->SetShowHint(true);
    tree = PlaceOn<TLazyStringTree>(*form, 8, 8, 150, 160);
    tree->OnGetText = {this, &TreeHintWin32::GetText};
    for (const char16_t* text : {u"Short", u"A caption much longer than the tree is wide", u"Third"})
      texts[tree->AddChild(nullptr)] = text;
    form->Show();
    // Waits until the tree's window is really visible before any test moves the cursor.
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(reinterpret_cast<HWND>(tree->Handle())) != 0; }));
  }
  void TearDown() override {
    TheApplication().CancelHint();
    form.reset();
  }
  void GetText(TBaseLazyTree*, TLTNode* n, int, TVSTTextType, String& text) { text = texts[n]; }

  std::unique_ptr<Form> form;
  TLazyStringTree* tree = nullptr;
  std::map<TLTNode*, String> texts;
};

TEST_F(TreeHintWin32, ATooltipCoversTheCutOffCaption) {
  tree->SetHintMode(hmTooltip);
  tree->SetHintAnimation(hatSlide);
  tree->SetAnimationDuration(60);
  // Over the second row's caption: rows are 18 pixels high, so y 23 lies in the second.
  const Point over = tree->ClientToScreen({40, 18 + 5});
  ::SetCursorPos(over.x, over.y);
  TheApplication().ActivateHint(over);
  // The slide runs on real time, so messages are pumped until the hint shows.
  ASSERT_TRUE(PumpUntil([&] { return TheApplication().HintShowing(); }));
  auto* window = dynamic_cast<TLazyTreeHintWindow*>(TheApplication().CurrentHintWindow());
  ASSERT_NE(window, nullptr);
  HWND hint = reinterpret_cast<HWND>(window->Handle());
  ASSERT_TRUE(::IsWindowVisible(hint));
  RECT r{};
  ::GetWindowRect(hint, &r);
  // The window's corner is the hint rectangle's left at the second row's top.
  const Point corner = tree->ClientToScreen({tree->LastHintRect().left, 18});
  EXPECT_EQ(r.left, corner.x);
  EXPECT_EQ(r.top, corner.y);
  // 150 - 22 = 128, the room from the caption's start to the tree's right edge.
  EXPECT_GT(r.right - r.left, 150 - 22) << "wider than the caption's cell";
  EXPECT_EQ(window->HintData().HintText, u"A caption much longer than the tree is wide");
  // The face in the info colour; the shadow darkens what lies below.
  const COLORREF face = ::GetSysColor(COLOR_INFOBK);
  // Pumping goes on until the face pixel inside the frame shows the info colour.
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(r.left + 2, r.top + 2) == face; }));
  // Background is the screen captured under the window; the shadow corner must be no brighter in
  // red or green.
  const COLORREF under = window->Background().Pixel(r.right - r.left - 1, r.bottom - r.top - 1);
  const COLORREF shadow = ScreenPixel(r.right - 1, r.bottom - 1);
  EXPECT_LE(GetRValue(shadow), GetRValue(under));
  EXPECT_LE(GetGValue(shadow), GetGValue(under));
  // A screenshot of the desktop is saved only when the variable names a path.
  if (const char* path = std::getenv("QEL_SCREENSHOT")) SaveScreenshot(::GetDesktopWindow(), path);
}

TEST_F(TreeHintWin32, ADragImageBlendsOntoTheScreenAndLeavesItAsItWas) {
  ::RedrawWindow(reinterpret_cast<HWND>(form->Handle()), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  TheApplication().ProcessMessages();
  Bitmap picture(40, 20);
  picture.Fill(clBlue);
  std::unique_ptr<TLTDragImage> image = TLTDragImage::ForTree(tree);
  // Without fading, the image is blended fully at once.
  image->Fade = false;
  const Point at = tree->ClientToScreen({10, 10});
  ::SetCursorPos(at.x, at.y);
  const COLORREF before = ScreenPixel(at.x + 5, at.y + 5);
  image->PrepareImages(picture, {0, 0});
  image->ShowOnScreen();
  const COLORREF shown = ScreenPixel(at.x + 5, at.y + 5);
  // Blue is the picture's 255 weighted 200/256 plus the screen's blue weighted 56/256: on a white
  // screen 255, on a black one 199.
  EXPECT_EQ(GetBValue(shown), (255u * 200 + GetBValue(before) * 56) / 256);
  image->MoveImageTo({at.x + 7, at.y + 4});
  // Finishing the drag puts back the pixel that was there before.
  image->FinishDrag();
  EXPECT_EQ(ScreenPixel(at.x + 5, at.y + 5), before);
}

}  // namespace

}  // namespace win32_hint_test
