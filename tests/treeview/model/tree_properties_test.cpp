// Creation defaults, property setters, the state set, update brackets and
// the unit's start-up.
#include <cstring>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/controls/clipboard.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/transfer/lazy_trees_unit.h"

namespace tree_properties_test {

using namespace treeview;

namespace {

// The tree's destructor still fires events: tests free the tree before
// their recorder goes.
struct Recorder {
  // Each list keeps its events in order of arrival, so tests can compare whole sequences.
  std::vector<TLTUpdateState> updates;
  std::vector<std::pair<TLazyTreeStates, TLazyTreeStates>> stateChanges;
  std::vector<TChangeReason> structure;
  void Updating(TBaseLazyTree*, TLTUpdateState s) { updates.push_back(s); }
  void StateChange(TBaseLazyTree*, TLazyTreeStates e, TLazyTreeStates l) { stateChanges.push_back({e, l}); }
  void Structure(TBaseLazyTree*, TLTNode*, TChangeReason r) { structure.push_back(r); }
};

}  // namespace

TEST_F(TreeTest, CreationDefaults) {
  EXPECT_EQ(tree->Width(), 200);
  EXPECT_EQ(tree->Height(), 100);
  EXPECT_TRUE(tree->TabStop);
  EXPECT_EQ(tree->NodeDataSize(), -1);
  EXPECT_EQ(tree->DefaultNodeHeight(), 18);
  EXPECT_EQ(tree->Indent(), 18);
  EXPECT_EQ(tree->FocusedColumn(), -1);
  EXPECT_EQ(tree->RootNodeCount(), 0u);
  EXPECT_EQ(tree->AnimationDuration(), 200);
  EXPECT_EQ(tree->Margin(), 4);
  EXPECT_EQ(tree->TextMargin(), 4);
  EXPECT_EQ(tree->SelectionBlendFactor(), 128);
  EXPECT_EQ(tree->IncrementalSearch(), isNone);
  const TCustomLazyTreeOptions& o = tree->TreeOptions();
  EXPECT_EQ(o.PaintOptions().ToBits(), 7008u);
  EXPECT_EQ(o.AutoOptions().ToBits(), 1369u);
  EXPECT_EQ(o.MiscOptions().ToBits(), 16809u);
  EXPECT_TRUE(o.SelectionOptions().Empty());
  EXPECT_TRUE(o.AnimationOptions().Empty());
  EXPECT_EQ(o.ExportMode(), emAll);
  EXPECT_EQ(tree->Colors().Get(0), toolkit::Color(0xFF000010));
  EXPECT_EQ(tree->Colors().Get(4), toolkit::Color(0xFF00000F));
  EXPECT_EQ(tree->Colors().Get(8), toolkit::Color(0xFF000008));
  EXPECT_EQ(tree->Colors().Get(15), toolkit::Color(0xFF00000E));
  // The root node leads back to its own tree.
  EXPECT_EQ(TBaseLazyTree::TreeOfNode(tree->RootNode()), tree.get());
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(TreeTest, SettersNormaliseTheirValues) {
  // Negative data sizes are stored as -1.
  tree->SetNodeDataSize(-5);
  EXPECT_EQ(tree->NodeDataSize(), -1);
  struct Case {
    int asked, stored;
  } heights[] = {{0, 18}, {-3, 18}, {25, 25}, {65535, 65535}, {70000, 65535}};
  for (const Case& c : heights) {
    tree->SetDefaultNodeHeight(c.asked);
    EXPECT_EQ(tree->DefaultNodeHeight(), c.stored) << c.asked;
    EXPECT_EQ(tree->RootNode()->NodeHeight, c.stored) << c.asked;
    EXPECT_TREE_SOUND(*tree);
  }
}

TEST_F(TreeTest, DefaultNodeHeightMovesTheRootsTotalsOnly) {
  tree->SetRootNodeCount(3);
  tree->SetDefaultNodeHeight(30);
  // Only the root's height moves to 30; the three nodes already there keep 18, giving 30 + 3*18 =
  // 84.
  EXPECT_EQ(tree->RootNode()->TotalHeight, 30u + 3 * 18);
  EXPECT_TREE_SOUND(*tree);
  TLTNode* added = tree->AddChild(nullptr);
  // Nodes added afterwards take the new default height.
  EXPECT_EQ(added->NodeHeight, 30);
  EXPECT_TREE_SOUND(*tree);
}

TEST_F(TreeTest, NodeDataSizeChangeRebuildsTheTopLevel) {
  tree->SetRootNodeCount(4);
  tree->SetNodeDataSize(16);
  EXPECT_EQ(tree->RootNodeCount(), 4u);
  // The rebuilt top level keeps its count, and each of its nodes has user data.
  EXPECT_NE(tree->NodeUserData(At("3")), nullptr);
  EXPECT_TREE_SOUND(*tree);
}

// Nodes never outlive a change of the user data's size, also in a read-only
// or a loading tree: data of the larger size would run past their blocks.
TEST_F(TreeTest, ANewDataSizeRebuildsTheNodesWhateverTheTreesState) {
  tree->SetRootNodeCount(3);
  tree->InitNodeNow(At("0"));
  TCustomLazyTreeOptions& o = tree->TreeOptions();
  o.SetMiscOptions(o.MiscOptions() | TLTMiscOptions{toReadOnly});
  tree->SetNodeDataSize(64);
  EXPECT_TRUE(o.MiscOptions().Has(toReadOnly));
  EXPECT_EQ(tree->RootNodeCount(), 3u);
  EXPECT_FALSE(At("0")->Has(nfInitialized)) << "a node of the old size is left";
  // Writing all 64 bytes relies on node 2 being a rebuilt node of the new size.
  std::memset(tree->NodeUserData(At("2")), 0xAB, 64);
  tree->InitNodeNow(At("1"));
  tree->SetLoading(true);
  tree->SetNodeDataSize(128);
  tree->SetLoading(false);
  EXPECT_EQ(tree->RootNodeCount(), 3u);
  EXPECT_FALSE(At("1")->Has(nfInitialized)) << "a node of the old size is left";
  // The same holds with the tree loading: the rebuild is not put off until loading ends.
  std::memset(tree->NodeUserData(At("1")), 0xAB, 128);
  EXPECT_TREE_SOUND(*tree);
  tree.reset();
}

TEST_F(TreeTest, RootNodeCountWaitsForLoadingAndIgnoresTheSameValue) {
  Recorder r;
  tree->OnStructureChange = {&r, &Recorder::Structure};
  tree->SetRootNodeCount(2);
  ASSERT_EQ(r.structure.size(), 1u);
  // Setting the same count again fires no structure event.
  tree->SetRootNodeCount(2);
  EXPECT_EQ(r.structure.size(), 1u);

  tree->SetLoading(true);
  tree->SetRootNodeCount(5);
  EXPECT_EQ(tree->RootNode()->ChildCount, 2u);
  // While loading, the count reports the requested 5 but the root keeps 2 children until loading
  // ends.
  EXPECT_EQ(tree->RootNodeCount(), 5u);
  EXPECT_TRUE(tree->TreeStates().Has(tsNeedRootCountUpdate));
  tree->SetLoading(false);
  EXPECT_EQ(tree->RootNode()->ChildCount, 5u);
  EXPECT_FALSE(tree->TreeStates().Has(tsNeedRootCountUpdate));
  EXPECT_TREE_SOUND(*tree);
  tree.reset();
}

TEST_F(TreeTest, OptionSetters) {
  TCustomLazyTreeOptions& o = tree->TreeOptions();
  o.SetPaintOptions(TLTPaintOptions{toFixedIndent});
  // Setting toFixedIndent alone brings toShowRoot with it, and removing toFixedIndent later leaves
  // toShowRoot on.
  EXPECT_TRUE(o.PaintOptions().Has(toShowRoot));
  o.SetPaintOptions(o.PaintOptions() - TLTPaintOptions{toFixedIndent});
  EXPECT_TRUE(o.PaintOptions().Has(toShowRoot));

  tree->SetAnimationDuration(0);
  // A zero duration turns animated toggling off, and any positive duration turns it on again.
  EXPECT_FALSE(o.AnimationOptions().Has(toAnimatedToggle));
  tree->SetAnimationDuration(150);
  EXPECT_TRUE(o.AnimationOptions().Has(toAnimatedToggle));

  TBaseLazyTree other(nullptr);
  TLTMiscOptions misc = other.TreeOptions().MiscOptions();
  misc.Include(toReadOnly);
  other.TreeOptions().SetMiscOptions(misc);
  // Every option set is copied from the other tree, not only the one that was changed.
  tree->SetTreeOptions(other.TreeOptions());
  EXPECT_TRUE(o.MiscOptions().Has(toReadOnly));
  EXPECT_EQ(o.PaintOptions(), other.TreeOptions().PaintOptions());
}

TEST_F(TreeTest, ChangeStatesReportsOnlyRealChanges) {
  Recorder r;
  tree->OnStateChange = {&r, &Recorder::StateChange};
  tree->ChangeStates({tsHint}, {});
  // tsHint is already in and tsEditing already out, so no event fires.
  tree->ChangeStates({tsHint}, {tsEditing});  // already in, already out
  EXPECT_EQ(r.stateChanges.size(), 1u);
  // The leave set is applied after the enter set, so tsEditing ends up out, yet the event still
  // reports it as entered.
  tree->ChangeStates({tsEditing}, {tsEditing});
  EXPECT_FALSE(tree->TreeStates().Has(tsEditing));
  ASSERT_EQ(r.stateChanges.size(), 2u);
  EXPECT_EQ(r.stateChanges[1].first, TLazyTreeStates{tsEditing});
  tree.reset();
}

TEST_F(TreeTest, UpdateBracketsNestAndReportOnce) {
  Recorder r;
  tree->OnUpdating = {&r, &Recorder::Updating};
  tree->OnStructureChange = {&r, &Recorder::Structure};
  tree->BeginUpdate();
  tree->BeginUpdate();
  Grow(nullptr, 3);
  tree->DeleteNode(At("0"));
  EXPECT_TRUE(r.structure.empty());
  tree->EndUpdate();
  EXPECT_TRUE(tree->TreeStates().Has(tsUpdating));
  tree->EndUpdate();
  EXPECT_FALSE(tree->TreeStates().Has(tsUpdating));
  // The outer begin reports usBegin, and the inner begin and inner end each report usUpdate. Only
  // the outer end reports usEnd, then one accumulated structure event stands for the three adds
  // and the delete.
  EXPECT_EQ(r.updates, (std::vector<TLTUpdateState>{usBegin, usUpdate, usUpdate, usEnd}));
  EXPECT_EQ(r.structure, std::vector<TChangeReason>{crAccumulated});
  tree->EndUpdate();  // an unbalanced end leaves the count at 0
  // The count never goes below zero.
  EXPECT_EQ(tree->UpdateCount(), 0);
  EXPECT_TREE_SOUND(*tree);
  tree.reset();
}

TEST_F(TreeTest, UnitStartUpRegistersTheReferenceFormatOnce) {
  const LazyTreesUnit& unit = LazyTrees();
  EXPECT_TRUE(unit.StartedUp);
  // The reference format is registered under this name, and registering the same name again gives
  // the same format.
  EXPECT_EQ(unit.TreeReferenceFormat, toolkit::Clipboard::RegisterFormat(u"Lazy Tree Reference"));
  toolkit::ClipboardFormat first = unit.TreeReferenceFormat;
  TBaseLazyTree second(nullptr);
  // A second tree does not register the format again.
  EXPECT_EQ(LazyTrees().TreeReferenceFormat, first);
  LazyTreesShutDown();
  EXPECT_FALSE(LazyTrees().StartedUp);
  TBaseLazyTree third(nullptr);
  // After shutdown, building a tree starts the unit up again.
  EXPECT_TRUE(LazyTrees().StartedUp);
}

TEST_F(TreeTest, TreeOfNilAsserts) {
  try {
    TBaseLazyTree::TreeOfNode(nullptr);
    FAIL();
  } catch (const ELazyTreeAssertion& e) {
    // The assertion message begins with the fixed text and the unit's name.
    EXPECT_EQ(e.Message().substr(0, 35), u"Node must not be nil. (LazyTrees, l");
  }
}

namespace {

struct FocusLog {
  bool allow = true;
  std::vector<std::string> events;
  // Every request is logged, and `allow` decides whether the focus may move.
  void Changing(TBaseLazyTree*, TLTNode*, TLTNode*, int oldColumn, int newColumn, bool& allowed) {
    events.push_back("changing " + std::to_string(oldColumn) + ">" + std::to_string(newColumn));
    allowed = allow;
  }
  void Changed(TBaseLazyTree*, TLTNode*, int column) { events.push_back("changed " + std::to_string(column)); }
};

}  // namespace

TEST_F(TreeTest, TheFocusedColumnAsksAndTellsAndFollowsDeletedColumnsWithoutAsking) {
  for (int i = 0; i < 3; ++i) tree->Header().Columns().Add();
  FocusLog log;
  tree->OnFocusChanging = {&log, &FocusLog::Changing};
  tree->OnFocusChanged = {&log, &FocusLog::Changed};
  tree->SetFocusedColumn(1);
  EXPECT_EQ(tree->FocusedColumn(), 1);
  log.allow = false;
  tree->SetFocusedColumn(2);
  EXPECT_EQ(tree->FocusedColumn(), 1);
  // A refused change is still asked but never reported as changed, and the focus stays at 1.
  EXPECT_EQ(log.events, (std::vector<std::string>{"changing -1>1", "changed 1", "changing 1>2"}));
  // Deleting a column before it moves the focus along, unasked.
  log.events.clear();
  tree->Header().Columns().Delete(0);
  // Deleting the column before the focused one shifts the focus from 1 to 0, unasked.
  EXPECT_EQ(tree->FocusedColumn(), 0);
  tree->Header().Columns().Delete(0);
  // Deleting the focused column itself leaves no column focused, again without events.
  EXPECT_EQ(tree->FocusedColumn(), NoColumn);
  EXPECT_TRUE(log.events.empty());
}

}  // namespace tree_properties_test
