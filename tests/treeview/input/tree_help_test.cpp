// F1 in a tree: the focused node and its ancestors are asked for a help
// topic, then the control and its parents, and the application's help hook
// receives the first one given.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/panel.h"
#include "toolkit/core/virtual_keys.h"
#include "treeview/header/lt_header.h"

using namespace treeview;

namespace tree_help_test {

// Collects what the help tests observe. Ask records every node and column it is asked about, and
// sets the context only for nodes listed in answers; the last matching pair wins. Show records
// every context that reaches the application.
struct HelpOwner {
  // The context answered per node; 0 for the others.
  std::vector<std::pair<TLTNode*, int>> answers;
  std::vector<std::pair<TLTNode*, int>> asked;  // node and column
  std::vector<int> shown;
  void Ask(TBaseLazyTree*, TLTNode* node, int column, int& context) {
    asked.emplace_back(node, column);
    for (const auto& [answering, value] : answers)
      if (answering == node) context = value;
  }
  // Setting handled to true marks the request as taken. Recording the context lets a test check
  // exactly which context the search settled on.
  void Show(toolkit::Object*, int context, bool& handled) {
    shown.push_back(context);
    handled = true;
  }
};

// Builds a chain of three nodes, top, middle and leaf, with the focus on the leaf. The tree sits
// inside a panel so that the parent's help context can be tested.
class TreeHelp : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    parent = std::make_unique<toolkit::Panel>(nullptr);
    tree->SetParent(parent.get());
    // The application object is shared by every test. TearDown clears this hook so it never points
    // at a fixture that is already gone.
    toolkit::TheApplication().OnHelp = {&owner, &HelpOwner::Show};
    top = tree->AddChild(nullptr);
    middle = tree->AddChild(top);
    leaf = tree->AddChild(middle);
    tree->SetFocusedNode(leaf);
  }
  void TearDown() override {
    toolkit::TheApplication().OnHelp = {};
    // Unparents the tree before the base teardown releases it, so the panel, destroyed later with
    // the fixture, no longer lists it.
    tree->SetParent(nullptr);
    TreeTest::TearDown();
  }
  // Delivers F1 through Perform, so no window or message loop is needed.
  void F1() { tree->Perform(toolkit::msg::KeyDown, toolkit::vk::F1, 0); }

  std::unique_ptr<toolkit::Panel> parent;
  HelpOwner owner;
  TLTNode* top = nullptr;
  TLTNode* middle = nullptr;
  TLTNode* leaf = nullptr;
};

// The leaf has no answer and the middle node gives 42. The walk therefore stops at the middle
// node, so the top node and its 7 are never reached.
TEST_F(TreeHelp, TheFocusedNodeIsAskedThenItsAncestorsUntilOneAnswers) {
  tree->OnGetHelpContext = {&owner, &HelpOwner::Ask};
  owner.answers = {{middle, 42}, {top, 7}};
  F1();
  ASSERT_EQ(owner.asked.size(), 2u);
  EXPECT_EQ(owner.asked[0].first, leaf);
  EXPECT_EQ(owner.asked[1].first, middle);
  EXPECT_EQ(owner.asked[0].second, 0) << "no column: 0";
  EXPECT_EQ(owner.shown, std::vector<int>{42});
}

// With columns present, the focused column, here 2, is passed to the event in place of 0.
TEST_F(TreeHelp, TheFocusedColumnIsPassed) {
  for (int i = 0; i < 3; ++i) tree->Header().Columns().Add();
  tree->SetFocusedColumn(2);
  tree->OnGetHelpContext = {&owner, &HelpOwner::Ask};
  owner.answers = {{leaf, 3}};
  F1();
  ASSERT_EQ(owner.asked.size(), 1u);
  EXPECT_EQ(owner.asked[0].second, 2);
  EXPECT_EQ(owner.shown, std::vector<int>{3});
}

// At first no node answers, so all three are asked, the control's unset context is passed over,
// and the panel's 9 is used. Once the control has 5, that wins.
TEST_F(TreeHelp, WithoutANodesContextTheControlAndThenItsParentsAnswer) {
  tree->OnGetHelpContext = {&owner, &HelpOwner::Ask};
  parent->SetHelpContext(9);
  F1();
  EXPECT_EQ(owner.asked.size(), 3u) << "the leaf, the middle and the top node";
  EXPECT_EQ(owner.shown, std::vector<int>{9}) << "the parent's";
  tree->SetHelpContext(5);
  F1();
  EXPECT_EQ(owner.shown, (std::vector<int>{9, 5})) << "the control's own first";
  // Without the event the nodes are not asked.
  tree->OnGetHelpContext = {};
  owner.asked.clear();
  F1();
  EXPECT_TRUE(owner.asked.empty());
  EXPECT_EQ(owner.shown.back(), 5);
}

// With nothing set, F1 calls no hook. HelpContext(0) returns false without calling it, while 12
// reaches the hook, which handles it.
TEST_F(TreeHelp, NoContextOpensNoHelp) {
  F1();
  EXPECT_TRUE(owner.shown.empty());
  EXPECT_FALSE(toolkit::TheApplication().HelpContext(0));
  EXPECT_TRUE(toolkit::TheApplication().HelpContext(12));
  EXPECT_EQ(owner.shown, std::vector<int>{12});
}

}  // namespace tree_help_test
