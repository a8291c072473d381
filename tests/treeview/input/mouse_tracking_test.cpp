// Mouse moves over a tree of five 18-pixel rows (0, 0.0, 0.1, 1, 2): the
// selection band, a node's height following the mouse, wheel panning with
// its shaped pop-up, and the range and drop-effect operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/treeview/tree_fixture.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/input/panning_window.h"
#include "treeview/model/lazy_tree_error.h"

namespace mouse_tracking_test {

using namespace treeview;
using toolkit::PackPoint;
namespace msg = toolkit::msg;

namespace {

// Every caption is 40 pixels wide, so the hit positions below can be worked out. The splitter hook
// agrees for every point and node, so only the options and OnNodeHeightTracking can stop height
// tracking.
class TrackedTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  int CaptionWidth(TLTNode*, int, toolkit::Canvas*) override { return 40; }
  bool CanSplitterResizeNode(toolkit::Point, TLTNode*, int) override { return true; }
};

class TrackingTest : public TreeTest {
 protected:
  // After node 0 is opened the rows are 0, 0.0, 0.1, 1 and 2 at 18 pixels each, with row 1 at y
  // 54..72. The backend is kept for its clock, capture, cursor and window records.
  void SetUp() override {
    backend = &toolkit::headless::Install();
    tree = std::make_unique<TrackedTree>(nullptr);
    tree->SetBounds(0, 0, 300, 100);
    tree->HandleNeeded();
    Grow(nullptr, 3);
    Grow(At("0"), 2);
    tree->ToggleNode(At("0"));
    tree->UpdateRanges();
  }
  // Adds to the current misc options instead of replacing them.
  void Misc(TLTMiscOptions add) { tree->TreeOptions().SetMiscOptions(tree->TreeOptions().MiscOptions() | add); }
  void Send(std::uint32_t message, int x, int y, std::uintptr_t keys) { tree->Perform(message, keys, PackPoint(x, y)); }
  // Paths are sorted and joined with spaces, so the text does not depend on the order of selection
  // and is empty when nothing is selected.
  std::string Selection() {
    std::vector<std::string> paths;
    for (TLTNode* node : tree->SelectedNodes()) paths.push_back(PathOf(node));
    std::sort(paths.begin(), paths.end());
    std::string text;
    for (const std::string& path : paths) text += (text.empty() ? "" : " ") + path;
    return text;
  }
  bool Has(TLazyTreeState state) const { return tree->TreeStates().Has(state); }

