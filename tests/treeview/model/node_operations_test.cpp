// Adding, initialising on demand, deleting, clearing and resizing nodes, and
// the totals every change must keep; the invariant checker runs after each step.
#include <cstring>
#include <functional>
#include <set>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "treeview/model/lazy_tree_error.h"

namespace node_operations_test {

using namespace treeview;

namespace {

// Answers the tree's questions from fixed rules: top-level nodes have
// children (three each), the ones named in expand are expanded at once.
struct Owner {
  // The nodes reported by OnFreeNode, in the order they were freed.
  std::vector<TLTNode*> freed;
  // Returned for every node that is asked for its children, at any depth.
  std::uint32_t childCount = 3;
  // When set, every top-level node (parent nil) starts expanded.
  bool expandAll = false;
  // When set, every node with an odd index, at any level, is filtered.
  bool filterOdd = false;
  // Counts OnInitNode calls, so a test can check which nodes were initialised.
  int inits = 0;
  void InitNode(TBaseLazyTree*, TLTNode* parent, TLTNode* node, TLazyNodeInitStates& states) {
    ++inits;
    if (!parent) states.Include(ivsHasChildren);
    if (expandAll && !parent) states.Include(ivsExpanded);
    if (filterOdd && node->Index % 2) states.Include(ivsFiltered);
  }
  void InitChildren(TBaseLazyTree*, TLTNode*, std::uint32_t& count) { count = childCount; }
  void FreeNode(TBaseLazyTree*, TLTNode* node) { freed.push_back(node); }
};

// Hooks the owner's three handlers. TearDown destroys the tree while the owner member, which the
// handlers point at, still exists.
class NodeTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    tree->OnInitNode = {&owner, &Owner::InitNode};
    tree->OnInitChildren = {&owner, &Owner::InitChildren};
    tree->OnFreeNode = {&owner, &Owner::FreeNode};
  }
  void TearDown() override { tree.reset(); }

  Owner owner;
};

}  // namespace

// Adding b0 makes b initialised with nfHasChildren, but b stays collapsed, so two rows are
// visible. Once b is expanded, its TotalHeight is its own row plus b0's, 2 × 18 = 36.
TEST_F(NodeTest, AddChildLinksAndCounts) {
  TLTNode* a = tree->AddChild(nullptr);
  TLTNode* b = tree->AddChild(nullptr);
  TLTNode* b0 = tree->AddChild(b);
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(a->NextSibling, b);
  EXPECT_EQ(b->FirstChild, b0);
  EXPECT_TRUE(b->Has(nfInitialized | nfHasChildren));
  EXPECT_EQ(tree->RootNode()->TotalCount, 4u);
  EXPECT_EQ(tree->VisibleCount(), 2u);  // b is collapsed
  tree->SetNodeExpanded(b, true);
  EXPECT_EQ(tree->VisibleCount(), 3u);
  EXPECT_EQ(b->TotalHeight, 36u);
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->NodeDepth(b0), 1);
  EXPECT_EQ(tree->NodeDepth(a), 0);
  // A nil node counts as depth 0, the same as a top-level node.
  EXPECT_EQ(tree->NodeDepth(nullptr), 0);
}

// The user data then holds the pointer that was passed in, and the test reads it back. The root
// and nil have no user data.
TEST_F(NodeTest, AddChildWithAUserValue) {
  tree->SetNodeDataSize(sizeof(void*));
  int value = 7;
  TLTNode* node = tree->AddChild(nullptr, &value);
  void* stored;
  std::memcpy(&stored, tree->NodeUserData(node), sizeof stored);
  EXPECT_EQ(stored, &value);
  EXPECT_EQ(tree->NodeUserData(tree->RootNode()), nullptr);
  EXPECT_EQ(tree->NodeUserData(nullptr), nullptr);
}

// A data size of 2 has no room for the pointer, so the call throws error 2008, and no node is left
// behind.
TEST_F(NodeTest, AddChildWithoutRoomForTheValueChangesNothing) {
  tree->SetNodeDataSize(2);
  int value = 7;
  try {
    tree->AddChild(nullptr, &value);
    FAIL();
  } catch (const ELazyTreeError& e) {
    EXPECT_EQ(e.Code(), 2008);
    EXPECT_EQ(e.Message(), u"Cannot set initial user data because there is not enough user data space allocated.");
  }
  EXPECT_EQ(tree->RootNodeCount(), 0u);
  EXPECT_TREE_SOUND(*tree);
}

