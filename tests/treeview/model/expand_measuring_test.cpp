// Expanding a node of a tree with variable node heights measures the
// children first, so the heights and the scrolling that make room for them
// count their real rows.
#include "tests/treeview/tree_fixture.h"

namespace expand_measuring_test {

using namespace treeview;

namespace {

// Top-level rows keep 18 pixels, children measure 30.
struct Owner {
  int measured = 0;
  void Measure(TBaseLazyTree* tree, toolkit::Canvas&, TLTNode* node, int& height) {
    ++measured;
    if (tree->NodeDepth(node) > 0) height = 30;
  }
};

TEST_F(TreeTest, ExpandingMeasuresTheChildrenAndScrollsThemIntoView) {
  Owner owner;
  tree = std::make_unique<CaptionTree>(nullptr);
  tree->SetBounds(0, 0, 200, 100);
  tree->HandleNeeded();
  tree->OnMeasureItem = {&owner, &Owner::Measure};
  tree->TreeOptions().SetMiscOptions(Switched(tree->TreeOptions().MiscOptions(), toVariableNodeHeight, true));
  ASSERT_TRUE(tree->TreeOptions().AutoOptions().Has(toAutoScrollOnExpand));
  Grow(nullptr, 6);
  Grow(At("2"), 2);
  tree->ToggleNode(At("2"));
  EXPECT_EQ(At("2.0")->NodeHeight, 30);
  EXPECT_EQ(At("2.1")->NodeHeight, 30);
  EXPECT_EQ(At("2")->TotalHeight, 18u + 60u);
  // Both children in view, the node too.
  EXPECT_EQ(tree->OffsetY(), tree->ClientHeight() - (36 + 18 + 60));
  EXPECT_EQ(tree->DisplayRect(At("2.1"), NoColumn, false).bottom, tree->ClientHeight());
  EXPECT_GE(tree->DisplayRect(At("2"), NoColumn, false).top, 0);
  EXPECT_TREE_SOUND(*tree);
}

}  // namespace

}  // namespace expand_measuring_test
