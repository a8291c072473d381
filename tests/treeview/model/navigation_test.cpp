// Walking the nodes in tree and display order, with and without
// initialisation, children above their parents, and the filters.
#include <string>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "treeview/model/lazy_tree_error.h"

namespace navigation_test {

using namespace treeview;

namespace {

// Top-level nodes 0..2 each have two children; 1 is expanded, 2 collapsed,
// 0 hidden.  Display order: 1, 1.0, 1.1, 2.
class NavigationTest : public TreeTest {
 protected:
  // Node 0 is expanded but hidden, so its children leave the display with it. Node 2 stays
  // collapsed, so its children are never shown.
  void SetUp() override {
    TreeTest::SetUp();
    for (int i = 0; i < 3; ++i) Grow(tree->AddChild(nullptr), 2);
    tree->SetNodeExpanded(At("0"), true);
    tree->SetNodeExpanded(At("1"), true);
    tree->SetNodeVisible(At("0"), false);
  }

  // Joins the paths of the nodes met, separated by spaces. The guard stops the walk after 50
  // steps, so a step function that cycles cannot hang the test.
  template <class Step>
  std::string Walk(TLTNode* node, Step step) {
    std::string out;
    for (int guard = 0; node && guard < 50; ++guard, node = step(node)) {
      if (!out.empty()) out += ' ';
      out += PathOf(node);
    }
    return out;
  }

