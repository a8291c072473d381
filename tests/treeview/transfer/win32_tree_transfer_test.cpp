// Two trees in real windows under Windows (Wine): copy and paste through
// the system clipboard, the data object's answers to OLE's own queries,
// and an OLE drag of nodes from one tree into the other.
#include <gtest/gtest.h>

#include "tests/treeview/transfer/win32_two_trees.h"
#include "treeview/win32/lt_ole_data_object.h"

namespace win32_tree_transfer_test {

using namespace toolkit;
using namespace treeview;

namespace {

class TransferWin32 : public TwoTreesWin32 {
 protected:
  void Prepare(LabelTree& tree) override {
    AcceptOleDrops(tree);
    auto selection = tree.TreeOptions().SelectionOptions();
    selection.Include(toMultiSelect);
    tree.TreeOptions().SetSelectionOptions(selection);
  }
  void Select(LabelTree& tree, const std::string& labels) {
    tree.ClearSelection();
    for (char c : labels) tree.AddNodeToSelection(tree.Find(c));
  }
};

}  // namespace

TEST_F(TransferWin32, CopiesAndPastesThroughTheSystemClipboard) {
  a->Build("abc");
  b->Build("x");
  Select(*a, "ac");
  a->CopySelection();
  ASSERT_TRUE(a->TreeStates().Has(tsCopyPending));

  IDataObject* clip = nullptr;
  ASSERT_EQ(::OleGetClipboard(&clip), S_OK);
  FORMATETC asked{static_cast<CLIPFORMAT>(TreeDataFormat()), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  // The system's clipboard object stands between: its own answers are not ours.
  EXPECT_EQ(clip->QueryGetData(&asked), S_OK);
  IEnumFORMATETC* formats = nullptr;
  ASSERT_EQ(clip->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
  FORMATETC first{};
  ULONG fetched = 0;
  ASSERT_EQ(formats->Next(1, &first, &fetched), S_OK);
  EXPECT_EQ(first.cfFormat, static_cast<CLIPFORMAT>(TreeDataFormat()));
  formats->Release();
  clip->Release();

  b->SetFocusedNode(b->Find('x'));
  b->DefaultPasteMode = amInsertAfter;
  EXPECT_TRUE(b->PasteSelection());
  EXPECT_EQ(b->Shape(), "xac");
  EXPECT_EQ(a->Shape(), "abc");
  ::OleSetClipboard(nullptr);
  EXPECT_FALSE(a->TreeStates().Has(tsCopyPending));
}

TEST_F(TransferWin32, TheDataObjectAnswersOleAsItsCallersExpect) {
  a->Build("ab");
  Select(*a, "a");
  auto data = std::make_shared<TLTDataObject>(a, true);
  auto* ole = static_cast<IDataObject*>(data->PlatformObject());
  ASSERT_NE(ole, nullptr);
  FORMATETC asked{static_cast<CLIPFORMAT>(TreeDataFormat()), nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
  EXPECT_EQ(ole->QueryGetData(&asked), DV_E_TYMED);
  asked.tymed = TYMED_HGLOBAL;
  asked.dwAspect = DVASPECT_ICON;
  EXPECT_EQ(ole->QueryGetData(&asked), DV_E_DVASPECT);
  IEnumFORMATETC* list = nullptr;
  EXPECT_EQ(ole->EnumFormatEtc(DATADIR_SET, &list), OLE_S_USEREG);
  ASSERT_EQ(ole->EnumFormatEtc(DATADIR_GET, &list), S_OK);
  // One format: skipping it all answers S_FALSE and stays.
  EXPECT_EQ(list->Skip(1), S_FALSE);
  FORMATETC got[2]{};
  ULONG fetched = 0;
  EXPECT_EQ(list->Next(2, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  list->Release();
  IEnumSTATDATA* advise = nullptr;
  EXPECT_EQ(ole->EnumDAdvise(&advise), OLE_E_ADVISENOTSUPPORTED);
  EXPECT_EQ(ole->DUnadvise(1), E_NOTIMPL);

  // A block placed with SetData is handed out again.
  const ClipboardFormat own = ::RegisterClipboardFormatW(L"Qel Transfer Test");
  FORMATETC placed{static_cast<CLIPFORMAT>(own), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(::GlobalLock(medium.hGlobal), "abc", 3);
  ::GlobalUnlock(medium.hGlobal);
  ASSERT_EQ(ole->SetData(&placed, &medium, FALSE), S_OK);
  ::ReleaseStgMedium(&medium);
  STGMEDIUM back{};
  ASSERT_EQ(ole->GetData(&placed, &back), S_OK);
  EXPECT_EQ(std::memcmp(::GlobalLock(back.hGlobal), "abc", 3), 0);
  ::GlobalUnlock(back.hGlobal);
  ::ReleaseStgMedium(&back);

  // A medium that cannot be copied is refused and stays the caller's alone.
  FORMATETC picture{static_cast<CLIPFORMAT>(own), nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
  STGMEDIUM bitmap{};
  bitmap.tymed = TYMED_GDI;
  bitmap.hBitmap = ::CreateBitmap(2, 2, 1, 32, nullptr);
  EXPECT_NE(ole->SetData(&picture, &bitmap, FALSE), S_OK);
  EXPECT_NE(ole->GetData(&picture, &back), S_OK);
  ole->Release();
  data.reset();
  BITMAP info{};
  EXPECT_NE(::GetObjectW(bitmap.hBitmap, sizeof info, &info), 0);
  ::DeleteObject(bitmap.hBitmap);
}

TEST_F(TransferWin32, DragsNodesIntoTheOtherTree) {
  a->Build("abc");
  b->Build("xy");
  Select(*a, "bc");
  const DropInto handler = OleDragOntoFirstRowOfB();
  EXPECT_TRUE(handler.dropped);
  EXPECT_EQ(handler.fromTree, a);
  EXPECT_EQ(a->LastDropEffect(), static_cast<DropEffects>(DROPEFFECT_COPY));
  EXPECT_EQ(b->Shape(), "xbcy");
  EXPECT_EQ(a->Shape(), "abc");
}

// A move drag of a node released on its own grandchild, through the
// system's drag loop, leaves the tree as it was.
TEST_F(TransferWin32, AMoveDragOntoItsOwnGrandchildLeavesTheTree) {
  struct MoveHere {
    void Drop(TBaseLazyTree* sender, Object* from, DataObject* data, const std::vector<ClipboardFormat>&, ShiftState,
              Point, DropEffects& effect, TDropMode) {
      auto* source = dynamic_cast<TBaseLazyTree*>(from);
      dropped = sender->InsertTreeData(source, *data, sender->DropTargetNode(), amInsertAfter, effect == de::Move && source);
    }
    bool dropped = false;
  } handler;
  a->Build("a(b(c)d)e");
  a->SetNodeExpanded(a->Find('a'), true);
  a->SetNodeExpanded(a->Find('b'), true);
  Select(*a, "a");
  a->OnDragDrop = {&handler, &MoveHere::Drop};
  // With no button held the drag drops where it starts: on the grandchild.
  const Rect row = a->DisplayRect(a->Find('c'), NoColumn, false);
  const Point over = a->ClientToScreen({row.left + 30, row.top + row.Height() / 2});
  ::SetCursorPos(over.x, over.y);
  a->StartOleDrag({0, 0});
  a->OnDragDrop = nullptr;
  EXPECT_TRUE(handler.dropped);
  EXPECT_EQ(a->LastDropEffect(), static_cast<DropEffects>(DROPEFFECT_MOVE));
  EXPECT_EQ(a->Shape(), "a(b(c)d)e");
}

}  // namespace win32_tree_transfer_test
