// Expanding, collapsing (single nodes and whole subtrees) and sorting
// children, with the owner's events in order; the invariant checker runs
// after each step.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "treeview/model/lazy_tree_error.h"

namespace toggle_sort_test {

using namespace treeview;

namespace {

// Top-level nodes have children (childCount each); events are logged.
struct Owner {
  // Events joined by spaces, each as name:depth.index; top-level node 1 logs as 0.1 and the first
  // child of any top-level node as 1.0, so these are not paths.
  std::string log;
  // Every node that asks for its child count receives this many.
  std::uint32_t childCount = 3;
  bool vetoExpand = false;
  bool vetoCollapse = false;
  bool toggleInsideExpanding = false;
  // Sort keys by node; a node without an entry reads as 0 through the map's operator[].
  std::map<TLTNode*, int> key;
  int compares = 0;
  // The compare call whose running number equals this cancels the operation; -1 never matches
  // because the count starts at 1.
  int cancelAfter = -1;
  void Note(const std::string& what, TBaseLazyTree* tree, TLTNode* node) {
    if (!log.empty()) log += ' ';
    log += what;
    if (node) log += ':' + std::to_string(tree->NodeDepth(node)) + '.' + std::to_string(node->Index);
  }
  void InitNode(TBaseLazyTree* t, TLTNode* parent, TLTNode* node, TLazyNodeInitStates& states) {
    Note("init", t, node);
    // Only top-level nodes are marked as having children, so their children are leaves.
    if (!parent) states.Include(ivsHasChildren);
  }
  void InitChildren(TBaseLazyTree* t, TLTNode* node, std::uint32_t& count) {
    Note("children", t, node);
    count = childCount;
  }
  void Expanding(TBaseLazyTree* t, TLTNode* node, bool& allowed) {
    Note("expanding", t, node);
    // A toggle from inside the node's own OnExpanding; the table expects it to change neither the
    // events nor the outcome.
    if (toggleInsideExpanding) t->ToggleNode(node);
    allowed = !vetoExpand;
  }
  void Collapsing(TBaseLazyTree* t, TLTNode* node, bool& allowed) {
    Note("collapsing", t, node);
    allowed = !vetoCollapse;
  }
  void Expanded(TBaseLazyTree* t, TLTNode* node) { Note("expanded", t, node); }
  void Collapsed(TBaseLazyTree* t, TLTNode* node) { Note("collapsed", t, node); }
  // The column argument is ignored; the sign of the key difference orders the two nodes.
  void Compare(TBaseLazyTree* t, TLTNode* a, TLTNode* b, int, int& result) {
    if (++compares == cancelAfter) t->CancelOperation();
    result = key[a] - key[b];
  }
  // Appended with no space, so these markers attach to the preceding event in the log.
  void Operation(TBaseLazyTree*, TLTOperationKind kind) { log += kind == okSortNode ? "[node]" : "[tree]"; }
};

class ToggleTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    tree->OnInitNode = {&owner, &Owner::InitNode};
    tree->OnInitChildren = {&owner, &Owner::InitChildren};
    tree->OnExpanding = {&owner, &Owner::Expanding};
    tree->OnCollapsing = {&owner, &Owner::Collapsing};
    tree->OnExpanded = {&owner, &Owner::Expanded};
    tree->OnCollapsed = {&owner, &Owner::Collapsed};
  }
  void TearDown() override { tree.reset(); }

  void AutoOption(TLTAutoOption option, bool on) {
    tree->TreeOptions().SetAutoOptions(Switched(tree->TreeOptions().AutoOptions(), option, on));
  }

