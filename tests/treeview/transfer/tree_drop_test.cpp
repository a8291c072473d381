// Dragging nodes between two trees on a form: drop modes by position,
// auto-scroll and auto-expand on the manual clock, and what a move leaves.
#include "tests/treeview/transfer/transfer_fixture.h"
#include "tests/treeview/tree_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/controls/panel.h"
#include "toolkit/core/messages.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/transfer/lt_drag_manager.h"

namespace tree_drop_test {

using namespace treeview;
using toolkit::DropEffects;
using toolkit::Point;
namespace de = toolkit::de;

namespace {

// Takes every drop as tree data at the drop target by the drop mode, moving
// the nodes of a tree of this process when the effect is a move.
struct DropHandler {
  std::string log;
  void Drop(TBaseLazyTree* sender, toolkit::Object* from, toolkit::DataObject* data,
            const std::vector<toolkit::ClipboardFormat>&, toolkit::ShiftState, Point, DropEffects& effect,
            TDropMode mode) {
    log += mode == dmAbove ? "above" : mode == dmBelow ? "below" : mode == dmOnNode ? "on" : "nowhere";
    const TLTNodeAttachMode attach = mode == dmAbove   ? amInsertBefore
                                     : mode == dmBelow ? amInsertAfter
                                                       : amAddChildLast;
    auto* source = dynamic_cast<TBaseLazyTree*>(from);
    sender->InsertTreeData(source, *data, sender->DropTargetNode(), attach, effect == de::Move && source);
  }
};

// What the source's drag image looks like while the drag is over a target.
struct ImageWatch {
  TBaseLazyTree* source = nullptr;
  toolkit::headless::HeadlessBackend* backend = nullptr;
  std::vector<toolkit::Rect> shown;
  int lit = 0;
  void Over(TBaseLazyTree*, toolkit::Object*, toolkit::ShiftState, TDragState state, Point, TDropMode,
            DropEffects&, bool&) {
    if (state == dsDragLeave) return;
    const toolkit::Rect r = source->DragImage().ScreenRectOfImage();
    shown.push_back(r);
    lit = std::max(lit, LitPixels(*backend, r));
  }
  // Pixels that are not the black of an empty headless screen.
  static int LitPixels(toolkit::headless::HeadlessBackend& backend, const toolkit::Rect& r) {
    toolkit::Canvas screen;
    screen.SetDevice(backend.ScreenDevice());
    int lit = 0;
    for (int y = std::max(r.top, 0); y < r.bottom; ++y)
      for (int x = std::max(r.left, 0); x < r.right; ++x) lit += screen.Pixel(x, y) != toolkit::clBlack;
    return lit;
  }
};

class DropTest : public TreesOnFormTest {
 protected:
  void SetUp() override {
    TreesOnFormTest::SetUp();
    a->OnDragDrop = {&handler, &DropHandler::Drop};
    b->OnDragDrop = {&handler, &DropHandler::Drop};
  }
  void Prepare(LabelTree& tree) override { AcceptOleDrops(tree); }
  // The screen point of a node's row, dy pixels below its top.
  Point RowPoint(LabelTree& tree, char label, int dy) {
    const toolkit::Rect r = tree.DisplayRect(tree.Find(label), NoColumn, false);
    return tree.ClientToScreen({r.left + 30, r.top + dy});
  }
  // Drags the selection of a tree along screen points and releases at the last.
  DropEffects Drag(LabelTree& from, std::vector<Point> path, std::uint32_t keys = toolkit::mkLButton) {
    std::vector<toolkit::headless::HeadlessBackend::DragStep> steps;
    for (Point p : path) steps.push_back({p, keys});
    steps.push_back({path.back(), keys & ~std::uint32_t(toolkit::mkLButton)});
    backend->PlanDrag(steps);
    from.StartOleDrag({0, 0});
    return from.LastDropEffect();
  }