  toolkit::headless::HeadlessBackend* backend = nullptr;
};

// The press at x 250 is right of every caption, so it can only start a band.
TEST_F(TrackingTest, TheBandSelectsOnlyOnceBeyondTheDragThreshold) {
  tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  Send(msg::LButtonDown, 250, 5, toolkit::mkLButton);
  ASSERT_TRUE(Has(tsDrawSelPending));
  // A move of 2 by 4 pixels stays under the drag threshold, so the band is still only pending and
  // selects nothing.
  Send(msg::MouseMove, 252, 9, toolkit::mkLButton);
  EXPECT_TRUE(Has(tsDrawSelPending));
  EXPECT_EQ(Selection(), "");
  // The band from (250, 5) to (30, 40) crosses rows 0, 0.0 and 0.1, and it reaches captions 22..62
  // and 40..80.
  Send(msg::MouseMove, 30, 40, toolkit::mkLButton);
  EXPECT_TRUE(Has(tsDrawSelecting));
  EXPECT_FALSE(Has(tsDrawSelPending));
  EXPECT_EQ(Selection(), "0 0.0 0.1");
  // Shrinking the band lets go of the rows it left.
  Send(msg::MouseMove, 30, 20, toolkit::mkLButton);
  EXPECT_EQ(Selection(), "0 0.0");
  // Releasing the button keeps what the band had selected.
  Send(msg::LButtonUp, 30, 20, 0);
  EXPECT_FALSE(Has(tsDrawSelecting));
  EXPECT_EQ(Selection(), "0 0.0");
}

TEST_F(TrackingTest, TheBandHitsCaptionsNotRowsAndCtrlTogglesWhatItCrosses) {
  tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  // Captions are 40 pixels wide from 22 (top level) and 40 (level one).
  Send(msg::LButtonDown, 250, 5, toolkit::mkLButton);
  // From x 200 to 250 the band lies right of every caption, so it selects nothing even over the
  // rows.
  Send(msg::MouseMove, 200, 40, toolkit::mkLButton);
  ASSERT_TRUE(Has(tsDrawSelecting));
  EXPECT_EQ(Selection(), "") << "right of every caption";
  // From x 70 the band misses 0's caption, which ends at 62, but it covers the level-one captions,
  // which run to 80.
  Send(msg::MouseMove, 70, 40, toolkit::mkLButton);
  EXPECT_EQ(Selection(), "0.0 0.1");
  Send(msg::LButtonUp, 70, 40, 0);

  tree->ClearSelection();
  tree->AddNodeToSelection(At("1"));
  // With Ctrl the band from (250, 95) to (30, 60) covers rows 1 (y 54..72) and 2 (y 72..90) and
  // flips each of them.
  Send(msg::LButtonDown, 250, 95, toolkit::mkLButton | toolkit::mkControl);
  Send(msg::MouseMove, 30, 60, toolkit::mkLButton | toolkit::mkControl);
  EXPECT_EQ(Selection(), "2") << "1 toggled off, 2 on";
  // Shrunk to y 80..95 the band covers only row 2, so row 1 returns to what it was before the
  // band.
  Send(msg::MouseMove, 30, 80, toolkit::mkLButton | toolkit::mkControl);
  EXPECT_EQ(Selection(), "1 2") << "1 toggled back as the band left it";
  Send(msg::LButtonUp, 30, 80, 0);
}

TEST_F(TrackingTest, ShiftClicksKeepTheAnchorAndACtrlClickThatMayDragTogglesOnRelease) {
  tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  auto click = [&](int x, int y, std::uintptr_t keys) {
    Send(msg::LButtonDown, x, y, toolkit::mkLButton | keys);
    Send(msg::LButtonUp, x, y, keys);
  };
  // The plain click sets node 0 as the anchor of later Shift ranges.
  click(30, 5, 0);  // the caption of 0
  click(50, 60, toolkit::mkShift);
  EXPECT_EQ(Selection(), "0 0.0 0.1 1");
  // The row at y 25 is 0.0; the range shrinks to it from the same anchor.
  click(50, 25, toolkit::mkShift);
  EXPECT_EQ(Selection(), "0 0.0") << "the range still starts at 0";

  tree->SetDragMode(toolkit::DragMode::Automatic);
  // Under automatic dragging a Ctrl press on the selected node 0 keeps the selection for a drag
  // and defers the toggle to the release.
  Send(msg::LButtonDown, 30, 5, toolkit::mkLButton | toolkit::mkControl);
  EXPECT_EQ(Selection(), "0 0.0") << "kept for a drag";
  EXPECT_TRUE(Has(tsToggleFocusedSelection));
  Send(msg::LButtonUp, 30, 5, toolkit::mkControl);
  EXPECT_EQ(Selection(), "0.0");
  EXPECT_FALSE(Has(tsToggleFocusedSelection));
}

TEST_F(TrackingTest, ANodeHeightFollowsTheMouseDownToOnePixel) {
  Misc({toNodeHeightResize});
  TLTNode* node = At("1");  // rows 54..72
  // y 70 is two pixels above the end of row 1 (y 54..72).
  Send(msg::LButtonDown, 30, 70, toolkit::mkLButton);
  ASSERT_TRUE(Has(tsNodeHeightTrackPending));
  // The new height is the mouse y minus the row's top: 60 - 54 = 6.
  Send(msg::MouseMove, 30, 60, toolkit::mkLButton);
  EXPECT_TRUE(Has(tsNodeHeightTracking));
  EXPECT_EQ(node->NodeHeight, 6);
  // A mouse above the row's top gives no negative height; it stops at 1.
  Send(msg::MouseMove, 30, 20, toolkit::mkLButton);
  EXPECT_EQ(node->NodeHeight, 1);
  // The owner may refuse a move.
  struct Refuser {
    void Track(TBaseLazyTree*, TLTNode*, int, toolkit::ShiftState, toolkit::Point&, toolkit::Point, bool& allowed) {
      allowed = false;
    }
  } refuser;
  tree->OnNodeHeightTracking = {&refuser, &Refuser::Track};
  // The refusal keeps the height at 1 although the mouse is far below.
  Send(msg::MouseMove, 30, 90, toolkit::mkLButton);
  EXPECT_EQ(node->NodeHeight, 1);
  Send(msg::LButtonUp, 30, 90, 0);
  EXPECT_FALSE(Has(tsNodeHeightTracking));
  // A node deleted while tracked ends the tracking.
  tree->OnNodeHeightTracking = {};
  // y 16 is near the end of row 0, whose height is tracked from here.
  Send(msg::LButtonDown, 30, 16, toolkit::mkLButton);
  Send(msg::MouseMove, 30, 30, toolkit::mkLButton);
  ASSERT_TRUE(Has(tsNodeHeightTracking));
  // Deleting node 0 also takes its children and ends the tracking at once.
  tree->DeleteNode(At("0"));
  EXPECT_FALSE(Has(tsNodeHeightTracking));
  Send(msg::MouseMove, 30, 40, toolkit::mkLButton);
}

TEST_F(TrackingTest, PanningRegionLeavesOutMagenta) {
  // In a 4 by 2 bitmap, row 0 has magenta at both ends and row 1 has magenta at x 1.
  toolkit::Bitmap bitmap(4, 2);
  const toolkit::Color m = toolkit::clFuchsia, x = toolkit::clBlack;
  const toolkit::Color pixels[2][4] = {{m, x, x, m}, {x, m, x, x}};
  for (int y = 0; y < 2; ++y)
    for (int i = 0; i < 4; ++i) bitmap.SetPixel(i, y, pixels[y][i]);
  const toolkit::Region region = PanningRegion(bitmap);
  // Each run of other colour in a row becomes one rectangle with exclusive right and bottom edges:
  // x 1..3 in row 0, then x 0..1 and 2..4 in row 1.
  EXPECT_EQ(region.Rects(), (std::vector<toolkit::Rect>{{1, 0, 3, 1}, {0, 1, 1, 2}, {2, 1, 4, 2}}));
}

TEST_F(TrackingTest, AMiddleClickPansUntilTheNextClick) {
  Misc({toWheelPanning});
  Send(msg::MButtonDown, 100, 50, toolkit::mkMButton);
  ASSERT_TRUE(Has(tsWheelPanning));
  ASSERT_TRUE(Has(tsWheelScrolling));
  const TLTPanningWindow* panning = tree->PanningWindow();
  ASSERT_NE(panning, nullptr);
  // The content is neither wider nor taller than the window.
  EXPECT_EQ(panning->ImageName(), u"LT_MOVENS");
  const toolkit::headless::WindowRecord* record = backend->Window(panning->Handle());
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->visible);
  EXPECT_TRUE(record->hasRegion);
  EXPECT_FALSE(record->region.IsEmpty());
  EXPECT_FALSE(record->region.Contains({0, 0}));
  const toolkit::Point anchor = tree->ClientToScreen({100, 50});
  // The pop-up is 32 by 32 pixels, centred on the screen point of the press.
  EXPECT_EQ(record->bounds, (toolkit::Rect{anchor.x - 16, anchor.y - 16, anchor.x + 16, anchor.y + 16}));
  EXPECT_EQ(backend->Capture(), tree->Handle());
  // A move shorter than the drag threshold keeps panning after the release.
  Send(msg::MouseMove, 103, 52, toolkit::mkMButton);
  Send(msg::MButtonUp, 103, 52, 0);
  EXPECT_TRUE(Has(tsWheelPanning));
  EXPECT_NE(tree->PanningWindow(), nullptr);
  const toolkit::WindowHandle popup = panning->Handle();
  // The next press ends panning: both states are cleared, the pop-up window is destroyed and the
  // capture is released.
  Send(msg::LButtonDown, 103, 52, toolkit::mkLButton);
  EXPECT_FALSE(Has(tsWheelPanning));
  EXPECT_FALSE(Has(tsWheelScrolling));
  EXPECT_EQ(tree->PanningWindow(), nullptr);
  EXPECT_EQ(backend->Window(popup), nullptr);
  EXPECT_EQ(backend->Capture(), 0u);
}

