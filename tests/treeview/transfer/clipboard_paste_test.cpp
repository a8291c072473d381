// The registered formats, the tree's data object, and copy, cut and paste
// through the clipboard within a tree and between two.
#include <algorithm>
#include <functional>

#include "tests/treeview/transfer/transfer_fixture.h"
#include "toolkit/controls/clipboard.h"
#include "toolkit/core/virtual_keys.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/live_trees.h"
#include "treeview/text/lazy_string_tree.h"
#include "treeview/transfer/lt_data_object.h"

namespace clipboard_paste_test {

using namespace treeview;
using toolkit::ClipboardFormat;
using toolkit::Clipboard;

namespace {

// Keeps only each entry's format id, in the order given.
std::vector<ClipboardFormat> Ids(const std::vector<TLTFormatEtc>& formats) {
  std::vector<ClipboardFormat> ids;
  for (const TLTFormatEtc& f : formats) ids.push_back(f.Format);
  return ids;
}

// Builds a data object that holds just a tree reference for the given process and tree id. size
// resizes the written block, so a test can hand over a block of another length than
// kTreeReferenceSize.
std::shared_ptr<toolkit::DataObject> ReferenceData(std::uint32_t process, std::uint32_t tree,
                                                   std::size_t size = kTreeReferenceSize) {
  auto data = std::make_shared<toolkit::DataObject>();
  std::vector<std::uint8_t> block = WriteTreeReference({process, tree});
  block.resize(size);
  data->SetData(TreeReferenceFormat(), block);
  return data;
}

}  // namespace

TEST_F(TransferTest, TheRegistryOffersEachTreeClassItsFormatsByPriority) {
  std::vector<std::string> order;
  for (const TClipboardFormatEntry& e : TClipboardFormatList::Entries())
    order.emplace_back(e.Description.begin(), e.Description.end());
  EXPECT_EQ(order, (std::vector<std::string>{"Lazy Tree Data", "HTML Format", "Rich Text Format Without Objects",
                                             "Rich Text Format", "CSV", "Unicode text", "Plain text"}));
  // The fixture's tree a offers only the tree data format.
  EXPECT_EQ(Ids(a->OfferedFormats()), std::vector<ClipboardFormat>{TreeDataFormat()});
  // A text format is not for a tree that shows no text.
  EXPECT_EQ(a->ClipboardFormats().Add(u"CSV"), -1);
  EXPECT_EQ(a->ClipboardFormats().Count(), 0);

  TLazyStringTree text(nullptr);
  // With nothing added, a string tree offers all seven registered formats.
  EXPECT_EQ(text.OfferedFormats().size(), 7u);
  EXPECT_EQ(text.ClipboardFormats().Add(u"CSV"), 0);
  // Adding a name already present returns its first index and adds nothing. Once the list is not
  // empty, the tree offers only what it lists, and even the tree data format drops out.
  EXPECT_EQ(text.ClipboardFormats().Add(u"CSV"), 0);
  EXPECT_EQ(Ids(text.OfferedFormats()), std::vector<ClipboardFormat>{Clipboard::RegisterFormat(u"CSV")});
  // Formats placed later join the offer.
  TLTDataObject data(&text, false);
  // A format set directly on the data object comes after the tree's offered formats, in the order
  // set.
  data.SetData(4711, {1, 2});
  EXPECT_EQ(data.Formats(), (std::vector<ClipboardFormat>{Clipboard::RegisterFormat(u"CSV"), 4711}));
}

TEST_F(TransferTest, TheDataObjectRendersThroughItsTreeOnlyWhileTheTreeLives) {
  a->Build("ab");
  Select(*a, "b");
  auto data = std::make_shared<TLTDataObject>(a.get(), false);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(data->GetData(TreeDataFormat(), bytes));
  // Inserting with a null target node puts the rendered b under b's root as its last child.
  EXPECT_TRUE(b->InsertTreeData(nullptr, *data, nullptr, amAddChildLast, false));
  EXPECT_EQ(b->Shape(), "b");
  EXPECT_EQ(b->SourceTreeOf(data.get()), a.get());
  // Once a is destroyed, the data object can render nothing through it, and it no longer names a
  // source tree.
  a.reset();
  EXPECT_FALSE(data->GetData(TreeDataFormat(), bytes));
  EXPECT_FALSE(data->GetData(TreeReferenceFormat(), bytes));
  EXPECT_EQ(b->SourceTreeOf(data.get()), nullptr);
}

TEST_F(TransferTest, ATreeReferenceCountsOnlyForALiveTreeOfThisProcess) {
  const std::uint32_t id = LiveTreeId(a.get());
  // A reference counts only when three things hold: its process id is this process's, its tree id
  // belongs to a live tree, and its block is 6 bytes or longer.
  EXPECT_EQ(b->SourceTreeOf(ReferenceData(CurrentProcessId(), id).get()), a.get());
  EXPECT_EQ(b->SourceTreeOf(ReferenceData(CurrentProcessId() + 1, id).get()), nullptr);
  EXPECT_EQ(b->SourceTreeOf(ReferenceData(CurrentProcessId(), id + 1000).get()), nullptr);
  EXPECT_EQ(b->SourceTreeOf(ReferenceData(CurrentProcessId(), id, 6).get()), nullptr);
  EXPECT_EQ(b->SourceTreeOf(nullptr), nullptr);
  a.reset();
  // The id stops counting once its tree is destroyed.
  EXPECT_EQ(b->SourceTreeOf(ReferenceData(CurrentProcessId(), id).get()), nullptr);
}

TEST_F(TransferTest, CopiesPasteAsNewNodesInTheirOrder) {
  // Copied appends the label of each copied node. Structure marks a copy with "+", an added node
  // with "*" and an accumulated change with "~", so the log shows which kinds were reported.
  struct Events {
    std::string log;
    void Copied(TBaseLazyTree* tree, TLTNode* node) {
      if (node) log += static_cast<LabelTree*>(tree)->Label(node);
    }
    void Structure(TBaseLazyTree*, TLTNode*, TChangeReason reason) {
      if (reason == crNodeCopied) log += "+";
      if (reason == crNodeAdded) log += "*";
      if (reason == crAccumulated) log += "~";
    }
  } events;
  MultiSelect(*a);
  a->Build("abc(d)");
  a->OnNodeCopied = {&events, &Events::Copied};
  a->OnStructureChange = {&events, &Events::Structure};
  Select(*a, "abd");
  a->CopySelection();
  EXPECT_TRUE(a->TreeStates().Has(tsCopyPending));
  // All three selected nodes carry the copy mark.
  EXPECT_EQ(a->CutCopyNodes(false).size(), 3u);
  a->DefaultPasteMode = amInsertAfter;
  a->SetFocusedNode(a->Find('c'));
  EXPECT_TRUE(a->PasteSelection());
  // Pasted after c, the copies land at the top level in their order; d comes out of c and becomes
  // a root node.
  EXPECT_EQ(a->Shape(), "abc(d)abd");
  // The structure change is told once, after the paste's update bracket:
  // three nodes copied make more than one change.
  EXPECT_EQ(events.log, "abd~");
  EXPECT_TREE_SOUND(*a);
  // Into another tree the nodes are new to it.
  b->DefaultPasteMode = amAddChildFirst;
  EXPECT_TRUE(b->PasteSelection());
  // b has no focused node, so each node goes first under the root in turn and the order reverses:
  // a, then b before it, then d before both.
  EXPECT_EQ(b->Shape(), "dba");
  EXPECT_TREE_SOUND(*b);
  // The copy ends when the clipboard takes something else.
  toolkit::TheClipboard().SetAsText(u"text");
  // Putting text on the clipboard ends the pending copy and clears the marks, and b then has
  // nothing to paste.
  EXPECT_FALSE(a->TreeStates().Has(tsCopyPending));
  EXPECT_TRUE(a->CutCopyNodes(false).empty());
  EXPECT_FALSE(b->PasteSelection());
}

TEST_F(TransferTest, ACutPastedInItsOwnTreeMovesTheNodes) {
  struct Events {
    std::string log;
    void Moving(TBaseLazyTree*, TLTNode*, TLTNode*, bool&) { log += "moving;"; }
    void Copying(TBaseLazyTree*, TLTNode*, TLTNode*, bool&) { log += "copying;"; }
  } events;
  MultiSelect(*a);
  a->Build("abcd");
  a->OnNodeMoving = {&events, &Events::Moving};
  a->OnNodeCopying = {&events, &Events::Copying};
  Select(*a, "ab");
  a->CutSelection();
  EXPECT_TRUE(a->TreeStates().Has(tsCutPending));
  a->SetFocusedNode(a->Find('d'));
  EXPECT_TRUE(a->PasteSelection());
  // The nodes become children of the focused d. The log has two moving events and no copying
  // events, so the nodes moved and were not copied.
  EXPECT_EQ(a->Shape(), "cd(ab)");
  EXPECT_EQ(events.log, "moving;moving;");
  EXPECT_FALSE(a->TreeStates().Has(tsCutPending));
  EXPECT_TRUE(a->CutCopyNodes(false).empty());
  EXPECT_TREE_SOUND(*a);
}

// Once a cut is pasted in its own tree no node keeps a mark, also one that
// went along under another cut node: the next cut or copy takes only what
// it marks.
TEST_F(TransferTest, ACompletedCutLeavesNoMarkBehind) {
  MultiSelect(*a);
  a->Build("p(q)rs");
  // Expanding p makes q visible, so both can be selected and q is also marked.
  a->SetNodeExpanded(a->Find('p'), true);
  Select(*a, "pq");
  a->CutSelection();
  a->SetFocusedNode(a->Find('r'));
  ASSERT_TRUE(a->PasteSelection());
  EXPECT_EQ(a->Shape(), "r(p(q))s");
  EXPECT_FALSE(a->TreeStates().Has(tsCutPending));
  for (TLTNode* n = a->FirstNodeNoInit(); n; n = a->NextNodeNoInit(n))
    EXPECT_FALSE(n->Has(nfCutOrCopy)) << a->Label(n);
  Select(*a, "s");
  a->CopySelection();
  // b receives only s, so no mark from the earlier cut is left on p or q.
  EXPECT_TRUE(b->PasteSelection());
  EXPECT_EQ(b->Shape(), "s");
  a->CutSelection();
  a->DefaultPasteMode = amAddChildFirst;
  ASSERT_TRUE(a->PasteSelection());
  // Focus is still on r, so s goes first among r's children, before p.
  EXPECT_EQ(a->Shape(), "r(sp(q))");
  EXPECT_TREE_SOUND(*a);
}

// A target whose children come on demand is asked for them before anything
// joins them, however the nodes come.
TEST_F(TransferTest, NodesPutIntoAFolderStillToBeAskedJoinItsChildren) {
  // A node labelled L is flagged as having children. An unlabelled child of L is labelled k, and
  // OnInitChildren always answers three, so every shape shows kkk before or after the pasted p.
  struct Lazy {
    LabelTree* tree;
    void Init(TBaseLazyTree*, TLTNode* parent, TLTNode* node, TLazyNodeInitStates& states) {
      if (tree->Label(node) == 'L') states.Include(ivsHasChildren);
      if (parent && tree->Label(parent) == 'L' && tree->Label(node) == 0) tree->Label(node) = 'k';
    }
    void Children(TBaseLazyTree*, TLTNode*, std::uint32_t& count) { count = 3; }
  } lazyA{a.get()}, lazyB{b.get()};
  a->OnInitNode = {&lazyA, &Lazy::Init};
  a->OnInitChildren = {&lazyA, &Lazy::Children};
  b->OnInitNode = {&lazyB, &Lazy::Init};
  b->OnInitChildren = {&lazyB, &Lazy::Children};
  struct Case {
    const char* name;
    bool freedOnCollapse;
    std::function<void()> put;
    const char* shapeA;
    const char* shapeB;
  };
  // Makes a closure that copies p from a and pastes it into the L of the given tree in the given
  // mode; into is captured by reference.
  auto paste = [this](LabelTree& into, TLTNodeAttachMode mode) {
    return [this, &into, mode] {
      Select(*a, "p");
      a->CopySelection();
      into.DefaultPasteMode = mode;
      into.SetFocusedNode(into.Find('L'));
      EXPECT_TRUE(into.PasteSelection());
    };
  };
  const Case cases[] = {
      {"a copy pasted as the last child", false, paste(*a, amAddChildLast), "pL(kkkp)", "L(kkk)"},
      {"a copy pasted as the first child", false, paste(*a, amAddChildFirst), "pL(pkkk)", "L(kkk)"},
      {"a copy pasted after its children were freed", true, paste(*a, amAddChildLast), "pL(kkkp)", "L(kkk)"},
      {"a copy pasted into another tree", false, paste(*b, amAddChildLast), "pL(kkk)", "L(kkkp)"},
      {"a copy made by CopyNode", false,
       [this] { a->CopyNode(a->Find('p'), a->Find('L'), amAddChildLast, false); }, "pL(kkkp)", "L(kkk)"},
      {"a copy made by CopyNode into another tree", false,
       [this] { a->CopyNode(a->Find('p'), b->Find('L'), amAddChildFirst, false); }, "pL(kkk)", "L(pkkk)"},
      {"a copy dropped as data", false,
       [this] {
         Select(*a, "p");
         TLTDataObject data(a.get(), false);
         EXPECT_TRUE(a->InsertTreeData(nullptr, data, a->Find('L'), amAddChildLast, false));
       },
       "pL(kkkp)", "L(kkk)"},
      {"a cut pasted", false,
       [this] {
         Select(*a, "p");
         a->CutSelection();
         a->SetFocusedNode(a->Find('L'));
         EXPECT_TRUE(a->PasteSelection());
       },
       "L(kkkp)", "L(kkk)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (LabelTree* tree : {a.get(), b.get()}) {
      // Each case starts from cleared trees with the auto-free option set for that case only, so
      // it does not carry over from an earlier case.
      tree->Clear();
      auto autoOptions = tree->TreeOptions().AutoOptions();
      if (c.freedOnCollapse)
        autoOptions.Include(toAutoFreeOnCollapse);
      else
        autoOptions.Exclude(toAutoFreeOnCollapse);
      tree->TreeOptions().SetAutoOptions(autoOptions);
    }
    a->Build("pL");
    b->Build("L");
    if (c.freedOnCollapse) {
      a->SetNodeExpanded(a->Find('L'), true);
      a->SetNodeExpanded(a->Find('L'), false);
      ASSERT_EQ(a->ChildCount(a->Find('L')), 0u);
    }
    c.put();
    for (LabelTree* tree : {a.get(), b.get()}) {
      EXPECT_TREE_SOUND(*tree);
      // Soundness is checked before InitNodeDeep, so the structure is verified as the operation
      // left it; the deep init then brings every lazy child in for the shape comparison.
      tree->InitNodeDeep(nullptr, true);
    }
    EXPECT_EQ(a->Shape(), c.shapeA);
    EXPECT_EQ(b->Shape(), c.shapeB);
  }
}

TEST_F(TransferTest, EscapeCancelsAPendingCutBeforeAnOpenEdit) {
  MultiSelect(*a);
  a->Build("ab");
  Select(*a, "ab");
  a->CutSelection();
  ASSERT_EQ(a->CutCopyNodes(false).size(), 2u);
  // Escape removes the pending cut and its marks; a second Escape does the same for a pending
  // copy.
  a->Perform(toolkit::msg::KeyDown, toolkit::vk::Escape, 0);
  EXPECT_FALSE(a->TreeStates().Has(tsCutPending));
  EXPECT_TRUE(a->CutCopyNodes(false).empty());
  a->CopySelection();
  a->Perform(toolkit::msg::KeyDown, toolkit::vk::Escape, 0);
  EXPECT_FALSE(a->TreeStates().Has(tsCopyPending));
  EXPECT_TRUE(a->CutCopyNodes(false).empty());
}

TEST_F(TransferTest, TheClipboardMessagesCutCopyAndPaste) {
  MultiSelect(*a);
  a->Build("abcd");
  Select(*a, "ab");
  a->Perform(toolkit::msg::Copy, 0, 0);
  EXPECT_TRUE(a->TreeStates().Has(tsCopyPending));
  // The later Cut message replaces the pending copy with a pending cut.
  a->Perform(toolkit::msg::Cut, 0, 0);
  EXPECT_TRUE(a->TreeStates().Has(tsCutPending));
  a->SetFocusedNode(a->Find('d'));
  // The Paste message moves a and b under the focused d.
  a->Perform(toolkit::msg::Paste, 0, 0);
  EXPECT_EQ(a->Shape(), "cd(ab)");
  EXPECT_TREE_SOUND(*a);
}

TEST_F(TransferTest, ACutPastedInAnotherTreeLeavesItsTree) {
  MultiSelect(*a);
  a->Build("a(b)cd");
  Select(*a, "ab");
  a->CutSelection();
  b->Build("x");
  EXPECT_TRUE(b->PasteSelection());
  // b has no focused node, so the subtree goes last under b's root.
  EXPECT_EQ(b->Shape(), "xa(b)");
  // The cut nodes are removed from a and its pending cut ends.
  EXPECT_EQ(a->Shape(), "cd");
  EXPECT_FALSE(a->TreeStates().Has(tsCutPending));
  EXPECT_TREE_SOUND(*a);
  EXPECT_TREE_SOUND(*b);
}

TEST_F(TransferTest, ClipboardDataNeverReachesBackIntoAGoneTree) {
  a->Build("ab");
  Select(*a, "b");
  a->CutSelection();
  a.reset();
  // The clipboard object outlives the tree that filled it.
  std::shared_ptr<toolkit::DataObject> data = backend->ClipboardObject();
  ASSERT_NE(data, nullptr);
  // It names no source and renders no tree data, so the paste fails; after the flush b is still
  // empty.
  EXPECT_EQ(b->SourceTreeOf(data.get()), nullptr);
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(data->GetData(TreeDataFormat(), bytes));
  EXPECT_FALSE(b->PasteSelection());
  backend->FlushClipboard();
  EXPECT_EQ(b->Shape(), "");
  EXPECT_TREE_SOUND(*b);
}

TEST_F(TransferTest, PasteAnswersFalseOrFailsClearly) {
  a->Build("a");
  // The clipboard holds nothing from a tree here.
  EXPECT_FALSE(a->PasteSelection());  // nothing of a tree on the clipboard
  auto options = a->TreeOptions().MiscOptions();
  options.Include(toReadOnly);
  a->TreeOptions().SetMiscOptions(options);
  Select(*a, "a");
  a->CutSelection();
  // In a read-only tree the cut does not take effect, and paste answers false.
  EXPECT_FALSE(a->TreeStates().Has(tsCutPending));
  EXPECT_FALSE(a->PasteSelection());
}

TEST_F(TransferTest, ClearingTheTreeEmptiesTheClipboardItFilled) {
  MultiSelect(*a);
  a->Build("abc");
  Select(*a, "ab");
  a->CopySelection();
  ASSERT_EQ(a->SourceTreeOf(toolkit::CurrentBackend().ClipboardObject().get()), a.get());
  a->Clear();
  // Clearing a empties the clipboard content that a put there and ends its pending copy.
  EXPECT_EQ(a->SourceTreeOf(toolkit::CurrentBackend().ClipboardObject().get()), nullptr);
  EXPECT_FALSE(a->TreeStates().Has(tsCopyPending));
  // What another program put there stays.
  toolkit::TheClipboard().SetAsText(u"text");
  a->Build("x");
  a->Clear();
  // Clipboard text set after the copy is not a's, so a later Clear leaves it there.
  EXPECT_EQ(toolkit::TheClipboard().AsText(), u"text");
}

}  // namespace clipboard_paste_test
