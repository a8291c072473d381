// The selection array: merging batches in address order, removal by
// marking and later packing, the level and sibling constraints, and nodes
// leaving the selection when they are deleted. The invariant checker (which
// checks every entry against the tree) runs after each step.
#include <algorithm>
#include <random>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "treeview/model/lazy_tree_error.h"

namespace selection_test {

using namespace treeview;

namespace {

// Re-exports the base's MergeIntoSelection so the tests can call it directly and pass the force
// flag, which the public AddNodesToSelection and AddNodeToSelection never take as an argument.
class SelectionTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::MergeIntoSelection;
  using TBaseLazyTree::TBaseLazyTree;
};

// Counts the owner's selection and change events, so tests can check that each node is reported
// once however often it is added.
struct Log {
  int added = 0, removed = 0, changes = 0;
  void Added(TBaseLazyTree*, TLTNode*) { ++added; }
  void Removed(TBaseLazyTree*, TLTNode*) { ++removed; }
  void Changed(TBaseLazyTree*, TLTNode*) { ++changes; }
};

// Three top-level nodes with three children each, all expanded.
class SelectionTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    // Replaces the fixture's tree before any handler is hooked or node grown, so all events and
    // nodes belong to the SelectionTree that Tree() casts to.
    tree = std::make_unique<SelectionTree>(nullptr);
    tree->OnAddToSelection = {&log, &Log::Added};
    tree->OnRemoveFromSelection = {&log, &Log::Removed};
    tree->OnChange = {&log, &Log::Changed};
    // Each top-level node gets three children and is expanded, giving 12 nodes below the hidden
    // root; paths like "1.2" then name child 2 of top-level node 1.
    for (int i = 0; i < 3; ++i) tree->SetNodeExpanded(Grow(tree->AddChild(nullptr), 3), true);
    Options({toMultiSelect});
  }
  void TearDown() override { tree.reset(); }

  SelectionTree& Tree() { return static_cast<SelectionTree&>(*tree); }
  void Options(TLTSelectionOptions options) { tree->TreeOptions().SetSelectionOptions(options); }
  std::vector<TLTNode*> Nodes(std::initializer_list<const char*> paths) {
    std::vector<TLTNode*> nodes;
    for (const char* p : paths) nodes.push_back(At(p));
    return nodes;
  }
  // Paths are joined with a trailing space each, which is why every expected string ends in a
  // space and an empty selection gives "".
  std::string Walk() {
    std::string out;
    for (TLTNode* n = tree->FirstSelectedNode(); n; n = tree->NextSelectedNode(n)) out += PathOf(n) + ' ';
    return out;
  }

  Log log;
};

}  // namespace

// The five cuts together span all 12 shuffled nodes, and each batch repeats its first node, so a
// merge must drop duplicates within a batch and nodes already selected; 12 selected and 12 added
// reports prove it.
TEST_F(SelectionTest, BatchesMergeInAddressOrderOnce) {
  std::vector<TLTNode*> all;
  for (TLTNode* n = tree->FirstNodeNoInit(false); n; n = tree->NextNodeNoInit(n, false)) all.push_back(n);
  std::mt19937 random(7);
  std::shuffle(all.begin(), all.end(), random);
  // Batches of varied sizes, overlapping what is selected already.
  const std::size_t cuts[][2] = {{0, 3}, {5, 6}, {2, 9}, {0, 12}, {11, 12}};
  for (const auto& cut : cuts) {
    std::vector<TLTNode*> batch(all.begin() + cut[0], all.begin() + cut[1]);
    batch.push_back(batch.front());  // a node twice in one batch
    tree->AddNodesToSelection(batch.data(), static_cast<std::uint32_t>(batch.size()));
    EXPECT_TREE_SOUND(*tree);
  }
  EXPECT_EQ(tree->SelectedCount(), 12u);
  EXPECT_EQ(log.added, 12);
  TLTNode* again = all[0];
  // An unforced merge of a node already selected adds nothing and returns false.
  EXPECT_FALSE(Tree().MergeIntoSelection(&again, 1, false));
  // Forced: flagged and reported again, listed once.
  EXPECT_FALSE(Tree().MergeIntoSelection(&all[0], 1, true));
  // The forced merge of that node raised the added count from 12 to 13 while the count stayed at
  // 12.
  EXPECT_EQ(log.added, 13);
  EXPECT_EQ(tree->SelectedCount(), 12u);
  EXPECT_TREE_SOUND(*tree);
  std::uint32_t index;
  EXPECT_TRUE(tree->FindInSelection(tree->SelectionArray()[4], index));
  EXPECT_EQ(index, 4u);
  // Starting the search at entry 5 misses the node held at entry 4, and the index is left at 5.
  EXPECT_FALSE(tree->FindInSelection(tree->SelectionArray()[4], index, 5, -1));
  EXPECT_EQ(index, 5u);
}