TEST_F(TrackingTest, PanningWithTheButtonHeldEndsWithTheRelease) {
  Misc({toWheelPanning});
  // Twenty more rows in a 30-pixel-wide window make the content taller and wider than the window.
  Grow(nullptr, 20);
  tree->SetBounds(0, 0, 30, 100);
  tree->UpdateRanges();
  Send(msg::MButtonDown, 10, 50, toolkit::mkMButton);
  ASSERT_NE(tree->PanningWindow(), nullptr);
  EXPECT_EQ(tree->PanningWindow()->ImageName(), u"LT_MOVEALL");
  // A 20-pixel move with the button held is past the threshold. tsWheelScrolling goes off, and
  // panning then ends with the release instead of the next click.
  Send(msg::MouseMove, 10, 70, toolkit::mkMButton);
  EXPECT_TRUE(Has(tsWheelPanning));
  EXPECT_FALSE(Has(tsWheelScrolling));
  // Twenty pixels below the anchor: the tree scrolls down once the
  // automatic scrolling's delay has passed.
  backend->MouseMove(tree->ClientToScreen({10, 70}), toolkit::mkMButton);
  // Scrolling happens only once the clock is past AutoScrollDelay, at the cursor position the
  // backend was given.
  backend->AdvanceClock(tree->AutoScrollDelay + 1);
  EXPECT_LT(tree->OffsetY(), 0);
  Send(msg::MButtonUp, 10, 70, 0);
  EXPECT_FALSE(Has(tsWheelPanning));
  EXPECT_EQ(tree->PanningWindow(), nullptr);
}

