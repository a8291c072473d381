// What a click on a caption does to the focus: it moves through the tree's
// focus operation, so toAutoExpand opens the clicked node and closes the
// sibling that had the focus, and a press on a node that was already
// selected makes an edit pending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/treeview/tree_fixture.h"

namespace click_focus_test {

using namespace treeview;

namespace {

class ClickFocusTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    tree = std::make_unique<CaptionTree>(nullptr);
    tree->SetBounds(0, 0, 300, 200);
    tree->HandleNeeded();
    // Two top-level nodes with two children each, both closed.
    Grow(nullptr, 3);
    Grow(At("0"), 2);
    Grow(At("1"), 2);
  }
  // A press and release on the caption of a top-level node in row `row`.
  void ClickCaption(int row, std::uintptr_t keys = toolkit::mkLButton) {
    const std::intptr_t at = toolkit::PackPoint(30, row * 18 + 5);
    tree->Perform(toolkit::msg::LButtonDown, keys, at);
    tree->Perform(toolkit::msg::LButtonUp, keys & ~std::uintptr_t(toolkit::mkLButton), at);
  }
  void AutoExpand() {
    TLTAutoOptions options = tree->TreeOptions().AutoOptions();
    options.Include(toAutoExpand);
    tree->TreeOptions().SetAutoOptions(options);
  }
};

TEST_F(ClickFocusTest, AClickOpensTheNodeAndClosesTheSiblingLeftWithAutoExpand) {
  AutoExpand();
  std::vector<std::string> focused;
  struct Watch {
    std::vector<std::string>* seen;
    void Changed(TBaseLazyTree*, TLTNode* node, int) { seen->push_back(node ? std::to_string(node->Index) : "nil"); }
  } watch{&focused};
  tree->OnFocusChanged = {&watch, &Watch::Changed};
  ClickCaption(0);
  EXPECT_EQ(tree->FocusedNode(), At("0"));
  EXPECT_TRUE(tree->IsExpanded(At("0")));
  // Node 1 now lies below node 0's two children.
  ClickCaption(3);
  EXPECT_EQ(tree->FocusedNode(), At("1"));
  EXPECT_TRUE(tree->IsExpanded(At("1")));
  EXPECT_FALSE(tree->IsExpanded(At("0"))) << "the sibling that had the focus closes";
  EXPECT_EQ(focused, (std::vector<std::string>{"0", "1"})) << "one focus event per click";
  // A node without children only takes the focus; the open sibling closes.
  ClickCaption(4);
  EXPECT_EQ(tree->FocusedNode(), At("2"));
  EXPECT_FALSE(tree->IsExpanded(At("1")));
}

TEST_F(ClickFocusTest, WithoutAutoExpandAClickOnlyFocuses) {
  ClickCaption(0);
  EXPECT_EQ(tree->FocusedNode(), At("0"));
  EXPECT_FALSE(tree->IsExpanded(At("0")));
}

TEST_F(ClickFocusTest, APressOnAnAlreadySelectedNodeMakesAnEditPendingFocusedOrNot) {
  TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
  misc.Include(toEditable);
  tree->TreeOptions().SetMiscOptions(misc);
  tree->SetFocus();
  tree->SetFocusedNode(At("0"));
  tree->SetSelected(At("1"), true);
  ASSERT_NE(tree->FocusedNode(), At("1"));
  tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(30, 18 + 5));
  EXPECT_TRUE(tree->TreeStates().Has(tsEditPending));
  tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(30, 18 + 5));
  EXPECT_TRUE(tree->TreeStates().Has(tsEditPending)) << "the release starts the edit timer";
  // A node that was not selected before the press takes no edit.
  tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(30, 2 * 18 + 5));
  EXPECT_FALSE(tree->TreeStates().Has(tsEditPending));
  tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(30, 2 * 18 + 5));
}

}  // namespace

}  // namespace click_focus_test
