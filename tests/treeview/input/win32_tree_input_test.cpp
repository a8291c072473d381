// A tree with a header of three columns in a real window under Windows
// (Wine): clicks, keys and the wheel arrive as posted messages, and the
// tree's state is read back.
#include <gtest/gtest.h>

#include "tests/toolkit/placed_control.h"
#include "tests/toolkit/win32_pump.h"
#include "tests/treeview/caption_tree.h"
#include "toolkit/controls/form.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace win32_tree_input_test {

using namespace toolkit;
using namespace treeview;

namespace {

// Builds a tree with a visible header of three columns, each 120 wide, and 30 root nodes, on a
// form that is shown and focused.
class TreeWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    form = FormAt(50, 50, 500, 300);
    tree = PlaceOn<CaptionTree>(*form, 5, 5, 400, 200);
    TLTHeader& header = tree->Header();
    for (int i = 0; i < 3; ++i) header.Columns().Add()->SetWidth(120);
    header.SetOptions(header.Options() | TLTHeaderOptions{hoVisible});
    tree->SetRootNodeCount(30);
    form->Show();
    tree->SetFocus();
    tree->RefreshScrollBars(true);
  }
  HWND Window() { return reinterpret_cast<HWND>(tree->Handle()); }
  // PostMessageW only queues the message. Its effects show only after the queue is pumped, which
  // is why every check waits in PumpUntil.
  void Post(UINT message, WPARAM wParam, LPARAM lParam) { ::PostMessageW(Window(), message, wParam, lParam); }

  std::unique_ptr<Form> form;
  CaptionTree* tree = nullptr;
};

// The header takes its row outside the client area, so the client height is at most the window
// height minus the header's height.
TEST_F(TreeWin32, TheHeaderTakesItsRowAboveTheClientArea) {
  RECT client{};
  ::GetClientRect(Window(), &client);
  RECT window{};
  ::GetWindowRect(Window(), &window);
  EXPECT_LE(client.bottom, window.bottom - window.top - tree->Header().Height());
  // Columns cover x 0 to 120, 120 to 240 and 240 to 360, so x 250 lies in column 2.
  EXPECT_EQ(tree->Header().Columns().ColumnAtPoint({250, 5}, true), 2);
}

TEST_F(TreeWin32, ClicksKeysAndTheWheelChangeTheTree) {
  // The label of the third row in the main column (margin 4 + root indent 18).
  Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 2 * 18 + 5));
  Post(WM_LBUTTONUP, 0, MAKELPARAM(30, 2 * 18 + 5));
  ASSERT_TRUE(PumpUntil([&] { return tree->FocusedNode() && tree->FocusedNode()->Index == 2; }));
  EXPECT_TRUE(tree->Selected(tree->FocusedNode()));
  Post(WM_KEYDOWN, VK_DOWN, 1);
  Post(WM_KEYDOWN, VK_DOWN, 1);
  // Two Down keys move the focus from index 2 to 4.
  ASSERT_TRUE(PumpUntil([&] { return tree->FocusedNode()->Index == 4; }));
  Post(WM_KEYDOWN, VK_END, 1);
  // End goes to the last of the 30 nodes, index 29.
  ASSERT_TRUE(PumpUntil([&] { return tree->FocusedNode()->Index == 29; }));
  EXPECT_LT(tree->OffsetY(), 0) << "the last node was scrolled into view";
  // The last row is aligned to the bottom, so the offset is ClientHeight minus a range of 30 × 18
  // = 540.
  EXPECT_EQ(tree->OffsetY(), tree->ClientHeight() - tree->RangeY());
  const int before = tree->OffsetY();
  POINT screen{30, 30};
  ::ClientToScreen(Window(), &screen);
  // A wheel message carries screen coordinates in lParam. A positive delta of one notch scrolls
  // the content down, which raises OffsetY.
  Post(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
  ASSERT_TRUE(PumpUntil([&] { return tree->OffsetY() > before; }));
  // One notch moves three rows, 54 pixels, unless less than that remains above, because the offset
  // stops at 0.
  EXPECT_EQ(tree->OffsetY() - before, std::min(-before, 3 * 18));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  ::GetScrollInfo(Window(), SB_VERT, &info);
  // The system's scroll bar position is the negated offset.
  EXPECT_EQ(info.nPos, -tree->OffsetY());
}

// Checks that closing an update bracket never shows a window that was hidden before or during the
// bracket.
TEST_F(TreeWin32, AnUpdateBracketHoldsPaintingButNeverShowsAHiddenTree) {
  tree->BeginUpdate();
  tree->AddChild(nullptr);
  tree->EndUpdate();
  EXPECT_TRUE(::IsWindowVisible(Window()));
  // Switching redraw on would make a hidden window visible.
  tree->SetVisible(false);
  tree->BeginUpdate();
  tree->AddChild(nullptr);
  tree->EndUpdate();
  EXPECT_FALSE(::IsWindowVisible(Window()));
  tree->SetVisible(true);
  EXPECT_TRUE(::IsWindowVisible(Window()));
  // Hidden while the bracket is open.
  tree->BeginUpdate();
  tree->SetVisible(false);
  tree->EndUpdate();
  EXPECT_FALSE(::IsWindowVisible(Window()));
  tree->SetVisible(true);
  EXPECT_TRUE(::IsWindowVisible(Window()));
}

}  // namespace

}  // namespace win32_tree_input_test
