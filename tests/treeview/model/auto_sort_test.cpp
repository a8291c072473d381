// Automatic sorting (toAutoSort) follows the header's sort column and
// direction wherever it sorts: expanding, adding children, setting a child
// count and closing an update bracket.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "tests/treeview/tree_fixture.h"
#include "treeview/header/lt_header.h"

namespace auto_sort_test {

using namespace treeview;

namespace {

// Keys in the order nodes are initialised; one not initialised yet has none
// and sorts lowest.
struct Owner {
  std::map<TLTNode*, int> key;
  std::set<int> columns;
  int next = 0;
  void Init(TBaseLazyTree*, TLTNode*, TLTNode* node, TLazyNodeInitStates&) { key[node] = next++; }
  int KeyOf(TLTNode* node) const {
    auto it = key.find(node);
    return it == key.end() ? -1 : it->second;
  }
  void Compare(TBaseLazyTree*, TLTNode* a, TLTNode* b, int column, int& result) {
    columns.insert(column);
    result = KeyOf(a) - KeyOf(b);
  }
};

class AutoSortTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    tree->OnInitNode = {&owner, &Owner::Init};
    tree->OnCompareNodes = {&owner, &Owner::Compare};
    tree->Header().Columns().Add();
    tree->Header().Columns().Add();
    tree->Header().SetSortColumn(1);
    tree->Header().SetSortDirection(sdDescending);
  }
  // The keys of a node's children in their order, "-" for none.
  std::string Keys(TLTNode* parent) {
    std::string keys;
    for (TLTNode* n = parent->FirstChild; n; n = n->NextSibling)
      keys += owner.KeyOf(n) < 0 ? std::string("-") : std::to_string(owner.KeyOf(n));
    return keys;
  }
  Owner owner;
};

// Each case starts from a node (key 0) with three children not yet initialised.
TEST_F(AutoSortTest, EverySortOfTheAutoOptionTakesTheHeadersColumnAndDirection) {
  auto initChildren = [](TBaseLazyTree& t, TLTNode* parent) {
    for (TLTNode* child = parent->FirstChild; child; child = child->NextSibling) t.InitNodeNow(child);
  };
  const struct {
    const char* name;
    std::function<void(TBaseLazyTree&, TLTNode*)> change;
    const char* keys;
  } cases[] = {
      {"expand", [&](TBaseLazyTree& t, TLTNode* parent) {
         initChildren(t, parent);
         t.ToggleNode(parent);
       }, "321"},
      {"add child", [&](TBaseLazyTree& t, TLTNode* parent) {
         initChildren(t, parent);
         t.AddChild(parent);
       }, "321-"},
      {"child count", [&](TBaseLazyTree& t, TLTNode* parent) {
         initChildren(t, parent);
         t.SetChildCount(parent, 4);
       }, "321-"},
      {"update bracket", [&](TBaseLazyTree& t, TLTNode* parent) {
         t.ToggleNode(parent);
         initChildren(t, parent);
         t.BeginUpdate();
         t.AddChild(nullptr);
         t.EndUpdate();
       }, "321"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree->Clear();
    owner = {};
    auto autoOptions = tree->TreeOptions().AutoOptions();
    tree->TreeOptions().SetAutoOptions(Switched(autoOptions, toAutoSort, false));
    TLTNode* parent = tree->AddChild(nullptr);
    tree->InitNodeNow(parent);
    Grow(parent, 3);
    tree->TreeOptions().SetAutoOptions(autoOptions);
    c.change(*tree, parent);
    EXPECT_EQ(Keys(parent), c.keys);
    EXPECT_EQ(owner.columns, std::set<int>{1});
    EXPECT_TREE_SOUND(*tree);
  }
  EXPECT_EQ(tree->SortColumn(), 1);
  EXPECT_EQ(tree->SortDirection(), sdDescending);
}

// The outermost EndUpdate tells the owner of the changes first and sorts
// after, so the sort also orders what the owner's handler added.
TEST_F(AutoSortTest, TheOutermostEndUpdateReportsBeforeItSorts) {
  struct Log {
    TLTNode* parent = nullptr;
    std::string text;
    void Structure(TBaseLazyTree* t, TLTNode*, TChangeReason) {
      if (!text.empty()) return;
      text += "structure;";
      t->InitNodeNow(t->AddChild(parent));
    }
    void Start(TBaseLazyTree*, TLTOperationKind kind) {
      if (kind == okSortTree) text += "sort;";
    }
  } log;
  log.parent = tree->AddChild(nullptr);
  tree->InitNodeNow(log.parent);
  Grow(log.parent, 2);
  for (TLTNode* child = log.parent->FirstChild; child; child = child->NextSibling) tree->InitNodeNow(child);
  tree->ToggleNode(log.parent);
  tree->OnStructureChange = {&log, &Log::Structure};
  tree->OnStartOperation = {&log, &Log::Start};
  tree->BeginUpdate();
  tree->InitNodeNow(tree->AddChild(log.parent));
  tree->EndUpdate();
  EXPECT_EQ(log.text, "structure;sort;");
  EXPECT_EQ(Keys(log.parent), "4321");
  EXPECT_TREE_SOUND(*tree);
}

}  // namespace

}  // namespace auto_sort_test
