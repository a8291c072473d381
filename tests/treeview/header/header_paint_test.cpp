// Header painting: buttons per style and state, captions, the sort glyph
// and its layout, owner drawing, and the header in the non-client area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "treeview/graphics/check_images.h"
#include "treeview/header/lt_header.h"

namespace header_paint_test {

using namespace treeview;
using toolkit::Bitmap;
using toolkit::Rect;

namespace {

// Each test starts from a 300 by 100 tree with a visible header and three captioned columns; the
// expected strings show every column 50 pixels wide and the header 19 high.
class HeaderPaintTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    // The cast takes for granted that the current backend is the headless one, whose record of
    // drawing calls the tests read.
    backend = static_cast<toolkit::headless::HeadlessBackend*>(&toolkit::CurrentBackend());
    tree->SetBounds(0, 0, 300, 100);
    // Options are read, extended and written back so that the defaults stay on; Option below does
    // the same for one option.
    TLTHeaderOptions options = Header().Options();
    options.Include(hoVisible);
    Header().SetOptions(options);
    for (const char16_t* text : {u"Name", u"Size", u"Date"}) Columns().Add()->SetText(text);
  }
  TLTHeader& Header() { return tree->Header(); }
  TLazyTreeColumns& Columns() { return Header().Columns(); }
  void Option(TLTHeaderOption option) {
    TLTHeaderOptions options = Header().Options();
    options.Include(option);
    Header().SetOptions(options);
  }
  // The calls the header made in its off-screen bitmap, one line each.
  std::vector<std::string> Paint(int width = 300) {
    // Clearing the record first leaves only the calls of this one paint in the returned lines.
    backend->OffscreenDrawing().clear();
    Bitmap target(width, Header().Height());
    Header().PaintHeader(target.GetCanvas(), {0, 0, width, Header().Height()});
    std::vector<std::string> lines;
    for (const auto& call : backend->OffscreenDrawing()) lines.push_back(call.ToString());
    return lines;
  }
  // Has and Count match substrings, so an Edge rectangle followed by a space matches whatever
  // flags follow; Count counts matching lines.
  static bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
  }
  static int Count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; }));
  }
  toolkit::headless::HeadlessBackend* backend = nullptr;
};

TEST_F(HeaderPaintTest, EachStyleDrawsItsButtonsWithARightBorderOnEveryColumn) {
  struct Case {
    TLTHeaderStyle style;
    std::string normal;
  } cases[] = {
      {hsThickButtons, "edge=5 sides=0x180F"},
      {hsFlatButtons, "edge=4 sides=0x80F"},
      {hsPlates, "edge=4 sides=0x180F"},
  };
  for (const Case& c : cases) {
    Header().SetStyle(c.style);
    const auto lines = Paint();
    for (const char* rect : {"Edge(0,0,50,19 ", "Edge(50,0,100,19 ", "Edge(100,0,150,19 "})
      EXPECT_TRUE(Has(lines, rect + c.normal)) << c.normal << " " << rect;
  }
  // The pixels: the header's colour inside a button, its dark edge at the right.
  Header().SetStyle(hsThickButtons);
  Bitmap target(300, 19);
  Header().PaintHeader(target.GetCanvas(), {0, 0, 300, 19});
  EXPECT_EQ(target.Pixel(25, 10), toolkit::ColorToRgb(toolkit::clBtnFace));
  // x 49, 99 and 149 are the last pixel of each 50-pixel button.
  for (int x : {49, 99, 149}) EXPECT_EQ(target.Pixel(x, 10), toolkit::ColorToRgb(toolkit::cl3DDkShadow)) << x;
  // Right of the last column only the header's background.
  EXPECT_EQ(target.Pixel(200, 10), toolkit::ColorToRgb(toolkit::clBtnFace));
}

