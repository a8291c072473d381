// The tree's small public operations: selecting all or a range, removing
// from the selection at once, focusing with a column, the visible parent,
// re-initialising and measuring nodes, and copying another tree.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/controls/form.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/edit_link.h"

namespace further_operations_test {

using namespace treeview;

namespace {

// Handlers that count node inits, reinits and measures, and can refuse a focus change.
class Owner : public toolkit::Object {
 public:
  void Init(TBaseLazyTree*, TLTNode*, TLTNode* node, TLazyNodeInitStates& states) {
    ++inits[node];
    if (states.Has(ivsReInit)) ++reinits;
  }
  void Measure(TBaseLazyTree*, toolkit::Canvas&, TLTNode*, int& height) {
    ++measures;
    // Every measured node reports 30 pixels, so NodeHeight shows whether the measure took effect.
    height = 30;
  }
  void Focusing(TBaseLazyTree*, TLTNode*, TLTNode*, int, int, bool& allowed) { allowed = allowFocus; }
  std::map<TLTNode*, int> inits;
  int reinits = 0;
  int measures = 0;
  bool allowFocus = true;
};

class FurtherOperationsTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    Grow(nullptr, 3);
    Grow(At("1"), 2);  // 0, 1 (1.0, 1.1 collapsed), 2
  }
  void MultiSelect() {
    TLTSelectionOptions options = tree->TreeOptions().SelectionOptions();
    options.Include(toMultiSelect);
    tree->TreeOptions().SetSelectionOptions(options);
  }
  Owner owner;
};

// Without toMultiSelect, SelectAll selects nothing.
TEST_F(FurtherOperationsTest, SelectAllNeedsMultiSelectAndCanStayWithTheVisibleNodes) {
  tree->SelectAll(false);
  EXPECT_EQ(Selection(), "");
  MultiSelect();
  // Visible only: 1's children are collapsed, so the nodes are 0, 1 and 2.
  tree->SelectAll(true);
  EXPECT_EQ(Selection(), "0 1 2");
  tree->SelectAll(false);
  // All five nodes, hidden children included, with nothing left in the temporary list.
  EXPECT_EQ(tree->SelectedCount(), 5u);
  EXPECT_TRUE(tree->TempNodes().empty());
  // A locked selection makes SelectAll do nothing.
  tree->SetSelectionLocked(true);
  tree->ClearSelection();
  tree->SelectAll(false);
  EXPECT_EQ(tree->SelectedCount(), 0u);
}

TEST_F(FurtherOperationsTest, SelectRangeTakesItsEndsInEitherOrder) {
  MultiSelect();
  // 1 is expanded, so 1.0 and 1.1 lie inside the range.
  tree->ToggleNode(At("1"));
  tree->SelectRange(At("1.1"), At("0"), false);
  const std::string upward = Selection();
  tree->SelectRange(At("0"), At("1.1"), false);
  EXPECT_EQ(Selection(), upward);
  EXPECT_EQ(upward, "0 1 1.0 1.1");
  // Adding keeps what was there; without it the range replaces it.
  tree->SelectRange(At("2"), At("2"), true);
  // The four nodes of the range plus 2 make five.
  EXPECT_EQ(tree->SelectedCount(), 5u);
  tree->SelectRange(At("2"), At("2"), false);
  EXPECT_EQ(Selection(), "2");
  // A start hidden in a collapsed parent falls back to the node shown before it.
  tree->ToggleNode(At("1"));
  // 1.0 is hidden again, so the range starts at 1 and covers 1 and 2.
  tree->SelectRange(At("1.0"), At("2"), false);
  EXPECT_EQ(Selection(), "1 2");
}