// With a data size of 0 and a node in the tree, both calls throw assertions.
TEST_F(NodeTest, UserDataAsserts) {
  tree->SetNodeDataSize(0);
  tree->SetRootNodeCount(1);
  EXPECT_THROW(tree->NodeUserData(At("0")), ELazyTreeAssertion);
  EXPECT_THROW(tree->AllocateInternalData(4), ELazyTreeAssertion);
}

// Each request is rounded up to alignof(void*). On 32-bit, 3 bytes take 4 and 4 bytes take 4, so
// the user data starts at sizeof(TLTNode) + 8. On 64-bit each takes 8, which gives + 16.
TEST_F(NodeTest, InternalDataComesBeforeUserData) {
  // Areas are rounded to a pointer's alignment: 4 bytes in the 32-bit build.
  constexpr std::size_t area = alignof(void*);
  EXPECT_EQ(tree->AllocateInternalData(3), sizeof(TLTNode));
  EXPECT_EQ(tree->AllocateInternalData(4), sizeof(TLTNode) + area);
  tree->SetNodeDataSize(4);
  tree->SetRootNodeCount(1);
  EXPECT_EQ(static_cast<char*>(tree->NodeUserData(At("0"))) - reinterpret_cast<char*>(At("0")),
            static_cast<std::ptrdiff_t>(sizeof(TLTNode) + 2 * area));
  EXPECT_TREE_SOUND(*tree);
}

// Setting the count initialises nothing. FirstChildOf initialises node 5 and its first child,
// which makes two inits, and creates its three children: 1000 + 3 + the root = 1004. Node 5 stays
// collapsed, so the visible count does not change.
TEST_F(NodeTest, NodesAreInitialisedOnlyWhenReached) {
  tree->SetRootNodeCount(1000);
  EXPECT_EQ(owner.inits, 0);
  EXPECT_EQ(tree->VisibleCount(), 1000u);
  TLTNode* child = tree->FirstChildOf(At("5"));
  EXPECT_EQ(owner.inits, 2);
  EXPECT_EQ(PathOf(child), "5.0");
  EXPECT_EQ(At("5")->ChildCount, 3u);
  EXPECT_EQ(tree->RootNode()->TotalCount, 1004u);
  EXPECT_EQ(tree->VisibleCount(), 1000u);
  EXPECT_TREE_SOUND(*tree);
}

// The node said it has children, but a count of 0 clears nfHasChildren.
TEST_F(NodeTest, NoChildrenClearsTheFlag) {
  owner.childCount = 0;
  tree->SetRootNodeCount(1);
  EXPECT_EQ(tree->FirstChildOf(At("0")), nullptr);
  EXPECT_FALSE(At("0")->Has(nfHasChildren));
  EXPECT_TREE_SOUND(*tree);
}

// Each of the 4 nodes opens with 3 children, which gives 16 visible rows. The root's TotalHeight
// counts 17 rows, because its own row of 18 is included.
TEST_F(NodeTest, ExpandedAtInitialisation) {
  owner.expandAll = true;
  tree->SetRootNodeCount(4);
  for (int i = 0; i < 4; ++i) {
    tree->InitNodeNow(At(std::to_string(i)));
    EXPECT_TREE_SOUND(*tree);
  }
  EXPECT_EQ(tree->VisibleCount(), 16u);
  EXPECT_EQ(tree->RootNode()->TotalHeight, 18u * 17);
}

// Three expanded top-level nodes, each with 3 children, and 1.1 gets 2 expanded children of its
// own. Deleting 1.0 moves 1.1 to index 0. Deleting 1 leaves 2 × (1 + 3) = 8 rows and 9 nodes with
// the root. Deleting the root or nil changes nothing.
TEST_F(NodeTest, DeletingReindexesAndSettlesTotals) {
  owner.expandAll = true;
  tree->SetRootNodeCount(3);
  for (int i = 0; i < 3; ++i) tree->InitNodeNow(At(std::to_string(i)));
  tree->SetNodeExpanded(Grow(At("1.1"), 2), true);
  EXPECT_TREE_SOUND(*tree);
  tree->DeleteNode(At("1.0"));
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(PathOf(At("1.0")->FirstChild), "1.0.0");  // the former 1.1
  tree->DeleteNode(At("1"));
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->VisibleCount(), 8u);
  EXPECT_EQ(PathOf(At("1")), "1");
  EXPECT_EQ(tree->RootNode()->TotalCount, 9u);
  tree->DeleteNode(tree->RootNode());
  tree->DeleteNode(nullptr);
  EXPECT_EQ(tree->RootNode()->TotalCount, 9u);
}

