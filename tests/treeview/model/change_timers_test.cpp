// What update brackets and focus moves do around the nodes: redraw switched
// off for a bracket, OnChange and OnStructureChange held back by ChangeDelay,
// and focusing that opens, closes and scrolls.
#include <gtest/gtest.h>

#include <vector>

#include "tests/treeview/tree_fixture.h"

namespace change_timers_test {

using namespace treeview;

namespace {

// Records the redraw switches its window is sent.
class RedrawTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  // Holds the wParam of each SetRedraw message in the order the window got it; the tests read 0 as
  // redraw off and 1 as redraw on.
  std::vector<std::uintptr_t> redraws;

 protected:
  // Records the message before handing it on, so the base tree still handles every message it
  // would otherwise get.
  void Dispatch(toolkit::Message& message) override {
    if (message.msg == toolkit::msg::SetRedraw) redraws.push_back(message.wParam);
    TBaseLazyTree::Dispatch(message);
  }
};

// Counts both kinds of report and keeps the last node and reason. A count still at its old value
// shows a report that is held back, and one that has already gone up shows a report made at once.
struct ChangeLog {
  int changes = 0;
  TLTNode* lastChanged = nullptr;
  int structures = 0;
  TChangeReason lastReason = crIgnore;
  void Changed(TBaseLazyTree*, TLTNode* node) {
    ++changes;
    lastChanged = node;
  }
  void Structure(TBaseLazyTree*, TLTNode*, TChangeReason reason) {
    ++structures;
    lastReason = reason;
  }
};

// SetUp does not call TreeTest::SetUp. It installs the headless backend and builds a RedrawTree of
// 200 by 100 pixels with 20 top-level nodes. The handlers are hooked only after Grow, so building
// the nodes is never counted in the log.
class ChangeTimerTest : public TreeTest {
 protected:
  void SetUp() override {
    // Kept so the tests can move the backend's clock, which drives the ChangeDelay wait.
    backend = &toolkit::headless::Install();
    tree = std::make_unique<RedrawTree>(nullptr);
    tree->SetBounds(0, 0, 200, 100);
    Grow(nullptr, 20);
    tree->OnChange = {&log, &ChangeLog::Changed};
    tree->OnStructureChange = {&log, &ChangeLog::Structure};
  }
  // Destroys the tree at the end of each test, while the fixture's log, which its handlers point
  // at, still exists.
  void TearDown() override { tree.reset(); }
  RedrawTree& redraw() { return static_cast<RedrawTree&>(*tree); }
  void AddAutoOption(TLTAutoOption option) {
    TLTAutoOptions options = tree->TreeOptions().AutoOptions();
    options.Include(option);
    tree->TreeOptions().SetAutoOptions(options);
  }
  toolkit::headless::HeadlessBackend* backend = nullptr;
  ChangeLog log;
};

// Before HandleNeeded there is no window, so a bracket sends nothing. After it, a nested bracket
// switches redraw off once at the first BeginUpdate and on once at the last EndUpdate.
TEST_F(ChangeTimerTest, TheOutermostBracketSwitchesRedrawOffAndOn) {
  tree->BeginUpdate();
  tree->EndUpdate();
  EXPECT_TRUE(redraw().redraws.empty()) << "no window yet";
  tree->HandleNeeded();
  tree->BeginUpdate();
  tree->BeginUpdate();
  EXPECT_EQ(redraw().redraws, (std::vector<std::uintptr_t>{0}));
  tree->EndUpdate();
  EXPECT_EQ(redraw().redraws.size(), 1u);
  tree->EndUpdate();
  EXPECT_EQ(redraw().redraws, (std::vector<std::uintptr_t>{0, 1}));
  // A hidden tree is left alone: switching redraw on would show it.
  redraw().redraws.clear();
  // The bracket opens while the tree is hidden, so it sends nothing, not even after the tree is
  // shown inside it.
  tree->SetVisible(false);
  tree->BeginUpdate();
  tree->SetVisible(true);
  tree->EndUpdate();
  EXPECT_TRUE(redraw().redraws.empty());
  // The bracket opens while the tree is visible, so redraw is switched off, but the tree is hidden
  // by the end, so redraw is not switched back on.
  tree->BeginUpdate();
  tree->SetVisible(false);
  tree->EndUpdate();
  EXPECT_EQ(redraw().redraws, (std::vector<std::uintptr_t>{0}));
}

// The wait is 500 ms. The second selection comes at 300 ms and starts the wait again, so at 600 ms
// nothing has been reported. At 800 ms, 500 ms after the restart, one report arrives and names the
// last changed node, 2.
TEST_F(ChangeTimerTest, ChangeDelayHoldsChangesBackUntilQuiet) {
  tree->HandleNeeded();
  tree->SetChangeDelay(500);
  tree->AddNodeToSelection(At("1"));
  EXPECT_EQ(log.changes, 0);
  EXPECT_TRUE(tree->TreeStates().Has(tsChangePending));
  backend->AdvanceClock(300);
  tree->AddNodeToSelection(At("2"));  // starts the wait again
  backend->AdvanceClock(300);
  EXPECT_EQ(log.changes, 0);
  backend->AdvanceClock(200);
  EXPECT_EQ(log.changes, 1);
  EXPECT_EQ(log.lastChanged, At("2"));
  EXPECT_FALSE(tree->TreeStates().Has(tsChangePending));
  // Structure changes wait the same way.
  tree->AddChild(nullptr);
  EXPECT_EQ(log.structures, 0);
  EXPECT_TRUE(tree->TreeStates().Has(tsStructureChangePending));
  backend->AdvanceClock(500);
  EXPECT_EQ(log.structures, 1);
  EXPECT_EQ(log.lastReason, crChildAdded);
  // Synchronous mode, a delay of 0 and the end of a bracket report at once.
  tree->ChangeStates({tsSynchMode}, {});
  // With tsSynchMode, with a delay of 0 and at the end of a bracket, the count goes up without the
  // clock moving.
  tree->AddNodeToSelection(At("3"));
  EXPECT_EQ(log.changes, 2);
  tree->ChangeStates({}, {tsSynchMode});
  tree->BeginUpdate();
  tree->AddNodeToSelection(At("4"));
  tree->EndUpdate();
  EXPECT_EQ(log.changes, 3);
  tree->SetChangeDelay(0);
  tree->AddNodeToSelection(At("5"));
  EXPECT_EQ(log.changes, 4);
  backend->AdvanceClock(1000);
  EXPECT_EQ(log.changes, 4) << "no late second report";
}

// The same delay as in the previous test, but no HandleNeeded is called, so there is no window and
// both reports come at once.
TEST_F(ChangeTimerTest, WithoutAWindowChangesAreReportedAtOnce) {
  tree->SetChangeDelay(500);
  tree->AddNodeToSelection(At("1"));
  EXPECT_EQ(log.changes, 1);
  tree->AddChild(nullptr);
  EXPECT_EQ(log.structures, 1);
}

// The children of 0 and 1 stay collapsed, so the rows are the 20 top-level nodes at 18 pixels
// each. Node 15 is row 16, whose bottom is at 16 × 18 = 288, and the offset puts that bottom at
// the client's bottom edge.
TEST_F(ChangeTimerTest, FocusingScrollsIntoViewAndAutoExpandKeepsOneBranchOpen) {
  tree->HandleNeeded();
  Grow(At("0"), 2);
  Grow(At("1"), 2);
  tree->SetFocusedNode(At("15"));
  EXPECT_EQ(tree->OffsetY(), tree->ClientHeight() - 16 * 18);
  EXPECT_EQ(tree->RangeAnchor(), At("15")) << "an empty selection anchors at the focus";
  // Node 0 lies above the view, but with this option focusing it leaves the offset where it was.
  AddAutoOption(toDisableAutoscrollOnFocus);
  tree->SetFocusedNode(At("0"));
  EXPECT_EQ(tree->OffsetY(), tree->ClientHeight() - 16 * 18);

  tree->SetOffsetY(0);
  // With toAutoExpand, focusing a node opens it and moving the focus to a sibling closes the node
  // left. Moving to a child of the open node keeps that node open.
  AddAutoOption(toAutoExpand);
  tree->SetFocusedNode(At("1"));
  EXPECT_TRUE(tree->IsExpanded(At("1")));
  tree->SetFocusedNode(At("0"));
  EXPECT_TRUE(tree->IsExpanded(At("0")));
  EXPECT_FALSE(tree->IsExpanded(At("1"))) << "the sibling left is closed";
  tree->SetFocusedNode(At("0.1"));
  EXPECT_TRUE(tree->IsExpanded(At("0"))) << "a child keeps its parent open";
}

}  // namespace

}  // namespace change_timers_test