TEST_F(SelectionTest, RemovedEntriesWaitForThePackButNoWalkSeesThem) {
  std::vector<TLTNode*> nodes = Nodes({"0", "1.1", "2", "2.2"});
  tree->AddNodesToSelection(nodes.data(), 4);
  // Removal only marks the entry: the array keeps four used slots while the selected count drops
  // to three.
  tree->RemoveFromSelection(At("1.1"));
  EXPECT_EQ(tree->SelectionUsedCount(), 4u);
  EXPECT_EQ(tree->SelectedCount(), 3u);
  EXPECT_EQ(tree->SelectedNodes().size(), 3u);
  EXPECT_EQ(Walk(), "0 2 2.2 ");
  EXPECT_TREE_SOUND(*tree);
  // The marked entry for 1.1 is skipped, so it gets no cut-or-copy flag.
  tree->MarkCutCopy();
  EXPECT_FALSE(At("1.1")->Has(nfCutOrCopy));
  // The next merge packs.
  tree->AddNodeToSelection(At("1"));
  // Packing dropped the marked 1.1 slot and the new node took a slot, so four used slots again
  // hold four live nodes.
  EXPECT_EQ(tree->SelectionUsedCount(), 4u);
  EXPECT_TREE_SOUND(*tree);
  tree->RemoveFromSelection(At("0"));
  tree->ClearSelection();
  // 1.1 and 0 were removed singly, then the clear reported 1, 2 and 2.2, making five.
  EXPECT_EQ(log.removed, 5);  // each node reported once, the removed ones not again
  EXPECT_EQ(tree->SelectionUsedCount(), 0u);
  EXPECT_EQ(Walk(), "");
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(SelectionTest, ConstraintsAndDisabledNodes) {
  struct Case {
    TLTSelectionOption option;
    std::initializer_list<const char*> batch;
    const char* selected;
  };
  // The first node of a batch sets the rule: with the level constraint 1.0 fixes depth one, so 0
  // and the grandchild 1.0.0 are dropped; with the sibling constraint 1.0 fixes parent 1, so 0.1
  // is dropped.
  const Case cases[] = {
      {toLevelSelectConstraint, {"1.0", "0", "2.2", "1.0.0"}, "1.0 2.2 "},
      {toSiblingSelectConstraint, {"1.0", "0.1", "1.2"}, "1.0 1.2 "},
  };
  // Gives the level case a node one level deeper than 1.0.
  Grow(At("1.0"), 1);
  tree->SetNodeExpanded(At("1.0"), true);
  for (const Case& c : cases) {
    Options({toMultiSelect, c.option});
    tree->ClearSelection();
    std::vector<TLTNode*> batch = Nodes(c.batch);
    tree->AddNodesToSelection(batch.data(), static_cast<std::uint32_t>(batch.size()));
    EXPECT_EQ(Walk(), c.selected) << c.option;
    EXPECT_TREE_SOUND(*tree);
  }
  Options({toMultiSelect});
  At("0.1")->Set(nfDisabled);
  tree->AddNodeToSelection(At("0.1"));
  EXPECT_FALSE(tree->Selected(At("0.1")));
  TLTNode* disabled = At("0.1");
  // Even a forced merge leaves the disabled node unflagged by MarkCutCopy below.
  Tree().MergeIntoSelection(&disabled, 1, true);
  tree->MarkCutCopy();
  EXPECT_FALSE(At("0.1")->Has(nfCutOrCopy));
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(SelectionTest, DeletedNodesLeaveTheSelection) {
  std::vector<TLTNode*> nodes = Nodes({"0.0", "0.2", "1", "1.1", "2.0"});
  tree->AddNodesToSelection(nodes.data(), 5);
  tree->DeleteNode(At("0.0"));  // outside a bracket: erased at once
  EXPECT_EQ(tree->SelectionUsedCount(), 4u);
  EXPECT_TREE_SOUND(*tree);
  // Inside the bracket deleted entries stay as marked slots, so the used count stays at four while
  // walks skip them.
  tree->BeginUpdate();
  tree->DeleteNode(At("1"));  // with a selected child
  EXPECT_EQ(tree->SelectionUsedCount(), 4u);
  // Paths shift after deletions: 0.2 became 0.1 once 0.0 went, and 2.0 became 1.0 once 1 went.
  EXPECT_EQ(Walk(), "0.1 1.0 ");  // the former 0.2 and 2.0
  tree->SetChildCount(At("0"), 0);
  EXPECT_EQ(Walk(), "1.0 ");
  tree->EndUpdate();
  // Closing the bracket packs away the marked slots, leaving only the former 2.0.
  EXPECT_EQ(tree->SelectionUsedCount(), 1u);
  EXPECT_TREE_SOUND(*tree);
  tree->Clear();
  EXPECT_EQ(tree->SelectedCount(), 0u);
  EXPECT_TREE_SOUND(*tree);
}

// Two siblings side by side (the later one goes unrenumbered, the earlier
// renumbers what follows), a node with a selected child, and a single one.
TEST_F(SelectionTest, DeletingTheSelectionTakesSubtreesAndKeepsIndexesRight) {
  std::vector<TLTNode*> nodes = Nodes({"0.0", "0.1", "1", "1.1", "2.1"});
  tree->AddNodesToSelection(nodes.data(), 5);
  // After the deletions below, node 2 becomes index 1 and this child becomes index 1 under it, so
  // it is found again as 1.1.
  TLTNode* kept = At("2.2");
  TCustomLazyTreeOptions& o = tree->TreeOptions();
  o.SetMiscOptions(o.MiscOptions() | TLTMiscOptions{toReadOnly});
  tree->DeleteSelectedNodes();
  // Read-only: nothing is deleted and the root counts itself plus its 12 nodes.
  EXPECT_EQ(tree->RootNode()->TotalCount, 13u);
  o.SetMiscOptions(o.MiscOptions() - TLTMiscOptions{toReadOnly});
  tree->DeleteSelectedNodes();
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->SelectedCount(), 0u);
  // 13 less 0.0, 0.1, node 1 with its three children, and 2.1 is 6: root, 0, 0.2, 2, 2.0 and 2.2.
  EXPECT_EQ(tree->RootNode()->TotalCount, 6u);
  EXPECT_EQ(At("0")->ChildCount, 1u);
  EXPECT_EQ(At("1.1"), kept);
  // With the selection empty a further call deletes nothing.
  tree->DeleteSelectedNodes();
  EXPECT_EQ(tree->RootNode()->TotalCount, 6u);
}

TEST_F(SelectionTest, SelectingOneNodeAtATime) {
  Options({});
  tree->SetSelected(At("0"), true);
  tree->SetSelected(At("1.2"), true);  // single selection: replaces
  EXPECT_EQ(Walk(), "1.2 ");
  EXPECT_EQ(tree->RangeAnchor(), At("1.2"));
  // Selecting the hidden root or null is ignored, as is selecting while the selection is locked;
  // the walk below still shows only 1.2.
  tree->SetSelected(tree->RootNode(), true);
  tree->SetSelected(nullptr, true);
  tree->SetSelectionLocked(true);
  tree->SetSelected(At("2"), true);
  tree->SetSelectionLocked(false);
  EXPECT_EQ(Walk(), "1.2 ");
  // Deselecting the anchor node also clears the range anchor.
  tree->SetSelected(At("1.2"), false);
  EXPECT_EQ(tree->RangeAnchor(), nullptr);
  Options({toMultiSelect});
  tree->SetSelected(At("0"), true);
  tree->SetSelected(At("1"), true);
  EXPECT_EQ(Walk(), "0 1 ");
  Options({});  // switching multi-select off clears the selection
  EXPECT_EQ(Walk(), "");
  // Null input is an assertion failure, not a silent no-op.
  EXPECT_THROW(tree->AddNodeToSelection(nullptr), ELazyTreeAssertion);
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(SelectionTest, OwnerSelectsAtInitialisation) {
  struct Owner {
    void Init(TBaseLazyTree*, TLTNode*, TLTNode* node, TLazyNodeInitStates& states) {
      // The owner asks for selection during initialisation for every node with index 1.
      if (node->Index == 1) states.Include(ivsSelected);
    }
  } owner;
  tree->OnInitNode = {&owner, &Owner::Init};
  tree->SetRootNodeCount(5);
  // Walking with the initialising FirstNode and NextNode initialises every node, which is what
  // fires the handler.
  for (TLTNode* n = tree->FirstNode(false); n; n = tree->NextNode(n, false)) {
  }
  EXPECT_EQ(Walk(), "0.1 1.1 2.1 ");  // the top level was initialised before the handler came
  EXPECT_TREE_SOUND(*tree);
}

}  // namespace selection_test
