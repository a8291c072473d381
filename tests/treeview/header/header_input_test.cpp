// The header's mouse and keys, sent as the tree's window messages: splitter
// presses and width tracking, caption drags and drops, clicks with
// automatic sorting and column check boxes, Escape, the right button.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/core/virtual_keys.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/header/lt_header.h"

namespace header_input_test {

using namespace treeview;
using toolkit::Message;
using toolkit::Point;
namespace msg = toolkit::msg;

namespace {

// Records the arguments of each header event in arrival order, one vector per event.
class Events : public toolkit::Object {
 public:
  void Click(TLTHeader*, const TLTHeaderHitInfo& hit) { clicks.push_back(hit); }
  void Dragged(TLTHeader*, TColumnIndex column, int oldPosition) { dragged.push_back({column, oldPosition}); }
  void DraggedOut(TLTHeader*, TColumnIndex column, Point) { draggedOut.push_back(column); }
  void AfterTracking(TLTHeader*, int column) { tracked.push_back(column); }
  std::vector<TLTHeaderHitInfo> clicks;
  std::vector<std::pair<int, int>> dragged;
  std::vector<int> draggedOut;
  std::vector<int> tracked;
};

// Fixture: a 300×100 tree with a visible header and three default-width columns. Column edges at
// 50, 100 and 150 are used throughout, and the handle is created before the handlers are bound.
class HeaderInputTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    tree->SetBounds(0, 0, 300, 100);
    TLTHeaderOptions options = Header().Options();
    options.Include(hoVisible);
    Header().SetOptions(options);
    for (int i = 0; i < 3; ++i) Columns().Add();
    tree->HandleNeeded();
    tree->OnHeaderClick = {&events, &Events::Click};
    tree->OnHeaderDragged = {&events, &Events::Dragged};
    tree->OnHeaderDraggedOut = {&events, &Events::DraggedOut};
    tree->OnAfterColumnWidthTracking = {&events, &Events::AfterTracking};
  }
  TLTHeader& Header() { return tree->Header(); }
  TLazyTreeColumns& Columns() { return Header().Columns(); }
  // Sets or clears one header option and keeps the rest.
  void Option(TLTHeaderOption option, bool on = true) { Header().SetOptions(Switched(Header().Options(), option, on)); }
  // Non-client messages carry screen points; y -10 is inside the header.
  std::intptr_t Screen(int x, int y = -10) {
    const Point p = tree->ClientToScreen({x, y});
    return toolkit::PackPoint(p.x, p.y);
  }
  // The press and release are sent as non-client messages with screen points. Move and Release
  // send client messages with client points, with the left button held during moves.
  void NcPress(int x) { tree->Perform(msg::NcLButtonDown, 18, Screen(x)); }
  void NcRelease(int x) { tree->Perform(msg::NcLButtonUp, 18, Screen(x)); }
  void Move(int x, int y = -10) { tree->Perform(msg::MouseMove, toolkit::mkLButton, toolkit::PackPoint(x, y)); }
  void Release(int x, int y = -10) { tree->Perform(msg::LButtonUp, 0, toolkit::PackPoint(x, y)); }
  void Click(int x) {
    NcPress(x);
    NcRelease(x);
  }
  // The column index shown at each position, left to right.
  std::vector<int> Order() {
    std::vector<int> order;
    for (int i = 0; i < Columns().Count(); ++i) order.push_back(Columns().ColumnAtPosition(i));
    return order;
  }
  // Drags column 0's caption and drops it at x (client coordinates).
  void DragFirstTo(int x, int y = -10) {
    NcPress(20);
    Move(x, y);
    ASSERT_TRUE(Header().States().Has(hsDragging));
    Release(x, y);
  }
  Events events;
};

TEST_F(HeaderInputTest, APressNearARightEdgeStartsWidthTracking) {
  // Column 0 ends at 50: from 2 pixels left to 4 pixels right of it.
  struct Case {
    int x;
    bool tracks;
  } cases[] = {{47, false}, {48, true}, {50, true}, {54, true}, {55, false}};
  // A release after every press must leave no header state behind.
  for (const Case& c : cases) {
    NcPress(c.x);
    EXPECT_EQ(Header().States().Has(hsTrackPending), c.tracks) << c.x;
    if (c.tracks) {
      EXPECT_EQ(Columns().TrackIndex, 0) << c.x;
    }
    Release(c.x);
    EXPECT_TRUE(Header().States().Empty());
  }
  // Not without hoColumnResize, nor on a column that may not be resized.
  Option(hoColumnResize, false);
  // With hoColumnResize off, a press on the edge starts no tracking.
  NcPress(50);
  EXPECT_FALSE(Header().States().Has(hsTrackPending));
  Release(50);
}

