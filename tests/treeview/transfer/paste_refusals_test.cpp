// Transfers that insert nothing: nodes attached nowhere, data without the
// tree's format, moves the owner refuses, and damaged blocks. Nothing is
// inserted, nothing crashes, and a cut loses no node that did not arrive.
#include <cstring>

#include "tests/treeview/transfer/transfer_fixture.h"
#include "toolkit/controls/data_object.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/text/lazy_string_tree.h"
#include "treeview/transfer/lt_data_object.h"

namespace paste_refusals_test {

using namespace treeview;

namespace {

TEST_F(TransferTest, NodesAttachedNowhereAreRefusedByPasteAndInsert) {
  MultiSelect(*a);
  a->Build("abc");
  b->Build("x");
  Select(*a, "ab");
  // Read from the data (a copy, a drop from elsewhere) and moved (a cut, a drag).
  for (bool optimized : {false, true}) {
    for (TLTNode* target : {static_cast<TLTNode*>(nullptr), b->Find('x')}) {
      auto data = std::make_shared<TLTDataObject>(a.get(), false);
      EXPECT_FALSE(b->InsertTreeData(a.get(), *data, target, amNoWhere, optimized));
      EXPECT_EQ(b->Shape(), "x");
      EXPECT_EQ(a->Shape(), "abc");
    }
  }
  b->DefaultPasteMode = amNoWhere;
  b->SetFocusedNode(b->Find('x'));
  a->CopySelection();
  EXPECT_FALSE(b->PasteSelection());
  a->CutSelection();
  EXPECT_FALSE(b->PasteSelection());
  EXPECT_EQ(b->Shape(), "x");
  EXPECT_EQ(a->Shape(), "abc");
  EXPECT_TRUE(a->TreeStates().Has(tsCutPending)) << "the cut waits for a paste that takes it";
  EXPECT_TREE_SOUND(*a);
  EXPECT_TREE_SOUND(*b);
  // A later paste that takes the nodes completes the cut.
  b->DefaultPasteMode = amAddChildLast;
  EXPECT_TRUE(b->PasteSelection());
  EXPECT_EQ(b->Shape(), "x(ab)");
  EXPECT_EQ(a->Shape(), "c");
}

TEST_F(TransferTest, ACutWhoseDataTheTargetCannotReadKeepsItsNodes) {
  TLazyStringTree source(nullptr);
  auto selection = source.TreeOptions().SelectionOptions();
  selection.Include(toMultiSelect);
  source.TreeOptions().SetSelectionOptions(selection);
  source.SetRootNodeCount(3);
  source.ClipboardFormats().Add(u"CSV");
  source.AddNodeToSelection(source.RootNode()->FirstChild);
  source.CutSelection();
  ASSERT_TRUE(source.TreeStates().Has(tsCutPending));
  EXPECT_FALSE(b->PasteSelection());
  EXPECT_EQ(b->RootNode()->ChildCount, 0u);
  EXPECT_EQ(source.RootNode()->ChildCount, 3u);
  EXPECT_TREE_SOUND(source);
}

TEST_F(TransferTest, ACutNodeWhoseMoveIsRefusedStaysInItsTree) {
  struct Refuser {
    LabelTree* tree;
    void Moving(TBaseLazyTree*, TLTNode* node, TLTNode*, bool& allowed) { allowed = tree->Label(node) != 'b'; }
  } refuser{a.get()};
  MultiSelect(*a);
  a->Build("abcd");
  a->OnNodeMoving = {&refuser, &Refuser::Moving};
  Select(*a, "abc");
  a->CutSelection();
  b->Build("x");
  EXPECT_TRUE(b->PasteSelection());
  EXPECT_EQ(b->Shape(), "xac");
  EXPECT_EQ(a->Shape(), "bd");
  EXPECT_TRUE(a->CutCopyNodes(false).empty()) << "the refused node is no longer part of the cut";
  EXPECT_FALSE(a->TreeStates().Has(tsCutPending));
  EXPECT_TREE_SOUND(*a);
  EXPECT_TREE_SOUND(*b);
}

}  // namespace

}  // namespace paste_refusals_test
