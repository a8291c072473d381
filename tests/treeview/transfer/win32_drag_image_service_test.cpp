// The shell's drag-drop helper under Windows (Wine): where the system has
// it, a tree tells it of the drags over its window and hands it the picture
// of its own drags; where it has none or refuses the picture, the tree shows
// its own. Either way a drag between two trees drops.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/treeview/transfer/win32_two_trees.h"
#include "toolkit/win32/ole_data_object.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/transfer/lt_data_object.h"
#include "treeview/transfer/lt_drag_manager.h"

namespace win32_drag_image_service_test {

using namespace toolkit;
using namespace treeview;

namespace {

class DragImageServiceWin32 : public TwoTreesWin32 {
 protected:
  void Prepare(LabelTree& tree) override { AcceptOleDrops(tree); }
};

}  // namespace

TEST_F(DragImageServiceWin32, TheTreeUsesTheSystemsHelperWhereItHasIt) {
  const bool hasTarget = CurrentBackend().CreateDropImageTarget() != nullptr;
  const bool hasSource = CurrentBackend().CreateDragImageSource() != nullptr;
  std::cout << "drop-target helper: " << (hasTarget ? "yes" : "no") << ", drag-source helper: "
            << (hasSource ? "yes" : "no") << '\n';
  EXPECT_EQ(b->DragManagerOf().HasDropImageService(), hasTarget);

  // The source's picture: the system's where it took it, else the tree's own.
  a->Build("abc");
  a->AddNodeToSelection(a->Find('b'));
  auto data = std::make_shared<TLTDataObject>(a, false);
  a->PrepareDragImage(a->DisplayRect(a->Find('b'), NoColumn, false).TopLeft(), data.get());
  const bool system = a->DragImage().SystemImages();
  std::cout << "the system " << (system ? "took" : "refused") << " the picture\n";
  EXPECT_TRUE(system || a->DragImage().States().Has(disPrepared));
  EXPECT_TRUE(system ? hasSource : !a->DragImage().States().Has(disSystemSupport));
  a->DragImage().FinishDrag();
  EXPECT_FALSE(a->DragImage().SystemImages());

  // Each step of a drag over the tree goes to the helper, and the drop lands.
  b->Build("xy");
  DropInto handler;
  b->OnDragDrop = {&handler, &DropInto::Drop};
  auto* ole = static_cast<IDataObject*>(data->PlatformObject());
  {
    win32::ForeignDataObject dragged(ole);
    const Point p = b->ClientToScreen({30, 8});
    DropEffects effect = de::Copy;
    b->DragManagerOf().DragEnter(dragged, mkLButton, p, effect);
    b->DragManagerOf().DragOver(mkLButton, p, effect);
    b->Invalidate();
    b->Update();
    b->DragManagerOf().DragLeave();
    effect = de::Copy;
    b->DragManagerOf().DragEnter(dragged, mkLButton, p, effect);
    b->DragManagerOf().Drop(dragged, 0, p, effect);
  }
  ole->Release();
  EXPECT_TRUE(handler.dropped);
  EXPECT_EQ(b->Shape(), "xby");
}

TEST_F(DragImageServiceWin32, ADragBetweenTreesDropsWhoeverShowsThePicture) {
  a->Build("abc");
  b->Build("xy");
  a->AddNodeToSelection(a->Find('c'));
  EXPECT_TRUE(OleDragOntoFirstRowOfB().dropped);
  EXPECT_EQ(b->Shape(), "xcy");
  // The drag's end lets the system's part go.
  EXPECT_FALSE(a->DragImage().SystemImages());
  EXPECT_FALSE(a->DragImage().Visible());
}

TEST_F(DragImageServiceWin32, TheDataObjectKeepsOneFaceWhileAClientHoldsIt) {
  // The shell places the drag's picture in the data object before the drag
  // asks for the object again: both must be the same interface.
  a->Build("ab");
  auto data = std::make_shared<TLTDataObject>(a, false);
  auto* first = static_cast<IDataObject*>(data->PlatformObject());
  auto* second = static_cast<IDataObject*>(data->PlatformObject());
  EXPECT_EQ(first, second);
  const ClipboardFormat picture = ::RegisterClipboardFormatW(L"DragImageBits");
  FORMATETC placed{static_cast<CLIPFORMAT>(picture), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, 4);
  ASSERT_EQ(first->SetData(&placed, &medium, TRUE), S_OK);
  first->Release();
  EXPECT_EQ(second->QueryGetData(&placed), S_OK);
  second->Release();
  // Once no client holds it, the next is a new one.
  EXPECT_EQ(data->OleFace(), nullptr);
  auto* third = static_cast<IDataObject*>(data->PlatformObject());
  EXPECT_NE(data->OleFace(), nullptr);
  third->Release();
}

}  // namespace win32_drag_image_service_test
