// The text drawer and its shared fonts on the headless backend, whose glyph
// widths a test can set.
#include <gtest/gtest.h>

#include "../../toolkit/headless_fixture.h"
#include "editor/draw/text_drawer.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/glyph_widths.h"
#include "toolkit/headless/recording_device.h"

namespace text_drawer_test {

using namespace toolkit;
using editor::TheFontsInfoManager;
using editor::TheFontStock;
using editor::TheTextDrawer;
using toolkit::headless::SetGlyphWidths;

namespace {

// Gives each test a 12-point Courier New font after the base fixture's own setup has run.
class TextDrawerTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    font.SetName(u"Courier New");
    font.SetSize(12);  // an 8 x 16 cell
  }
  Font font;
};

// Entry counts are compared with the count taken at the start, because the fonts-info manager is a
// single shared instance.
TEST_F(TextDrawerTest, EditorsWithOneFontShareOneEntryUntilTheLastGoes) {
  const int before = TheFontsInfoManager::Instance().EntryCount();
  Font bold;
  bold.Assign(&font);
  bold.SetStyle(fsBold);
  bold.SetColor(clRed);
  {
    auto first = std::make_unique<TheFontStock>(&font);
    TheFontStock second(&bold);  // style and colour do not make another font
    EXPECT_EQ(first->Entry(), second.Entry());
    EXPECT_EQ(TheFontsInfoManager::Instance().EntryCount(), before + 1);
    EXPECT_EQ(second.Style(), fsBold);
    Font other;
    other.Assign(&font);
    other.SetSize(14);
    // A different size needs a second entry, so the count rises to before + 2.
    TheFontStock third(&other);
    EXPECT_NE(third.Entry(), first->Entry());
    EXPECT_EQ(TheFontsInfoManager::Instance().EntryCount(), before + 2);
    // Releasing the first stock does not free the shared entry, because the second stock still
    // uses it.
    first.reset();
    EXPECT_EQ(TheFontsInfoManager::Instance().EntryCount(), before + 2);
  }
  // Once the last stocks leave the scope, both entries are freed and the count returns to its
  // starting value.
  EXPECT_EQ(TheFontsInfoManager::Instance().EntryCount(), before);
  // A null font is rejected by both the font stock and the text drawer, which throw their own
  // exception types.
  EXPECT_THROW(TheFontStock stock(nullptr), editor::EheFontStockException);
  EXPECT_THROW(TheTextDrawer drawer(0, nullptr), editor::EheTextDrawerException);
}

TEST_F(TextDrawerTest, EveryCharacterTakesWholeCells) {
  // "W" 1.25 cells, the ideographs two, the accent none.
  SetGlyphWidths({{u'W', u'W', 10}, {u'\u4E00', u'\u9FFF', 16}, {u'\u0301', u'\u0301', 0}});
  // The 8 x 16 cell comes from the font's default glyphs, not from the widths set just above.
  TheTextDrawer drawer(0, &font);
  EXPECT_EQ(drawer.CharWidth(), 8);
  EXPECT_EQ(drawer.CharHeight(), 16);
  Bitmap bitmap(100, 20);
  drawer.BeginDrawing(bitmap.GetCanvas());
  drawer.ExtTextOut(0, 0, {0, 0, 100, 16}, toOpaque, u"aW\u4E2De\u0301b");
  drawer.EndDrawing();
  // Each distance is a whole number of 8-pixel cells: "W" at 10 pixels rounds up to 16, the
  // ideograph takes 16, and the zero-width accent takes 0. MeasureWidth still reports the raw 10
  // pixels.
  EXPECT_EQ(drawer.Distances(), (std::vector<int>{8, 16, 16, 8, 0, 8}));
  EXPECT_EQ(drawer.MeasureWidth(u"W"), 10);
}

