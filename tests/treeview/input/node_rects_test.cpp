// Where a node lies: its content top with children above, its row and text
// rectangles with images, columns and alignments, and no row at all inside
// a collapsed parent.
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/image_list.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/lazy_tree_error.h"

namespace node_rects_test {

using namespace treeview;
using toolkit::Rect;

namespace {

// Every caption is 40 pixels wide; node 0 shows image 0 of each kind.
class ImageTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  int CaptionWidth(TLTNode*, int, toolkit::Canvas*) override { return 40; }
};

struct ImageOwner {
  void Index(TBaseLazyTree*, TLTNode* node, TLTImageKind kind, int, bool&, int& index) {
    if (node->Index == 0 && (kind == ikNormal || kind == ikState)) index = 0;
  }
};

class NodeRectTest : public TreeTest {
 protected:
  void SetUp() override {
    toolkit::headless::Install();
    tree = std::make_unique<ImageTree>(nullptr);
    tree->SetBounds(0, 0, 300, 200);
    Grow(nullptr, 3);
    Grow(At("0"), 2);
  }
};

TEST_F(NodeRectTest, ChildrenAboveComeBeforeTheirParentEverywhere) {
  tree->TreeOptions().SetPaintOptions(kDefaultPaintOptions | TLTPaintOptions{toChildrenAbove});
  tree->ToggleNode(At("0"));  // rows: 0.0, 0.1, 0, 1, 2
  EXPECT_EQ(tree->AbsoluteNodeTop(At("0.0")), 0);
  EXPECT_EQ(tree->AbsoluteNodeTop(At("0.1")), 18);
  EXPECT_EQ(tree->AbsoluteNodeTop(At("0")), 36);
  EXPECT_EQ(tree->AbsoluteNodeTop(At("1")), 54);
  // The hit test and the tops agree row by row, in both layouts.
  for (bool above : {true, false}) {
    tree->TreeOptions().SetPaintOptions(above ? kDefaultPaintOptions | TLTPaintOptions{toChildrenAbove}
                                              : kDefaultPaintOptions);
    for (TLTNode* n = tree->FirstVisibleNode(); n; n = tree->NextVisibleNode(n)) {
      const int top = tree->AbsoluteNodeTop(n);
      EXPECT_EQ(tree->NodeAtPosition(top + 2, false), n) << PathOf(n) << (above ? " above" : " below");
      EXPECT_EQ(tree->DisplayRect(n, NoColumn, false).top, top) << PathOf(n);
    }
  }
}

TEST_F(NodeRectTest, TheTextRectangleStepsPastCheckStateAndNormalImages) {
  toolkit::ImageList images(nullptr, 20, 16), states(nullptr, 12, 12);
  ImageOwner owner;
  tree->OnGetImageIndex = {&owner, &ImageOwner::Index};
  tree->SetImages(&images);
  tree->SetStateImages(&states);
  // Margin 4 and the root's level (18), then the state image and the normal image, each with 2 pixels.
  EXPECT_EQ(tree->DisplayRect(At("0"), NoColumn, true).left, 4 + 18 + 14 + 22);
  EXPECT_EQ(tree->DisplayRect(At("1"), NoColumn, true).left, 22);
  TLTHitResult hit;
  tree->HitTestAt(4 + 18 + 14 + 22, 5, true, hit);
  EXPECT_TRUE(hit.Zones.Has(hzOnLabel));
  tree->TreeOptions().SetMiscOptions(kDefaultMiscOptions | TLTMiscOptions{toCheckSupport});
  tree->SetCheckType(At("1"), ctCheckBox);
  const int check = tree->CheckImages()->Width();
  EXPECT_EQ(tree->DisplayRect(At("1"), NoColumn, true).left, 22 + check + 2);
  EXPECT_EQ(tree->DisplayRect(At("1"), NoColumn, true).Width(), 40);
  tree->SetImages(nullptr);
  tree->SetStateImages(nullptr);
}

// A descendant that gives its normal images a size of its own, and notes
// where the paint cycle puts a cell's content.
class WideImageTree : public ImageTree {
 public:
  using ImageTree::ImageTree;
  toolkit::Size ImageSize(TLTNode*) override { return {30, 16}; }
  void DrawCellContent(CellPaintInfo& info) override { contentLeft = info.ContentRect.left; }
  int contentLeft = -1;
};

TEST_F(NodeRectTest, TheImageSizeADescendantGivesIsSteppedPastByPaintRectangleAndHitTest) {
  auto made = std::make_unique<WideImageTree>(nullptr);
  WideImageTree* wide = made.get();
  tree = std::move(made);
  tree->SetBounds(0, 0, 300, 200);
  Grow(nullptr, 1);
  toolkit::ImageList images(nullptr, 20, 16);
  ImageOwner owner;
  tree->OnGetImageIndex = {&owner, &ImageOwner::Index};
  tree->SetImages(&images);
  const int text = 4 + 18 + 30 + 2;
  EXPECT_EQ(tree->DisplayRect(At("0"), NoColumn, true).left, text);
  toolkit::Bitmap bitmap(300, 40);
  tree->RenderTree(bitmap.GetCanvas(), {0, 0, 300, 40}, {0, 0}, TreePaintFlags::FromBits(63));
  EXPECT_EQ(wide->contentLeft, text);
  TLTHitResult hit;
  tree->HitTestAt(text - 4, 5, true, hit);
  EXPECT_TRUE(hit.Zones.Has(hzOnImage));
  tree->HitTestAt(text + 1, 5, true, hit);
  EXPECT_TRUE(hit.Zones.Has(hzOnLabel));
  tree->SetImages(nullptr);
}

TEST_F(NodeRectTest, ANodeInsideACollapsedParentHasNoRow) {
  EXPECT_EQ(tree->DisplayRect(At("0.1"), NoColumn, false), Rect{});
  EXPECT_EQ(tree->DisplayRect(At("0.1"), NoColumn, true), Rect{});
  tree->SetNodeVisible(At("2"), false);
  EXPECT_EQ(tree->DisplayRect(At("2"), NoColumn, false), Rect{});
  // With a fixed indent the parents are not looked at.
  tree->TreeOptions().SetPaintOptions(kDefaultPaintOptions | TLTPaintOptions{toFixedIndent});
  EXPECT_NE(tree->DisplayRect(At("0.1"), NoColumn, false), Rect{});
  tree->TreeOptions().SetPaintOptions(kDefaultPaintOptions);
  tree->ToggleNode(At("0"));
  EXPECT_EQ(tree->DisplayRect(At("0.1"), NoColumn, false), (Rect{0, 36, 300, 54}));
}

// Variable heights are measured when a place is asked for, not only once
// the rows are painted: every row answers 40 pixels, in the tree's font.
TEST_F(NodeRectTest, VariableHeightsAreMeasuredBeforeTheFirstPaint) {
  struct Owner {
    int fontSize = 0;
    void Measure(TBaseLazyTree*, toolkit::Canvas& canvas, TLTNode*, int& height) {
      fontSize = canvas.GetFont().Size();
      height = 40;
    }
  } owner;
  auto plant = [&] {
    tree = std::make_unique<ImageTree>(nullptr);
    tree->SetBounds(0, 0, 300, 200);
    tree->HandleNeeded();
    tree->GetFont().SetSize(13);
    Grow(nullptr, 6);
    tree->OnMeasureItem = {&owner, &Owner::Measure};
    tree->TreeOptions().SetMiscOptions(Switched(tree->TreeOptions().MiscOptions(), toVariableNodeHeight, true));
  };
  plant();
  const Rect r = tree->DisplayRect(At("5"), NoColumn, false);
  EXPECT_EQ(r.top, 200);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(owner.fontSize, 13);
  EXPECT_EQ(tree->RangeY(), 240) << "the scroll bars follow the measured heights";
  plant();
  TLTHitResult hit;
  tree->HitTestAt(50, 190, true, hit);
  EXPECT_EQ(hit.Node, At("4"));
  plant();
  EXPECT_TRUE(tree->ScrollIntoView(At("5"), false));
  EXPECT_EQ(tree->OffsetY(), tree->ClientHeight() - 240);
  EXPECT_THROW(tree->DisplayRect(nullptr, NoColumn, false), ELazyTreeAssertion);
  EXPECT_THROW(tree->DisplayRect(tree->RootNode(), NoColumn, false), ELazyTreeAssertion);
}

TEST_F(NodeRectTest, ColumnsAlignmentsAndTheUnclippedText) {
  TLazyTreeColumns& columns = tree->Header().Columns();
  for (int i = 0; i < 2; ++i) columns.Add()->SetWidth(100);
  tree->Header().SetOptions(tree->Header().Options() | TLTHeaderOptions{hoVisible});
  tree->Header().SetMainColumn(0);
  // A real column ends one pixel left of its right bound; -1 is the whole row.
  EXPECT_EQ(tree->DisplayRect(At("1"), 1, false).right, 199);
  EXPECT_GE(tree->DisplayRect(At("1"), NoColumn, false).Width(), tree->ClientWidth());
  columns[1]->SetAlignment(taCenter);
  const Rect centred = tree->DisplayRect(At("1"), 1, true);
  EXPECT_EQ(centred.Width(), 40);
  EXPECT_EQ(centred.left, (100 + 4 + 199 - 40) / 2);
  columns[1]->SetWidth(30);  // narrower than the caption
  const Rect cell = tree->DisplayRect(At("1"), 1, false);
  const Rect clipped = tree->DisplayRect(At("1"), 1, true);
  EXPECT_EQ(clipped.left, cell.left + 4);
  EXPECT_EQ(clipped.right, cell.right);
  const Rect unclipped = tree->DisplayRect(At("1"), 1, true, true);
  EXPECT_EQ(unclipped.left, cell.left + 4);  // left-justified
  EXPECT_EQ(unclipped.Width(), 39);
  EXPECT_GT(unclipped.right, cell.right);
}

}  // namespace

}  // namespace node_rects_test