TEST_F(FurtherOperationsTest, RemoveFromSelectionNowTakesTheEntryOutAtOnce) {
  MultiSelect();
  tree->SelectAll(true);
  // Three were selected; the selected count and the array size both drop to 2 straight away, not
  // later.
  tree->RemoveFromSelectionNow(At("1"));
  EXPECT_EQ(tree->SelectionUsedCount(), 2u);
  EXPECT_EQ(tree->SelectionArray().size(), 2u);
  EXPECT_FALSE(tree->Selected(At("1")));
  // A marked removal before it does not confuse the search.
  tree->RemoveFromSelection(At("0"));
  tree->RemoveFromSelectionNow(At("2"));
  EXPECT_EQ(tree->SelectedCount(), 0u);
  // Once the selection is empty, the range anchor is the focused node.
  EXPECT_EQ(tree->RangeAnchor(), tree->FocusedNode());
}

TEST_F(FurtherOperationsTest, FocusNodeAndColumnTakesOnlyColumnsThatAllowFocus) {
  TLazyTreeColumns& columns = tree->Header().Columns();
  // Three columns, of which column 2 may not take the focus.
  for (int i = 0; i < 3; ++i) columns.Add();
  TLTColumnOptions options = columns[2]->Options();
  options.Exclude(coAllowFocus);
  columns[2]->SetOptions(options);
  struct Reports {
    int count = 0;
    void Changed(TBaseLazyTree*, TLTNode*, int) { ++count; }
  } reports;
  tree->OnFocusChanged = {&reports, &Reports::Changed};
  tree->FocusNodeAndColumn(At("0"), 1);
  EXPECT_EQ(tree->FocusedNode(), At("0"));
  EXPECT_EQ(tree->FocusedColumn(), 1);
  EXPECT_EQ(reports.count, 1) << "one report for a new node and column";
  // A change of column alone, on the same node, is reported too.
  tree->FocusNodeAndColumn(At("0"), 0);
  EXPECT_EQ(reports.count, 2);
  tree->FocusNodeAndColumn(At("0"), 1);
  // Column 2 refuses the focus, and 7 and -3 are out of range: the node moves to 2 each time, but
  // the column stays 1.
  for (int column : {2, 7, -3}) {
    tree->FocusNodeAndColumn(At("2"), column);
    EXPECT_EQ(tree->FocusedNode(), At("2")) << column;
    EXPECT_EQ(tree->FocusedColumn(), 1) << column;
  }
  owner.allowFocus = false;
  tree->OnFocusChanging = {&owner, &Owner::Focusing};
  // The refused change keeps both the node and the column.
  tree->FocusNodeAndColumn(At("0"), 0);
  EXPECT_EQ(tree->FocusedNode(), At("2"));
  EXPECT_EQ(tree->FocusedColumn(), 1);
}

// The focus moved with a column drops an open edit and its text; a refused
// move leaves the edit open.
TEST_F(FurtherOperationsTest, FocusNodeAndColumnCancelsAnOpenEdit) {
  // Every editing step succeeds, so only the tree's own handling of the edit is tested.
  struct QuietLink : ILTEditLink {
    bool StartEditing() override { return true; }
    bool AbortEditing() override { return true; }
    bool FinishEditing() override { return true; }
    toolkit::Rect EditorBounds() override { return {}; }
    bool PrepareEditor(TBaseLazyTree*, TLTNode*, int) override { return true; }
    void ForwardMessage(toolkit::Message&) override {}
    void PlaceEditor(const toolkit::Rect&) override {}
  };
  struct Editing {
    std::string log;
    void Create(TBaseLazyTree*, TLTNode*, int, std::shared_ptr<ILTEditLink>& link) {
      link = std::make_shared<QuietLink>();
    }
    void Edited(TBaseLazyTree*, TLTNode*, int) { log += "edited "; }
    void Cancelled(TBaseLazyTree*, int) { log += "cancelled "; }
  } editing;
  tree->OnCreateEditor = {&editing, &Editing::Create};
  tree->OnEdited = {&editing, &Editing::Edited};
  tree->OnEditCancelled = {&editing, &Editing::Cancelled};
  tree->TreeOptions().SetMiscOptions(Switched(tree->TreeOptions().MiscOptions(), toEditable, true));
  ASSERT_TRUE(tree->StartEdit(At("0"), NoColumn));
  // Moving the focus cancels the edit started on 0 and logs one cancellation.
  tree->FocusNodeAndColumn(At("2"), NoColumn);
  EXPECT_EQ(tree->FocusedNode(), At("2"));
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(editing.log, "cancelled ");

  ASSERT_TRUE(tree->StartEdit(At("2"), NoColumn));
  owner.allowFocus = false;
  tree->OnFocusChanging = {&owner, &Owner::Focusing};
  // The refused move leaves the focus on 2 and the edit open, and logs nothing more.
  tree->FocusNodeAndColumn(At("0"), NoColumn);
  EXPECT_EQ(tree->FocusedNode(), At("2"));
  EXPECT_TRUE(tree->IsEditing());
  EXPECT_EQ(editing.log, "cancelled ");
  // The handler is removed before the edit is cancelled; otherwise the refusal could keep the edit
  // open.
  tree->OnFocusChanging = {};
  tree->CancelEditNode();
}

