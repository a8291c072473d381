// Aligned children: the layout table, and the layout again after the parent
// or a child changes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "headless_fixture.h"
#include "toolkit/controls/win_control.h"

using namespace toolkit;

namespace {

// One child: its asked size and visibility, and the bounds expected after aligning, as left, top,
// right, bottom.
struct ChildSpec {
  Align align;
  int width;
  int height;
  bool visible;
  Rect expected;
};

struct LayoutCase {
  const char* name;
  int parentWidth;
  int parentHeight;
  std::vector<ChildSpec> children;
};

// A parent without a window, children of both kinds (windowed ones every
// other child), placed at (5, 5) before they are aligned.
struct Layout {
  // Each child is owned by the parent it is created with, and the parent by the unique_ptr, so
  // destroying a Layout frees all of them; odd-indexed children are WinControls, even ones plain
  // Controls.
  explicit Layout(const LayoutCase& c) : parent(new WinControl(nullptr)) {
    parent->SetBounds(0, 0, c.parentWidth, c.parentHeight);
    for (std::size_t i = 0; i < c.children.size(); ++i) {
      const ChildSpec& spec = c.children[i];
      Control* child = i % 2 ? new WinControl(parent.get()) : new Control(parent.get());
      child->SetBounds(5, 5, spec.width, spec.height);
      child->SetVisible(spec.visible);
      child->SetAlign(spec.align);
      child->SetParent(parent.get());
      children.push_back(child);
    }
  }
  std::unique_ptr<WinControl> parent;
  std::vector<Control*> children;
};

// The bounds Layout gives each child before aligning, expected unchanged for the 10 by 10 children
// that are not placed.
const Rect kUnplaced = MakeBounds(5, 5, 10, 10);

TEST(AlignLayout, ChildrenTakeTheirStripsInKindOrderThenChildOrder) {
  // Traced on the first case: Top takes rows 0-20, Bottom 90-100, Left columns 0-30 and Right
  // 160-200 of the rows between, and Client the rest, {30, 20, 160, 90}, whatever the children's
  // order. In the last case the bottom strip overlaps the top one and the client is left with no
  // height at row 80.
  const LayoutCase cases[] = {
      {"every kind once",
       200,
       100,
       {{Align::Client, 1, 1, true, {30, 20, 160, 90}},
        {Align::Right, 40, 1, true, {160, 20, 200, 90}},
        {Align::Left, 30, 1, true, {0, 20, 30, 90}},
        {Align::Bottom, 1, 10, true, {0, 90, 200, 100}},
        {Align::Top, 1, 20, true, {0, 0, 200, 20}}}},
      {"within a kind the earlier child lies nearer the edge",
       200,
       100,
       {{Align::Top, 1, 10, true, {0, 0, 200, 10}},
        {Align::Top, 1, 15, true, {0, 10, 200, 25}},
        {Align::Right, 20, 1, true, {180, 25, 200, 100}},
        {Align::Right, 30, 1, true, {150, 25, 180, 100}}}},
      {"a hidden child takes no room and keeps its place",
       200,
       100,
       {{Align::Left, 10, 10, false, kUnplaced}, {Align::Client, 1, 1, true, {0, 0, 200, 100}}}},
      {"an unaligned child keeps its place",
       200,
       100,
       {{Align::None, 10, 10, true, kUnplaced}, {Align::Bottom, 1, 30, true, {0, 70, 200, 100}}}},
      {"client children share what is left",
       200,
       100,
       {{Align::Client, 1, 1, true, {50, 0, 200, 100}},
        {Align::Left, 50, 1, true, {0, 0, 50, 100}},
        {Align::Client, 1, 1, true, {50, 0, 200, 100}}}},
      {"strips wider than the parent leave the client nothing",
       100,
       100,
       {{Align::Top, 1, 80, true, {0, 0, 100, 80}},
        {Align::Bottom, 1, 40, true, {0, 60, 100, 100}},
        {Align::Client, 1, 1, true, {0, 80, 100, 80}}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout(c);
    for (std::size_t i = 0; i < c.children.size(); ++i) {
      SCOPED_TRACE(i);
      const Rect& want = c.children[i].expected;
      EXPECT_EQ(layout.children[i]->BoundsRect(), want);
    }
  }
}

struct AlignFixture : HeadlessTest {
  void SetUp() override {
    HeadlessTest::SetUp();
    // A 300 by 200 parent with a 30-high top strip, a 20-high bottom strip and an 80-wide right
    // strip, so the client gets {0, 30, 220, 180}; the expected rects stay empty because only At
    // is checked.
    layout = std::make_unique<Layout>(LayoutCase{"panels",
                                                 300,
                                                 200,
                                                 {{Align::Top, 1, 30, true, {}},
                                                  {Align::Client, 1, 1, true, {}},
                                                  {Align::Right, 80, 1, true, {}},
                                                  {Align::Bottom, 1, 20, true, {}}}});
  }
  // Reads current bounds; after a child is deleted its slot is not read again.
  Rect At(int i) const { return layout->children[static_cast<std::size_t>(i)]->BoundsRect(); }
  std::unique_ptr<Layout> layout;
};

TEST_F(AlignFixture, ResizingTheParentLaysTheChildrenOutAgain) {
  EXPECT_EQ(At(1), (Rect{0, 30, 220, 180}));
  // At 400 by 260 the strips keep their thickness and the client grows to 320 by 210.
  layout->parent->SetBounds(0, 0, 400, 260);
  EXPECT_EQ(At(0), (Rect{0, 0, 400, 30}));
  EXPECT_EQ(At(1), (Rect{0, 30, 320, 240}));
  EXPECT_EQ(At(2), (Rect{320, 30, 400, 240}));
  EXPECT_EQ(At(3), (Rect{0, 240, 400, 260}));
}

TEST_F(AlignFixture, AChildsSizeVisibilityOrAlignmentChangeLaysTheOthersOutAgain) {
  // Raising the top strip to 50 pushes the client's top down to 50.
  layout->children[0]->SetHeight(50);
  EXPECT_EQ(At(0), (Rect{0, 0, 300, 50}));
  EXPECT_EQ(At(1), (Rect{0, 50, 220, 180}));
  // A width asked of a top strip is the parent's again.
  layout->children[0]->SetWidth(10);
  EXPECT_EQ(At(0).Width(), 300);
  // Hiding the right strip gives its 80 columns to the client; unaligning the bottom strip then
  // gives it the 20 rows.
  layout->children[2]->SetVisible(false);
  EXPECT_EQ(At(1), (Rect{0, 50, 300, 180}));
  layout->children[3]->SetAlign(Align::None);
  EXPECT_EQ(At(1), (Rect{0, 50, 300, 200}));
  layout->children[2]->SetVisible(true);
  // Turned Left, the strip takes columns 0-80 from the client's top row down, and the client
  // starts at 80.
  layout->children[2]->SetAlign(Align::Left);
  EXPECT_EQ(At(2), (Rect{0, 50, 80, 200}));
  EXPECT_EQ(At(1), (Rect{80, 50, 300, 200}));
  // The deleted child leaves the parent and the others are laid out again without it.
  delete layout->children[2];
  EXPECT_EQ(At(1), (Rect{0, 50, 300, 200}));
}

TEST_F(AlignFixture, ConstraintsHoldForSizesAskedAndSizesLaidOut) {
  Control& top = *layout->children[0];
  // A height of 10 comes out as 23, so that field is a lower bound on height; the current 30
  // already meets it.
  top.SetConstraints({0, 23, 0, 0});
  EXPECT_EQ(At(0).Height(), 30);
  top.SetHeight(10);
  EXPECT_EQ(At(0).Height(), 23);
  EXPECT_EQ(At(1).top, 23);
  // Applied at once, and to what the layout hands out.
  layout->children[1]->SetConstraints({0, 0, 100, 0});
  EXPECT_EQ(At(1), (Rect{0, 23, 100, 180}));
  layout->parent->SetBounds(0, 0, 600, 200);
  EXPECT_EQ(At(1).Width(), 100);
  EXPECT_EQ(At(0).Width(), 600);
}

// DisableAlign nests: two calls need two EnableAlign calls, and only the last lays out, using the
// latest sizes: a 500-wide parent and a 60-high top strip give the client {0, 60, 420, 180}.
TEST_F(AlignFixture, ALayoutWaitsForTheEndOfItsBracket) {
  WinControl& parent = *layout->parent;
  parent.DisableAlign();
  parent.DisableAlign();
  parent.SetBounds(0, 0, 500, 200);
  layout->children[0]->SetHeight(60);
  EXPECT_EQ(At(1), (Rect{0, 30, 220, 180}));
  parent.EnableAlign();
  EXPECT_TRUE(parent.AlignDisabled());
  EXPECT_EQ(At(1), (Rect{0, 30, 220, 180}));
  parent.EnableAlign();
  EXPECT_FALSE(parent.AlignDisabled());
  EXPECT_EQ(At(1), (Rect{0, 60, 420, 180}));
  parent.EnableAlign();  // unmatched: no effect
  EXPECT_FALSE(parent.AlignDisabled());
}

}  // namespace
