/*
 * Runs the editor's gradient, clipboard, text-drawer and text-measuring helpers against real GDI
 * bitmaps and the system clipboard. Each test builds its own bitmap or font, so no test relies on
 * another.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "editor/draw/gradient.h"
#include "editor/text/text_clipboard.h"
#include "editor/draw/text_drawer.h"
#include "editor/draw/text_measure.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/controls/clipboard.h"

namespace win32_editor_test {

using namespace toolkit;

namespace {

TEST(EditorWin32, AGradientFillsAGdiBitmapBandByBand) {
  Bitmap bitmap(100, 10);
  editor::PaintGradient(bitmap.GetCanvas(), clBlack, clWhite, 5, {0, 0, 100, 10}, true);
  // Five steps from 0 to 255 give levels 255·i/4, rounded: 63.75 becomes 64, 127.5 becomes 128 and
  // 191.25 becomes 191. Each band is 100 / 5 = 20 pixels wide, so a band's centre pixel is at band
  // * 20 + 10.
  const int levels[] = {0, 64, 128, 191, 255};
  for (int band = 0; band < 5; ++band) {
    const int v = levels[band];
    EXPECT_EQ(bitmap.GetCanvas().Pixel(band * 20 + 10, 5), Rgb(v, v, v)) << band;
  }
  // Two vertical bands split the 10 rows at 5, so row 2 is red and row 7 is blue.
  editor::PaintGradient(bitmap.GetCanvas(), clRed, clBlue, 2, {0, 0, 100, 10}, false);
  EXPECT_EQ(bitmap.GetCanvas().Pixel(50, 2), clRed);
  EXPECT_EQ(bitmap.GetCanvas().Pixel(50, 7), clBlue);
}

// Unicode text, including a non-ASCII letter and an ideograph, comes back from the clipboard
// unchanged.
TEST(EditorWin32, TextOnTheSystemClipboard) {
  editor::WriteClipboardText(u"caf\u00E9 \u4E2D");
  EXPECT_TRUE(editor::ClipboardHasText());
  EXPECT_EQ(editor::ReadClipboardText(), u"caf\u00E9 \u4E2D");

  // 8-bit text comes with the locale whose code page it is written in.
  Clipboard& clipboard = TheClipboard();
  clipboard.Open();
  const char russian[] = "\xCF\xF0\xE8";
  // The buffer length includes the terminating null.
  clipboard.SetBuffer(cfText, russian, sizeof russian);
  const std::uint32_t locale = 0x0419;
  // The locale is stored with the 8-bit text so the reader can pick the code page for converting
  // it.
  clipboard.SetBuffer(cfLocale, &locale, sizeof locale);
  clipboard.Close();
  EXPECT_TRUE(editor::ClipboardHasText());
  // The three bytes are converted through the stored locale's code page into the expected UTF-16
  // text, instead of through the current one.
  EXPECT_EQ(editor::ReadClipboardText(), u"\u041F\u0440\u0438");
}

// A face the system lacks is replaced; the cells must come from the font
// that is really drawn, or narrow letters stand apart with gaps between.
TEST(EditorWin32, AMissingFaceIsDrawnWithAFixedPitchReplacement) {
  Font font;
  font.SetName(u"Qel Missing Mono Face");
  font.SetSize(10);
  editor::TheTextDrawer drawer(0, &font);
  // With the missing face, narrow and wide letters alike measure exactly one cell.
  for (const char* letter : {"i", "l", "M", "W"})
    EXPECT_EQ(drawer.MeasureWidth(String(1, static_cast<Char>(letter[0]))), drawer.CharWidth()) << letter;
  Bitmap bitmap(40, 20);
  drawer.BeginDrawing(bitmap.GetCanvas());
  // While drawing, the font on the canvas is fixed-pitch.
  EXPECT_TRUE(bitmap.GetCanvas().GetFontMetrics().fixedPitch);
  drawer.EndDrawing();

  // A face that is there keeps its own pitch.
  Font sans;
  sans.SetName(u"Liberation Sans");
  sans.SetSize(10);
  Bitmap probe(10, 10);
  probe.GetCanvas().GetFont().Assign(&sans);
  // The test is skipped unless the canvas really selected Liberation Sans, since another face
  // would make the comparison below meaningless.
  if (probe.GetCanvas().GetFontMetrics().face != u"Liberation Sans") GTEST_SKIP() << "no Liberation Sans here";
  editor::TheTextDrawer proportional(0, &sans);
  // In a proportional font, "i" is narrower than the cell.
  EXPECT_LT(proportional.MeasureWidth(u"i"), proportional.CharWidth());
}

TEST(EditorWin32, CharacterSpacingWidensGdiText) {
  Bitmap bitmap(10, 10);
  Canvas& canvas = bitmap.GetCanvas();
  const int plain = canvas.TextWidth(u"abc");
  canvas.SetCharExtra(4);
  // A spacing of 4 is added after each of the three characters, making the text 12 pixels wider.
  EXPECT_EQ(canvas.TextWidth(u"abc"), plain + 12);
}

TEST(EditorWin32, ClippedTextStaysInsideItsRectangle) {
  Bitmap bitmap(60, 20);
  Canvas& canvas = bitmap.GetCanvas();
  canvas.GetBrush().SetColor(clWhite);
  canvas.FillRect({0, 0, 60, 20});
  canvas.GetBrush().SetColor(clYellow);
  canvas.GetFont().SetColor(clBlack);
  // The text is clipped to the left 30 pixels of the bitmap.
  editor::TextRectOut(canvas, {0, 0, 30, 20}, 0, 0, u"WWWWWWWWWW");
  EXPECT_EQ(canvas.Pixel(29, 19), clYellow);  // filled below the text, inside the clip
  // Column 40 lies outside the clip rectangle, so it keeps the white background on every row.
  for (int y = 0; y < 20; ++y) EXPECT_EQ(canvas.Pixel(40, y), clWhite) << y;
  // Ten W's are wider than 30 pixels, so the text really had to be clipped.
  EXPECT_GT(editor::TextWidthOf(canvas, u"WWWWWWWWWW"), 30);
}

}  // namespace

}  // namespace win32_editor_test