  DropHandler handler;
};

}  // namespace

TEST_F(DropTest, TheDropModeFollowsThePointInTheRow) {
  b->Build("xyz");
  struct Case {
    const char* name;
    int dy;
    bool dropMark;
    TDropMode mode;
  };
  const Case cases[] = {
      {"upper half", 2, true, dmAbove},
      {"lower half", 12, true, dmBelow},
      {"without the mark", 2, false, dmOnNode},
  };
  auto data = std::make_shared<toolkit::DataObject>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto paint = b->TreeOptions().PaintOptions();
    if (c.dropMark)
      paint.Include(toShowDropmark);
    else
      paint.Exclude(toShowDropmark);
    b->TreeOptions().SetPaintOptions(paint);
    DropEffects effect = de::Copy;
    // Beside the label (x 190), so the position in the row decides.
    Point p = RowPoint(*b, 'y', c.dy);
    p.x = b->ClientToScreen({190, 0}).x;
    b->DragManagerOf().DragEnter(*data, toolkit::mkLButton, p, effect);
    EXPECT_EQ(b->DropTargetNode(), b->Find('y'));
    // The tree-view query for the drop target (flag 8) answers it too.
    EXPECT_EQ(b->Perform(0x1100 + 10, 8, 0), reinterpret_cast<std::intptr_t>(b->Find('y')));
    b->DragManagerOf().DragOver(toolkit::mkLButton, p, effect);
    EXPECT_EQ(b->DropMode(), c.mode);
    b->DragManagerOf().DragLeave();
    EXPECT_EQ(b->DropTargetNode(), nullptr);
  }
}

// Enter and over offer OnDragOver the effect the keys ask for among the
// allowed ones, by one rule.
TEST_F(DropTest, EveryStepOffersTheEffectTheKeysAskFor) {
  b->Build("xy");
  struct Offers {
    std::vector<DropEffects> seen;
    void Over(TBaseLazyTree*, toolkit::Object*, toolkit::ShiftState, TDragState state, Point, TDropMode,
              DropEffects& effect, bool&) {
      if (state != dsDragLeave) seen.push_back(effect);
    }
  } offers;
  b->OnDragOver = {&offers, &Offers::Over};
  const DropEffects all = de::Copy | de::Move | de::Link;
  const std::uint32_t left = toolkit::mkLButton;
  struct Case {
    const char* name;
    std::uint32_t keys;
    DropEffects allowed;
    DropEffects offered;
  } cases[] = {
      {"from elsewhere: copy", left, all, de::Copy},
      {"Alt alone: link", left | toolkit::mkAlt, all, de::Link},
      {"Ctrl: copy", left | toolkit::mkControl, all, de::Copy},
      {"Ctrl and Shift: link", left | toolkit::mkControl | toolkit::mkShift, all, de::Link},
      {"Shift: move", left | toolkit::mkShift, all, de::Move},
      {"link not allowed", left | toolkit::mkAlt, de::Copy | de::Move, de::Copy},
      {"copy not allowed: what is", left, de::Move | de::Link, de::Move | de::Link},
  };
  auto data = std::make_shared<toolkit::DataObject>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    offers.seen.clear();
    const Point p = RowPoint(*b, 'y', 5);
    DropEffects effect = c.allowed;
    b->DragManagerOf().DragEnter(*data, c.keys, p, effect);
    effect = c.allowed;
    b->DragManagerOf().DragOver(c.keys, p, effect);
    EXPECT_EQ(effect, c.offered);
    b->DragManagerOf().DragLeave();
    EXPECT_EQ(offers.seen, (std::vector<DropEffects>{c.offered, c.offered}));
  }
}

// With columns and none focused, the row a drag is over is still marked as
// the drop target: the drag makes the main column the focused one.
TEST_F(DropTest, ADropTargetAmongColumnsIsMarkedInTheMainColumn) {
  b->Build("xyz");
  for (int i = 0; i < 2; ++i) b->Header().Columns().Add()->SetWidth(90);
  ASSERT_EQ(b->FocusedColumn(), NoColumn);
  // The label tree paints no caption: the box takes the whole cell.
  b->TreeOptions().SetMiscOptions(Switched(b->TreeOptions().MiscOptions(), toGridExtensions, true));
  b->TreeOptions().SetPaintOptions(Switched(b->TreeOptions().PaintOptions(), toShowDropmark, false));
  b->SetColor(toolkit::clWhite);
  b->Colors().Set(2, toolkit::clRed);
  b->Colors().Set(11, toolkit::clRed);
  auto data = std::make_shared<toolkit::DataObject>();
  DropEffects effect = de::Copy;
  const Point p = RowPoint(*b, 'y', 9);
  b->DragManagerOf().DragEnter(*data, toolkit::mkLButton, p, effect);
  effect = de::Copy;
  b->DragManagerOf().DragOver(toolkit::mkLButton, p, effect);
  ASSERT_EQ(b->DropTargetNode(), b->Find('y'));
  EXPECT_EQ(b->FocusedColumn(), b->Header().MainColumn());
  toolkit::Bitmap image(180, 54);
  b->RenderTree(image.GetCanvas(), {0, 0, 180, 54}, {0, 0}, TreePaintFlags::FromBits(63));
  const toolkit::Rect row = b->DisplayRect(b->Find('y'), 0, false);
  EXPECT_EQ(image.Pixel(45, (row.top + row.bottom) / 2), toolkit::ColorToRgb(toolkit::clRed));
  EXPECT_NE(image.Pixel(135, (row.top + row.bottom) / 2), toolkit::ColorToRgb(toolkit::clRed));
  b->DragManagerOf().DragLeave();
}