TEST_F(FurtherOperationsTest, VisibleParentSkipsCollapsedAndHiddenAncestors) {
  Grow(At("1.0"), 1);
  // With 1 and 1.0 both collapsed, the nearest shown ancestor of 1.0.0 is 1.
  EXPECT_EQ(tree->VisibleParent(At("1.0.0")), At("1"));
  tree->ToggleNode(At("1"));
  // Once 1 is expanded, 1.0 is shown, and 1.0.0 stays hidden under it.
  EXPECT_EQ(tree->VisibleParent(At("1.0.0")), At("1.0"));
  tree->SetNodeVisible(At("1"), false);
  // With 1 hidden, no ancestor is shown, and the answer is the root.
  EXPECT_EQ(tree->VisibleParent(At("1.0.0")), tree->RootNode());
  EXPECT_THROW(tree->VisibleParent(nullptr), std::exception);
}

TEST_F(FurtherOperationsTest, ReinitialisingANodeKeepsItsChildrenAndMeasuresAgain) {
  tree->OnInitNode = {&owner, &Owner::Init};
  tree->OnMeasureItem = {&owner, &Owner::Measure};
  TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
  // Measures reach the handler only with variable node heights switched on.
  misc.Include(toVariableNodeHeight);
  tree->TreeOptions().SetMiscOptions(misc);
  TLTNode* node = At("1");
  tree->InitNodeNow(node);
  toolkit::Canvas canvas;
  tree->MeasureNodeHeight(canvas, node);
  tree->MeasureNodeHeight(canvas, node);
  // The second measure does not call the handler; the first result stays stored.
  EXPECT_EQ(owner.measures, 1);
  EXPECT_EQ(tree->NodeHeight(node), 30);
  const int reinits = owner.reinits;
  // A non-recursive reinit calls the init handler once with ivsReInit, keeps both children, and
  // does not init them.
  tree->ReinitialiseNode(node, false);
  EXPECT_EQ(owner.reinits, reinits + 1);
  EXPECT_EQ(tree->ChildCount(node), 2u);
  EXPECT_EQ(owner.inits[At("1.0")], 0) << "children are asked again only when reached";
  // After the reinit, the node is measured again.
  tree->MeasureNodeHeight(canvas, node);
  EXPECT_EQ(owner.measures, 2);
  // nil with recursive: every node of the tree.
  tree->ReinitialiseNode(nullptr, true);
  EXPECT_EQ(owner.inits[At("1.1")], 1);
  EXPECT_EQ(owner.inits[At("2")], 1);
}