// The panning cursors have numbers of their own: the splitters' 62 and 63
// stay theirs whichever is registered first. The pop-up belongs to the tree.
TEST_F(TrackingTest, PanningKeepsOffTheSplitterCursorsAndOwnsItsPopup) {
  Misc({toWheelPanning});
  Send(msg::MButtonDown, 100, 50, toolkit::mkMButton);
  ASSERT_TRUE(Has(tsWheelPanning));
  std::set<int> numbers;
  // The nine positions around the anchor, the anchor itself included, must each give a different
  // cursor number.
  for (int dx : {-20, 0, 20})
    for (int dy : {-20, 0, 20}) {
      tree->LoadPanningCursor({100 + dx, 50 + dy});
      numbers.insert(backend->CursorShape());
    }
  EXPECT_EQ(numbers.size(), 9u);
  EXPECT_EQ(numbers.count(62), 0u);
  EXPECT_EQ(numbers.count(63), 0u);
  // Number 63 is left unregistered by panning.
  EXPECT_EQ(backend->RegisteredCursor(63), 0u);
  const toolkit::WindowHandle popup = tree->PanningWindow()->Handle();
  EXPECT_EQ(backend->Window(popup)->params.parent, tree->Handle());
  // Owned, not a child: still placed on the screen around the anchor.
  const toolkit::Point anchor = tree->ClientToScreen({100, 50});
  EXPECT_EQ(backend->ClientToScreen(popup, {0, 0}), (toolkit::Point{anchor.x - 16, anchor.y - 16}));
  // A left press ends panning and destroys the pop-up.
  Send(msg::LButtonDown, 100, 50, toolkit::mkLButton);
  EXPECT_EQ(backend->Window(popup), nullptr);
}

