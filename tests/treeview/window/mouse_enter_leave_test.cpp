// The mouse entering and leaving a tree as the application sees it move
// between controls: the tree's own events fire, and leaving first drops
// what belonged to the mouse (the hot node, hints, pending scrolls, the
// header's hot column).
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/controls/application.h"
#include "treeview/header/lt_header.h"

using namespace treeview;

namespace mouse_enter_leave_test {

// Counts the tree's enter and leave events and, inside OnMouseLeave, copies the hot node, the
// states and the header's hover index, so a test can tell what was cleared before the event ran.
struct MouseOwner {
  TBaseLazyTree* tree = nullptr;
  int entered = 0;
  int left = 0;
  // What the tree held when OnMouseLeave ran.
  TLTNode* hotAtLeave = nullptr;
  TLazyTreeStates statesAtLeave;
  int hoverAtLeave = 0;
  TLTNode* unhot = nullptr;
  void Enter(toolkit::Object*) { ++entered; }
  void Leave(toolkit::Object*) {
    ++left;
    hotAtLeave = tree->HotNode();
    statesAtLeave = tree->TreeStates();
    hoverAtLeave = tree->Header().Columns().HoverIndex;
  }
  void HotChange(TBaseLazyTree*, TLTNode* oldNode, TLTNode* newNode) {
    // Keeps the node that lost hot tracking to no node at all.
    if (!newNode) unhot = oldNode;
  }
};

class MouseEnterLeave : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    tree->SetBounds(0, 0, 200, 100);
    tree->HandleNeeded();
    owner.tree = tree.get();
    tree->OnMouseEnter = {&owner, &MouseOwner::Enter};
    tree->OnMouseLeave = {&owner, &MouseOwner::Leave};
    tree->OnHotChange = {&owner, &MouseOwner::HotChange};
    TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
    paint.Include(toHotTrack);
    tree->TreeOptions().SetPaintOptions(paint);
    // Hot tracking with full-row select, so a point anywhere across a row makes that row's node
    // hot.
    tree->TreeOptions().SetSelectionOptions({toFullRowSelect});
    Grow(nullptr, 3);
    for (int i = 0; i < 2; ++i) tree->Header().Columns().Add();
  }
  // Ends each test with the mouse over no control.
  void TearDown() override { toolkit::TheApplication().MouseOver(nullptr); }

  MouseOwner owner;
};

TEST_F(MouseEnterLeave, LeavingDropsWhatBelongedToTheMouseBeforeOnMouseLeave) {
  toolkit::TheApplication().MouseOver(tree.get());
  EXPECT_EQ(owner.entered, 1);
  EXPECT_EQ(owner.left, 0);
  tree->HandleHotTrack(50, 20);  // the second row
  ASSERT_EQ(tree->HotNode(), At("1"));
  tree->Header().Columns().HoverIndex = 1;
  // Sets the states leaving should clear, beside the hot node and the hovered column set above.
  tree->ChangeStates({tsHint, tsScrollPending}, {});

  toolkit::TheApplication().MouseOver(nullptr);
  EXPECT_EQ(owner.left, 1);
  EXPECT_EQ(owner.hotAtLeave, nullptr);
  EXPECT_EQ(owner.unhot, At("1"));
  EXPECT_FALSE(owner.statesAtLeave.Has(tsHint));
  EXPECT_FALSE(owner.statesAtLeave.Has(tsScrollPending));
  EXPECT_EQ(owner.hoverAtLeave, NoColumn);
  EXPECT_EQ(owner.entered, 1);
}

TEST_F(MouseEnterLeave, PanningKeepsItsScrollingWhenTheMouseLeaves) {
  toolkit::TheApplication().MouseOver(tree.get());
  // With wheel panning on, tsScrolling is still set when OnMouseLeave runs, unlike tsScrollPending
  // in the test above.
  tree->ChangeStates({tsWheelPanning, tsScrolling}, {});
  toolkit::TheApplication().MouseOver(nullptr);
  EXPECT_EQ(owner.left, 1);
  EXPECT_TRUE(owner.statesAtLeave.Has(tsScrolling));
  // Clears both states here, since leaving did not end the panning.
  tree->ChangeStates({}, {tsWheelPanning, tsScrolling});
}

}  // namespace mouse_enter_leave_test