TEST_F(FurtherOperationsTest, AssignCopiesPropertiesButNoNodesAndNotIntoAReadOnlyTree) {
  TBaseLazyTree source(nullptr);
  source.SetIndent(30);
  source.SetDefaultNodeHeight(22);
  source.Header().Columns().Add()->SetText(u"Name");
  source.SetRootNodeCount(2);
  source.DefaultPasteMode = amInsertBefore;
  source.SetHintMode(hmTooltip);
  source.SetSelectionCurveRadius(5);
  source.SetEmptyListMessage(u"Nothing here");
  source.Background().SetSize(4, 3);
  source.SetBiDiMode(toolkit::BiDiMode::RightToLeft);
  source.HotCursor = toolkit::cr::UpArrow;
  source.SetDragCursor(toolkit::cr::Cross);
  tree->Assign(&source);
  EXPECT_EQ(tree->DefaultPasteMode, amInsertBefore);
  EXPECT_EQ(tree->HintMode(), hmTooltip);
  EXPECT_EQ(tree->SelectionCurveRadius(), 5);
  EXPECT_EQ(tree->EmptyListMessage(), u"Nothing here");
  EXPECT_EQ(tree->Background().Width(), 4);
  EXPECT_EQ(tree->Background().Height(), 3);
  EXPECT_EQ(tree->GetBiDiMode(), toolkit::BiDiMode::RightToLeft);
  EXPECT_EQ(tree->HotCursor, toolkit::cr::UpArrow);
  EXPECT_EQ(tree->DragCursor(), toolkit::cr::Cross);
  EXPECT_EQ(tree->Indent(), 30);
  EXPECT_EQ(tree->DefaultNodeHeight(), 22);
  ASSERT_EQ(tree->Header().Columns().Count(), 1);
  EXPECT_EQ(tree->Header().Columns()[0]->Text(), u"Name");
  EXPECT_EQ(tree->RootNodeCount(), 2u);

  TBaseLazyTree readOnly(nullptr);
  TLTMiscOptions misc = readOnly.TreeOptions().MiscOptions();
  misc.Include(toReadOnly);
  readOnly.TreeOptions().SetMiscOptions(misc);
  EXPECT_THROW(readOnly.Assign(&source), std::exception);
  // The indent is not the source's 30, so the read-only tree did not take it before throwing.
  EXPECT_EQ(readOnly.Indent(), 18);
}

// The control's own properties the copy takes besides the tree's.
TEST_F(FurtherOperationsTest, AssignCopiesConstraintsHintsAndTheTabOrder) {
  toolkit::Form form(nullptr);
  tree->SetParent(&form);
  TBaseLazyTree middle(nullptr);
  middle.SetParent(&form);
  TBaseLazyTree source(nullptr);
  source.SetParent(&form);
  source.SetConstraints({0, 0, 150, 80});
  source.SetShowHint(true);
  ASSERT_EQ(tree->TabOrder(), 0);
  // The controls were given the form as parent in that order: tree 0, middle 1, source 2.
  ASSERT_EQ(source.TabOrder(), 2);
  tree->Assign(&source);
  EXPECT_EQ(tree->Constraints().maxWidth, 150);
  EXPECT_EQ(tree->Constraints().maxHeight, 80);
  // The maximum width of 150 takes effect on the copy's width at once.
  EXPECT_EQ(tree->Width(), 150) << "the constraints apply at once";
  EXPECT_TRUE(tree->ShowHint());
  // The source's ShowHint was set on the source itself, so the copy does not follow its parent's
  // hints.
  EXPECT_FALSE(tree->ParentShowHint());
  EXPECT_EQ(tree->TabOrder(), 2);

  // A source that follows its parent's hints makes the copy follow its own;
  // one without a parent leaves the copy's place in the tab order.
  TBaseLazyTree loose(nullptr);
  ASSERT_TRUE(loose.ParentShowHint());
  form.SetShowHint(false);
  // loose follows its parent's hints, so the copy follows the form's ShowHint, which is false;
  // loose has no parent, so the copy keeps tab order 2.
  tree->Assign(&loose);
  EXPECT_TRUE(tree->ParentShowHint());
  EXPECT_FALSE(tree->ShowHint());
  EXPECT_EQ(tree->TabOrder(), 2);
  // The controls are detached from the form on this stack before it goes out of scope, and the
  // fixture's tree is left without a parent.
  tree->SetParent(nullptr);
  middle.SetParent(nullptr);
  source.SetParent(nullptr);
}

}  // namespace

}  // namespace further_operations_test