// The fourth value gives "f" an overhang of 3 pixels.
TEST_F(TextDrawerTest, AnOverhangingLastGlyphWidensItsRectangle) {
  SetGlyphWidths({{u'f', u'f', 8, 3}});
  TheTextDrawer drawer(0, &font);
  Bitmap bitmap(100, 20);
  backend->OffscreenDrawing().clear();
  drawer.BeginDrawing(bitmap.GetCanvas());
  drawer.ExtTextOut(0, 0, {0, 0, 16, 16}, toOpaque | toClipped, u"af");
  drawer.EndDrawing();
  // Only the last glyph is widened: its distance grows from 8 to 8 + 3 = 11.
  EXPECT_EQ(drawer.Distances(), (std::vector<int>{8, 11}));
  ASSERT_FALSE(backend->OffscreenDrawing().empty());
  // The opaque, clipped rectangle grows by the same 3 pixels, so its right edge moves from 16 to
  // 19.
  EXPECT_EQ(backend->OffscreenDrawing().back().rect, (Rect{0, 0, 19, 16}));
}

TEST_F(TextDrawerTest, AFontWithoutWidthStillGivesOnePixelCells) {
  SetGlyphWidths({{0, 0xFFFF, 0}});
  TheTextDrawer drawer(0, &font);
  // With every glyph zero wide, the cell width is still held at 1 pixel.
  EXPECT_EQ(drawer.CharWidth(), 1);
  Bitmap bitmap(10, 20);
  drawer.BeginDrawing(bitmap.GetCanvas());
  drawer.ExtTextOut(0, 0, {0, 0, 10, 16}, 0, u"ab");
  drawer.EndDrawing();
  // The characters themselves measure zero, so their distances stay 0 despite the 1-pixel cell.
  EXPECT_EQ(drawer.Distances(), (std::vector<int>{0, 0}));
}

TEST_F(TextDrawerTest, NestedDrawingKeepsTheCanvasUntilTheOutermostEnd) {
  Bitmap bitmap(10, 10);
  Canvas& canvas = bitmap.GetCanvas();
  canvas.GetFont().SetName(u"Tahoma");
  TheTextDrawer drawer(0, &font);
  drawer.SetForeColor(clRed);
  drawer.BeginDrawing(canvas);
  // The second BeginDrawing nests inside the first. The canvas already carries the drawer's font
  // and colour from the first call.
  drawer.BeginDrawing(canvas);
  EXPECT_EQ(canvas.GetFont().Name(), u"Courier New");
  EXPECT_EQ(canvas.GetFont().FontColor(), clRed);
  // The inner EndDrawing only drops one level of nesting. Drawing continues, and the canvas keeps
  // the drawer's font.
  drawer.EndDrawing();
  EXPECT_TRUE(drawer.Drawing());
  EXPECT_EQ(canvas.GetFont().Name(), u"Courier New");
  // Only the outermost EndDrawing gives the canvas back its own font.
  drawer.EndDrawing();
  EXPECT_FALSE(drawer.Drawing());
  EXPECT_EQ(canvas.GetFont().Name(), u"Tahoma");
}

TEST_F(TextDrawerTest, ASecondCanvasGivesTheFirstItsStateBack) {
  Bitmap first(10, 10);
  Bitmap second(10, 10);
  Canvas& a = first.GetCanvas();
  Canvas& b = second.GetCanvas();
  a.GetFont().SetName(u"Tahoma");
  a.GetBrush().SetColor(clYellow);
  a.GetBrush().SetStyle(BrushStyle::Clear);
  b.GetFont().SetName(u"Arial");
  b.GetBrush().SetColor(clGreen);
  TheTextDrawer drawer(0, &font);
  drawer.SetBackColor(clBlue);
  drawer.BeginDrawing(a);
  // Beginning on a second canvas while the first is still in use switches the drawer over to the
  // second canvas.
  drawer.BeginDrawing(b);
  EXPECT_EQ(b.GetFont().Name(), u"Courier New");
  drawer.SetForeColor(clRed);
  // Ending on the second canvas restores that canvas's font and brush. Drawing then carries on
  // with the first canvas.
  drawer.EndDrawing();
  EXPECT_EQ(b.GetFont().Name(), u"Arial");
  EXPECT_EQ(b.GetBrush().BrushColor(), clGreen);
  ASSERT_TRUE(drawer.Drawing());
  // Back on the first canvas, with the colour set meanwhile.
  backend->OffscreenDrawing().clear();
  // The fore colour set while the second canvas was current also applies to the first canvas, so
  // this text is recorded in red.
  drawer.TextOut(0, 0, u"a");
  ASSERT_EQ(backend->OffscreenDrawing().size(), 1u);
  EXPECT_EQ(backend->OffscreenDrawing()[0].fontColor, clRed);
  // Ending the last level restores the first canvas's font, its brush colour and its brush style.
  drawer.EndDrawing();
  EXPECT_FALSE(drawer.Drawing());
  EXPECT_EQ(a.GetFont().Name(), u"Tahoma");
  EXPECT_EQ(a.GetBrush().BrushColor(), clYellow);
  EXPECT_EQ(a.GetBrush().Style(), BrushStyle::Clear);
}

