// The tree's theme calls and right-to-left window in a real window under
// Windows (Wine's own theme): part sizes through uxtheme, expand buttons as
// large as the theme's glyph, the explorer's classes where the theme has
// them, and the vertical bar at the left of a right-to-left tree.
#include <gtest/gtest.h>

#include <memory>

#include "tests/toolkit/placed_control.h"
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/theme_services.h"
#include "toolkit/win32/windows_api.h"
#include "treeview/graphics/style_services.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace win32_theme_test {

using namespace toolkit;
using namespace treeview;

// Places a TBaseLazyTree with five root nodes on a shown form and compares what the tree's style
// services report with what uxtheme answers directly. UxThemeSize opens a theme class on the
// tree's window, asks GetThemePartSize for one part's true size in one state, and closes the
// handle again. It returns 0 by 0 when the class can't be opened or the call fails. The tests
// check header part sizes and expand-button bitmaps against it, and the explorer look against the
// presence of the explorer theme classes. They also check a right-to-left tree's layout with its
// scroll bar at the left, and which pixels DrawFocusRect inverts.
class ThemedTreeWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    form = FormAt(50, 50, 400, 300);
    tree = PlaceOn<TBaseLazyTree>(*form, 5, 5, 300, 200);
    tree->SetRootNodeCount(5);
    form->Show();
  }
  HWND Window() { return reinterpret_cast<HWND>(tree->Handle()); }
  // The part's size as uxtheme itself answers it.
  static SIZE UxThemeSize(HWND window, const wchar_t* themeClass, int part, int state) {
    SIZE size{0, 0};
    HTHEME theme = ::OpenThemeData(window, themeClass);
    if (!theme) return size;
    RECT bounds{0, 0, 100, 100};
    if (FAILED(::GetThemePartSize(theme, nullptr, part, state, &bounds, TS_TRUE, &size))) size = {0, 0};
    ::CloseThemeData(theme);
    return size;
  }
  std::unique_ptr<Form> form;
  TBaseLazyTree* tree = nullptr;
};

TEST_F(ThemedTreeWin32, PartSizesComeFromTheThemeAndSizeTheExpandButtons) {
  // Without an active theme there are no part sizes to compare, so the test is skipped.
  if (!CurrentBackend().ThemesAvailable()) GTEST_SKIP() << "no theme is active";
  ASSERT_TRUE(tree->TreeStates().Has(tsUseThemes));
  const SIZE sort = UxThemeSize(Window(), L"HEADER", 4, 1);
  const Size asked = StyleServices().PartSize(tree->Handle(), TLTStyleServices::HeaderDetails(4, 1), {100, 100});
  EXPECT_EQ(asked.cx, sort.cx);
  EXPECT_EQ(asked.cy, sort.cy);
  const SIZE glyph = UxThemeSize(Window(), L"TREEVIEW", 2, 2);
  ASSERT_GT(glyph.cx, 0) << "the theme measures the tree's glyph";
  // After PrepareBitmaps, the plus and minus bitmaps take the width and height of the theme's
  // glyph.
  tree->PrepareBitmaps(true, false);
  EXPECT_EQ(tree->PlusBitmap().Width(), glyph.cx);
  EXPECT_EQ(tree->MinusBitmap().Height(), glyph.cy);
}