TEST_F(HeaderInputTest, DraggingASplitterResizesTheColumn) {
  NcPress(50);
  Move(80);
  EXPECT_TRUE(Header().States().Has(hsTracking));
  // The width follows the mouse, and the next column's left edge moves with it.
  EXPECT_EQ(Columns()[0]->Width(), 80);
  EXPECT_EQ(Columns()[1]->Left(), 80);
  Move(5);
  // Moving to 5 clamps the width at the minimum.
  EXPECT_EQ(Columns()[0]->Width(), Columns()[0]->MinWidth());
  Release(5);
  // Tracking reports column 0 once, and the release clears the track index.
  EXPECT_EQ(events.tracked, std::vector<int>{0});
  EXPECT_TRUE(Header().States().Empty());
  EXPECT_EQ(Columns().TrackIndex, NoColumn);
}

TEST_F(HeaderInputTest, ADroppedCaptionMovesNextToItsTarget) {
  struct Case {
    int dropX;
    std::vector<int> order;
  } cases[] = {
      {60, {0, 1, 2}},   // left half of the column right of it: no change
      {90, {1, 0, 2}},   // its right half: one place right
      {110, {1, 0, 2}},  // left half of column 2
      {140, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    // Positions are reset before each case.
    for (int i = 0; i < 3; ++i) Columns()[i]->SetPosition(i);
    events.dragged.clear();
    DragFirstTo(c.dropX);
    EXPECT_EQ(Order(), c.order) << c.dropX;
    // Exactly one dragged event fires even when the order is unchanged, as in the drop at 60.
    EXPECT_EQ(events.dragged.size(), 1u);
    EXPECT_TRUE(Header().States().Empty());
    EXPECT_EQ(Columns().DropTarget, NoColumn);
  }
}

TEST_F(HeaderInputTest, TheDraggedCaptionFollowsTheMouseOnTheScreenAndGoesWithTheDrop) {
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted);
    Option(hoRestrictDrag, restricted);
    const TLTDragImage& image = Header().DragImage();
    // Screen point of the header's top-left corner; the header lies above the client area.
    const Point corner = tree->ClientToScreen({0, -Header().Height()});
    NcPress(20);
    Move(140, 30);
    ASSERT_TRUE(image.Visible());
    const toolkit::Rect r = image.ScreenRectOfImage();
    EXPECT_EQ(r.Width(), Columns()[0]->Width());
    EXPECT_EQ(r.Height(), Header().Height());
    // The mouse moved 120 pixels right of the press, so the image's left edge is 120 from column
    // 0's left. Vertically it moved 40 (from −10 to 30), which the image follows only when drags
    // are not restricted.
    EXPECT_EQ(r.TopLeft(), (Point{corner.x + 120, corner.y + (restricted ? 0 : 40)}));
    Release(140, -10);
    EXPECT_FALSE(image.Visible());
    EXPECT_FALSE(image.States().Has(disPrepared));
  }
  NcPress(20);
  Move(140);
  ASSERT_TRUE(Header().DragImage().Visible());
  // Escape during a drag hides the image.
  tree->Perform(msg::KeyDown, toolkit::vk::Escape, 0);
  EXPECT_FALSE(Header().DragImage().Visible()) << "cancelled";
}

TEST_F(HeaderInputTest, ACaptionDroppedOutsideTheTreeOrCancelledStaysWhereItWas) {
  // y 300 is below the 100-pixel tree. The drop is reported as dragged out, and no dragged event
  // fires.
  DragFirstTo(140, 300);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(events.draggedOut, std::vector<int>{0});
  EXPECT_TRUE(events.dragged.empty());

  NcPress(20);
  Move(140);
  ASSERT_TRUE(Header().States().Has(hsDragging));
  // Escape returns 0 and clears the drag states, so the following release changes nothing.
  EXPECT_EQ(tree->Perform(msg::KeyDown, toolkit::vk::Escape, 0), 0);
  EXPECT_TRUE(Header().States().Empty());
  Release(140);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(events.dragged.empty());
}

TEST_F(HeaderInputTest, AShortMoveOrHoDragOffKeepsTheCaptionInPlace) {
  NcPress(20);
  // A 3-pixel move leaves the drag pending rather than started.
  Move(23);
  EXPECT_TRUE(Header().States().Has(hsDragPending));
  Release(23);
  Option(hoDrag, false);
  NcPress(20);
  // With hoDrag off, a press on the caption sets no state at all.
  EXPECT_TRUE(Header().States().Empty());
  Move(140);
  NcRelease(140);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
}

