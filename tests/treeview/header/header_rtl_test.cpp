// The header right to left: the columns in the layout's order at the right
// edge, painted, hit and tracked where the client shows them, the vertical
// bar at the left, and the view kept when the reading order changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"

namespace header_rtl_test {

using namespace treeview;
using toolkit::Point;
using toolkit::Rect;
namespace msg = toolkit::msg;

class HeaderRtlTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    backend = static_cast<toolkit::headless::HeadlessBackend*>(&toolkit::CurrentBackend());
    tree->SetBounds(0, 0, 300, 100);
    tree->SetBorderStyle(toolkit::BorderStyle::None);
    TLTHeaderOptions options = Header().Options();
    options.Include(hoVisible);
    Header().SetOptions(options);
    for (const char16_t* text : {u"Name", u"Size", u"Date"}) Columns().Add()->SetText(text);
    TLTAutoOptions autoOptions = tree->TreeOptions().AutoOptions();
    autoOptions.Include(toAutoBidiColumnOrdering);
    tree->TreeOptions().SetAutoOptions(autoOptions);
    tree->SetRootNodeCount(3);
    tree->HandleNeeded();
  }
  TLTHeader& Header() { return tree->Header(); }
  TLazyTreeColumns& Columns() { return Header().Columns(); }
  void RightToLeft(bool on) {
    tree->SetBiDiMode(on ? toolkit::BiDiMode::RightToLeft : toolkit::BiDiMode::LeftToRight);
  }
  std::vector<int> Order() {
    std::vector<int> order;
    for (int i = 0; i < Columns().Count(); ++i) order.push_back(Columns().ColumnAtPosition(i));
    return order;
  }
  std::intptr_t Screen(int x, int y = -10) {
    const Point p = tree->ClientToScreen({x, y});
    return toolkit::PackPoint(p.x, p.y);
  }
  std::vector<std::string> PaintHeader() {
    backend->OffscreenDrawing().clear();
    toolkit::Bitmap target(300, Header().Height());
    Header().PaintHeader(target.GetCanvas(), {0, 0, 300, Header().Height()});
    std::vector<std::string> lines;
    for (const auto& call : backend->OffscreenDrawing()) lines.push_back(call.ToString());
    return lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }
  toolkit::headless::HeadlessBackend* backend = nullptr;
};

TEST_F(HeaderRtlTest, ColumnsRunInTheLayoutsOrderAndEndAtTheRightEdge) {
  RightToLeft(true);
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 0}));
  // 150 pixels of columns in a 300-pixel tree: the main column ends at the right edge.
  EXPECT_EQ(Columns()[0]->LeftInClient(), 250);
  EXPECT_EQ(Columns()[2]->LeftInClient(), 150);
  struct Case {
    int x;
    int column;
  } cases[] = {{299, 0}, {250, 0}, {249, 1}, {150, 2}, {149, InvalidColumn}, {10, InvalidColumn}};
  for (const Case& c : cases)
    EXPECT_EQ(Columns().ColumnAtPoint({c.x, 5}, true), c.column) << c.x;
  TLTHitResult hit;
  tree->HitTestAt(260, 5, true, hit);
  EXPECT_EQ(hit.Column, 0);
  int left = 0, right = 0;
  Columns().ColumnBounds(1, left, right);
  EXPECT_EQ(left, 200);
  EXPECT_EQ(right, 250);

  // The header paints its buttons where the client shows the columns, the
  // client its rows from the same content x.
  const auto lines = PaintHeader();
  for (const char* button : {"Edge(150,0,200,19 ", "Edge(200,0,250,19 ", "Edge(250,0,300,19 "})
    EXPECT_TRUE(Has(lines, button)) << button;
  EXPECT_FALSE(Has(lines, "Edge(0,0,50,19 "));
  auto& drawing = backend->Drawing(tree->Handle());
  drawing.clear();
  tree->Invalidate();
  backend->PumpAll();
  EXPECT_TRUE(Has([&] {
    std::vector<std::string> out;
    for (const auto& call : drawing) out.push_back(call.ToString());
    return out;
  }(), "CopyRect(0,0,300,18 from -150,0 150,18)"));

  // Back to left to right: the first column at the left again.
  RightToLeft(false);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Columns()[0]->LeftInClient(), 0);
  EXPECT_TRUE(Has(PaintHeader(), "Edge(0,0,50,19 "));
}

TEST_F(HeaderRtlTest, AColumnIsSizedAtItsLeftEdgeAndKeepsItsRightEdge) {
  RightToLeft(true);
  // Column 0 spans 250..300: its splitter is at its left edge, 5 left to 3 right.
  struct Case {
    int x;
    bool tracks;
  } cases[] = {{245, false}, {246, true}, {250, true}, {252, true}, {253, false}};
  for (const Case& c : cases) {
    tree->Perform(msg::NcLButtonDown, 18, Screen(c.x));
    EXPECT_EQ(Header().States().Has(hsTrackPending), c.tracks) << c.x;
    if (c.tracks) {
      EXPECT_EQ(Columns().TrackIndex, 0) << c.x;
    }
    tree->Perform(msg::LButtonUp, 0, toolkit::PackPoint(c.x, -10));
  }
  tree->Perform(msg::NcLButtonDown, 18, Screen(250));
  tree->Perform(msg::MouseMove, toolkit::mkLButton, toolkit::PackPoint(230, -10));
  EXPECT_TRUE(Header().States().Has(hsTracking));
  EXPECT_EQ(Columns()[0]->Width(), 70);
  EXPECT_EQ(Columns()[0]->LeftInClient(), 230) << "the left edge follows the mouse";
  EXPECT_EQ(Columns()[0]->LeftInClient() + 70, 300) << "the right edge stays";
  EXPECT_EQ(Columns()[1]->LeftInClient(), 180);
  tree->Perform(msg::LButtonUp, 0, toolkit::PackPoint(230, -10));
  EXPECT_TRUE(Header().States().Empty());
  // Repainting a resized column's header reaches the header's left edge.
  EXPECT_EQ(Header().HeaderAreaRect(Columns()[0], true).left, 0);
}

