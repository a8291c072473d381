// What OnStructureChange tells: one report per change outside update
// brackets, one per bracket inside them, crAccumulated when more than one
// change was made, and a deletion told while the node is still there.
#include <functional>
#include <string>
#include <vector>

#include "tests/treeview/tree_fixture.h"

namespace structure_reports_test {

using namespace treeview;

namespace {

struct Report {
  TLTNode* node;
  TChangeReason reason;
  std::uint32_t children;  // of the node told (the top level for nil) at the time
  bool operator==(const Report&) const = default;
};

class StructureReportTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    Grow(nullptr, 2);
    tree->OnStructureChange = {this, &StructureReportTest::Structure};
  }
  void Structure(TBaseLazyTree*, TLTNode* node, TChangeReason reason) {
    reports.push_back({node, reason, (node ? node : tree->RootNode())->ChildCount});
  }
  std::vector<Report> reports;
};

TEST_F(StructureReportTest, ChangesInABracketAccumulateUnlessTheyAreOneChange) {
  const struct {
    const char* name;
    std::function<void(TBaseLazyTree&, TLTNode*, TLTNode*)> change;
    TChangeReason reason;
    int node;  // 0 nil, 1 the first, 2 the second top-level node
  } cases[] = {
      {"one add", [](TBaseLazyTree& t, TLTNode* a, TLTNode*) { t.AddChild(a); }, crChildAdded, 1},
      {"two adds under one parent", [](TBaseLazyTree& t, TLTNode* a, TLTNode*) {
         t.AddChild(a);
         t.AddChild(a);
       }, crChildAdded, 1},
      {"two adds under two parents", [](TBaseLazyTree& t, TLTNode* a, TLTNode* b) {
         t.AddChild(a);
         t.AddChild(b);
       }, crAccumulated, 2},
      {"an add and a deletion", [](TBaseLazyTree& t, TLTNode* a, TLTNode*) {
         t.DeleteNode(t.AddChild(a));
         t.AddChild(a);
       }, crAccumulated, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree->Clear();
    Grow(nullptr, 2);
    TLTNode* const nodes[] = {nullptr, At("0"), At("1")};
    reports.clear();
    tree->BeginUpdate();
    c.change(*tree, nodes[1], nodes[2]);
    EXPECT_TRUE(reports.empty());
    tree->EndUpdate();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reason, c.reason);
    EXPECT_EQ(reports[0].node, nodes[c.node]);
  }
  // Outside a bracket each change is told by itself.
  tree->Clear();
  Grow(nullptr, 2);
  reports.clear();
  tree->AddChild(At("0"));
  tree->AddChild(At("1"));
  EXPECT_EQ(reports, (std::vector<Report>{{At("0"), crChildAdded, 1}, {At("1"), crChildAdded, 1}}));
}

TEST_F(StructureReportTest, ADeletionIsToldWhileTheNodeIsStillThere) {
  Grow(At("0"), 2);
  Grow(At("0.0"), 3);
  reports.clear();
  tree->DeleteNode(At("0.0"));
  EXPECT_EQ(reports, (std::vector<Report>{{At("0"), crChildDeleted, 2}}));
  EXPECT_EQ(At("0")->ChildCount, 1u);
  reports.clear();
  tree->DeleteNode(At("1"));
  EXPECT_EQ(reports, (std::vector<Report>{{nullptr, crChildDeleted, 2}}));
  // Nothing is left pending behind the report.
  EXPECT_FALSE(tree->TreeStates().Has(tsStructureChangePending));
  EXPECT_TREE_SOUND(*tree);
}

}  // namespace

// The owner told of a deletion may delete the node itself, or what holds
// it, or clear the tree: the deletion then has nothing left to do.
TEST_F(TreeTest, AnOwnerMayDeleteTheNodeWhileItsDeletionIsTold) {
  struct Owner {
    std::function<void()> act;
    int reports = 0;
    void Structure(TBaseLazyTree*, TLTNode*, TChangeReason reason) {
      if (reason != crChildDeleted || reports++ > 0) return;
      act();
    }
  } owner;
  tree->OnStructureChange = {&owner, &Owner::Structure};
  struct Case {
    const char* name;
    const char* deleted;
    std::function<void()> act;
    std::uint32_t left;
  };
  const Case cases[] = {
      {"the node", "0.1", [&] { tree->DeleteNode(At("0.1")); }, 4},
      {"its parent", "0.1", [&] { tree->DeleteNode(At("0")); }, 2},
      {"its parent's children", "0.1", [&] { tree->DeleteChildren(At("0")); }, 3},
      {"a sibling", "0.1", [&] { tree->DeleteNode(At("0.0")); }, 3},
      {"everything", "1", [&] { tree->Clear(); }, 0},
      {"the node, moved first", "0.1", [&] { tree->MoveNode(At("0.1"), At("1"), amAddChildLast, false); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree->Clear();
    Grow(tree->AddChild(nullptr), 2);
    Grow(At("0.1"), 2);
    Grow(tree->AddChild(nullptr), 1);
    tree->ExpandAll(nullptr);
    owner.reports = 0;
    owner.act = c.act;
    tree->DeleteNode(At(c.deleted));
    EXPECT_EQ(tree->RootNode()->TotalCount - 1, c.left);
    EXPECT_TREE_SOUND(*tree);
  }
}

}  // namespace structure_reports_test
