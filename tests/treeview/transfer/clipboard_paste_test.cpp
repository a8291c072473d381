// The registered formats, the tree's data object, and copy, cut and paste
// through the clipboard within a tree and between two.
#include <algorithm>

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

std::vector<ClipboardFormat> Ids(const std::vector<TLTFormatEtc>& formats) {
  std::vector<ClipboardFormat> ids;
  for (const TLTFormatEtc& f : formats) ids.push_back(f.Format);
  return ids;
}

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
  EXPECT_EQ(Ids(a->OfferedFormats()), std::vector<ClipboardFormat>{TreeDataFormat()});
  // A text format is not for a tree that shows no text.
  EXPECT_EQ(a->ClipboardFormats().Add(u"CSV"), -1);
  EXPECT_EQ(a->ClipboardFormats().Count(), 0);

  TLazyStringTree text(nullptr);
  EXPECT_EQ(text.OfferedFormats().size(), 7u);
  EXPECT_EQ(text.ClipboardFormats().Add(u"CSV"), 0);
  EXPECT_EQ(text.ClipboardFormats().Add(u"CSV"), 0);
  EXPECT_EQ(Ids(text.OfferedFormats()), std::vector<ClipboardFormat>{Clipboard::RegisterFormat(u"CSV")});
  // Formats placed later join the offer.
  TLTDataObject data(&text, false);
  data.SetData(4711, {1, 2});
  EXPECT_EQ(data.Formats(), (std::vector<ClipboardFormat>{Clipboard::RegisterFormat(u"CSV"), 4711}));
}

TEST_F(TransferTest, TheDataObjectRendersThroughItsTreeOnlyWhileTheTreeLives) {
  a->Build("ab");
  Select(*a, "b");
  auto data = std::make_shared<TLTDataObject>(a.get(), false);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(data->GetData(TreeDataFormat(), bytes));
  EXPECT_TRUE(b->InsertTreeData(nullptr, *data, nullptr, amAddChildLast, false));
  EXPECT_EQ(b->Shape(), "b");
  EXPECT_EQ(b->SourceTreeOf(data.get()), a.get());
  a.reset();
  EXPECT_FALSE(data->GetData(TreeDataFormat(), bytes));
  EXPECT_FALSE(data->GetData(TreeReferenceFormat(), bytes));
  EXPECT_EQ(b->SourceTreeOf(data.get()), nullptr);
}

TEST_F(TransferTest, ATreeReferenceCountsOnlyForALiveTreeOfThisProcess) {
  const std::uint32_t id = LiveTreeId(a.get());
  EXPECT_EQ(b->SourceTreeOf(ReferenceData(CurrentProcessId(), id).get()), a.get());
  EXPECT_EQ(b->SourceTreeOf(ReferenceData(CurrentProcessId() + 1, id).get()), nullptr);
  EXPECT_EQ(b->SourceTreeOf(ReferenceData(CurrentProcessId(), id + 1000).get()), nullptr);
  EXPECT_EQ(b->SourceTreeOf(ReferenceData(CurrentProcessId(), id, 6).get()), nullptr);
  EXPECT_EQ(b->SourceTreeOf(nullptr), nullptr);
  a.reset();
  EXPECT_EQ(b->SourceTreeOf(ReferenceData(CurrentProcessId(), id).get()), nullptr);
}

TEST_F(TransferTest, CopiesPasteAsNewNodesInTheirOrder) {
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
  EXPECT_EQ(a->CutCopyNodes(false).size(), 3u);
  a->DefaultPasteMode = amInsertAfter;
  a->SetFocusedNode(a->Find('c'));
  EXPECT_TRUE(a->PasteSelection());
  EXPECT_EQ(a->Shape(), "abc(d)abd");
  // The structure change is told once, after the paste's update bracket:
  // three nodes copied make more than one change.
  EXPECT_EQ(events.log, "abd~");
  EXPECT_TREE_SOUND(*a);
  // Into another tree the nodes are new to it.
  b->DefaultPasteMode = amAddChildFirst;
  EXPECT_TRUE(b->PasteSelection());
  EXPECT_EQ(b->Shape(), "dba");
  EXPECT_TREE_SOUND(*b);
  // The copy ends when the clipboard takes something else.
  toolkit::TheClipboard().SetAsText(u"text");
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
  EXPECT_EQ(a->Shape(), "cd(ab)");
  EXPECT_EQ(events.log, "moving;moving;");
  EXPECT_FALSE(a->TreeStates().Has(tsCutPending));
  EXPECT_TRUE(a->CutCopyNodes(false).empty());
  EXPECT_TREE_SOUND(*a);
}

TEST_F(TransferTest, EscapeCancelsAPendingCutBeforeAnOpenEdit) {
  MultiSelect(*a);
  a->Build("ab");
  Select(*a, "ab");
  a->CutSelection();
  ASSERT_EQ(a->CutCopyNodes(false).size(), 2u);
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
  a->Perform(toolkit::msg::Cut, 0, 0);
  EXPECT_TRUE(a->TreeStates().Has(tsCutPending));
  a->SetFocusedNode(a->Find('d'));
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
  EXPECT_EQ(b->Shape(), "xa(b)");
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
  std::shared_ptr<toolkit::DataObject> data = backend->ClipboardObject();
  ASSERT_NE(data, nullptr);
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
  EXPECT_FALSE(a->PasteSelection());  // nothing of a tree on the clipboard
  auto options = a->TreeOptions().MiscOptions();
  options.Include(toReadOnly);
  a->TreeOptions().SetMiscOptions(options);
  Select(*a, "a");
  a->CutSelection();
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
  EXPECT_EQ(a->SourceTreeOf(toolkit::CurrentBackend().ClipboardObject().get()), nullptr);
  EXPECT_FALSE(a->TreeStates().Has(tsCopyPending));
  // What another program put there stays.
  toolkit::TheClipboard().SetAsText(u"text");
  a->Build("x");
  a->Clear();
  EXPECT_EQ(toolkit::TheClipboard().AsText(), u"text");
}

}  // namespace clipboard_paste_test
