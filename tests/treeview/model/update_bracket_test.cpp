// An owner's event that throws inside a whole-tree operation leaves the
// tree out of its update bracket and out of the states it has only while
// busy, so it repaints and animates again.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/treeview/tree_fixture.h"

namespace update_bracket_test {

using namespace treeview;

namespace {

// Its Node handler throws on every call and matches the node events that the test assigns it to.
struct Thrower {
  void Node(TBaseLazyTree*, TLTNode*) { throw std::runtime_error("owner"); }
};

class UpdateBracketTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    // Three root nodes, with two children under each of nodes 0 and 1, so there is something to
    // expand, collapse and delete.
    Grow(nullptr, 3);
    Grow(At("0"), 2);
    Grow(At("1"), 2);
  }
  // Each failing check is labelled with the operation that threw.
  void ExpectIdle(const char* what) {
    EXPECT_EQ(tree->UpdateCount(), 0) << what;
    for (TLazyTreeState s : {tsUpdating, tsExpanding, tsCollapsing, tsInAnimation})
      EXPECT_FALSE(tree->TreeStates().Has(s)) << what << " state " << s;
  }
  Thrower thrower;
};

TEST_F(UpdateBracketTest, AThrowingEventClosesTheBracketOfEveryWholeTreeOperation) {
  tree->OnExpanded = {&thrower, &Thrower::Node};
  EXPECT_THROW(tree->ExpandAll(nullptr), std::runtime_error);
  ExpectIdle("ExpandAll");
  tree->OnExpanded = nullptr;
  // Expands everything without the throwing handler, so CollapseAll has expanded nodes whose
  // collapse fires OnCollapsed.
  tree->ExpandAll(nullptr);
  tree->OnCollapsed = {&thrower, &Thrower::Node};
  EXPECT_THROW(tree->CollapseAll(nullptr), std::runtime_error);
  ExpectIdle("CollapseAll");
  tree->OnCollapsed = nullptr;
  tree->OnRemoveFromSelection = {&thrower, &Thrower::Node};
  tree->SetSelected(At("2"), true);
  EXPECT_THROW(tree->DeleteSelectedNodes(), std::runtime_error);
  ExpectIdle("DeleteSelectedNodes");
  // Gives Clear a selected node to drop, so its removal from the selection reaches the throwing
  // handler.
  tree->SetSelected(At("1"), true);
  EXPECT_THROW(tree->Clear(), std::runtime_error);
  ExpectIdle("Clear");
  tree->OnRemoveFromSelection = nullptr;
}

TEST_F(UpdateBracketTest, AThrowingAnimationStepLetsTheNextAnimationRun) {
  EXPECT_THROW(tree->RunAnimation(4, 4, [](int, int) -> bool { throw std::runtime_error("step"); }),
               std::runtime_error);
  ExpectIdle("RunAnimation");
  int frames = 0;
  // A run after the throwing one must still call its step, so no busy state or update count is
  // left behind.
  tree->RunAnimation(2, 2, [&](int, int) {
    ++frames;
    return true;
  });
  EXPECT_GT(frames, 0);
}

}  // namespace

}  // namespace update_bracket_test
