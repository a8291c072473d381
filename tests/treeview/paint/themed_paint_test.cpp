// The tree with themes: the explorer theme's focus of an item view, the
// expand buttons the theme measures, the window theme the explorer look
// names, and a forced theme's column colours, on the headless fake theme.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/theme_services.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"

namespace themed_paint_test {

using namespace treeview;
using toolkit::Bitmap;
using toolkit::Rect;
using toolkit::ThemeElement;

struct ThemedCall {
  ThemeElement element;
  int part;
  int state;
  Rect rect;
};

class ThemedPaintTest : public TreeTest {
 protected:
  void SetUp() override {
    backend = &toolkit::headless::Install();
    tree = std::make_unique<CaptionTree>(nullptr);
    tree->SetBounds(0, 0, 200, 100);
    tree->SetColor(toolkit::clWhite);
    Grow(nullptr, 3);
  }
  void SetPaint(TLTPaintOption option, bool on) {
    tree->TreeOptions().SetPaintOptions(Switched(tree->TreeOptions().PaintOptions(), option, on));
  }
  void SetSelection(TLTSelectionOption option, bool on) {
    tree->TreeOptions().SetSelectionOptions(Switched(tree->TreeOptions().SelectionOptions(), option, on));
  }
  std::unique_ptr<Bitmap> Render() {
    auto bitmap = std::make_unique<Bitmap>(200, 100);
    backend->OffscreenDrawing().clear();
    tree->RenderTree(bitmap->GetCanvas(), {0, 0, 200, 100}, {0, 0}, TreePaintFlags::FromBits(63));
    return bitmap;
  }
  std::vector<ThemedCall> Themed(ThemeElement element) {
    std::vector<ThemedCall> found;
    for (const auto& call : backend->OffscreenDrawing())
      if (call.op == "Themed" && call.flags == static_cast<unsigned>(element))
        found.push_back({element, call.points[0].x, call.points[0].y, call.rect});
    return found;
  }
  int FocusRects() {
    int count = 0;
    for (const auto& call : backend->OffscreenDrawing()) count += call.op == "FocusRect";
    return count;
  }
  toolkit::headless::HeadlessBackend* backend = nullptr;
};

TEST_F(ThemedPaintTest, TheExplorerFocusIsTheItemViewsFocusOrTheHotSelectedItem) {
  tree->SetFocusedNode(At("1"));
  SetPaint(toPopupMode, true);
  tree->ChangeStates({tsUseExplorerTheme}, {});
  Render();
  // An unselected focused node: part 3, state 1 of "Explorer::ItemsView" over its caption's box.
  auto focus = Themed(ThemeElement::ExplorerItemsView);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0].part, 3);
  EXPECT_EQ(focus[0].state, 1);
  EXPECT_EQ(focus[0].rect, (Rect{22, 0, 62, 18}));
  EXPECT_EQ(FocusRects(), 0);
  EXPECT_TRUE(Themed(ThemeElement::TreeView).empty()) << "items are the explorer's own";

  // Selected: the selection's item, then the hot and selected item as its focus.
  tree->SetSelected(At("1"), true);
  Render();
  EXPECT_TRUE(Themed(ThemeElement::ExplorerItemsView).empty());
  std::vector<int> states;
  for (const ThemedCall& call : Themed(ThemeElement::ExplorerTreeView)) {
    EXPECT_EQ(call.part, 1);
    EXPECT_EQ(call.rect, (Rect{22, 0, 62, 18}));
    states.push_back(call.state);
  }
  EXPECT_EQ(states, (std::vector<int>{5, 6}));  // selected without the window's focus, then focused

  // With full-row selection the themed focus spans the columns' row.
  tree->SetSelected(At("1"), false);
  SetSelection(toFullRowSelect, true);
  Render();
  focus = Themed(ThemeElement::ExplorerItemsView);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0].rect, (Rect{0, 0, 200, 18}));

  // Without the explorer theme the platform's focus rectangle stays.
  tree->ChangeStates({}, {tsUseExplorerTheme});
  Render();
  EXPECT_TRUE(Themed(ThemeElement::ExplorerItemsView).empty());
  EXPECT_EQ(FocusRects(), 1);
}

TEST_F(ThemedPaintTest, AForcedThemePaintsColumnsInTheTreesColour) {
  TLazyTreeColumns& columns = tree->Header().Columns();
  for (int width : {60, 70}) columns.Add()->SetWidth(width);
  columns[0]->SetColor(toolkit::clAqua);
  columns[1]->SetColor(toolkit::clYellow);
  TLTColumnOptions parent = columns[1]->Options();
  parent.Include(coParentColor);
  columns[1]->SetOptions(parent);
  auto bitmap = Render();
  EXPECT_EQ(bitmap->Pixel(50, 5), toolkit::ColorToRgb(toolkit::clAqua));
  EXPECT_EQ(bitmap->Pixel(100, 5), toolkit::ColorToRgb(toolkit::clWhite));
  tree->ForcedTheme = true;
  bitmap = Render();
  EXPECT_EQ(bitmap->Pixel(50, 5), toolkit::ColorToRgb(toolkit::clWhite));
  EXPECT_EQ(bitmap->Pixel(100, 5), toolkit::ColorToRgb(toolkit::clWhite));
  // The area below the nodes keeps the column's own colour, as before.
  EXPECT_EQ(bitmap->Pixel(50, 90), toolkit::ColorToRgb(toolkit::clAqua));
}

