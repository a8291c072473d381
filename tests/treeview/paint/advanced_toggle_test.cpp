// The animated expand and collapse on the window: the plain toggle slides
// what lies beside the node, the advanced one also moves the whole view to
// where the tree scrolls once the toggle is done.
#include <gtest/gtest.h>

#include <memory>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/headless/headless_backend.h"

namespace advanced_toggle_test {

using namespace treeview;
using toolkit::Rect;

// What the animation scrolled: the moves of the area beside the node and of the whole view.
struct Moves {
  int beside = 0;
  int view = 0;
  int frames = 0;
  int firstTop = 0;
  int lastTop = 0;
};

class AdvancedToggleTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    backend = static_cast<toolkit::headless::HeadlessBackend*>(&toolkit::CurrentBackend());
    tree->SetBounds(0, 0, 200, 100);
    tree->SetBorderStyle(toolkit::BorderStyle::None);
    Grow(nullptr, 10);  // rows of 18: 180 pixels in a 100-pixel window
    Grow(At("2"), 3);
    Grow(At("8"), 3);
    tree->HandleNeeded();
    tree->SetAnimationDuration(8);
  }
  void Animate(bool advanced) {
    TLTAnimationOptions animation;
    animation.Include(toAnimatedToggle);
    if (advanced) animation.Include(toAdvancedAnimatedToggle);
    tree->TreeOptions().SetAnimationOptions(animation);
  }
  // Toggles the node and sums up the scrolls the animation made.
  Moves Toggle(const char* path) {
    auto& drawing = backend->Drawing(tree->Handle());
    drawing.clear();
    // The client as the animation sees it: a scroll bar may go afterwards.
    const Rect client{0, 0, tree->ClientWidth(), tree->ClientHeight()};
    tree->ToggleNode(At(path));
    Moves moves;
    bool first = true;
    for (const auto& call : drawing) {
      if (call.op != "ScrollDC") continue;
      if (call.rect == client) {
        moves.view += call.points[0].y;
        continue;
      }
      moves.beside += call.points[0].y;
      ++moves.frames;
      if (first) moves.firstTop = call.rect.top;
      first = false;
      moves.lastTop = call.rect.top;
    }
    return moves;
  }
  toolkit::headless::HeadlessBackend* backend = nullptr;
};

TEST_F(AdvancedToggleTest, ExpandingNearTheBottomAlsoLiftsTheViewAsTheTreeWillScroll) {
  tree->SetOffsetY(-80);  // node 8 at 64..82, node 9 at 82..100
  Animate(false);
  Moves plain = Toggle("8");
  EXPECT_EQ(plain.beside, 18) << "only the row below makes way, as far as it reaches";
  EXPECT_EQ(plain.view, 0);
  EXPECT_EQ(tree->OffsetY(), -80 - 36) << "the tree then scrolls the children into view";

  tree->ToggleNode(At("8"));
  tree->SetOffsetY(-80);
  Animate(true);
  Moves advanced = Toggle("8");
  EXPECT_EQ(advanced.beside, 54) << "the rows below move by the children's height";
  EXPECT_EQ(advanced.view, -36) << "the whole view rises by what the tree then scrolls";
  EXPECT_EQ(advanced.firstTop, 82);
  EXPECT_LT(advanced.lastTop, 82) << "the area below follows the node up";
  EXPECT_GE(advanced.lastTop, 82 - 36);
  EXPECT_EQ(tree->OffsetY(), -80 - 36);
}

TEST_F(AdvancedToggleTest, CollapsingAtTheEndMovesTheViewDownWhereTheOffsetCannotHold) {
  tree->ToggleNode(At("8"));
  tree->SetOffsetY(-134);  // the end: node 8 at 10..28, its children to 82, node 9 to 100
  Animate(false);
  Moves plain = Toggle("8");
  EXPECT_EQ(plain.beside, -54);
  EXPECT_EQ(plain.view, 0);
  EXPECT_EQ(tree->OffsetY(), -80);

  tree->ToggleNode(At("8"));
  tree->SetOffsetY(-134);
  Animate(true);
  Moves advanced = Toggle("8");
  EXPECT_EQ(advanced.beside, -54);
  EXPECT_EQ(advanced.view, 54) << "everything above comes down by what the offset gives up";
  EXPECT_EQ(advanced.firstTop, 28);
  EXPECT_GT(advanced.lastTop, 28);

  // Where the offset holds, the advanced toggle is the plain one.
  tree->ToggleNode(At("2"));
  tree->SetOffsetY(0);  // node 2 at 36..54, its children to 108
  Moves held = Toggle("2");
  EXPECT_EQ(held.view, 0);
  EXPECT_EQ(held.beside, -46) << "the rows below close up as far as the window reaches";
}

TEST_F(AdvancedToggleTest, ChildrenAboveCollapsingAtTheTopLetTheNodeRise) {
  TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
  paint.Include(toChildrenAbove);
  tree->TreeOptions().SetPaintOptions(paint);
  tree->ToggleNode(At("8"));  // nodes 0-7 at 0..144, node 8's children to 198, node 8 to 216
  tree->SetOffsetY(-120);     // node 8 at 78..96
  Animate(true);
  Moves held = Toggle("8");
  EXPECT_EQ(held.view, 0) << "the view follows the node: it stays where it is";
  EXPECT_EQ(held.beside, 54) << "the rows above come down over the children";

  tree->ToggleNode(At("8"));
  tree->SetBounds(0, 0, 200, 200);
  tree->SetOffsetY(-20);  // node 8 at 178: holding it would need an offset above the content's top
  Moves rising = Toggle("8");
  EXPECT_EQ(rising.beside, 54);
  EXPECT_EQ(rising.view, -34) << "the node rises by what the offset cannot give";
}

}  // namespace advanced_toggle_test
