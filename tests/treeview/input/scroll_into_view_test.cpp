// Bringing a node and a column into view, repainting parts of the tree, and
// a picture behind the rows that keeps its place while scrolling, and the
// button's hit zone.
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/controls/panel.h"
#include "toolkit/graphics/image_list.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"

namespace scroll_into_view_test {

using namespace treeview;
using toolkit::Rect;

namespace {

// Captions 400 pixels wide; the invalidation routines made callable.
class WideTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  using TBaseLazyTree::InvalidateColumn;
  using TBaseLazyTree::InvalidateToBottom;
  using TBaseLazyTree::RedrawNodeNow;
  using TBaseLazyTree::RepaintNode;
  int CaptionWidth(TLTNode*, int, toolkit::Canvas*) override { return captionWidth; }
  int captionWidth = 400;
};

class ScrollIntoViewTest : public TreeTest {
 protected:
  void SetUp() override {
    backend = &toolkit::headless::Install();
    tree = std::make_unique<WideTree>(nullptr);
    tree->SetBounds(0, 0, 200, 100);
    tree->HandleNeeded();
    Grow(nullptr, 20);
  }
  void TearDown() override { tree.reset(); }
  WideTree& wide() { return static_cast<WideTree&>(*tree); }
  // The area invalidated since the last call.
  Rect TakeInvalid() {
    toolkit::headless::WindowRecord* record = backend->Window(tree->Handle());
    const Rect r = record->invalid;
    record->invalid = {};
    return r;
  }
  toolkit::headless::HeadlessBackend* backend = nullptr;
};

TEST_F(ScrollIntoViewTest, NodesAboveBelowInsideAndInCollapsedParents) {
  wide().captionWidth = 0;
  tree->RefreshScrollBars(false);
  const int height = tree->ClientHeight();
  EXPECT_FALSE(tree->ScrollIntoView(At("2"), false)) << "already in view";
  EXPECT_TRUE(tree->ScrollIntoView(At("10"), false));
  EXPECT_EQ(tree->OffsetY(), height - 11 * 18) << "its bottom on the client's bottom";
  EXPECT_TRUE(tree->ScrollIntoView(At("1"), false));
  EXPECT_EQ(tree->OffsetY(), -18) << "its top on the client's top";
  EXPECT_TRUE(tree->ScrollIntoView(At("3"), true));
  EXPECT_EQ(tree->OffsetY(), height / 2 - 4 * 18) << "centred: its bottom at the middle";
  EXPECT_FALSE(tree->ScrollIntoView(nullptr, true));
  EXPECT_FALSE(tree->ScrollIntoView(tree->RootNode(), true));
  // Collapsed ancestors open on the way.
  Grow(Grow(At("15"), 2)->FirstChild, 2);
  TLTNode* deep = At("15.0.1");
  tree->ScrollIntoView(deep, false);
  EXPECT_TRUE(tree->IsExpanded(At("15")));
  EXPECT_TRUE(tree->IsExpanded(At("15.0")));
  const Rect row = tree->DisplayRect(deep, NoColumn, false);
  EXPECT_GE(row.top, 0);
  EXPECT_LE(row.bottom, height);
}

TEST_F(ScrollIntoViewTest, WithoutAHorizontalBarItStepsPastItsHeight) {
  const int bar = toolkit::CurrentBackend().SystemMetricValue(toolkit::SystemMetric::ScrollBarHeight);
  ASSERT_GT(bar, 0);
  struct Case {
    TScrollStyle bars;
    int captionWidth;
    int extra;
  };
  // Only content wider than the client, in a tree that may not show the bar.
  for (const Case& c : {Case{ssVertical, 400, bar}, Case{ssBoth, 400, 0},
                        Case{ssVertical, 10, 0}}) {
    SCOPED_TRACE(c.bars);
    tree->ScrollBarOptions().SetScrollBars(c.bars);
    wide().captionWidth = c.captionWidth;
    tree->SetOffsetY(0);
    tree->RefreshScrollBars(false);
    ASSERT_TRUE(tree->ScrollIntoView(At("10"), false));
    EXPECT_EQ(tree->OffsetY(), tree->ClientHeight() - 11 * 18 - c.extra);
  }
}

TEST_F(ScrollIntoViewTest, HorizontallyBringsTheFocusedColumnIn) {
  TLazyTreeColumns& columns = tree->Header().Columns();
  for (int i = 0; i < 4; ++i) columns.Add()->SetWidth(100);
  tree->Header().SetOptions(tree->Header().Options() | TLTHeaderOptions{hoVisible});
  tree->RefreshScrollBars(false);
  tree->SetFocusedColumn(0);
  // A node in view with a valid focused column: the column step answers.
  EXPECT_FALSE(tree->ScrollIntoView(At("0"), false, false));
  EXPECT_TRUE(tree->ScrollIntoView(At("0"), false, true));
  EXPECT_EQ(tree->OffsetX(), 0);
  tree->SetFocusedColumn(3);
  EXPECT_TRUE(tree->ScrollIntoView(At("0"), false, true));
  EXPECT_EQ(tree->OffsetX(), tree->ClientWidth() - 400) << "the last column's right edge on the client's";
  EXPECT_EQ(tree->DisplayRect(At("0"), 3, false).right, tree->ClientWidth() - 1);
}

TEST_F(ScrollIntoViewTest, InvalidationRoutinesRepaintTheirAreaOutsideUpdates) {
  const int width = tree->ClientWidth();
  const int height = tree->ClientHeight();
  TakeInvalid();
  EXPECT_EQ(wide().RepaintNode(At("2")), (Rect{0, 36, std::max(width, tree->RangeX()), 54}));
  EXPECT_EQ(TakeInvalid(), (Rect{0, 36, width, 54}));
  wide().InvalidateToBottom(At("3"));
  EXPECT_EQ(TakeInvalid(), (Rect{0, 54, width, height}));
  wide().InvalidateToBottom(At("12"));  // below the client area
  EXPECT_TRUE(TakeInvalid().IsEmpty());
  wide().InvalidateToBottom(nullptr);
  EXPECT_EQ(TakeInvalid(), (Rect{0, 0, width, height}));
  // With children above, from above an open node's children (its row at 72).
  Grow(At("3"), 1);
  tree->TreeOptions().SetPaintOptions(kDefaultPaintOptions | TLTPaintOptions{toChildrenAbove});
  tree->ToggleNode(At("3"));
  tree->SetOffsetY(0);
  TakeInvalid();
  wide().InvalidateToBottom(At("3"));
  EXPECT_EQ(TakeInvalid(), (Rect{0, 72 - 18 - 36, width, height}));
  // Inside an update bracket only RedrawNodeNow paints.
  tree->BeginUpdate();
  TakeInvalid();
  wide().RepaintNode(At("1"));
  wide().InvalidateToBottom(At("1"));
  EXPECT_TRUE(TakeInvalid().IsEmpty());
  struct Paints {
    int count = 0;
    void Painted(TBaseLazyTree*, toolkit::Canvas&) { ++count; }
  } paints;
  tree->OnAfterPaint = {&paints, &Paints::Painted};
  wide().RedrawNodeNow(At("1"));
  EXPECT_EQ(paints.count, 1) << "painted at once";
  tree->EndUpdate();
  // A column: the client area between its bounds; nothing for an invalid one.
  TLazyTreeColumns& columns = tree->Header().Columns();
  columns.Add()->SetWidth(50);
  columns.Add()->SetWidth(60);
  TakeInvalid();
  wide().InvalidateColumn(1);
  EXPECT_EQ(TakeInvalid(), (Rect{50, 0, 110, tree->ClientHeight()}));
  wide().InvalidateColumn(5);
  EXPECT_TRUE(TakeInvalid().IsEmpty());
}

// A freed image list is forgotten and its icons leave the screen.
TEST_F(ScrollIntoViewTest, AFreedImageListRepaintsTheTree) {
  using Setter = void (TBaseLazyTree::*)(toolkit::ImageList*);
  using Getter = toolkit::ImageList* (TBaseLazyTree::*)() const;
  struct Case {
    const char* name;
    Setter set;
    Getter get;
  } cases[] = {{"Images", &TBaseLazyTree::SetImages, &TBaseLazyTree::Images},
               {"StateImages", &TBaseLazyTree::SetStateImages, &TBaseLazyTree::StateImages},
               {"CustomCheckImages", &TBaseLazyTree::SetCustomCheckImages, &TBaseLazyTree::CustomCheckImages}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto images = std::make_unique<toolkit::ImageList>(nullptr, 16, 16);
    (tree.get()->*c.set)(images.get());
    TakeInvalid();
    images.reset();
    EXPECT_EQ((tree.get()->*c.get)(), nullptr);
    EXPECT_EQ(TakeInvalid(), (Rect{0, 0, tree->ClientWidth(), tree->ClientHeight()}));
  }
}

TEST_F(ScrollIntoViewTest, OverABackgroundPictureChildrenMoveAndAllIsRepainted) {
  toolkit::Panel child(nullptr);
  child.SetBounds(10, 40, 50, 20);
  child.SetParent(tree.get());
  tree->Background().SetSize(8, 8);
  tree->TreeOptions().SetPaintOptions(kDefaultPaintOptions | TLTPaintOptions{toShowBackground});
  TakeInvalid();
  tree->SetOffsetY(-18);
  EXPECT_EQ(child.Top(), 22);
  EXPECT_EQ(child.Left(), 10);
  EXPECT_EQ(TakeInvalid(), (Rect{0, 0, tree->ClientWidth(), tree->ClientHeight()}));
  // Without the picture the pixels move (and the children with them).
  tree->TreeOptions().SetPaintOptions(kDefaultPaintOptions);
  TakeInvalid();
  tree->SetOffsetY(-36);
  EXPECT_EQ(TakeInvalid(), (Rect{0, tree->ClientHeight() - 18, tree->ClientWidth(), tree->ClientHeight()}));
  child.SetParent(nullptr);
}

TEST_F(ScrollIntoViewTest, TheButtonZoneIsTheButtonBitmapsWidth) {
  Grow(At("0"), 1);
  const int button = tree->PlusBitmap().Width();
  // Painted at half the room the level leaves beside it (4.5 rounds to 4), plus one: 5 to 13.
  const int left = (tree->Indent() - button) / 2 + 1;
  auto zones = [&](int x) {
    TLTHitResult hit;
    tree->HitTestAt(x, 5, true, hit);
    return hit.Zones;
  };
  EXPECT_TRUE(zones(left).Has(hzOnButtonImage));
  EXPECT_TRUE(zones(left + button - 1).Has(hzOnButtonImage));
  EXPECT_FALSE(zones(left - 1).Has(hzOnButtonImage));
  EXPECT_TRUE(zones(left - 1).Has(hzOnButton));
  EXPECT_FALSE(zones(left + button).Has(hzOnButtonImage));
  EXPECT_TRUE(zones(left + button).Has(hzOnButton));
}

}  // namespace

}  // namespace scroll_into_view_test
