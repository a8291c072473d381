// The cells characters take as the text drawer draws them, the fillers the
// editor's wide-glyph routine puts in front of wide ones, and the columns
// of a line's characters, on the headless backend with glyph widths set.
#include <gtest/gtest.h>

#include "../../toolkit/headless_fixture.h"
#include "editor/control/glyph_cells.h"
#include "editor/text/tab_expansion.h"
#include "toolkit/headless/glyph_widths.h"

namespace glyph_cells_test {

using editor::GlyphCells;
using editor::kWideGlyphFiller;
using toolkit::String;
using toolkit::headless::SetGlyphWidths;

namespace {

class GlyphCellsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    font.SetName(u"Courier New");
    font.SetSize(12);  // an 8 x 16 cell
  }
  void TearDown() override {
    SetGlyphWidths({});
    HeadlessTest::TearDown();
  }
  toolkit::Font font;
};

const String F(1, kWideGlyphFiller);

TEST_F(GlyphCellsTest, WideGlyphsGetAFillerForEachCellBeyondTheFirst) {
  SetGlyphWidths({{u'\u4E00', u'\u9FFF', 16}, {u'\u2E80', u'\u2E80', 17}, {u'\u00E9', u'\u00E9', 8}});
  GlyphCells cells(font);
  struct Case {
    const char16_t* line;
    bool wide;
    String filled;
  };
  const Case cases[] = {
      {u"plain ASCII\tand a tab", false, u""},
      {u"caf\u00E9", false, u""},
      {u"\u4E2Dab", true, F + u"\u4E2Dab"},
      {u"a\t\u4E2D\u6587", true, u"a\t" + F + u"\u4E2D" + F + u"\u6587"},
      {u"\u2E80!", true, F + F + u"\u2E80!"},
      // Long lines are scanned eight characters at a time, then the rest.
      {u"sixteen letters.", false, u""},
      {u"ab\u4E2Dcdefghijklm", true, u"ab" + F + u"\u4E2Dcdefghijklm"},
      {u"abcdefghijklmnopq\u4E2D", true, u"abcdefghijklmnopq" + F + u"\u4E2D"},
      // The filler character itself takes one cell, or it could not be told apart.
      {u"\uE000\u4E2D", true, String(u"\uE000") + F + u"\u4E2D"},
  };
  for (const Case& c : cases) {
    String filled = u"untouched";
    EXPECT_EQ(cells.Fill(c.line, filled), c.wide) << toolkit::ToUtf8(c.line);
    EXPECT_EQ(filled, c.wide ? c.filled : u"untouched");
  }
}

TEST_F(GlyphCellsTest, ColumnsCountTabStopsAfterWideGlyphs) {
  SetGlyphWidths({{u'\u4E00', u'\u9FFF', 16}});
  GlyphCells cells(font);
  const String line = u"\u4E2D\tx\u6587";  // cells 1-2, tab 3-4, x 5, then 6-7
  const int columns[] = {1, 3, 5, 6, 8, 9};
  for (int index = 1; index <= 6; ++index) EXPECT_EQ(cells.ColumnOf(index, 4, line), columns[index - 1]) << index;
  // A column inside the glyph or the tab stands for the character after it.
  const int characters[] = {1, 2, 2, 3, 3, 4, 5, 5, 6, 7};
  for (int column = 1; column <= 10; ++column)
    EXPECT_EQ(cells.CharIndexAt(column, 4, line), characters[column - 1]) << column;
  EXPECT_EQ(cells.ColumnOf(3, 1, line), 4);
}

// A proportional font: an ASCII letter wider than the cell is a wide glyph
// too, and a new font is measured anew.
TEST_F(GlyphCellsTest, AsciiWiderThanTheCellCountsAndANewFontIsMeasuredAgain) {
  SetGlyphWidths({{u'W', u'W', 10}});
  GlyphCells cells(font);
  String filled;
  EXPECT_TRUE(cells.Fill(u"aW", filled));
  EXPECT_EQ(filled, u"a" + F + u"W");
  EXPECT_FALSE(cells.SetFont(font));
  SetGlyphWidths({});
  toolkit::Font other;
  other.Assign(&font);
  other.SetColor(toolkit::clRed);
  EXPECT_FALSE(cells.SetFont(other)) << "a colour is no other font";
  other.SetSize(14);
  EXPECT_TRUE(cells.SetFont(other));
  EXPECT_FALSE(cells.Fill(u"aW", filled));
}

}  // namespace

}  // namespace glyph_cells_test
