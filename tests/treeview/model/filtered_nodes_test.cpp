// A node filtered away (ivsFiltered without toShowFilteredNodes) hides its
// own row only: its children that pass stay in the counts, the heights, the
// display walks and the scroll range.
#include <algorithm>
#include <cstring>
#include <string>

#include "tests/treeview/tree_fixture.h"

namespace filtered_nodes_test {

using namespace treeview;

namespace {

// Every node has two children, two levels deep, and opens at once; the
// nodes whose path is listed are filtered away.
struct Owner {
  std::vector<std::string> filtered;
  TBaseLazyTree* tree = nullptr;
  std::string PathOf(TLTNode* node) const {
    std::string path;
    for (; node != tree->RootNode(); node = node->Parent)
      path = path.empty() ? std::to_string(node->Index) : std::to_string(node->Index) + '.' + path;
    return path;
  }
  void Init(TBaseLazyTree* t, TLTNode*, TLTNode* node, TLazyNodeInitStates& states) {
    if (t->NodeDepth(node) < 1) states.Include(ivsHasChildren);
    states.Include(ivsExpanded);
    for (const std::string& path : filtered)
      if (path == PathOf(node)) states.Include(ivsFiltered);
  }
  void Children(TBaseLazyTree*, TLTNode*, std::uint32_t& count) { count = 2; }
};

class FilteredNodesTest : public TreeTest {
 protected:
  void Plant(std::vector<std::string> filtered) {
    tree = std::make_unique<CaptionTree>(nullptr);
    tree->SetBounds(0, 0, 200, 100);
    tree->HandleNeeded();
    owner.tree = tree.get();
    owner.filtered = std::move(filtered);
    tree->OnInitNode = {&owner, &Owner::Init};
    tree->OnInitChildren = {&owner, &Owner::Children};
    tree->SetRootNodeCount(2);
    // Initialised as a walk reaches them, as painting does.
    for (TLTNode* n = tree->FirstNode(); n; n = tree->NextNode(n)) {
    }
  }
  std::string Walk(bool forward) {
    std::string rows;
    TLTNode* n = forward ? tree->FirstVisibleNode() : tree->LastVisibleNode();
    for (; n; n = forward ? tree->NextVisibleNode(n) : tree->PreviousVisibleNode(n)) rows += PathOf(n) + ' ';
    return rows;
  }
  Owner owner;
};

TEST_F(FilteredNodesTest, OnlyTheFilteredRowGoes) {
  const struct {
    std::vector<std::string> filtered;
    const char* rows;
  } cases[] = {
      {{}, "0 0.0 0.1 1 1.0 1.1 "},
      {{"0"}, "0.0 0.1 1 1.0 1.1 "},
      {{"0", "0.0"}, "0.1 1 1.0 1.1 "},
      {{"1.1"}, "0 0.0 0.1 1 1.0 "},  // the last node initialised: nothing else moves the range
      {{"0", "1"}, "0.0 0.1 1.0 1.1 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    Plant(c.filtered);
    EXPECT_EQ(Walk(true), c.rows);
    std::string backwards;
    for (TLTNode* n = tree->LastVisibleNode(); n; n = tree->PreviousVisibleNode(n)) backwards = PathOf(n) + ' ' + backwards;
    EXPECT_EQ(backwards, c.rows);
    const auto rows = static_cast<std::uint32_t>(std::count(c.rows, c.rows + std::strlen(c.rows), ' '));
    EXPECT_EQ(tree->VisibleCount(), rows);
    EXPECT_EQ(tree->RootNode()->TotalHeight - tree->RootNode()->NodeHeight, rows * 18);
    EXPECT_EQ(tree->RangeY(), static_cast<int>(rows * 18)) << "the scroll range follows the filter";
    EXPECT_TREE_SOUND(*tree);
  }
}

TEST_F(FilteredNodesTest, TheChildrenOfAFilteredNodeAreHitAndShownWhereTheirRowsAre) {
  Plant({"0"});
  // The filtered node's children take the first rows.
  EXPECT_EQ(tree->DisplayRect(At("0.0"), NoColumn, false).top, 0);
  EXPECT_EQ(tree->DisplayRect(At("1"), NoColumn, false).top, 36);
  TLTHitResult hit;
  tree->HitTestAt(10, 20, true, hit);
  EXPECT_EQ(hit.Node, At("0.1"));
  EXPECT_EQ(tree->FirstVisibleNode(At("0")), At("0.0"));
  // Showing filtered nodes brings the row back; hiding them again takes only it.
  TCustomLazyTreeOptions& options = tree->TreeOptions();
  options.SetPaintOptions(options.PaintOptions() | TLTPaintOptions{toShowFilteredNodes});
  EXPECT_EQ(tree->VisibleCount(), 6u);
  EXPECT_TREE_SOUND(*tree);
  options.SetPaintOptions(options.PaintOptions() - TLTPaintOptions{toShowFilteredNodes});
  EXPECT_EQ(tree->VisibleCount(), 5u);
  EXPECT_TREE_SOUND(*tree);
  // Collapsing the filtered node takes its children's rows.
  tree->ToggleNode(At("0"));
  EXPECT_EQ(tree->VisibleCount(), 3u);
  EXPECT_EQ(Walk(true), "1 1.0 1.1 ");
  EXPECT_TREE_SOUND(*tree);
  tree->DeleteNode(At("1.0"));
  EXPECT_TREE_SOUND(*tree);
}

}  // namespace

}  // namespace filtered_nodes_test
