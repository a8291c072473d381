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

// Setters that move the content keep the bars in step with it.
TEST_F(ScrollRangeTest, SettersThatMoveTheContentUpdateTheBars) {
  Grow(nullptr, 20);
  ASSERT_EQ(tree->RangeY(), 360);
  tree->SetBottomSpace(100);
  EXPECT_EQ(tree->RangeY(), 460);
  EXPECT_EQ(tree->GetScrollInfo(ScrollBarKind::Vertical).max, 460);
  // Without columns the content is as wide as the indented rows (margin 4).
  ASSERT_EQ(tree->RangeX(), 18 + 4);
  tree->SetIndent(50);
  EXPECT_EQ(tree->RangeX(), 50 + 4);
  // A new default height brings the focused node back into view.
  tree->SetFocusedNode(At("19"));
  tree->SetOffsetY(0);
  tree->SetDefaultNodeHeight(20);
  const toolkit::Rect r = tree->DisplayRect(At("19"), NoColumn, false);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.bottom, tree->ClientHeight());
}

// The bars show where the rows are, also after an update bracket moved them
// while the window did not draw, and when the window is made scrolled.
TEST_F(ScrollRangeTest, TheThumbsShowTheOffsetsWheneverTheWindowGetsItsBars) {
  auto& backend = dynamic_cast<toolkit::headless::HeadlessBackend&>(toolkit::CurrentBackend());
  auto drawn = [&] { return backend.Window(tree->Handle())->scrollDrawn[1].pos; };
  Grow(nullptr, 50);
  tree->SetOffsetY(-100);
  ASSERT_EQ(drawn(), 100);
  tree->BeginUpdate();
  tree->SetOffsetY(-500);
  tree->EndUpdate();
  EXPECT_EQ(tree->OffsetY(), -500);
  EXPECT_EQ(drawn(), 500);
  // Scrolled before it has a window.
  tree = std::make_unique<TBaseLazyTree>(nullptr);
  tree->SetBounds(0, 0, 200, 100);
  Grow(nullptr, 50);
  tree->UpdateRanges();
  tree->SetOffsetY(-300);
  tree->HandleNeeded();
  EXPECT_EQ(drawn(), 300);
}

}  // namespace

}  // namespace scroll_ranges_test