  // Children of the hidden root (or of a node) keyed in the order given.
  void Keys(TLTNode* parent, const std::vector<int>& keys) {
    // The keys vector must hold one entry per child, since it is indexed once per sibling.
    int i = 0;
    for (TLTNode* n = parent ? parent->FirstChild : tree->RootNode()->FirstChild; n; n = n->NextSibling)
      owner.key[n] = keys[i++];
    // The compare handler is hooked only once keys exist, so tests that never call Keys sort with
    // no handler.
    tree->OnCompareNodes = {&owner, &Owner::Compare};
  }
  // Lists the keys of the children in their current sibling order, each followed by a space.
  std::string Order(TLTNode* parent) {
    std::string out;
    for (TLTNode* n = parent ? parent->FirstChild : tree->RootNode()->FirstChild; n; n = n->NextSibling)
      out += std::to_string(owner.key[n]) + ' ';
    return out;
  }

  Owner owner;
};

struct ToggleCase {
  const char* name;
  void (*setUp)(Owner&);
  bool startExpanded;
  const char* events;
  bool endsExpanded;
  // Expected visible count: two top-level nodes, plus three children when node 1 ends expanded.
  std::uint32_t visible;
};

}  // namespace

TEST_F(ToggleTest, TableOfToggles) {
  const ToggleCase cases[] = {
      {"expand", [](Owner&) {}, false, "expanding:0.1 children:0.1 expanded:0.1", true, 5},
      {"collapse", [](Owner&) {}, true, "collapsing:0.1 collapsed:0.1", false, 2},
      {"expand vetoed", [](Owner& o) { o.vetoExpand = true; }, false, "expanding:0.1", false, 2},
      {"collapse vetoed", [](Owner& o) { o.vetoCollapse = true; }, true, "collapsing:0.1", true, 5},
      {"no children after all", [](Owner& o) { o.childCount = 0; }, false, "expanding:0.1 children:0.1", false, 2},
      {"toggled from its own OnExpanding", [](Owner& o) { o.toggleInsideExpanding = true; }, false,
       "expanding:0.1 children:0.1 expanded:0.1", true, 5},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.name);
    tree->Clear();
    // Resets every flag and the log in place, so the handlers hooked in SetUp still reach this
    // object.
    owner = Owner();
    tree->SetRootNodeCount(2);
    // Initialising node 1 gives it the has-children flag before any toggle.
    tree->InitNodeNow(At("1"));
    if (c.startExpanded) tree->ToggleNode(At("1"));
    c.setUp(owner);
    owner.log.clear();
    EXPECT_TREE_SOUND(*tree);
    tree->ToggleNode(At("1"));
    EXPECT_EQ(owner.log, c.events);
    EXPECT_EQ(tree->IsExpanded(At("1")), c.endsExpanded);
    EXPECT_EQ(tree->VisibleCount(), c.visible);
    EXPECT_FALSE(tree->TreeStates().Has(tsToggling));
    EXPECT_FALSE(At("1")->Has(nfToggling));
    // The flag survives a toggle unless an expansion finds no children, as in the zero-child case,
    // where it is dropped.
    EXPECT_EQ(At("1")->Has(nfHasChildren), c.endsExpanded || c.startExpanded || owner.childCount > 0);
    EXPECT_TREE_SOUND(*tree);
  }
  // A null node asserts, and toggling the hidden root leaves it expanded.
  EXPECT_THROW(tree->ToggleNode(nullptr), ELazyTreeAssertion);
  tree->ToggleNode(tree->RootNode());
  EXPECT_TRUE(tree->RootNode()->Has(nfExpanded));
}

TEST_F(ToggleTest, InnerNodesKeepTheirStateUnderACollapsedParent) {
  tree->SetRootNodeCount(2);
  tree->ToggleNode(At("0"));
  // Node 0.1 here is a child of top-level node 0; opening its four new children gives 2 + 3 + 4 =
  // 9 visible.
  tree->ToggleNode(Grow(At("0.1"), 4));
  EXPECT_EQ(tree->VisibleCount(), 9u);
  tree->ToggleNode(At("0"));
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->VisibleCount(), 2u);
  // Nodes under the collapsed node 0 change state without altering the visible count.
  tree->ToggleNode(At("0.1"));  // closed while hidden: no visible change
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->VisibleCount(), 2u);
  tree->ToggleNode(At("0"));
  EXPECT_EQ(tree->VisibleCount(), 5u);
  tree->SetNodeHeight(At("0.1.2"), 40);
  tree->ToggleNode(At("0.1"));
  EXPECT_TREE_SOUND(*tree);
  // The height of the hidden root is counted in its total, so the root and eight visible 18-pixel
  // rows give 18 × 9, plus the 40-pixel row.
  EXPECT_EQ(tree->RootNode()->TotalHeight, 18u * 9 + 40);
}