TEST_F(DropTest, TheSelectedRowsFollowTheMouseAsTheSourcesImageAndLeaveNoTrace) {
  MultiSelect(*a);
  a->Build("abc");
  b->Build("xy");
  Select(*a, "ab");
  ImageWatch watch{a.get(), backend, {}, 0};
  b->OnDragOver = {&watch, &ImageWatch::Over};
  const Point first = RowPoint(*b, 'x', 5), last = RowPoint(*b, 'y', 9);
  Drag(*a, {first, last});
  ASSERT_GE(watch.shown.size(), 2u);
  for (const toolkit::Rect& r : watch.shown) {
    EXPECT_EQ(r.Width(), a->DragWidth);
    EXPECT_EQ(r.Height(), a->DragHeight);
  }
  // Centred on the mouse wherever it went.
  EXPECT_EQ(watch.shown[0].left + a->DragWidth / 2, first.x);
  EXPECT_EQ(watch.shown[0].top + a->DragHeight / 2, first.y);
  EXPECT_EQ(watch.shown.back().left + a->DragWidth / 2, last.x);
  EXPECT_EQ(watch.shown.back().top + a->DragHeight / 2, last.y);
  EXPECT_GT(watch.lit, 0) << "the selected rows were blended onto the screen";
  EXPECT_FALSE(a->DragImage().States().Has(disPrepared));
  EXPECT_EQ(ImageWatch::LitPixels(*backend, {0, 0, 800, 600}), 0) << "the screen got back what it had";

  // Without an image nothing is shown.
  a->DragImageKind = diNoImage;
  watch.shown.clear();
  Drag(*a, {first, last});
  ASSERT_FALSE(watch.shown.empty());
  for (const toolkit::Rect& r : watch.shown) EXPECT_TRUE(r.IsEmpty());
}

TEST_F(DropTest, DragsNodesIntoAnotherTreeByTheDropMode) {
  MultiSelect(*a);
  a->Build("abc");
  b->Build("xy");
  Select(*a, "ab");
  // Ctrl copies.
  EXPECT_EQ(Drag(*a, {RowPoint(*b, 'y', 2), RowPoint(*b, 'y', 3)}, toolkit::mkLButton | toolkit::mkControl),
            de::Copy);
  EXPECT_EQ(handler.log, "above");
  EXPECT_EQ(b->Shape(), "xaby");
  EXPECT_EQ(a->Shape(), "abc");
  // Shift moves; the source's auto-delete has nothing left to delete.
  Select(*a, "c");
  EXPECT_EQ(Drag(*a, {RowPoint(*b, 'x', 2), RowPoint(*b, 'x', 15)}, toolkit::mkLButton | toolkit::mkShift),
            de::Move);
  EXPECT_EQ(b->Shape(), "xcaby");
  EXPECT_EQ(a->Shape(), "ab");
  EXPECT_FALSE(a->TreeStates().Has(tsOLEDragging));
  EXPECT_TREE_SOUND(*a);
  EXPECT_TREE_SOUND(*b);
}

TEST_F(DropTest, AMoveWithinTheTreeKeepsTheMovedNodes) {
  MultiSelect(*a);
  a->Build("abcd");
  Select(*a, "ab");
  ASSERT_TRUE(a->TreeOptions().AutoOptions().Has(toAutoDeleteMovedNodes));
  EXPECT_EQ(Drag(*a, {RowPoint(*a, 'd', 15), RowPoint(*a, 'd', 16)}), de::Move);
  EXPECT_EQ(a->Shape(), "cdab");
  EXPECT_TREE_SOUND(*a);
}