TEST_F(HeaderInputTest, ClicksReportTheColumnAndSortAscendingThenDescending) {
  Option(hoHeaderClickAutoSort);
  Columns()[1]->SetDefaultSortDirection(sdDescending);
  // x 75 is in column 1. Because its default direction is descending, the first click sorts
  // descending.
  Click(75);
  ASSERT_EQ(events.clicks.size(), 1u);
  EXPECT_EQ(events.clicks[0].Column, 1);
  EXPECT_EQ(events.clicks[0].X, 75);
  // The reported Y is relative to the header: 10 pixels above the client area is Height() − 10
  // from the header's top.
  EXPECT_EQ(events.clicks[0].Y, Header().Height() - 10);
  EXPECT_EQ(events.clicks[0].HitPosition, THeaderHitPositions{hhiOnColumn});
  EXPECT_EQ(Header().SortColumn(), 1);
  EXPECT_EQ(Header().SortDirection(), sdDescending);
  // A second click on the sorted column reverses the direction.
  Click(75);
  EXPECT_EQ(Header().SortDirection(), sdAscending);
  // Another column is sorted by its own default direction, and after the click ClickIndex holds it
  // while DownIndex is cleared.
  Click(20);
  EXPECT_EQ(Header().SortColumn(), 0);
  EXPECT_EQ(Header().SortDirection(), sdAscending);
  EXPECT_EQ(Columns().ClickIndex, 0);
  EXPECT_EQ(Columns().DownIndex, NoColumn);
  // Beyond the last column: nowhere, and no sorting.
  Click(200);
  // x 200 lies past the last edge at 150.
  EXPECT_EQ(events.clicks.back().Column, NoColumn);
  EXPECT_EQ(events.clicks.back().HitPosition, THeaderHitPositions{hhiNoWhere});
  EXPECT_EQ(Header().SortColumn(), 0);
}

TEST_F(HeaderInputTest, AClickOnAColumnCheckBoxTogglesItWithoutSorting) {
  Option(hoHeaderClickAutoSort);
  Option(hoShowImages);
  TLazyTreeColumn& column = *Columns()[2];
  column.SetCheckBox(true);
  toolkit::Bitmap target(300, Header().Height());
  // The header is painted into a bitmap before the check box glyph's rectangle is read.
  Header().PaintHeader(target.GetCanvas(), {0, 0, 300, Header().Height()});
  ASSERT_TRUE(column.HasGlyph());
  const toolkit::Rect glyph = column.GlyphRect();
  const int x = glyph.left + 1;
  // glyph.top is relative to the header; subtracting Height() turns it into the client y the
  // message needs.
  tree->Perform(msg::NcLButtonDown, 18, Screen(x, glyph.top + 1 - Header().Height()));
  EXPECT_TRUE(Header().DownOnCheckBox());
  tree->Perform(msg::NcLButtonUp, 18, Screen(x, glyph.top + 1 - Header().Height()));
  ASSERT_EQ(events.clicks.size(), 1u);
  // The click reports the column, its icon and its check box, and toggles the box but leaves the
  // sort column unset.
  EXPECT_EQ(events.clicks[0].HitPosition, (THeaderHitPositions{hhiOnColumn, hhiOnIcon, hhiOnCheckbox}));
  EXPECT_EQ(column.CheckState(), csCheckedNormal);
  EXPECT_EQ(Header().SortColumn(), NoColumn);
}

TEST_F(HeaderInputTest, ARightClickWithoutAMenuGoesOnToTheTree) {
  Message down{msg::NcRButtonDown, 18, Screen(20), 0};
  // False means the header did not consume the message, so it passes on to the tree; the click
  // event still fires, with the right button.
  EXPECT_FALSE(Header().DispatchHeaderMessage(down));
  Message up{msg::NcRButtonUp, 18, Screen(20), 0};
  EXPECT_FALSE(Header().DispatchHeaderMessage(up));
  ASSERT_EQ(events.clicks.size(), 1u);
  EXPECT_EQ(events.clicks[0].Button, toolkit::MouseButton::Right);
  EXPECT_EQ(events.clicks[0].Column, 0);
}

TEST_F(HeaderInputTest, AFreedPopupMenuIsForgottenAndTheClickGoesOnToTheTree) {
  auto menu = std::make_unique<toolkit::PopupMenu>(nullptr);
  Header().SetPopupMenu(menu.get());
  // Freeing the menu clears the header's pointer to it, and the right-button release is not
  // consumed.
  menu.reset();
  EXPECT_EQ(Header().PopupMenu(), nullptr);
  Message up{msg::NcRButtonUp, 18, Screen(20), 0};
  EXPECT_FALSE(Header().DispatchHeaderMessage(up));
}

TEST_F(HeaderInputTest, TheCursorShowsTheSplitterOverAnEdge) {
  auto& backend = static_cast<toolkit::headless::HeadlessBackend&>(toolkit::CurrentBackend());
  backend.SetCursorPos(tree->ClientToScreen({50, -10}));
  // Over column 0's edge at 50, SetCursor is handled (returns 1) and the backend's cursor shape is
  // set.
  EXPECT_EQ(tree->Perform(msg::SetCursor), 1);
  EXPECT_EQ(backend.CursorShape(), 63);
  backend.SetCursorPos(tree->ClientToScreen({25, -10}));
  Message message{msg::SetCursor, 0, 0, 0};
  // At x 25, away from any edge, the header leaves SetCursor to the tree.
  EXPECT_FALSE(Header().DispatchHeaderMessage(message));
}

}  // namespace

}  // namespace header_input_test
