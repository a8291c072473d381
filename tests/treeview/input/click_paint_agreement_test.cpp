// A click lands on what is painted under it: a caption that spans empty
// cells (any alignment, both reading orders), the expand button whatever
// the margin, and a band drawn right to left over rows narrower than the
// window follows the mouse.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace click_paint_agreement_test {

using namespace treeview;
using toolkit::Rect;

namespace {

// The painted width of a caption is this times its letter count, so "Node" measures 4 * 5 = 20
// pixels, the span the three hit probes below are spread over.
constexpr int kCharWidth = 5;  // the headless backend's fixed metrics

class ClickPaintAgreementTest : public TreeTest {
 protected:
  // Installs the headless backend before the tree takes over, so that every later paint is
  // recorded there. The tree has no border, so its painted rectangles are compared without a
  // border inset.
  void Place(std::unique_ptr<TBaseLazyTree> made) {
    backend = &toolkit::headless::Install();
    tree = std::move(made);
    tree->SetBounds(0, 0, 300, 100);
    tree->SetBorderStyle(toolkit::BorderStyle::None);
    // The window handle must exist before the first paint or message.
    tree->HandleNeeded();
  }
  // Called after the columns and options are set, just before the nodes are added.
  void Order(bool rightToLeft) {
    tree->SetBiDiMode(rightToLeft ? toolkit::BiDiMode::RightToLeft : toolkit::BiDiMode::LeftToRight);
  }
  // The drawing calls of the client's paint, in content coordinates.
  std::vector<toolkit::headless::DrawCall> Paint() {
    // Clears the backend's record first, so only this paint's calls come back. The client
    // rectangle is shifted by EffectiveOffsetX and -OffsetY, so the recorded rectangles are in
    // content coordinates. Callers subtract EffectiveOffsetX to get back to client x. The flag
    // bits are passed as they stand.
    const Rect client = tree->ClientRect();
    toolkit::Bitmap bitmap(client.Width(), client.Height());
    backend->OffscreenDrawing().clear();
    tree->RenderTree(bitmap.GetCanvas(), client.Offset(tree->EffectiveOffsetX(), -tree->OffsetY()), {0, 0},
                     TreePaintFlags::FromBits(63));
    return backend->OffscreenDrawing();
  }
  TLTHitResult Hit(int x, int y) {
    TLTHitResult hit;
    tree->HitTestAt(x, y, true, hit);
    return hit;
  }
  // The release carries no keys, as a real release of the only pressed button would.
  void Click(int x, int y) {
    tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(x, y));
    tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(x, y));
  }

  // Set by Place from the installed backend and null until the first Place.
  toolkit::headless::HeadlessBackend* backend = nullptr;
};

// Column 0 has text, the others are empty.
struct Cells {
  // Only column 0 gets text, so any caption seen over columns 1 and 2 must be column 0's spanning
  // into them.
  void Text(TBaseLazyTree*, TLTNode*, int column, TVSTTextType, toolkit::String& text) {
    text = column == 0 ? u"Node" : u"";
  }
  // Reports every cell as empty, column 0 included; under toAutoSpanColumns this is what the tree
  // is asked when it spreads a caption.
  void Empty(TBaseLazyTree*, TLTNode*, int, bool& empty) { empty = true; }
};

// Six combinations, each on a new tree. The tree is reset at the end of each pass, so the next
// Place starts from nothing.
TEST_F(ClickPaintAgreementTest, ASpanningCaptionIsHitWhereItIsPainted) {
  Cells cells;
  for (bool rightToLeft : {false, true})
    for (TAlignment alignment : {taLeftJustify, taCenter, taRightJustify}) {
      SCOPED_TRACE(std::string(rightToLeft ? "right to left" : "left to right") + ", alignment " +
                   std::to_string(alignment));
      auto text = std::make_unique<TLazyStringTree>(nullptr);
      text->OnGetText = {&cells, &Cells::Text};
      text->OnGetCellIsEmpty = {&cells, &Cells::Empty};
      Place(std::move(text));
      TLTAutoOptions autoOptions = tree->TreeOptions().AutoOptions();
      autoOptions.Include(toAutoSpanColumns);
      tree->TreeOptions().SetAutoOptions(autoOptions);
      TLazyTreeColumns& columns = tree->Header().Columns();
      // Three 100-pixel columns fill the 300-pixel window exactly.
      for (int i = 0; i < 3; ++i) columns.Add()->SetWidth(100);
      columns[0]->SetAlignment(alignment);
      tree->Header().SetOptions(tree->Header().Options() | TLTHeaderOptions{hoVisible});
      Order(rightToLeft);
      // A second row is added, but only the first, at y 5, is probed.
      TLTNode* node = tree->AddChild(nullptr);
      tree->AddChild(nullptr);
      // Where the caption's letters are painted.
      int left = -1, right = -1;
      // Rebuilds where the letters start from the text call's rectangle and flags. With flag 2 the
      // text sits at the right end, with flag 1 it is centred, and otherwise it sits at the left.
      // For a rectangle from 22 to 300 that gives 280, (22 + 300 - 20) / 2 = 151, or 22. The last
      // matching call wins.
      for (const auto& call : Paint()) {
        if (call.op != "DrawText" || call.text != u"Node") continue;
        const int width = kCharWidth * static_cast<int>(call.text.size());
        if (call.flags & 2)
          left = call.rect.right - width;
        else if (call.flags & 1)
          left = (call.rect.left + call.rect.right - width) / 2;
        else
          left = call.rect.left;
        right = left + width;
      }
      // left stays -1 when no call drew "Node".
      ASSERT_GE(left, 0) << "the caption was painted";
      // Converts the painted content x back to the client x that hit tests and clicks use.
      const int x0 = left - tree->EffectiveOffsetX();
      // Probes one pixel inside the left end, the middle and two pixels inside the right end. For
      // x0 = 151 and a 20-pixel caption that gives 152, 161 and 169.
      for (int x : {x0 + 1, x0 + (right - left) / 2, x0 + (right - left) - 2}) {
        const TLTHitResult hit = Hit(x, 5);
        EXPECT_EQ(hit.Node, node) << x;
        EXPECT_EQ(hit.Column, 0) << x;
        EXPECT_TRUE(hit.Zones.Has(hzOnLabel)) << x;
      }
      // The click goes to the same middle point, so focusing agrees with hit testing.
      Click(x0 + (right - left) / 2, 5);
      EXPECT_EQ(tree->FocusedNode(), node);
      tree.reset();
    }
}