TEST_F(ToggleTest, AutoFreeOnCollapseAsksForTheChildrenAgain) {
  AutoOption(toAutoFreeOnCollapse, true);
  tree->SetRootNodeCount(1);
  tree->ToggleNode(At("0"));
  // Initialises a child so that freeing on collapse has an initialised node to drop.
  tree->InitNodeNow(At("0.0"));
  tree->ToggleNode(At("0"));
  EXPECT_TREE_SOUND(*tree);
  // The children are freed but the node still reports it has some, so a later expand asks the
  // owner again.
  EXPECT_EQ(At("0")->ChildCount, 0u);
  EXPECT_TRUE(At("0")->Has(nfHasChildren));
  owner.log.clear();
  tree->ToggleNode(At("0"));
  EXPECT_EQ(owner.log, "expanding:0.0 children:0.0 expanded:0.0");
  EXPECT_EQ(tree->VisibleCount(), 4u);
  owner.log.clear();
  // Only the first child is initialised, logged as depth 1 index 0.
  tree->FirstChildOf(At("0"));
  EXPECT_EQ(owner.log, "init:1.0");
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(ToggleTest, ExpandAllAndCollapseAll) {
  std::vector<std::string> states;
  struct Watch {
    std::vector<std::string>* out;
    void Changed(TBaseLazyTree* t, TLTNode*) {
      out->push_back(std::string(t->TreeStates().Has(tsExpanding) ? "E" : "") +
                     (t->TreeStates().Has(tsCollapsing) ? "C" : ""));
    }
  } watch{&states};
  // These replace the owner's handlers, so only the watch sees expansions and collapses here.
  tree->OnExpanded = {&watch, &Watch::Changed};
  tree->OnCollapsed = {&watch, &Watch::Changed};
  tree->SetRootNodeCount(1);
  // The single node is left unexpanded.
  tree->ExpandAll(nullptr);  // a tree of one node: nothing
  EXPECT_FALSE(tree->IsExpanded(At("0")));
  tree->SetRootNodeCount(3);
  // Only node 1 expands: three top-level rows plus its three children make six.
  tree->ExpandAll(At("1"));
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->VisibleCount(), 6u);
  EXPECT_FALSE(tree->IsExpanded(At("0")));
  EXPECT_FALSE(tree->IsExpanded(At("2")));
  tree->ExpandAll(nullptr);
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->VisibleCount(), 12u);
  // One expansion from the first call and two from the second, since node 1 was already open, each
  // seen with the expanding state set.
  EXPECT_EQ(states, (std::vector<std::string>{"E", "E", "E"}));
  tree->CollapseAll(At("2"));
  EXPECT_EQ(tree->VisibleCount(), 9u);
  tree->CollapseAll(nullptr);
  EXPECT_TREE_SOUND(*tree);
  EXPECT_EQ(tree->VisibleCount(), 3u);
  EXPECT_EQ(states.back(), "C");
  // None of the bracket states is left set after the bulk operations.
  const TLazyTreeStates brackets{tsExpanding, tsCollapsing, tsUpdating};
  EXPECT_TRUE((tree->TreeStates() & brackets).Empty());
}