// Only node 0 is initialised, and only node 2 had its user data asked for. Removing all three
// reports 2 before 0, and node 1 is not reported at all.
TEST_F(NodeTest, FreeNodeFiresForInitialisedNodesAndUserData) {
  tree->SetNodeDataSize(8);
  tree->SetRootNodeCount(3);
  tree->InitNodeNow(At("0"));
  tree->NodeUserData(At("2"));
  TLTNode* first = At("0");
  TLTNode* last = At("2");
  tree->SetRootNodeCount(0);
  EXPECT_EQ(owner.freed, (std::vector<TLTNode*>{last, first}));
  EXPECT_TREE_SOUND(*tree);
}

// An owner that follows the focus through OnFocusChanged hears that it went
// with the focused node, also when an ancestor took it along.
TEST_F(NodeTest, DeletingTheFocusedNodeReportsTheFocusGone) {
  // Logs each node that OnFocusChanged reports; nil means the focus went.
  struct Follower {
    std::vector<TLTNode*> reports;
    void Changed(TBaseLazyTree*, TLTNode* node, int) { reports.push_back(node); }
  } follower;
  // The cases run in sequence on one tree. Deleting 1, and then 0, reindexes what is left, so the
  // third case focuses the former node 2 and deletes the former node 3.
  tree->SetRootNodeCount(4);
  Grow(At("0"), 2);
  tree->OnFocusChanged = {&follower, &Follower::Changed};
  struct Case {
    const char* focused;
    const char* deleted;
    bool reported;
  } cases[] = {{"1", "1", true}, {"0.1", "0", true}, {"0", "1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    TLTNode* focused = At(c.focused);
    tree->SetFocusedNode(focused);
    follower.reports.clear();
    tree->DeleteNode(At(c.deleted));
    EXPECT_EQ(tree->FocusedNode(), c.reported ? nullptr : focused);
    EXPECT_EQ(follower.reports, c.reported ? std::vector<TLTNode*>{nullptr} : std::vector<TLTNode*>{});
    EXPECT_TREE_SOUND(*tree);
  }
}

// Lowering the count to 2 and raising it to 4 gives the new nodes consecutive indexes. A count of
// 0 also collapses the parent.
TEST_F(NodeTest, ShrinkingAndGrowingTheChildCount) {
  TLTNode* parent = Grow(tree->AddChild(nullptr), 5);
  tree->SetNodeExpanded(parent, true);
  tree->SetChildCount(parent, 2);
  EXPECT_TREE_SOUND(*tree);
  tree->SetChildCount(parent, 4);
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(At("0.3")->Index, 3u);
  tree->SetChildCount(parent, 0);
  EXPECT_TREE_SOUND(*tree);
  EXPECT_FALSE(parent->Has(nfExpanded));
}

// Clear takes the root back to its own single row, now at the default height of 20. Two new
// top-level nodes then give 3 × 20 = 60.
TEST_F(NodeTest, ClearResetsTheRootsTotals) {
  tree->SetDefaultNodeHeight(20);
  owner.expandAll = true;
  tree->SetRootNodeCount(3);
  tree->FirstVisibleNode();
  tree->InitNodeNow(At("2"));
  tree->Clear();
  EXPECT_TREE_SOUND(*tree);
  TLTNode* root = tree->RootNode();
  EXPECT_EQ(root->TotalCount, 1u);
  EXPECT_EQ(root->TotalHeight, 20u);
  EXPECT_EQ(root->NodeHeight, 20);
  EXPECT_EQ(tree->VisibleCount(), 0u);
  EXPECT_FALSE(tree->HasChildren(nullptr));
  tree->SetRootNodeCount(2);
  EXPECT_EQ(root->TotalHeight, 60u);
  EXPECT_TREE_SOUND(*tree);
}

// With toReadOnly set, Clear, DeleteNode, AddChild and SetRootNodeCount all leave the three nodes
// in place; AddChild returns nullptr.
TEST_F(NodeTest, ReadOnlyKeepsEveryNode) {
  tree->SetRootNodeCount(3);
  TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
  misc.Include(toReadOnly);
  tree->TreeOptions().SetMiscOptions(misc);
  tree->Clear();
  tree->DeleteNode(At("0"));
  EXPECT_EQ(tree->AddChild(nullptr), nullptr);
  tree->SetRootNodeCount(1);
  EXPECT_EQ(tree->RootNodeCount(), 3u);
  EXPECT_TREE_SOUND(*tree);
}

// The chain is four levels deep. The root's own row and three rows of 18, plus the deepest node at
// 50, give 18 × 4 + 50.
TEST_F(TreeTest, HeightChangesReachEveryAncestor) {
  TLTNode* node = nullptr;
  for (int depth = 0; depth < 4; ++depth) {
    TLTNode* child = tree->AddChild(node);
    tree->SetNodeExpanded(node, true);  // a node opens once it has children
    node = child;
  }
  tree->SetNodeHeight(node, 50);
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->RootNode()->TotalHeight, 18u * 4 + 50);
  // Below a collapsed ancestor only the nodes up to it change.
  tree->SetNodeExpanded(At("0.0"), false);
  // Node 0.0 is collapsed, so the TotalHeight of 0.0.0 is its own 18 plus its child's 10, and the
  // nodes above 0.0 keep their heights.
  tree->SetNodeHeight(node, 10);
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(At("0.0.0")->TotalHeight, 18u + 10);
}