// Three margins in both reading orders, each on a new tree with one parent and one child.
TEST_F(ClickPaintAgreementTest, TheExpandButtonTogglesWhereItIsPaintedWhateverTheMargin) {
  for (bool rightToLeft : {false, true})
    for (int margin : {4, 10, 20}) {
      SCOPED_TRACE(std::string(rightToLeft ? "right to left" : "left to right") + ", margin " +
                   std::to_string(margin));
      Place(std::make_unique<CaptionTree>(nullptr));
      tree->SetMargin(margin);
      Order(rightToLeft);
      TLTNode* parent = tree->AddChild(nullptr);
      tree->AddChild(parent);
      // The button is the only 9 pixel wide picture drawn.
      Rect button;
      // The last 9-pixel Draw call is taken as the button.
      for (const auto& call : Paint())
        if (call.op == "Draw" && call.rect.Width() == 9) button = call.rect;
      ASSERT_FALSE(button.IsEmpty());
      // Only x is shifted back by EffectiveOffsetX; y is used as painted.
      const int x = (button.left + button.right) / 2 - tree->EffectiveOffsetX();
      const int y = (button.top + button.bottom) / 2;
      EXPECT_TRUE(Hit(x, y).Zones.Has(hzOnButtonImage)) << x;
      Click(x, y);
      // The parent has one child, so a click on its button must open it.
      EXPECT_TRUE(parent->Has(nfExpanded)) << x;
      tree.reset();
    }
}

// Run in both reading orders on a three-row tree that allows multiple selection.
TEST_F(ClickPaintAgreementTest, ABandDrawnRightToLeftOverNarrowRowsFollowsTheMouse) {
  for (bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
    Place(std::make_unique<CaptionTree>(nullptr));
    TLTSelectionOptions selection = tree->TreeOptions().SelectionOptions();
    selection.Include(toMultiSelect);
    tree->TreeOptions().SetSelectionOptions(selection);
    Order(rightToLeft);
    Grow(nullptr, 3);
    // Ranges must be current before RangeX is read. The assertion makes sure the rows really are
    // narrower than the client, which is the case under test.
    tree->UpdateRanges();
    ASSERT_LT(tree->RangeX(), tree->ClientWidth());
    // Pressed below the rows, carried left and up over them.
    tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(150, 80));
    // Dragging from (150, 80) to (20, 10) should give a band from x 20 to 150 in client
    // coordinates in either order.
    tree->Perform(toolkit::msg::MouseMove, toolkit::mkLButton, toolkit::PackPoint(20, 10));
    ASSERT_TRUE(tree->TreeStates().Has(tsDrawSelecting));
    // The band comes back in content coordinates and is shifted into client ones. Its left and
    // right may be swapped when drawn right to left, hence min and max.
    const Rect band = tree->NewSelectionRect().Offset(-tree->EffectiveOffsetX(), tree->OffsetY());
    EXPECT_EQ(std::min(band.left, band.right), 20);
    EXPECT_EQ(std::max(band.left, band.right), 150);
    tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(20, 10));
    // Right to left the captions lie at the right end of the content.
    EXPECT_EQ(tree->SelectedCount(), rightToLeft ? 0u : 3u);
    tree.reset();
  }
}

}  // namespace

}  // namespace click_paint_agreement_test