TEST_F(HeaderRtlTest, ACaptionDraggedRightToLeftLandsBesideItsTarget) {
  RightToLeft(true);  // positions: 2 at 150, 1 at 200, 0 at 250
  tree->Perform(msg::NcLButtonDown, 18, Screen(280));
  tree->Perform(msg::MouseMove, toolkit::mkLButton, toolkit::PackPoint(160, -10));
  ASSERT_TRUE(Header().States().Has(hsDragging));
  EXPECT_EQ(Columns().DropTarget, 2);
  tree->Perform(msg::LButtonUp, 0, toolkit::PackPoint(160, -10));
  // Dropped on the left half of the leftmost column: it goes before it.
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(Columns()[0]->LeftInClient(), 150);
}

TEST_F(HeaderRtlTest, TheVerticalBarStandsLeftAndTheHeaderAboveTheClientOnly) {
  tree->SetRootNodeCount(20);
  RightToLeft(true);
  const int bar = toolkit::CurrentBackend().SystemMetricValue(toolkit::SystemMetric::ScrollBarWidth);
  ASSERT_TRUE(tree->VerticalScrollBarShown());
  EXPECT_EQ(backend->Window(tree->Handle())->clientArea.left, bar);
  EXPECT_EQ(tree->HeaderFrameRect().left, bar);
  EXPECT_EQ(tree->ClientWidth(), 300 - bar);
  // Client points need no allowance for the bar.
  EXPECT_EQ(Columns()[0]->LeftInClient(), 300 - bar - 50);
  EXPECT_EQ(Columns().ColumnAtPoint({300 - bar - 1, 5}, true), 0);
  // The frame painted into the window starts right of the bar.
  auto& drawing = backend->Drawing(tree->Handle());
  drawing.clear();
  tree->Perform(msg::NcPaint);
  ASSERT_FALSE(drawing.empty());
  const std::string copy = drawing.back().ToString();
  EXPECT_EQ(copy.rfind("CopyRect(" + std::to_string(bar) + ",0,300,19 ", 0), 0u) << copy;
}

// A fixed column stays first, at the left edge and unscrolled, also in the
// right-to-left order; the others run reversed to the right edge, and the
// room between them shows no column, painted or hit.
TEST_F(HeaderRtlTest, AFixedColumnStaysAtTheLeftEdgeRightToLeft) {
  Columns()[0]->SetOptions(Columns()[0]->Options() | TLTColumnOptions{coFixed});
  RightToLeft(true);
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(Columns()[0]->LeftInClient(), 0);
  EXPECT_EQ(Columns()[2]->LeftInClient(), 200);
  EXPECT_EQ(Columns()[1]->LeftInClient(), 250);
  struct Case {
    int x;
    int column;
  } cases[] = {{10, 0}, {60, InvalidColumn}, {160, InvalidColumn}, {210, 2}, {260, 1}};
  for (const Case& c : cases) EXPECT_EQ(Columns().ColumnAtPoint({c.x, 5}, true), c.column) << c.x;
  auto& drawing = backend->Drawing(tree->Handle());
  drawing.clear();
  tree->Invalidate();
  backend->PumpAll();
  std::vector<std::string> copies;
  for (const auto& call : drawing)
    if (call.ToString().rfind("CopyRect(", 0) == 0) copies.push_back(call.ToString());
  // The fixed cell once at the left, the other two at the right edge, nothing of them between.
  EXPECT_TRUE(Has(copies, "CopyRect(0,0,50,18 from 0,0 50,18)"));
  EXPECT_TRUE(Has(copies, "CopyRect(200,0,300,18 from 50,0 150,18)"));
  EXPECT_FALSE(Has(copies, "CopyRect(50,0,300,18 "));
}

TEST_F(HeaderRtlTest, TheViewKeepsItsPlaceWhenTheReadingOrderChanges) {
  TLTAutoOptions autoOptions = tree->TreeOptions().AutoOptions();
  autoOptions.Exclude(toAutoBidiColumnOrdering);
  tree->TreeOptions().SetAutoOptions(autoOptions);
  for (int i = 0; i < 3; ++i) Columns()[i]->SetWidth(200);
  tree->SetOffsetX(-100);
  ASSERT_EQ(tree->EffectiveOffsetX(), 100);
  RightToLeft(true);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2})) << "without the option the order stays";
  EXPECT_EQ(tree->EffectiveOffsetX(), 100);
  EXPECT_EQ(tree->OffsetX(), tree->ClientWidth() - 600 + 100);
  RightToLeft(false);
  EXPECT_EQ(tree->OffsetX(), -100);
}

}  // namespace header_rtl_test