TEST_F(ThemedTreeWin32, TheExplorerLookNeedsTheThemesExplorerClasses) {
  HTHEME explorer = ::OpenThemeData(Window(), L"Explorer::TreeView");
  // The explorer look counts as available only when the class opens and themes are enabled. The
  // two checks come separately from uxtheme and from the style services.
  const bool present = explorer != nullptr && StyleServices().ThemesEnabled();
  if (explorer) ::CloseThemeData(explorer);
  EXPECT_EQ(StyleServices().ExplorerThemeAvailable(tree->Handle()), present);
  TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
  paint.Include(toUseExplorerTheme);
  tree->TreeOptions().SetPaintOptions(paint);
  EXPECT_EQ(tree->TreeStates().Has(tsUseExplorerTheme), present);
  // Recreating the window must keep tsUseExplorerTheme as the option set it.
  tree->RecreateWnd();
  tree->HandleNeeded();
  EXPECT_EQ(tree->TreeStates().Has(tsUseExplorerTheme), present);
  // The item view's focus draws only where the theme has it; nothing else is touched.
  HTHEME items = ::OpenThemeData(Window(), L"Explorer::ItemsView");
  const bool hasItems = items != nullptr && StyleServices().ThemesEnabled();
  if (items) ::CloseThemeData(items);
  Bitmap bitmap(40, 20);
  bitmap.Fill(clWhite);
  bitmap.GetCanvas().DrawThemed(TLTStyleServices::ItemsViewDetails(3, 1), {0, 0, 40, 20});
  bool changed = false;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) changed |= bitmap.Pixel(x, y) != ColorToRgb(clWhite);
  // Where the theme lacks the items view, drawing its part must leave the white bitmap untouched.
  // Where it has it, no pixels are checked.
  if (!hasItems) {
    EXPECT_FALSE(changed);
  }
  // A focused node paints in either look.
  tree->SetFocus();
  tree->SetFocusedNode(tree->FirstVisibleNode());
  tree->Repaint();
  TheApplication().ProcessMessages();
  // After the repaint and the message pump, tsPainting must be cleared again.
  EXPECT_FALSE(tree->TreeStates().Has(tsPainting));
}

TEST_F(ThemedTreeWin32, ARightToLeftTreeHasItsBarAtTheLeftAndItsMainColumnAtTheRight) {
  TLTHeader& header = tree->Header();
  for (int i = 0; i < 3; ++i) header.Columns().Add()->SetWidth(60);
  header.SetOptions(header.Options() | TLTHeaderOptions{hoVisible});
  TLTAutoOptions autoOptions = tree->TreeOptions().AutoOptions();
  autoOptions.Include(toAutoBidiColumnOrdering);
  tree->TreeOptions().SetAutoOptions(autoOptions);
  tree->SetRootNodeCount(40);
  tree->SetBiDiMode(BiDiMode::RightToLeft);
  tree->RefreshScrollBars(true);
  ASSERT_TRUE(tree->VerticalScrollBarShown());
  // With right-to-left reading the window carries WS_EX_LEFTSCROLLBAR, so the vertical bar sits at
  // the left.
  EXPECT_TRUE(::GetWindowLongW(Window(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR);
  // The client area starts right of the bar.
  RECT window{};
  ::GetWindowRect(Window(), &window);
  POINT origin{0, 0};
  ::ClientToScreen(Window(), &origin);
  const int edge = ::GetSystemMetrics(SM_CXEDGE);
  // One edge and the bar's width lie between the window's left and the client origin.
  EXPECT_EQ(origin.x - window.left, edge + ::GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(tree->HeaderFrameRect().left, origin.x - window.left);
  // The main column ends at the client's right edge.
  const int width = tree->ClientWidth();
  EXPECT_EQ(header.Columns()[0]->LeftInClient(), width - 60);
  EXPECT_EQ(header.Columns().ColumnAtPoint({width - 1, 5}, true), 0);
  // The three 60-pixel columns fill width - 180 to width, so one pixel further left is outside
  // every column.
  EXPECT_EQ(header.Columns().ColumnAtPoint({width - 180 - 1, 5}, true), InvalidColumn);
}

TEST(FocusRectWin32, TheFocusFrameInvertsEveryOtherPixelAfterColouredText) {
  Bitmap bitmap(20, 20);
  bitmap.Fill(clRed);
  Canvas& canvas = bitmap.GetCanvas();
  canvas.GetFont().SetColor(clBlue);
  canvas.GetBrush().SetStyle(BrushStyle::Clear);
  canvas.TextOut(30, 30, u"x");  // leaves blue as the device's text colour
  canvas.DrawFocusRect({0, 0, 20, 20});
  int inverted = 0;
  for (int x = 0; x < 20; ++x) {
    const Color pixel = bitmap.Pixel(x, 0);
    EXPECT_TRUE(pixel == ColorToRgb(clRed) || pixel == ColorToRgb(clAqua)) << x << " " << std::hex << pixel;
    inverted += pixel == ColorToRgb(clAqua);
  }
  // Inverting red gives aqua, so only those two colours may appear in the top row. Exactly half of
  // its 20 pixels, 10, must be inverted, whatever text colour the TextOut left behind.
  EXPECT_EQ(inverted, 10);
}

}  // namespace win32_theme_test