// In display order 0, 0.0, 0.1, 1, 2 with 0.0 and 1 selected, toggling 0..2 flips 0, 0.0, 0.1 and
// 1 but leaves the end node 2, giving "0 0.1".
TEST_F(TrackingTest, RangesToggleAndDeselectInDisplayOrder) {
  tree->TreeOptions().SetSelectionOptions({toMultiSelect});
  TLTNode* selected[] = {At("0.0"), At("1")};
  tree->AddNodesToSelection(selected, 2);
  tree->ToggleSelectionRange(At("0"), At("2"));
  EXPECT_EQ(Selection(), "0 0.1");
  // The ends may come in either order; the end node stays as it is and
  // the start node is toggled.
  tree->ToggleSelectionRange(At("2"), At("0.1"));
  EXPECT_EQ(Selection(), "0 0.1 1 2");
  // Node 0.0 is toggled on, 0.1 and 1 off, and 2, the end, stays selected.
  tree->ToggleSelectionRange(At("0.0"), At("2"));
  EXPECT_EQ(Selection(), "0 0.0 2");
  // With the same node at both ends nothing is toggled.
  tree->ToggleSelectionRange(At("1"), At("1"));
  EXPECT_EQ(Selection(), "0 0.0 2");
  tree->DeselectRange(At("2"), At("0"));
  EXPECT_EQ(Selection(), "");
  // Two null ends raise an assertion error.
  EXPECT_THROW(tree->ToggleSelectionRange(nullptr, nullptr), ELazyTreeAssertion);
  tree->SetSelectionLocked(true);
  // With the selection locked the call returns without throwing and changes nothing.
  tree->ToggleSelectionRange(nullptr, At("2"));
  EXPECT_EQ(Selection(), "");
}

TEST_F(TrackingTest, DropEffectFollowsTheKeysWithinTheAllowedOnes) {
  using namespace toolkit;
  TBaseLazyTree other(nullptr);
  const DropEffects all = de::Copy | de::Move | de::Link;
  struct Case {
    TBaseLazyTree* source;
    ShiftState shift;
    DropEffects allowed;
    DropEffects effect;
  } cases[] = {
      {tree.get(), 0, all, de::Move},
      {&other, 0, all, de::Copy},
      {tree.get(), ssCtrl, all, de::Copy},
      {tree.get(), ssCtrl | ssShift, all, de::Link},
      {&other, ssShift, all, de::Move},
      {&other, ssAlt, all, de::Link},
      {&other, ssAlt, de::Copy, de::Copy},
      {&other, 0, de::Move | de::Link, de::Move | de::Link},
  };
  // Inside the own tree a plain drop moves, and from another tree it copies. Ctrl copies, Ctrl
  // with Shift links, Shift moves and Alt links. With only copying allowed the result is copying.
  // With neither key nor copy allowed, both allowed bits come back as they are.
  for (const Case& c : cases)
    EXPECT_EQ(tree->DropEffectForKeys(c.source, c.shift, c.allowed), c.effect) << c.shift << " " << c.allowed;
}

TEST_F(TrackingTest, AColumnCheckBoxMovesToItsNextState) {
  TLazyTreeColumn* column = tree->Header().Columns().Add();
  column->SetCheckType(ctCheckBox);
  // The one column's box goes from unchecked to checked and back.
  tree->ToggleColumnCheck(0);
  EXPECT_EQ(column->CheckState(), csCheckedNormal);
  tree->ToggleColumnCheck(0);
  EXPECT_EQ(column->CheckState(), csUncheckedNormal);
  // Index 5 names no column; nothing is checked after this call.
  tree->ToggleColumnCheck(5);
}

TEST_F(TrackingTest, AutoScrollWaitsItsDelayOverTheTreeButNotBeyondIt) {
  Grow(nullptr, 20);
  tree->TreeOptions().SetAutoOptions(tree->TreeOptions().AutoOptions() | TLTAutoOptions{toAutoScroll});
  // A pending band is set directly, which is what lets ScrollDirectionsAt report scrolling here.
  tree->ChangeStates({tsDrawSelPending}, {});
  const int bottom = tree->ClientHeight();
  backend->AdvanceClock(5);  // tick 0 reads as "not started"
  // A band dragged out below the window scrolls at once...
  EXPECT_TRUE(tree->ScrollDirectionsAt({150, bottom + 30}).Has(sdDown));
  // ...but in the zone along the bottom edge, over the tree, only after the delay.
  EXPECT_TRUE(tree->ScrollDirectionsAt({150, bottom - 5}).Empty());
  // Once the delay has passed, the same point inside the window scrolls down.
  backend->AdvanceClock(static_cast<unsigned>(tree->AutoScrollDelay));
  EXPECT_TRUE(tree->ScrollDirectionsAt({150, bottom - 5}).Has(sdDown));
  // The pending band is cleared so the tree is left without it.
  tree->ChangeStates({}, {tsDrawSelPending});
}

}  // namespace

}  // namespace mouse_tracking_test
