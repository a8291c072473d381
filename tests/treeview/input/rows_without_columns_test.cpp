// Rows of a tree without columns, left to right and right to left, narrower
// and wider than the client, scrolled or not: the painted caption, its
// DisplayRect, the hit test and a click all find it in one place; the
// expand button's image zone is where the button is painted; and the
// horizontal range counts only the rows in view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"

namespace rows_without_columns_test {

using namespace treeview;
using toolkit::Bitmap;
using toolkit::Rect;

namespace {

constexpr toolkit::Color kBack = toolkit::clWhite;
constexpr toolkit::Color kBox = toolkit::clYellow;

// Captions 40 wide, except one node's, as wide as a test wants.
class WideRowTree : public CaptionTree {
 public:
  using CaptionTree::CaptionTree;
  TLTNode* wide = nullptr;
  int wideWidth = 40;
  int CaptionWidth(TLTNode* node, int, toolkit::Canvas*) override { return node == wide ? wideWidth : 40; }
};

class RowsWithoutColumnsTest : public TreeTest {
 protected:
  void SetUp() override {
    backend = &toolkit::headless::Install();
    auto made = std::make_unique<WideRowTree>(nullptr);
    wideTree = made.get();
    tree = std::move(made);
    tree->SetBounds(0, 0, 300, 100);
    tree->SetBorderStyle(toolkit::BorderStyle::None);
    tree->SetColor(kBack);
    // The selection box, focused or not.
    for (int index : {3, 6, 9, 10}) tree->Colors().Set(index, kBox);
    tree->HandleNeeded();
    Grow(nullptr, 3);
  }
  void RightToLeft(bool on) {
    tree->SetBiDiMode(on ? toolkit::BiDiMode::RightToLeft : toolkit::BiDiMode::LeftToRight);
  }
  // The client as the window's paint renders it.
  std::unique_ptr<Bitmap> RenderClient() {
    const Rect client = tree->ClientRect();
    auto bitmap = std::make_unique<Bitmap>(client.Width(), client.Height());
    bitmap->Fill(toolkit::clBlack);
    backend->OffscreenDrawing().clear();
    tree->RenderTree(bitmap->GetCanvas(), client.Offset(tree->EffectiveOffsetX(), -tree->OffsetY()), {0, 0},
                     TreePaintFlags::FromBits(63));
    return bitmap;
  }
  TLTHitResult Hit(int x, int y) {
    TLTHitResult hit;
    tree->HitTestAt(x, y, true, hit);
    return hit;
  }
  static bool Is(const Bitmap& bitmap, int x, int y, toolkit::Color color) {
    return bitmap.Pixel(x, y) == toolkit::ColorToRgb(color);
  }

  toolkit::headless::HeadlessBackend* backend = nullptr;
  WideRowTree* wideTree = nullptr;
};

TEST_F(RowsWithoutColumnsTest, PaintDisplayRectHitTestAndClickAgreeOnTheCaption) {
  using toolkit::BiDiMode;
  struct Case {
    const char* name;
    BiDiMode mode;
    bool wide;  // node 1's caption makes the content wider than the client
    int offsetX;
  } cases[] = {
      {"left to right", BiDiMode::LeftToRight, false, 0},
      {"right to left", BiDiMode::RightToLeft, false, 0},
      {"right to left, wide, at its right end", BiDiMode::RightToLeft, true, 0},
      {"right to left, wide, scrolled", BiDiMode::RightToLeft, true, -10},
      {"left to right, wide, scrolled", BiDiMode::LeftToRight, true, -10},
      {"reading right to left only", BiDiMode::RightToLeftReadingOnly, false, 0},
  };
  for (const Case& c : cases) {
    tree->SetBiDiMode(c.mode);
    wideTree->wide = c.wide ? At("1") : nullptr;
    wideTree->wideWidth = 400;
    tree->UpdateRanges();
    tree->SetOffsetX(c.offsetX);
    ASSERT_EQ(tree->OffsetX(), c.offsetX) << c.name;
    tree->ClearSelection();
    tree->SetSelected(At("0"), true);

    const Rect caption = tree->DisplayRect(At("0"), NoColumn, true);
    EXPECT_EQ(caption.Width(), 40) << c.name;
    ASSERT_GE(caption.left, 0) << c.name;
    ASSERT_LE(caption.right, tree->ClientWidth()) << c.name;
    const int x = (caption.left + caption.right) / 2, y = caption.top + 5;

    auto bitmap = RenderClient();
    EXPECT_TRUE(Is(*bitmap, caption.left + 1, y, kBox)) << c.name << ": the selection box starts at the caption";
    EXPECT_TRUE(Is(*bitmap, caption.right - 2, y, kBox)) << c.name;
    const int beside = c.mode != BiDiMode::LeftToRight ? caption.right + 2 : caption.left - 3;
    EXPECT_TRUE(Is(*bitmap, beside, y, kBack)) << c.name << ": and ends with it";

    const TLTHitResult hit = Hit(x, y);
    EXPECT_EQ(PathOf(hit.Node), "0") << c.name;
    EXPECT_TRUE(hit.Zones.Has(hzOnLabel)) << c.name;

    tree->ClearSelection();
    tree->SetFocusedNode(nullptr);
    tree->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(x, y));
    tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(x, y));
    EXPECT_EQ(PathOf(tree->FocusedNode()), "0") << c.name;
    EXPECT_EQ(Selection(), "0") << c.name;
  }
}

TEST_F(RowsWithoutColumnsTest, TheButtonImageZoneIsWhereTheButtonIsPainted) {
  Grow(At("1"), 2);
  tree->ToggleNode(At("1"));
  Grow(At("1.0"), 1);
  for (bool rightToLeft : {false, true}) {
    RightToLeft(rightToLeft);
    tree->UpdateRanges();
    RenderClient();
    // The buttons drawn, in row order: node 1's, then node 1.0's.
    std::vector<int> buttonLefts;
    for (const auto& call : backend->OffscreenDrawing())
      if (call.op == "Draw" && call.rect.Width() == 9) buttonLefts.push_back(call.rect.left - call.origin.x);
    ASSERT_EQ(buttonLefts.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const std::string path = i == 0 ? "1" : "1.0";
      const Rect row = tree->DisplayRect(At(path), NoColumn, false);
      const int buttonLeft = buttonLefts[i];
      ASSERT_GE(buttonLeft, 0) << path;
      std::string wrong;
      for (int x = 0; x < tree->ClientWidth(); ++x)
        if (Hit(x, row.top + 9).Zones.Has(hzOnButtonImage) != (x >= buttonLeft && x < buttonLeft + 9))
          wrong += std::to_string(x) + ' ';
      EXPECT_EQ(wrong, "") << path << (rightToLeft ? " right to left" : "") << ", button at " << buttonLeft;
    }
  }
}

TEST_F(RowsWithoutColumnsTest, TheHorizontalRangeCountsOnlyTheRowsInView) {
  Grow(nullptr, 17);  // 20 rows of 18 in a 100-pixel client
  wideTree->wide = At("12");
  wideTree->wideWidth = 500;
  tree->UpdateRanges();
  // Scrolled down by five rows: rows 5 to 10 show, row 12 lies just below.
  tree->SetOffsetY(-90);
  tree->UpdateRanges();
  EXPECT_EQ(tree->RangeX(), 4 + 18 + 40);
  tree->SetOffsetY(-180);
  tree->UpdateRanges();
  EXPECT_EQ(tree->RangeX(), 4 + 18 + 500);
}

}  // namespace

}  // namespace rows_without_columns_test
