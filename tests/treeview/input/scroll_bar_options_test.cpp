// The scroll bar options take effect as they are set: the bars appear or go
// at once, and the next line scroll takes the new step.
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"

using namespace treeview;
using toolkit::ScrollBarKind;

namespace scroll_bar_options_test {

// Builds the window right away in a 200 by 100 client, so each option change acts on a live window
// rather than only being stored.
class ScrollBarOptionsTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    tree->SetBounds(0, 0, 200, 100);
    tree->HandleNeeded();
  }
  // One step down; the test below shows it moves the offset by the vertical increment in force at
  // that moment.
  void LineDown() { tree->Perform(toolkit::msg::VScroll, 1, 0); }
};

TEST_F(ScrollBarOptionsTest, TheBarsFollowTheOptionsAtOnce) {
  // Twenty rows overflow the 100-pixel client, so the vertical bar must already show before any
  // option changes.
  Grow(nullptr, 20);
  ASSERT_TRUE(tree->VerticalScrollBarShown());
  const toolkit::WindowHandle before = tree->Handle();
  // Dropping the vertical bar rebuilds the window, which the changed handle proves.
  tree->ScrollBarOptions().SetScrollBars(ssHorizontal);
  EXPECT_NE(tree->Handle(), before) << "the window is built again";
  EXPECT_FALSE(tree->VerticalScrollBarShown());
  tree->ScrollBarOptions().SetScrollBars(ssBoth);
  EXPECT_TRUE(tree->VerticalScrollBarShown());
  // A bar that always shows stays with too little content, disabled.
  tree->DeleteChildren(nullptr);
  EXPECT_FALSE(tree->VerticalScrollBarShown());
  tree->ScrollBarOptions().SetAlwaysVisible(true);
  EXPECT_TRUE(tree->VerticalScrollBarShown());
  // With nothing to scroll, the always-visible bar stays shown but disabled rather than hidden.
  EXPECT_TRUE(tree->GetScrollInfo(ScrollBarKind::Vertical).disableNoScroll);
  tree->ScrollBarOptions().SetAlwaysVisible(false);
  EXPECT_FALSE(tree->VerticalScrollBarShown());
  // The same value changes nothing.
  const toolkit::WindowHandle kept = tree->Handle();
  // Repeating the current values must not rebuild the window, so the handle stays the same.
  tree->ScrollBarOptions().SetAlwaysVisible(false);
  tree->ScrollBarOptions().SetScrollBars(ssBoth);
  EXPECT_EQ(tree->Handle(), kept);
}

TEST_F(ScrollBarOptionsTest, AWindowlessTreeOnlyStoresThem) {
  TBaseLazyTree other(nullptr);
  other.ScrollBarOptions().SetAlwaysVisible(true);
  other.ScrollBarOptions().SetScrollBars(ssVertical);
  // The options are kept without making a window; they are applied when HandleNeeded builds one
  // below.
  EXPECT_FALSE(other.HandleAllocated());
  EXPECT_TRUE(other.ScrollBarOptions().AlwaysVisible());
  other.SetBounds(0, 0, 200, 100);
  other.HandleNeeded();
  EXPECT_TRUE(other.VerticalScrollBarShown()) << "the window is made with the bar";
}

TEST_F(ScrollBarOptionsTest, TheNextLineScrollTakesTheNewStep) {
  Grow(nullptr, 40);
  LineDown();
  // The default step is 20 pixels, so one line down gives -20.
  EXPECT_EQ(tree->OffsetY(), -20);
  tree->ScrollBarOptions().SetVerticalIncrement(7);
  LineDown();
  // The new step adds to the old offset: -20 - 7 = -27.
  EXPECT_EQ(tree->OffsetY(), -27);
  // Assigning copies every option, each taking effect.
  TBaseLazyTree other(nullptr);
  other.ScrollBarOptions().SetVerticalIncrement(3);
  other.ScrollBarOptions().SetHorizontalIncrement(5);
  other.ScrollBarOptions().SetScrollBarStyle(sbm3D);
  other.ScrollBarOptions().SetScrollBars(ssHorizontal);
  tree->ScrollBarOptions().Assign(&other.ScrollBarOptions());
  EXPECT_EQ(tree->ScrollBarOptions().VerticalIncrement(), 3);
  EXPECT_EQ(tree->ScrollBarOptions().HorizontalIncrement(), 5);
  EXPECT_EQ(tree->ScrollBarOptions().ScrollBarStyle(), sbm3D);
  EXPECT_EQ(tree->ScrollBarOptions().ScrollBars(), ssHorizontal);
  // ssHorizontal came over with the assignment and took effect, so the vertical bar is gone.
  EXPECT_FALSE(tree->VerticalScrollBarShown());
}

}  // namespace scroll_bar_options_test
