// The scroll ranges and bars follow every change of the nodes on a live
// window, without the caller asking; AlwaysVisible bars stay, disabled.
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"

namespace scroll_ranges_test {

using namespace treeview;
using toolkit::ScrollBarKind;

namespace {

class ScrollRangeTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    tree->SetBounds(0, 0, 200, 100);
    tree->HandleNeeded();
  }
  void TearDown() override { tree.reset(); }
};

TEST_F(ScrollRangeTest, TheRangesFollowAddsDeletesCountsAndToggles) {
  Grow(nullptr, 50);
  EXPECT_EQ(tree->RangeY(), 50 * 18);
  EXPECT_TRUE(tree->VerticalScrollBarShown());
  EXPECT_EQ(tree->GetScrollInfo(ScrollBarKind::Vertical).max, 50 * 18);
  tree->SetChildCount(At("0"), 100);
  EXPECT_EQ(tree->RangeY(), 50 * 18);
  tree->ToggleNode(At("0"));
  EXPECT_EQ(tree->RangeY(), 150 * 18);
  tree->ToggleNode(At("0"));
  EXPECT_EQ(tree->RangeY(), 50 * 18);
  tree->SetChildCount(nullptr, 60);
  EXPECT_EQ(tree->RangeY(), 60 * 18);
  tree->DeleteNode(At("59"));
  EXPECT_EQ(tree->RangeY(), 59 * 18);
  tree->DeleteChildren(nullptr);
  EXPECT_EQ(tree->RangeY(), 0);
  EXPECT_FALSE(tree->VerticalScrollBarShown());
  // Inside a bracket nothing moves until the outermost end.
  tree->BeginUpdate();
  Grow(nullptr, 20);
  EXPECT_FALSE(tree->VerticalScrollBarShown());
  tree->EndUpdate();
  EXPECT_EQ(tree->RangeY(), 20 * 18);
  EXPECT_TRUE(tree->VerticalScrollBarShown());
}

TEST_F(ScrollRangeTest, AnAlwaysVisibleBarIsDisabledNotHidden) {
  tree->ScrollBarOptions().SetAlwaysVisible(true);
  Grow(nullptr, 2);
  EXPECT_TRUE(tree->VerticalScrollBarShown());
  EXPECT_TRUE(tree->GetScrollInfo(ScrollBarKind::Vertical).disableNoScroll);
  tree->ScrollBarOptions().SetAlwaysVisible(false);
  tree->RefreshScrollBars(false);
  EXPECT_FALSE(tree->VerticalScrollBarShown());
}

TEST_F(ScrollRangeTest, ShowingABarIsReported) {
  struct Shown {
    int vertical = 0, horizontal = 0;
    void Show(TBaseLazyTree*, ScrollBarKind bar, bool show) {
      EXPECT_TRUE(show);
      ++(bar == ScrollBarKind::Vertical ? vertical : horizontal);
    }
  } shown;
  tree->OnShowScrollbar = {&shown, &Shown::Show};
  Grow(nullptr, 2);
  EXPECT_EQ(shown.vertical, 0);  // the nodes fit
  Grow(nullptr, 20);
  EXPECT_GT(shown.vertical, 0);
  EXPECT_EQ(shown.horizontal, 0);
}

TEST_F(ScrollRangeTest, AnExpandScrollsItsChildrenIntoViewKeepingTheNode) {
  Grow(nullptr, 20);
  Grow(At("3"), 10);
  Grow(At("0"), 3);
  tree->ToggleNode(At("0"));  // fits: nothing moves
  EXPECT_EQ(tree->OffsetY(), 0);
  tree->ToggleNode(At("0"));
  tree->ToggleNode(At("3"));  // 11 rows from y 54: the node goes to the top, no further
  EXPECT_EQ(tree->OffsetY(), -54);
  tree->ToggleNode(At("3"));
  tree->SetOffsetY(0);
  TLTAutoOptions options = tree->TreeOptions().AutoOptions();
  options.Exclude(toAutoScrollOnExpand);
  tree->TreeOptions().SetAutoOptions(options);
  tree->ToggleNode(At("3"));
  EXPECT_EQ(tree->OffsetY(), 0);
  tree->ToggleNode(At("3"));
  // With children above the view follows the node down.
  tree->TreeOptions().SetPaintOptions(kDefaultPaintOptions | TLTPaintOptions{toChildrenAbove});
  tree->SetOffsetY(-36);
  tree->ToggleNode(At("3"));
  EXPECT_EQ(tree->OffsetY(), -36 - 180);
}

}  // namespace

}  // namespace scroll_ranges_test
