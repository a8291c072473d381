// The fixed area's width limits: shrinking past the columns' minimums takes
// from the widest column first, and the area ends within its limit also
// when the new widths hide a scroll bar.
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"
#include "treeview/header/lt_header.h"

namespace fixed_area_limits_test {

using namespace treeview;

namespace {

class FixedAreaTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    tree->SetBounds(0, 0, 400, 200);
    tree->HandleNeeded();
  }
  TLazyTreeColumn* AddColumn(int width, int minWidth, bool fixed) {
    TLazyTreeColumn* column = tree->Header().Columns().Add();
    column->SetMinWidth(minWidth);
    column->SetWidth(width);
    if (fixed) column->SetOptions(column->Options() | TLTColumnOptions{coFixed});
    return column;
  }
  int Highest(int percent) { return tree->ClientWidth() * percent / 100; }
};

TEST_F(FixedAreaTest, ShrinkingBelowTheMinimumsTakesFromTheWidestColumn) {
  TLazyTreeColumn* wide = AddColumn(300, 100, true);
  TLazyTreeColumn* narrow = AddColumn(120, 120, true);
  tree->Header().FixedAreaConstraints().SetMaxWidthPercent(50);
  EXPECT_LE(tree->Header().Columns().FixedAreaWidth(), Highest(50));
  EXPECT_EQ(narrow->Width(), 120) << "the narrow column keeps its minimum";
  EXPECT_LT(wide->Width(), 100);
}

// Both fixed columns must go below their minimums, and the first new width
// already lets the content fit beside the third column.
TEST_F(FixedAreaTest, TheAreaEndsWithinItsLimitWhenTheWidthsHideTheHorizontalBar) {
  AddColumn(200, 150, true);
  AddColumn(200, 150, true);
  AddColumn(100, 10, false);
  ASSERT_GT(tree->RangeX(), tree->ClientWidth());
  const int heightWithBar = tree->ClientHeight();
  tree->Header().FixedAreaConstraints().SetMaxWidthPercent(50);
  EXPECT_GT(tree->ClientHeight(), heightWithBar) << "the horizontal bar went";
  EXPECT_LE(tree->Header().Columns().FixedAreaWidth(), Highest(50));
  EXPECT_GE(tree->Header().Columns().FixedAreaWidth(), Highest(50) - 1);
}

}  // namespace

}  // namespace fixed_area_limits_test