TEST_F(TextDrawerTest, CharacterSpacingReachesTheCanvasWhileDrawing) {
  Bitmap bitmap(40, 20);
  Canvas& canvas = bitmap.GetCanvas();
  canvas.SetCharExtra(1);
  TheTextDrawer drawer(0, &font);
  // Setting the spacing before drawing leaves the canvas at its own value of 1.
  drawer.SetCharExtra(3);
  EXPECT_EQ(canvas.CharExtra(), 1);
  drawer.BeginDrawing(canvas);
  // BeginDrawing passes the drawer's spacing of 3 to the canvas, and text drawn now is recorded
  // with it.
  EXPECT_EQ(canvas.CharExtra(), 3);
  backend->OffscreenDrawing().clear();
  drawer.ExtTextOut(0, 0, {0, 0, 40, 16}, 0, u"ab");
  ASSERT_EQ(backend->OffscreenDrawing().size(), 1u);
  EXPECT_EQ(backend->OffscreenDrawing()[0].charExtra, 3);
  // While drawing, a change of spacing reaches the canvas at once.
  drawer.SetCharExtra(2);
  EXPECT_EQ(canvas.CharExtra(), 2);
  drawer.EndDrawing();
  // EndDrawing restores the canvas's own spacing.
  EXPECT_EQ(canvas.CharExtra(), 1);
}

// Widths are kept per style while tokens switch styles, and measured anew
// only after a new base font or base style.
TEST_F(TextDrawerTest, TokenStylesKeepTheirWidthsUntilTheBaseChanges) {
  SetGlyphWidths({{u'x', u'x', 10}});
  TheTextDrawer drawer(0, &font);
  EXPECT_EQ(drawer.MeasureWidth(u"x"), 10);
  SetGlyphWidths({{u'x', u'x', 12}});
  // Bold has no cached widths yet, so it measures the new 12 pixels.
  drawer.SetStyle(fsBold);
  EXPECT_EQ(drawer.MeasureWidth(u"x"), 12) << "bold measures its own";
  // Going back to the plain style reuses its cached 10, even though the backend now reports 12.
  drawer.SetStyle(0);
  EXPECT_EQ(drawer.MeasureWidth(u"x"), 10) << "a token's style change keeps the widths";
  // A new base style drops the cache, so the plain style measures 12 afresh.
  drawer.SetBaseStyle(fsItalic);
  drawer.SetStyle(0);
  EXPECT_EQ(drawer.MeasureWidth(u"x"), 12);
  SetGlyphWidths({{u'x', u'x', 14}});
  // Setting the base font again, even the same font, also drops the cache and picks up 14.
  drawer.SetBaseFont(&font);
  EXPECT_EQ(drawer.MeasureWidth(u"x"), 14);
}

TEST_F(TextDrawerTest, TheBaseStyleGivesTheCellOfThatStyle) {
  // Clearing the custom widths leaves the default glyphs, which scale with the font size.
  SetGlyphWidths({});
  TheTextDrawer drawer(fsBold, &font);
  Font big;
  big.Assign(&font);
  big.SetSize(24);
  drawer.SetBaseFont(&big);
  // At 24 points the cell is twice the 12-point cell: 16 x 32 instead of 8 x 16.
  EXPECT_EQ(drawer.CharWidth(), 16);
  EXPECT_EQ(drawer.CharHeight(), 32);
  // Even after a valid base font, a null one still throws.
  EXPECT_THROW(drawer.SetBaseFont(nullptr), editor::EheTextDrawerException);
}

}  // namespace

}  // namespace text_drawer_test