TEST_F(HeaderPaintTest, CaptionsSitInsideTheirButtonsAndAPressedOneMovesByAPixel) {
  auto lines = Paint();
  // Margin 4, the spacing a glyph would have (3) and the 2-pixel inset;
  // the default font is 5 x 11.
  EXPECT_TRUE(Has(lines, "DrawText(9,4,31,15 \"Name\""));
  EXPECT_TRUE(Has(lines, "DrawText(59,4,81,15 \"Size\""));
  // Marking column 1 pressed changes its sides value and shifts its caption one pixel right and
  // down, from 59,4 to 60,5, while Name stays.
  Columns().DownIndex = 1;
  lines = Paint();
  EXPECT_TRUE(Has(lines, "Edge(50,0,100,19 edge=5 sides=0x580F)"));
  EXPECT_TRUE(Has(lines, "DrawText(60,5,82,16 \"Size\""));
  EXPECT_TRUE(Has(lines, "DrawText(9,4,31,15 \"Name\""));
}

TEST_F(HeaderPaintTest, AHotCaptionTakesTheHeaderHotColourOnlyWithHotTracking) {
  // HoverIndex is set directly; the hovered caption's colour changes only once hoHotTrack is on,
  // and only for that column.
  Columns().HoverIndex = 0;
  EXPECT_FALSE(Has(Paint(), "\"Name\" flags=2080) font=Tahoma/-11/clBtnShadow"));
  Option(hoHotTrack);
  const auto lines = Paint();
  EXPECT_TRUE(Has(lines, "\"Name\" flags=2080) font=Tahoma/-11/clBtnShadow"));
  EXPECT_TRUE(Has(lines, "\"Size\" flags=2080) font=Tahoma/-11/clWindowText"));
}

TEST_F(HeaderPaintTest, ADisabledCaptionIsEmbossed) {
  // The disabled caption is drawn twice: in clBtnHighlight one pixel down and right at 110,5, and
  // in clBtnShadow at 109,4.
  TLTColumnOptions options = Columns()[2]->Options();
  options.Exclude(coEnabled);
  Columns()[2]->SetOptions(options);
  const auto lines = Paint();
  EXPECT_TRUE(Has(lines, "DrawText(110,5,132,16 \"Date\" flags=2080) font=Tahoma/-11/clBtnHighlight"));
  EXPECT_TRUE(Has(lines, "DrawText(109,4,131,15 \"Date\" flags=2080) font=Tahoma/-11/clBtnShadow"));
}

TEST_F(HeaderPaintTest, TheSortGlyphKeepsItsPlaceAtTheRightMarginOfANarrowColumn) {
  TLazyTreeColumn& column = *Columns()[1];
  column.SetText(u"A long caption");
  column.SetWidth(60);
  Header().SetSortColumn(1);
  // The measuring device and the header's font give text widths that match those of painting.
  toolkit::Canvas canvas;
  canvas.SetDevice(toolkit::CurrentBackend().MeasuringDevice());
  canvas.GetFont().Assign(&Header().Font());
  const Rect client{0, 0, 56, 15};
  const auto layout = Header().LayoutColumn(column, canvas, client, toolkit::dtNoPrefix, false, true);
  const int sortWidth = UtilityImages().Width();
  // The glyph sits a margin in from the right edge, x = 56 - Margin - glyph width, and the text
  // ends one Spacing before it.
  EXPECT_EQ(layout.SortGlyphPos.x, 56 - column.Margin() - sortWidth);
  EXPECT_EQ(layout.TextBounds.left, column.Margin() + column.Spacing());
  EXPECT_EQ(layout.TextBounds.right, layout.SortGlyphPos.x - column.Spacing());
  // Drawn descending and ascending from the utility strip.
  const auto lines = Paint();
  // Draw( does not match DrawText(, so this counts image draws: only the sort glyph.
  EXPECT_EQ(Count(lines, "Draw("), 1);
  EXPECT_TRUE(Has(lines, "\"A ...\"")) << "the caption is shortened before the glyph";
}