// After a move drag the source deletes only the nodes the drop took away: a
// dragged node the drop skipped (the target lies inside it) or whose move
// the owner refused stays where it was.
TEST_F(DropTest, AMoveDeletesOnlyWhatTheDropMoved) {
  struct Refuse {
    LabelTree* tree = nullptr;
    char label = 0;
    void Moving(TBaseLazyTree*, TLTNode* node, TLTNode*, bool& allowed) {
      if (tree->Label(node) == label) allowed = false;
    }
  } refuse{a.get()};
  a->OnNodeMoving = {&refuse, &Refuse::Moving};
  MultiSelect(*a);
  struct Case {
    const char* name;
    const char* dragged;
    char refused;
    LabelTree* target;
    char onto;
    const char* shapeA;
    const char* shapeB;
  };
  // Released on the lower half of the row: after the node.
  const Case cases[] = {
      {"onto its own grandchild", "a", 0, a.get(), 'c', "a(b(c)d)e", "x"},
      {"one of two onto a grandchild of the other", "ae", 0, a.get(), 'c', "a(b(ce)d)", "x"},
      {"refused within the tree", "e", 'e', a.get(), 'c', "a(b(c)d)e", "x"},
      {"refused into another tree", "e", 'e', b.get(), 'x', "a(b(c)d)e", "x"},
      {"one refused, one moved into another tree", "de", 'd', b.get(), 'x', "a(b(c)d)", "xe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a->Clear();
    a->Build("a(b(c)d)e");
    a->SetNodeExpanded(a->Find('a'), true);
    a->SetNodeExpanded(a->Find('b'), true);
    b->Clear();
    b->Build("x");
    refuse.label = c.refused;
    Select(*a, c.dragged);
    EXPECT_EQ(Drag(*a, {RowPoint(*c.target, c.onto, 14), RowPoint(*c.target, c.onto, 15)},
                   toolkit::mkLButton | toolkit::mkShift),
              de::Move);
    EXPECT_EQ(a->Shape(), c.shapeA);
    EXPECT_EQ(b->Shape(), c.shapeB);
    EXPECT_TREE_SOUND(*a);
    EXPECT_TREE_SOUND(*b);
  }
}

TEST_F(DropTest, ADropNobodyTakesMovesNothing) {
  MultiSelect(*a);
  a->Build("ab");
  b->Build("x");
  b->OnDragDrop = {};
  Select(*a, "a");
  EXPECT_EQ(Drag(*a, {RowPoint(*b, 'x', 2), RowPoint(*b, 'x', 3)}, toolkit::mkLButton | toolkit::mkShift), de::None);
  EXPECT_EQ(a->Shape(), "ab");
}

TEST_F(DropTest, HoveringScrollsAndExpandsOnTheClock) {
  std::string shape = "a(bc)";
  for (int i = 0; i < 20; ++i) shape += 'd';
  b->Build(shape);
  auto autoOptions = b->TreeOptions().AutoOptions();
  autoOptions.Include(toAutoScroll);
  b->TreeOptions().SetAutoOptions(autoOptions);
  b->UpdateRanges();
  auto data = std::make_shared<toolkit::DataObject>();
  TLTDragManager& manager = b->DragManagerOf();
  DropEffects effect = de::Copy;
  const Point bottom = b->ClientToScreen({50, b->ClientHeight() - 2});
  backend->AdvanceClock(5);  // tick 0 reads as "not started"
  manager.DragEnter(*data, toolkit::mkLButton, bottom, effect);
  effect = de::Copy;
  manager.DragOver(toolkit::mkLButton, bottom, effect);
  EXPECT_EQ(b->OffsetY(), 0);
  EXPECT_EQ(effect & de::Scroll, 0u);
  backend->AdvanceClock(static_cast<unsigned>(b->AutoScrollDelay));
  effect = de::Copy;
  manager.DragOver(toolkit::mkLButton, bottom, effect);
  EXPECT_LT(b->OffsetY(), 0);
  EXPECT_EQ(effect & de::Scroll, de::Scroll);
  // The system repeats the over step while the mouse rests: the scroll timer
  // leaves such a drag alone.
  const int scrolled = b->OffsetY();
  b->AutoScrollCheck(b->ScreenToClient(bottom));
  backend->AdvanceClock(static_cast<unsigned>(2 * b->AutoScrollDelay));
  EXPECT_EQ(b->OffsetY(), scrolled);
  manager.DragLeave();

  // Over a closed node with children the expand timer opens it.
  b->SetOffsetY(0);
  effect = de::Copy;
  manager.DragEnter(*data, toolkit::mkLButton, RowPoint(*b, 'd', 8), effect);
  effect = de::Copy;
  manager.DragOver(toolkit::mkLButton, RowPoint(*b, 'a', 9), effect);
  EXPECT_FALSE(b->IsExpanded(b->Find('a')));
  backend->AdvanceClock(static_cast<unsigned>(b->AutoExpandDelay));
  backend->PumpAll();
  EXPECT_TRUE(b->IsExpanded(b->Find('a')));
  manager.DragLeave();
  EXPECT_TREE_SOUND(*b);
}

TEST_F(DropTest, TheSourceStopsOnEscapeOrBothButtons) {
  TLTDragManager& manager = a->DragManagerOf();
  using toolkit::DragAction;
  EXPECT_EQ(manager.QueryContinueDrag(true, toolkit::mkLButton), DragAction::Cancel);
  EXPECT_EQ(manager.QueryContinueDrag(false, toolkit::mkLButton | toolkit::mkRButton), DragAction::Cancel);
  EXPECT_EQ(manager.QueryContinueDrag(false, toolkit::mkRButton), DragAction::Continue);
  EXPECT_EQ(manager.QueryContinueDrag(false, 0), DragAction::Drop);
}

// The class library's drag: the press on a node waits for the threshold, the
// drag then goes to any control that accepts it, and a release before the
// threshold is a plain click.
TEST_F(DropTest, AClassLibraryDragReachesAnotherControlAndAClickStaysAClick) {
  struct Target {
    void Over(toolkit::Object*, toolkit::Object*, int, int, toolkit::DragState, bool& accept) { accept = true; }
    void Drop(toolkit::Object*, toolkit::Object* source, int, int) { from = source; }
    toolkit::Object* from = nullptr;
  } target;
  toolkit::Panel panel(nullptr);
  panel.SetBounds(250, 150, 200, 100);
  panel.SetParent(form.get());
  panel.OnDragOver = {&target, &Target::Over};
  panel.OnDragDrop = {&target, &Target::Drop};
  a->Build("abc");
  a->DragType = dtVCL;
  // The label tree paints no text: rows are hit as a whole.
  auto selection = a->TreeOptions().SelectionOptions();
  selection.Include(toFullRowSelect);
  a->TreeOptions().SetSelectionOptions(selection);
  auto misc = a->TreeOptions().MiscOptions();
  misc.Include(toFullRowDrag);
  a->TreeOptions().SetMiscOptions(misc);
  a->SetDragMode(toolkit::DragMode::Automatic);
  backend->PumpAll();
  auto onLabel = [&](char label) {
    const toolkit::Rect r = a->DisplayRect(a->Find(label), NoColumn, true);
    return a->ClientToScreen({r.left + 2, r.top + 5});
  };
  const Point start = onLabel('b');
  backend->MouseButton(toolkit::msg::LButtonDown, start, toolkit::mkLButton);
  EXPECT_TRUE(a->TreeStates().Has(tsVCLDragPending));
  const Point over = panel.ClientToScreen({20, 20});
  backend->MouseMove(over, toolkit::mkLButton);
  EXPECT_TRUE(a->TreeStates().Has(tsVCLDragging));
  EXPECT_FALSE(a->TreeStates().Has(tsVCLDragPending));
  backend->MouseButton(toolkit::msg::LButtonUp, over, 0);
  EXPECT_EQ(target.from, a.get());
  for (TLazyTreeState state : {tsVCLDragging, tsVCLDragPending, tsVCLDragFinished, tsLeftButtonDown})
    EXPECT_FALSE(a->TreeStates().Has(state)) << state;

  // Pressed and released in place: the node is selected, no drag is left.
  target.from = nullptr;
  const Point c = onLabel('c');
  backend->MouseButton(toolkit::msg::LButtonDown, c, toolkit::mkLButton);
  backend->MouseButton(toolkit::msg::LButtonUp, c, 0);
  EXPECT_FALSE(a->TreeStates().Has(tsVCLDragPending));
  EXPECT_FALSE(a->TreeStates().Has(tsLeftButtonDown));
  EXPECT_EQ(a->FocusedNode(), a->Find('c'));
  EXPECT_EQ(target.from, nullptr);
  EXPECT_FALSE(a->Dragging());
  EXPECT_TREE_SOUND(*a);
}

}  // namespace tree_drop_test