TEST_F(TreeTest, HeightsAreClampedToTheRecord) {
  TLTNode* node = tree->AddChild(nullptr);
  // Heights are clamped to 0–65535. 0x10012 becomes 65535 rather than wrapping to 0x12.
  struct Case {
    int asked, stored;
  } cases[] = {{70000, 65535}, {65535, 65535}, {-4, 0}, {1, 1}, {0x10012, 65535}};
  for (const Case& c : cases) {
    tree->SetNodeHeight(node, c.asked);
    EXPECT_EQ(node->NodeHeight, c.stored) << c.asked;
    EXPECT_TREE_SOUND(*tree);
  }
}

// Nodes 1 and 3 are filtered, which leaves 2 visible rows. The root's height is its own row plus
// those 2, 18 × 3.
TEST_F(NodeTest, FilteredNodesLeaveTheirAncestorsTotals) {
  owner.filterOdd = true;
  tree->SetRootNodeCount(4);
  for (TLTNode* n = tree->FirstNode(); n; n = tree->NextNode(n)) EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->VisibleCount(), 2u);
  EXPECT_EQ(tree->RootNode()->TotalHeight, 18u * 3);
  TCustomLazyTreeOptions& o = tree->TreeOptions();
  o.SetPaintOptions(o.PaintOptions() | TLTPaintOptions{toShowFilteredNodes});
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->VisibleCount(), 4u);
  o.SetPaintOptions(o.PaintOptions() - TLTPaintOptions{toShowFilteredNodes});
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->VisibleCount(), 2u);
}

// ResetNode clears nfInitialized, nfExpanded and nfHasChildren but keeps nfVisible.
// ResetNode(nullptr) removes every top-level node.
TEST_F(NodeTest, HidingAndResettingNodes) {
  owner.expandAll = true;
  tree->SetRootNodeCount(2);
  tree->InitNodeNow(At("0"));
  tree->SetNodeVisible(At("0"), false);
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->VisibleCount(), 1u);
  tree->SetNodeVisible(At("0"), true);
  EXPECT_TREE_SOUND(*tree);
  tree->ResetNode(At("0"));
  EXPECT_TREE_SOUND(*tree);
  EXPECT_FALSE(At("0")->Has(nfInitialized | nfExpanded | nfHasChildren));
  EXPECT_TRUE(At("0")->Has(nfVisible));
  tree->ResetNode(nullptr);
  EXPECT_EQ(tree->RootNodeCount(), 0u);
}