TEST_F(HeaderPaintTest, AColumnPressedOnItsCheckBoxLooksHotNotPressed) {
  Option(hoShowImages);
  Option(hoHotTrack);
  TLazyTreeColumn& column = *Columns()[0];
  column.SetCheckBox(true);
  column.SetWidth(80);
  Paint();
  ASSERT_TRUE(column.HasGlyph());
  tree->HandleNeeded();
  const Rect glyph = column.GlyphRect();
  // A press on the glyph (header coordinates: client y plus the height).
  Header().UpdatePressedColumn({glyph.left + 2, glyph.top + 2 - Header().Height()});
  EXPECT_EQ(Columns().DownIndex, 0);
  EXPECT_TRUE(Header().DownOnCheckBox());
  // With the press on the check box, the button keeps the unpressed sides value 0x180F, none shows
  // 0x580F, and the hovered caption takes the hot colour.
  Columns().HoverIndex = 0;
  const auto lines = Paint();
  EXPECT_TRUE(Has(lines, "Edge(0,0,80,19 edge=5 sides=0x180F)"));
  EXPECT_FALSE(Has(lines, "sides=0x580F"));
  EXPECT_TRUE(Has(lines, "\"Name\" flags=2080) font=Tahoma/-11/clBtnShadow"));
}

// Query narrows the elements to the caption text for parts that have a column and leaves the
// others as proposed; Draw records each call's elements and caption rectangle.
class ElementHandler : public toolkit::Object {
 public:
  void Query(TLTHeader*, THeaderPaintInfo& info, THeaderPaintElements& elements) {
    if (info.Column) elements = {hpeText};
  }
  void Draw(TLTHeader*, THeaderPaintInfo& info, THeaderPaintElements elements) {
    drawn.push_back(elements);
    captions.push_back(info.TextRectangle);
  }
  std::vector<THeaderPaintElements> drawn;
  std::vector<Rect> captions;
};

TEST_F(HeaderPaintTest, AnAdvancedOwnerDrawHandlerGetsOnlyTheElementsItAskedFor) {
  ElementHandler handler;
  tree->OnHeaderDrawQueryElements = {&handler, &ElementHandler::Query};
  tree->OnAdvancedHeaderDraw = {&handler, &ElementHandler::Draw};
  Option(hoOwnerDraw);
  Header().SetSortColumn(0);
  const auto lines = Paint();
  // Three calls, each limited to text; column 1's rectangle is the 59,4,81,15 the header uses for
  // its own captions.
  ASSERT_EQ(handler.drawn.size(), 3u);
  for (THeaderPaintElements elements : handler.drawn) EXPECT_EQ(elements, THeaderPaintElements{hpeText});
  EXPECT_EQ(handler.captions[1], (Rect{59, 4, 81, 15}));
  // The header still draws the three button edges and the sort glyph, but no caption text.
  EXPECT_EQ(Count(lines, "Edge("), 3);
  EXPECT_EQ(Count(lines, "Draw("), 1) << "the sort glyph is still the header's";
  EXPECT_FALSE(Has(lines, "DrawText("));
}

TEST_F(HeaderPaintTest, TheHeaderIsPaintedIntoTheFrameAboveTheClientArea) {
  tree->SetBorderStyle(toolkit::BorderStyle::None);
  tree->HandleNeeded();
  // With no border the header takes its 19 pixels from the frame, leaving 81 for the client.
  ASSERT_EQ(tree->ClientHeight(), 100 - 19);
  auto& drawing = backend->Drawing(tree->Handle());
  drawing.clear();
  tree->Perform(toolkit::msg::NcPaint);
  ASSERT_FALSE(drawing.empty());
  // rfind at position 0 is a starts-with check: the last call of the frame paint copies the header
  // bitmap to the top 19 rows.
  EXPECT_EQ(drawing.back().ToString().rfind("CopyRect(0,0,300,19 from 0,0 300,19)", 0), 0u)
      << drawing.back().ToString();
  // Repainting one column waits for the posted paint and covers only it.
  drawing.clear();
  // Invalidating draws nothing by itself; PumpAll delivers the posted paint, whose copy is clipped
  // to column 1's 50..100.
  Header().InvalidateHeaderArea(Columns()[1]);
  EXPECT_TRUE(drawing.empty());
  backend->PumpAll();
  // The client's first paint may come in the same pump.
  const bool columnCopied = std::any_of(drawing.begin(), drawing.end(), [](const auto& call) {
    return call.ToString().find("clip=50,0,100,19") != std::string::npos;
  });
  EXPECT_TRUE(columnCopied);
}

}  // namespace

}  // namespace header_paint_test