TEST_F(ToggleTest, SortingKeepsEqualNodesInOrderBothWays) {
  struct Case {
    std::vector<int> keys;
    TSortDirection direction;
    const char* order;
  };
  // The last case checks that equal keys keep their original relative order in descending order
  // too, rather than being reversed.
  const Case cases[] = {
      {{5, 3, 9, 1, 7}, sdAscending, "1 3 5 7 9 "},
      {{5, 3, 9, 1, 7}, sdDescending, "9 7 5 3 1 "},
      {{2, 2}, sdAscending, "2 2 "},
      {{4, 1, 4, 1, 4}, sdDescending, "4 4 4 1 1 "},
  };
  for (const Case& c : cases) {
    tree->Clear();
    tree->SetRootNodeCount(static_cast<std::uint32_t>(c.keys.size()));
    Keys(nullptr, c.keys);
    std::vector<TLTNode*> before;
    for (TLTNode* n = At("0"); n; n = n->NextSibling) before.push_back(n);
    tree->SortNode(nullptr, 0, c.direction);
    EXPECT_EQ(Order(nullptr), c.order);
    EXPECT_TREE_SOUND(*tree);
    // Stability: equal keys keep the order they had.
    std::vector<TLTNode*> after;
    for (TLTNode* n = At("0"); n; n = n->NextSibling) after.push_back(n);
    for (std::size_t i = 1; i < after.size(); ++i) {
      // Only neighbours with equal keys are checked, by their positions in the order before
      // sorting.
      if (owner.key[after[i]] != owner.key[after[i - 1]]) continue;
      EXPECT_LT(std::find(before.begin(), before.end(), after[i - 1]),
                std::find(before.begin(), before.end(), after[i]));
    }
  }
}

TEST_F(ToggleTest, ACancelledSortLeavesAValidOrder) {
  tree->SetRootNodeCount(64);
  std::vector<int> keys;
  // Keys 64 down to 1, so a complete ascending sort must reverse the whole list.
  for (int i = 0; i < 64; ++i) keys.push_back(64 - i);
  Keys(nullptr, keys);
  owner.cancelAfter = 20;
  tree->SortNode(nullptr, 0, sdAscending);
  EXPECT_TREE_SOUND(*tree);
  // The cancel flag is cleared by the time the sort returns, and the tree stays sound with a
  // partial order.
  EXPECT_FALSE(tree->OperationCanceled());
  EXPECT_NE(Order(nullptr).substr(0, 2), "1 ");  // stopped before the end
  owner.cancelAfter = -1;
  tree->SortNode(nullptr, 0, sdAscending);
  EXPECT_EQ(Order(nullptr).substr(0, 6), "1 2 3 ");
}

TEST_F(ToggleTest, SortAllWalksTheLevels) {
  tree->OnStartOperation = {&owner, &Owner::Operation};
  tree->SetRootNodeCount(1);
  owner.log.clear();
  tree->SortAll(0, sdAscending);
  EXPECT_EQ(owner.log, "");  // one node: not even the operation events
  AutoOption(toAutoSort, false);
  tree->SetRootNodeCount(2);
  tree->ToggleNode(At("1"));
  Keys(nullptr, {2, 1});
  Keys(At("0"), {0, 0, 0});  // not there yet: SortAll initialises
  owner.log.clear();
  tree->SortAll(0, sdDescending);
  // Initialised first, then sorted, then each level below in turn.
  EXPECT_EQ(owner.log, "[tree] init:0.0[node] children:0.0 init:1.0 init:1.1 init:1.2[node]"
                       " init:1.0 init:1.1 init:1.2[node]");
  // Root order stays node 0 (key 2) then node 1 (key 1) for descending, after the owner's init,
  // children and node-sort events.
  EXPECT_EQ(Order(nullptr), "2 1 ");
  EXPECT_EQ(At("0")->ChildCount, 3u);  // descended without the auto option
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(ToggleTest, AutoSortOrdersChildrenWhenExpanded) {
  owner.childCount = 3;
  tree->SetRootNodeCount(1);
  tree->InitNodeNow(At("0"));
  // The children must exist before Keys can assign them keys.
  tree->InitChildCount(At("0"));
  Keys(At("0"), {3, 1, 2});
  tree->SetSortColumn(0);
  // With a sort column set, expanding node 0 sorts its children by the keys 3, 1 and 2.
  tree->ToggleNode(At("0"));
  EXPECT_EQ(Order(At("0")), "1 2 3 ");
  EXPECT_TREE_SOUND(*tree);
}

namespace {

// Counts the pixels each animation frame scrolls and in which direction.
class AnimatedTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  // Records the total distance, the direction and the area of each step, then calls the base so
  // the scroll still happens.
  bool ToggleScrollStep(int step, TToggleAnimationData& data) override {
    scrolled += step;
    direction = data.ScrollDirection1;
    area = data.R1;
    return TBaseLazyTree::ToggleScrollStep(step, data);
  }
  int scrolled = 0;
  TToggleDirection direction = tdNone;
  toolkit::Rect area;
};

class AnimatedToggleTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    tree = std::make_unique<AnimatedTree>(nullptr);
    // A sized tree with a window, so the toggle has a client area to animate.
    tree->SetBounds(0, 0, 200, 300);
    tree->HandleNeeded();
    // Short, so the frames (each waits its share) keep the test fast.
    tree->SetAnimationDuration(4);
    Grow(nullptr, 3);
    Grow(At("1"), 4);  // 4 children of 18 pixels below row 18..36
  }
  AnimatedTree& Animated() { return static_cast<AnimatedTree&>(*tree); }
};