// The chain is built inside a bracket, and each new child opens its parent. Deleting 0.0 takes
// 19999 rows and leaves node 0 alone.
TEST_F(TreeTest, DeepChainsAreFreedWithoutRecursion) {
  TLTNode* node = nullptr;
  tree->BeginUpdate();
  for (int depth = 0; depth < 20000; ++depth) {
    TLTNode* child = tree->AddChild(node);
    tree->SetNodeExpanded(node, true);
    node = child;
  }
  tree->EndUpdate();
  EXPECT_EQ(tree->VisibleCount(), 20000u);
  tree->DeleteNode(At("0.0"));
  EXPECT_EQ(tree->VisibleCount(), 1u);
  tree->Clear();
  EXPECT_TREE_SOUND(*tree);
}

// An owner that walks the tree from OnFreeNode (to recount its nodes, or to
// walk the selection) meets only live nodes, never one freed or being freed,
// and their totals agree with what it meets.
TEST_F(TreeTest, AWalkFromOnFreeNodeMeetsOnlyLiveNodes) {
  // Counts the live nodes with the NoInit walk and adds 1 for the root, to compare with the root's
  // TotalCount. It also counts how often either walk meets a node that was already reported as
  // freed.
  struct Walker {
    TBaseLazyTree* tree = nullptr;
    std::set<TLTNode*> freed;
    int met = 0, wrongTotals = 0;
    void Free(TBaseLazyTree*, TLTNode* node) {
      freed.insert(node);
      std::uint32_t counted = 0;
      for (TLTNode* n = tree->FirstNodeNoInit(false); n; n = tree->NextNodeNoInit(n, false)) {
        ++counted;
        met += static_cast<int>(freed.count(n));
      }
      for (TLTNode* n = tree->FirstSelectedNode(); n; n = tree->NextSelectedNode(n))
        met += static_cast<int>(freed.count(n));
      if (counted + 1 != tree->RootNode()->TotalCount) ++wrongTotals;
    }
  } walker;
  struct Case {
    const char* name;
    std::function<void()> remove;
  };
  const Case cases[] = {
      {"children deleted", [&] { tree->DeleteChildren(At("1")); }},
      {"children of the root deleted", [&] { tree->DeleteChildren(nullptr); }},
      {"a node reset", [&] { tree->ResetNode(At("2")); }},
      {"a node deleted", [&] { tree->DeleteNode(At("1")); }},
      {"the child count lowered", [&] { tree->SetChildCount(At("0"), 1); }},
      {"the tree cleared", [&] { tree->Clear(); }},
      {"the tree destroyed", [&] { tree.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case builds a fresh tree: four top-level nodes with three children each, and the first
    // child of each gets two more. That makes 6 nodes per branch, all expanded and initialised.
    tree = std::make_unique<TBaseLazyTree>(nullptr);
    walker.tree = tree.get();
    tree->TreeOptions().SetSelectionOptions(Switched(tree->TreeOptions().SelectionOptions(), toMultiSelect, true));
    for (int i = 0; i < 4; ++i) Grow(Grow(tree->AddChild(nullptr), 3)->FirstChild, 2);
    tree->ExpandAll(nullptr);
    tree->InitNodeDeep(nullptr, true);
    for (const char* path : {"0.1", "1.0", "1.0.1", "2.2", "3"}) tree->AddNodeToSelection(At(path));
    // Hooked only after building and selecting, so only the removal in each case is reported.
    tree->OnFreeNode = {&walker, &Walker::Free};
    walker.freed.clear();
    walker.met = walker.wrongTotals = 0;
    c.remove();
    EXPECT_FALSE(walker.freed.empty());
    EXPECT_EQ(walker.met, 0);
    EXPECT_EQ(walker.wrongTotals, 0);
    // The "destroyed" case leaves no tree, so there is nothing left to check.
    if (tree) {
      EXPECT_TREE_SOUND(*tree);
    }
  }
}

// Setting tsIterating by hand makes DeleteNode throw an assertion. Clearing the state again leaves
// the tree sound.
TEST_F(NodeTest, DeletingWhileIteratingAsserts) {
  tree->SetRootNodeCount(2);
  tree->ChangeStates({tsIterating}, {});
  EXPECT_THROW(tree->DeleteNode(At("0")), ELazyTreeAssertion);
  tree->ChangeStates({}, {tsIterating});
  EXPECT_TREE_SOUND(*tree);
}

}  // namespace node_operations_test