  // Switches toChildrenAbove and leaves the other paint options as they were.
  void ChildrenAbove(bool on) {
    tree->TreeOptions().SetPaintOptions(Switched(tree->TreeOptions().PaintOptions(), toChildrenAbove, on));
  }
};

}  // namespace

// Tree order ignores hidden and collapsed nodes, so all nine nodes are met in both directions.
TEST_F(NavigationTest, TreeOrderBothWays) {
  EXPECT_TREE_SOUND(*tree);
  auto next = [&](TLTNode* n) { return tree->NextNode(n); };
  auto previous = [&](TLTNode* n) { return tree->PreviousNode(n); };
  EXPECT_EQ(Walk(tree->FirstNode(), next), "0 0.0 0.1 1 1.0 1.1 2 2.0 2.1");
  EXPECT_EQ(Walk(tree->LastNode(), previous), "2.1 2.0 2 1.1 1.0 1 0.1 0.0 0");
  // Without the paint option the argument changes nothing.
  EXPECT_EQ(Walk(tree->FirstNode(true), [&](TLTNode* n) { return tree->NextNode(n, true); }),
            "0 0.0 0.1 1 1.0 1.1 2 2.0 2.1");
  // With children above, each parent comes after its children. Walking back from 2 is the exact
  // reverse of walking forward.
  ChildrenAbove(true);
  EXPECT_EQ(Walk(tree->FirstNode(), next), "0.0 0.1 0 1.0 1.1 1 2.0 2.1 2");
  EXPECT_EQ(Walk(At("2"), previous), "2 2.1 2.0 1 1.1 1.0 0 0.1 0.0");
  // An explicit false overrides the paint option and gives the plain order back.
  EXPECT_EQ(Walk(tree->FirstNode(false), [&](TLTNode* n) { return tree->NextNode(n, false); }),
            "0 0.0 0.1 1 1.0 1.1 2 2.0 2.1");
  // The last node in tree order is 2 here, because with children above a parent follows its
  // subtree.
  EXPECT_EQ(PathOf(tree->LastNode(nullptr)), "2");
  EXPECT_TREE_SOUND(*tree);
}

// Display order skips the hidden node 0 with its children, and the children of the collapsed node
// 2.
TEST_F(NavigationTest, DisplayOrderBothWays) {
  auto next = [&](TLTNode* n) { return tree->NextVisibleNode(n); };
  auto previous = [&](TLTNode* n) { return tree->PreviousVisibleNode(n); };
  EXPECT_EQ(Walk(tree->FirstVisibleNode(), next), "1 1.0 1.1 2");
  EXPECT_EQ(Walk(tree->LastVisibleNode(), previous), "2 1.1 1.0 1");
  // Nodes off the display continue after what hides them.
  EXPECT_EQ(PathOf(tree->NextVisibleNode(At("0.1"))), "1");
  EXPECT_EQ(PathOf(tree->NextVisibleNode(At("2.0"))), "nil");
  EXPECT_EQ(PathOf(tree->PreviousVisibleNode(At("2.1"))), "2");
  EXPECT_EQ(PathOf(tree->PreviousVisibleNode(At("0.1"))), "nil");
  ChildrenAbove(true);
  EXPECT_EQ(Walk(tree->FirstVisibleNode(), next), "1.0 1.1 1 2");
  EXPECT_EQ(Walk(At("2"), previous), "2 1 1.1 1.0");
  EXPECT_TREE_SOUND(*tree);
}

// Node 1.0 is hidden, so 1.1 has no visible sibling before it, and the first visible child of 1 is
// 1.1.
TEST_F(NavigationTest, SiblingsAndFilters) {
  tree->SetNodeVisible(At("1.0"), false);
  EXPECT_EQ(PathOf(tree->NextVisibleSibling(At("0"))), "1");
  EXPECT_EQ(PathOf(tree->PreviousVisibleSibling(At("1.1"))), "nil");
  EXPECT_EQ(PathOf(tree->NextSibling(At("1"))), "2");
  EXPECT_EQ(PathOf(tree->PreviousSibling(At("1"))), "0");
  EXPECT_EQ(PathOf(tree->LastChildOf(nullptr)), "2");
  EXPECT_EQ(PathOf(tree->LastChildOfNoInit(At("1"))), "1.1");
  At("2.1")->CheckState = csCheckedNormal;
  At("0.0")->CheckState = csCheckedNormal;
  EXPECT_EQ(Walk(tree->FirstCheckedNode(), [&](TLTNode* n) { return tree->NextCheckedNode(n); }), "0.0 2.1");
  // Only the nodes that the earlier calls of this test reached are met here; 0.1, 1.1 and 2.0 are
  // missing from the walk.
  EXPECT_EQ(Walk(tree->FirstInitializedNode(), [&](TLTNode* n) { return tree->NextInitializedNode(n); }),
            "0 0.0 1 1.0 2 2.1");
  EXPECT_EQ(PathOf(tree->FirstVisibleChild(At("1"))), "1.1");
  EXPECT_EQ(PathOf(tree->FirstVisibleChild(nullptr)), "1");
  // Node 0 is hidden, so 1 has no visible sibling before it.
  EXPECT_EQ(PathOf(tree->PreviousVisibleSiblingNoInit(At("2"))), "1");
  EXPECT_EQ(PathOf(tree->PreviousVisibleSiblingNoInit(At("1"))), "nil");
  EXPECT_TREE_SOUND(*tree);
}

// The marks are met only while tsCopyPending or tsCutPending is set. With MarkCutCopy alone the
// walk is empty.
TEST_F(NavigationTest, CutAndCopyMarksAreWalkedWhileTheClipboardHoldsThem) {
  tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  for (const char* path : {"0.1", "2", "2.0"}) tree->AddNodeToSelection(At(path));
  tree->MarkCutCopy();
  auto next = [&](TLTNode* n) { return tree->NextCutCopyNode(n); };
  EXPECT_EQ(Walk(tree->FirstCutCopyNode(), next), "");
  tree->ChangeStates({tsCopyPending}, {});
  EXPECT_EQ(Walk(tree->FirstCutCopyNode(), next), "0.1 2 2.0");
  tree->ChangeStates({tsCutPending}, {tsCopyPending});
  EXPECT_EQ(Walk(tree->FirstCutCopyNode(), next), "0.1 2 2.0");
  // The clipboard let go: the flags stay, the walk finds nothing.
  tree->ChangeStates({}, {tsCutPending});
  // With both pending states cleared, the walk finds nothing, even though the marked nodes keep
  // nfCutOrCopy.
  EXPECT_EQ(tree->FirstCutCopyNode(), nullptr);
  EXPECT_EQ(tree->NextCutCopyNode(At("0.1")), nullptr);
  EXPECT_TRUE(At("2")->Has(nfCutOrCopy));
  EXPECT_TREE_SOUND(*tree);
}

// Nil gives nil. The hidden root node throws ELazyTreeAssertion, and the message starts with the
// 18 characters of "Invalid parameter.".
TEST_F(NavigationTest, HiddenRootAndNilAreRefused) {
  EXPECT_EQ(tree->NextNode(nullptr), nullptr);
  EXPECT_EQ(tree->NextVisibleNodeNoInit(nullptr), nullptr);
  try {
    tree->NextVisibleSibling(tree->RootNode());
    FAIL();
  } catch (const ELazyTreeAssertion& e) {
    EXPECT_EQ(e.Message().substr(0, 18), u"Invalid parameter.");
  }
  EXPECT_THROW(tree->NextNode(tree->RootNode()), ELazyTreeAssertion);
  EXPECT_THROW(tree->PreviousVisibleNode(tree->RootNode()), ELazyTreeAssertion);
}

// The last visible node under a node is one of its descendants or none,
// also with children above their parents, where the start node comes after
// its subtree and a walk back from its last child never meets it.
TEST_F(TreeTest, TheLastVisibleNodeUnderANodeStaysInItsSubtree) {
  // a(b(cd)e)f(g)h(ij(k)), all open, b and k hidden.
  TLTNode* a = Grow(tree->AddChild(nullptr), 2);
  // The paths in the letter shape are: a=0, b=0.0 with c and d, e=0.1, f=1 with g, h=2 with i=2.0
  // and j=2.1, and k=2.1.0.
  Grow(At("0.0"), 2);
  Grow(tree->AddChild(nullptr), 1);
  TLTNode* h = Grow(tree->AddChild(nullptr), 2);
  Grow(At("2.1"), 1);
  tree->ExpandAll(nullptr);
  tree->SetNodeVisible(At("0.0"), false);
  tree->SetNodeVisible(At("2.1.0"), false);
  ASSERT_TRUE(tree->IsExpanded(a) && tree->IsExpanded(h) && tree->IsExpanded(At("2.1")));
  struct Case {
    const char* under;
    bool childrenAbove;
    const char* last;
  };
  // Under j only the hidden k lies, and under the hidden b nothing is visible. For the whole tree,
  // children above make h the last visible node, because it follows its subtree; otherwise it is
  // j, since k is hidden.
  const Case cases[] = {
      {"2.1", true, "nil"}, {"2.1", false, "nil"}, {"2", true, "2.1"},   {"2", false, "2.1"},
      {"0.0", true, "nil"}, {"0.0", false, "nil"}, {"0", true, "0.1"},   {"0", false, "0.1"},
      {"1", true, "1.0"},   {"", true, "2"},       {"", false, "2.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.under) + (c.childrenAbove ? " children above" : ""));
    tree->TreeOptions().SetPaintOptions(Switched(tree->TreeOptions().PaintOptions(), toChildrenAbove, c.childrenAbove));
    // An empty path stands for nullptr, so the case asks about the whole tree.
    TLTNode* under = *c.under ? At(c.under) : nullptr;
    EXPECT_EQ(PathOf(tree->LastVisibleNodeNoInit(under)), c.last);
    EXPECT_EQ(PathOf(tree->LastVisibleNode(under)), c.last);
  }
}

namespace {
// Top-level nodes report children. The node with index i gets i + 1 children, so node 0 has one
// child and node 1 has two.
struct LazyOwner {
  void InitNode(TBaseLazyTree*, TLTNode* parent, TLTNode*, TLazyNodeInitStates& states) {
    if (!parent) states.Include(ivsHasChildren);
  }
  void InitChildren(TBaseLazyTree*, TLTNode* node, std::uint32_t& count) { count = node->Index + 1; }
};
}  // namespace

// The NoInit walk does not ask for children. TotalCount is 3, the root and two nodes, until
// FirstVisibleChild asks node 1 for its two children, which raises the total to 5. The full walk
// then also creates 0.0.
TEST_F(TreeTest, NoInitWalksNeverCreateChildren) {
  LazyOwner owner;
  tree->OnInitNode = {&owner, &LazyOwner::InitNode};
  tree->OnInitChildren = {&owner, &LazyOwner::InitChildren};
  tree->SetRootNodeCount(2);
  std::string out;
  for (TLTNode* n = tree->FirstNodeNoInit(); n; n = tree->NextNodeNoInit(n)) out += PathOf(n) + " ";
  EXPECT_EQ(out, "0 1 ");
  EXPECT_EQ(tree->RootNode()->TotalCount, 3u);
  EXPECT_EQ(PathOf(tree->FirstVisibleChild(At("1"))), "1.0");  // asks for the children
  EXPECT_EQ(tree->RootNode()->TotalCount, 5u);
  out.clear();
  for (TLTNode* n = tree->FirstNode(); n; n = tree->NextNode(n)) out += PathOf(n) + " ";
  EXPECT_EQ(out, "0 0.0 1 1.0 1.1 ");
  EXPECT_TREE_SOUND(*tree);
  // Destroyed here, before the local owner that the tree's handlers point at goes out of scope.
  tree.reset();
}

}  // namespace navigation_test