TEST_F(ThemedPaintTest, ThemedButtonsTakeTheSizeTheThemeGivesTheirGlyph) {
  backend->SetThemesAvailable(true);
  tree->HandleNeeded();
  ASSERT_TRUE(tree->TreeStates().Has(tsUseThemes));
  tree->PrepareBitmaps(true, false);
  // The fake theme knows no glyph: the classic size stays.
  EXPECT_EQ(tree->PlusBitmap().Width(), 9);
  backend->SetThemePartSize({ThemeElement::TreeView, 2, 2}, {16, 14});
  tree->PrepareBitmaps(true, false);
  for (const Bitmap* button : {&tree->PlusBitmap(), &tree->MinusBitmap(), &tree->HotPlusBitmap(), &tree->HotMinusBitmap()}) {
    EXPECT_EQ(button->Width(), 16);
    EXPECT_EQ(button->Height(), 14);
  }
  // The glyphs are drawn by the theme over the whole bitmap.
  bool glyphDrawn = false;
  for (const auto& call : backend->OffscreenDrawing())
    glyphDrawn |= call.op == "Themed" && call.points[0].x == 2 && call.rect == Rect{0, 0, 16, 14};
  EXPECT_TRUE(glyphDrawn);
  // Without themes in use the buttons are the classic ones again.
  toolkit::TheThemeServices().SetThemesEnabled(false);
  tree->PrepareBitmaps(true, false);
  toolkit::TheThemeServices().SetThemesEnabled(true);
  EXPECT_EQ(tree->PlusBitmap().Width(), 9);
}

TEST_F(ThemedPaintTest, TheExplorerLookNeedsTheThemesClassesAndNamesTheWindowsThemeUnlessAThemeIsForced) {
  backend->SetThemesAvailable(true);
  tree->HandleNeeded();
  auto theme = [&] { return backend->Window(tree->Handle())->theme; };
  EXPECT_EQ(theme(), u"");
  const toolkit::WindowHandle window = tree->Handle();
  SetPaint(toUseExplorerTheme, true);
  EXPECT_TRUE(tree->TreeStates().Has(tsUseExplorerTheme));
  EXPECT_EQ(theme(), u"explorer");
  // The theme change the window hears of is the tree's own: no new window follows.
  backend->AdvanceClock(1000);
  EXPECT_EQ(tree->Handle(), window);
  SetPaint(toUseExplorerTheme, false);
  EXPECT_FALSE(tree->TreeStates().Has(tsUseExplorerTheme));
  EXPECT_EQ(theme(), u"");
  // A forced theme keeps the window's theme and keeps themes in use.
  tree->ForcedTheme = true;
  SetPaint(toThemeAware, false);
  EXPECT_TRUE(tree->TreeStates().Has(tsUseThemes));
  SetPaint(toUseExplorerTheme, true);
  EXPECT_FALSE(tree->TreeStates().Has(tsUseExplorerTheme));
  EXPECT_EQ(theme(), u"");
  // A window made again with the option takes the explorer theme at once.
  tree->ForcedTheme = false;
  SetPaint(toThemeAware, true);
  tree->RecreateWnd();
  tree->HandleNeeded();
  EXPECT_EQ(theme(), u"explorer");
  // A theme without the explorer's classes (Wine's) keeps the plain themed look.
  backend->SetThemeElementMissing(ThemeElement::ExplorerTreeView, true);
  tree->RecreateWnd();
  tree->HandleNeeded();
  EXPECT_FALSE(tree->TreeStates().Has(tsUseExplorerTheme));
  EXPECT_EQ(theme(), u"");
  SetPaint(toUseExplorerTheme, false);
  SetPaint(toUseExplorerTheme, true);
  EXPECT_FALSE(tree->TreeStates().Has(tsUseExplorerTheme));
}

TEST_F(ThemedPaintTest, TheExplorerLookSortsWithTheHeaderThemesArrow) {
  backend->SetThemesAvailable(true);
  backend->SetThemePartSize({ThemeElement::Header, 4, 1}, {13, 5});
  TLTHeader& header = tree->Header();
  TLTHeaderOptions options = header.Options();
  options.Include(hoVisible);
  header.SetOptions(options);
  header.Columns().Add()->SetText(u"Name");
  header.SetSortColumn(0);
  tree->HandleNeeded();
  auto arrows = [&] {
    backend->OffscreenDrawing().clear();
    Bitmap target(200, header.Height());
    header.PaintHeader(target.GetCanvas(), {0, 0, 200, header.Height()});
    std::vector<ThemedCall> found;
    for (const ThemedCall& call : Themed(ThemeElement::Header))
      if (call.part == 4) found.push_back(call);
    return found;
  };
  EXPECT_TRUE(arrows().empty()) << "without the explorer look the utility images draw it";
  SetPaint(toUseExplorerTheme, true);
  ASSERT_TRUE(tree->TreeStates().Has(tsUseExplorerTheme));
  auto found = arrows();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].state, 1);
  EXPECT_EQ(found[0].rect.Width(), 13);
  EXPECT_EQ(found[0].rect.Height(), 5);
  EXPECT_EQ(found[0].rect.right, 50 - 2 - 4) << "at the right margin inside the button";
  EXPECT_EQ(found[0].rect.top, (header.Height() - 5) / 2);
  header.SetSortDirection(sdDescending);
  found = arrows();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].state, 2);
}

}  // namespace themed_paint_test