TEST_F(AnimatedToggleTest, ExpandAndCollapseSlideTheRowsBelowByTheChildrensHeight) {
  ASSERT_TRUE(tree->TreeOptions().AnimationOptions().Has(toAnimatedToggle));
  tree->ToggleNode(At("1"));
  // Four children of 18 pixels slide the rows below down by 72.
  EXPECT_EQ(Animated().scrolled, 72);
  EXPECT_EQ(Animated().direction, tdDown);
  // The area starts at 36, the bottom of rows 0 and 1 at 18 pixels each, and runs to the client's
  // bottom edge.
  EXPECT_EQ(Animated().area, (toolkit::Rect{0, 36, tree->ClientWidth(), tree->ClientHeight()}));
  Animated().scrolled = 0;
  tree->ToggleNode(At("1"));
  EXPECT_EQ(Animated().scrolled, 72);
  EXPECT_EQ(Animated().direction, tdUp);

  // Opening above the node, the rows above make way upwards.
  tree->TreeOptions().SetPaintOptions(tree->TreeOptions().PaintOptions() | TLTPaintOptions{toChildrenAbove});
  Animated().scrolled = 0;
  tree->ToggleNode(At("1"));
  EXPECT_EQ(Animated().direction, tdUp);
  // With children above, the scroll covers exactly the area above the node, which can be less than
  // the children's 72 pixels.
  EXPECT_EQ(Animated().scrolled, Animated().area.Height());
  EXPECT_LE(Animated().scrolled, 72);
}

TEST_F(AnimatedToggleTest, NoAnimationWithoutTheOptionInsideUpdatesOrForWholeSubtrees) {
  struct Case {
    const char* name;
    std::function<void(TBaseLazyTree&, TLTNode*)> toggle;
  } cases[] = {
      {"in an update", [](TBaseLazyTree& t, TLTNode* node) {
         t.BeginUpdate();
         t.ToggleNode(node);
         t.EndUpdate();
       }},
      {"expand all", [](TBaseLazyTree& t, TLTNode*) { t.ExpandAll(nullptr); }},
      {"collapse all", [](TBaseLazyTree& t, TLTNode*) { t.CollapseAll(nullptr); }},
      {"option off", [](TBaseLazyTree& t, TLTNode* node) {
         // A zero duration switches animation off without touching the option flags.
         t.SetAnimationDuration(0);
         t.ToggleNode(node);
       }},
  };
  for (const Case& c : cases) {
    // The cases run in turn on one tree, so node 1 alternates between expanding and collapsing
    // from case to case.
    Animated().scrolled = 0;
    c.toggle(*tree, At("1"));
    EXPECT_EQ(Animated().scrolled, 0) << c.name;
  }
}

}  // namespace

}  // namespace toggle_sort_test
