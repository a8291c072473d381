/*
 * Tests the editor's option objects: the gutter's defaults, clamped setters and line-number texts,
 * the selection colours, the bookmark options, and the pictures drawn in the gutter. Each object
 * reports changes through OnChange, counted here by ChangeCounter, and most setters notify only
 * when a value really changes. The picture tests run on the headless toolkit backend, which
 * records off-screen drawing calls. A test can therefore read both the pixels of a white sheet and
 * the source point and target rectangle of each copy. The last test checks that pictures naming
 * the same image share one bitmap.
 */
#include <gtest/gtest.h>

#include "editor/options/bookmark_options.h"
#include "editor/options/gutter.h"
#include "editor/options/internal_image.h"
#include "editor/options/selected_color.h"
#include "toolkit/headless/headless_backend.h"

namespace option_objects_test {

using namespace editor;

namespace {

class ChangeCounter : public toolkit::Object {
 public:
  // Keeps the sender of the last notification, so tests can check that the object reported itself
  // rather than a sub-object such as its font.
  void Changed(toolkit::Object* sender) {
    ++count;
    last = sender;
  }
  toolkit::NotifyEvent Event() { return toolkit::NotifyEvent(this, &ChangeCounter::Changed); }
  int count = 0;
  toolkit::Object* last = nullptr;
};

class GutterTest : public ::testing::Test {
 protected:
  void SetUp() override { gutter.OnChange = changes.Event(); }
  TCodeGutter gutter;
  ChangeCounter changes;
};

TEST_F(GutterTest, InitialValues) {
  EXPECT_EQ(gutter.Font().Name(), u"Courier New");
  EXPECT_EQ(gutter.Font().Size(), 8);
  EXPECT_EQ(gutter.Color(), static_cast<toolkit::Color>(0xFF00000F));
  EXPECT_EQ(gutter.BorderColor(), static_cast<toolkit::Color>(0xFF000005));
  EXPECT_EQ(gutter.Width(), 30);
  EXPECT_EQ(gutter.DigitCount(), 4);
  EXPECT_EQ(gutter.LeftOffset(), 16);
  EXPECT_EQ(gutter.RightOffset(), 2);
  EXPECT_EQ(gutter.BorderStyle(), TCodeGutterBorderStyle::gbsMiddle);
  EXPECT_EQ(gutter.LineNumberStart(), 1);
  EXPECT_EQ(gutter.GradientSteps(), 48);
  EXPECT_TRUE(gutter.Visible());
  EXPECT_TRUE(gutter.UseFontStyle());
}

TEST_F(GutterTest, SettersClampAndNotifyOnlyOnChange) {
  // Digit counts are clamped to 2..12: 1 becomes 2 and 20 becomes 12, and the automatic count
  // follows the set one.
  gutter.SetDigitCount(1);
  EXPECT_EQ(gutter.DigitCount(), 2);
  gutter.SetDigitCount(20);
  EXPECT_EQ(gutter.DigitCount(), 12);
  EXPECT_EQ(gutter.AutoDigitCount(), 12);
  gutter.SetGradientSteps(1);
  EXPECT_EQ(gutter.GradientSteps(), 2);
  gutter.SetWidth(-5);
  EXPECT_EQ(gutter.Width(), 0);
  gutter.SetLeftOffset(-1);
  EXPECT_EQ(gutter.LeftOffset(), 0);
  // Five changes in all: the two digit counts (4 to 2, then 2 to 12), the gradient steps, the
  // width and the left offset, since each clamped value differs from the old one.
  EXPECT_EQ(changes.count, 5);
  EXPECT_EQ(changes.last, &gutter);

  // Setting the current colour or the current digit count again sends nothing.
  gutter.SetColor(gutter.Color());
  gutter.SetDigitCount(12);
  gutter.SetCursor(3);  // stored without a notification
  EXPECT_EQ(changes.count, 5);
  gutter.SetBorderStyle(gutter.BorderStyle());
  EXPECT_EQ(changes.count, 6) << "the border style notifies even when unchanged";
  gutter.Font().SetSize(10);
  EXPECT_EQ(changes.count, 7) << "the font's changes are the gutter's";

  gutter.SetWidth(40);
  // Hiding the gutter makes Width report 0 but keeps the set 40, which returns when the gutter is
  // shown again.
  gutter.SetVisible(false);
  EXPECT_EQ(gutter.Width(), 0);
  gutter.SetVisible(true);
  EXPECT_EQ(gutter.Width(), 40);
}

TEST_F(GutterTest, SettingTheDigitCountAgainResetsTheAutomaticCount) {
  gutter.SetAutoSize(true);
  gutter.SetShowLineNumbers(true);
  // 123456 has six digits, more than the set count of 4, so the automatic count grows to 6.
  gutter.UpdateAutoDigits(123456);
  ASSERT_EQ(gutter.AutoDigitCount(), 6);
  const int before = changes.count;
  // Setting the unchanged count still resets the automatic count to it and sends a notification.
  gutter.SetDigitCount(gutter.DigitCount());
  EXPECT_EQ(gutter.AutoDigitCount(), 4);
  EXPECT_EQ(changes.count, before + 1) << "the painted width changed";
}

TEST_F(GutterTest, LineNumberStartSetsZeroStart) {
  struct Case {
    int set, stored;
    bool zeroStart;
  };
  // A start of 0 or below is stored as 0 and turns ZeroStart on. A positive start turns ZeroStart
  // off again, as the 5 after -3 shows.
  for (const Case& test : {Case{0, 0, true}, Case{-3, 0, true}, Case{5, 5, false}, Case{1, 1, false}}) {
    gutter.SetLineNumberStart(test.set);
    EXPECT_EQ(gutter.LineNumberStart(), test.stored) << test.set;
    EXPECT_EQ(gutter.ZeroStart(), test.zeroStart) << test.set;
  }
  // An unchanged start leaves ZeroStart as it was set on its own.
  gutter.SetZeroStart(true);
  const int before = changes.count;
  gutter.SetLineNumberStart(1);
  EXPECT_TRUE(gutter.ZeroStart());
  EXPECT_EQ(gutter.LineNumberText(1), u"   0");
  EXPECT_EQ(changes.count, before);
}

TEST_F(GutterTest, LineNumberTextAndPaintedWidth) {
  gutter.SetDigitCount(3);
  // Numbers are right-aligned in DigitCount places, padded with spaces, or with zeros once
  // LeadingZeros is on. A wider number such as 1234 is not cut.
  EXPECT_EQ(gutter.LineNumberText(7), u"  7");
  gutter.SetLeadingZeros(true);
  EXPECT_EQ(gutter.LineNumberText(7), u"007");
  EXPECT_EQ(gutter.LineNumberText(1234), u"1234");
  gutter.SetLineNumberStart(0);
  EXPECT_EQ(gutter.LineNumberText(1), u"000");
  gutter.SetLineNumberStart(10);
  EXPECT_EQ(gutter.LineNumberText(1), u"010");

  gutter.SetDigitCount(4);
  // For this font size of 8, PaintedWidth gives the set width without line numbers, a larger width
  // with them, and 0 when the gutter is hidden.
  EXPECT_EQ(gutter.PaintedWidth(8), 30) << "without line numbers: the width";
  gutter.SetShowLineNumbers(true);
  EXPECT_EQ(gutter.PaintedWidth(8), 52);
  gutter.SetVisible(false);
  EXPECT_EQ(gutter.PaintedWidth(8), 0);
}

TEST_F(GutterTest, AutoDigitsFollowTheHighestNumberShown) {
  gutter.SetShowLineNumbers(true);
  gutter.SetAutoSize(true);
  changes.count = 0;
  gutter.UpdateAutoDigits(99999);
  EXPECT_EQ(gutter.AutoDigitCount(), 5);
  EXPECT_EQ(changes.count, 1);
  // The same highest number leaves the count at 5 and sends nothing.
  gutter.UpdateAutoDigits(99999);
  EXPECT_EQ(changes.count, 1);
  gutter.UpdateAutoDigits(12);
  EXPECT_EQ(gutter.AutoDigitCount(), 4) << "never below DigitCount";
  gutter.SetLineNumberStart(0);
  gutter.UpdateAutoDigits(100000);
  EXPECT_EQ(gutter.AutoDigitCount(), 5) << "99999 is the highest with ZeroStart";
  gutter.SetAutoSize(false);
  const int before = changes.count;
  gutter.UpdateAutoDigits(100000000);
  EXPECT_EQ(gutter.AutoDigitCount(), 4);
  EXPECT_EQ(changes.count, before) << "without AutoSize it quietly takes DigitCount";
}

TEST_F(GutterTest, AssignCopiesAllButTheCursorWithOneNotification) {
  TCodeGutter source;
  source.SetShowLineNumbers(true);
  source.SetDigitCount(6);
  source.Font().SetName(u"Tahoma");
  source.SetCursor(7);
  source.SetBorderStyle(TCodeGutterBorderStyle::gbsRight);
  // Assign sends one notification for all copied fields. AutoDigitCount follows the copied digit
  // count of 6, and the cursor stays 0.
  gutter.Assign(&source);
  EXPECT_EQ(changes.count, 1);
  EXPECT_TRUE(gutter.ShowLineNumbers());
  EXPECT_EQ(gutter.AutoDigitCount(), 6);
  EXPECT_EQ(gutter.Font().Name(), u"Tahoma");
  EXPECT_EQ(gutter.BorderStyle(), TCodeGutterBorderStyle::gbsRight);
  EXPECT_EQ(gutter.Cursor(), 0);
  gutter.Font().SetSize(12);
  EXPECT_EQ(changes.count, 2) << "the font still reports to the gutter";
}

TEST(SelectedColorTest, DefaultsNotificationsAndAssign) {
  TCodeSelectedColor color;
  ChangeCounter changes;
  color.OnChange = changes.Event();
  EXPECT_EQ(color.Background(), static_cast<toolkit::Color>(0xFF00000D));
  EXPECT_EQ(color.Foreground(), static_cast<toolkit::Color>(0xFF00000E));
  // Setting the current background sends nothing, and a new foreground sends one change.
  color.SetBackground(color.Background());
  EXPECT_EQ(changes.count, 0);
  color.SetForeground(toolkit::clRed);
  EXPECT_EQ(changes.count, 1);
  TCodeSelectedColor copy;
  copy.Assign(&color);
  EXPECT_EQ(copy.Foreground(), toolkit::clRed);
}

TEST(BookmarkOptionsTest, DefaultsAndAssign) {
  TCodeBookMarkOpt options(nullptr);
  ChangeCounter changes;
  options.OnChange = changes.Event();
  EXPECT_TRUE(options.DrawBookmarksFirst());
  EXPECT_TRUE(options.EnableKeys());
  EXPECT_TRUE(options.GlyphsVisible());
  EXPECT_EQ(options.LeftMargin(), 2);
  EXPECT_EQ(options.Xoffset(), 12);
  // Turning the keys off and setting the unchanged margin both leave the count at 0; only the new
  // X offset notifies.
  options.SetEnableKeys(false);
  options.SetLeftMargin(2);
  EXPECT_EQ(changes.count, 0);
  options.SetXoffset(20);
  EXPECT_EQ(changes.count, 1);
  TCodeBookMarkOpt copy(nullptr);
  copy.Assign(&options);
  EXPECT_FALSE(copy.EnableKeys());
  EXPECT_EQ(copy.Xoffset(), 20);
}

class PictureTest : public ::testing::Test {
 protected:
  // Installs the headless backend, whose off-screen drawing log lets the tests read the source
  // point and target rectangle of each copy.
  void SetUp() override { backend = &toolkit::headless::Install(); }

  // A white sheet to draw on, its drawing calls forgotten.
  toolkit::Bitmap& Sheet() {
    // Fills a 12 by 12 white sheet and clears the log, so only the drawing under test is recorded.
    sheet.SetSize(12, 12);
    sheet.Fill(toolkit::clWhite);
    backend->OffscreenDrawing().clear();
    return sheet;
  }

  toolkit::headless::HeadlessBackend* backend = nullptr;
  toolkit::Bitmap sheet;
};

// A w x h picture of red with one blue pixel at its top left.
void Paint(toolkit::Bitmap& picture, int w, int h) {
  picture.SetSize(w, h);
  picture.Fill(toolkit::clRed);
  picture.SetPixel(0, 0, toolkit::clBlue);
}

TEST_F(PictureTest, AGlyphTellsOfChangesToItsUserPicture) {
  // The glyph starts with its built-in picture, and its user picture, Glyph(), starts empty, so
  // Width is the built-in width.
  TCodeGlyph glyph(u"CodeEditWrapped", 0x00FF00);
  ChangeCounter changes;
  glyph.OnChange = changes.Event();
  const int builtIn = glyph.Width();
  EXPECT_GT(builtIn, 0);
  // Any change to the user picture, such as resizing or Assign, notifies with the glyph as sender.
  glyph.Glyph().SetSize(5, 3);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(changes.last, &glyph);
  EXPECT_EQ(glyph.Width(), 5) << "the user picture is drawn instead";
  toolkit::Bitmap other(7, 2);
  glyph.Glyph().Assign(&other);
  EXPECT_EQ(changes.count, 2);
  // An empty user picture brings the built-in picture back.
  glyph.Glyph().SetSize(0, 0);
  EXPECT_EQ(changes.count, 3);
  EXPECT_EQ(glyph.Width(), builtIn);
}

TEST_F(PictureTest, AssignCopiesBothPicturesMasksAndVisibleOnce) {
  TCodeGlyph source(u"", toolkit::clNone);
  Paint(source.Glyph(), 3, 3);
  source.SetMaskColor(toolkit::clBlue);
  source.SetVisible(false);
  TCodeGlyph glyph(u"CodeEditWrapped", 0x00FF00);
  ChangeCounter changes;
  glyph.OnChange = changes.Event();
  // One notification covers the picture, the mask colour and Visible together.
  glyph.Assign(&source);
  EXPECT_EQ(changes.count, 1);
  EXPECT_FALSE(glyph.Visible());
  EXPECT_EQ(glyph.MaskColor(), toolkit::clBlue);
  EXPECT_EQ(glyph.Glyph().Pixel(0, 0), toolkit::clBlue);
  EXPECT_EQ(glyph.Glyph().Pixel(2, 2), toolkit::clRed);
  // Each keeps its own user picture, and the copy still reports its changes.
  source.Glyph().SetSize(0, 0);
  EXPECT_EQ(glyph.Width(), 3);
  glyph.Glyph().SetSize(0, 0);
  EXPECT_EQ(changes.count, 2);
  EXPECT_EQ(glyph.Width(), 0) << "the source had no built-in picture";

  TCodeGlyph builtIn(u"CodeEditWrapped", 0x00FF00);
  // Assigning from a glyph with a built-in picture gives this glyph that picture, along with the
  // source's Visible and mask colour.
  glyph.Assign(&builtIn);
  EXPECT_EQ(glyph.Width(), builtIn.Width());
  EXPECT_TRUE(glyph.Visible());
  EXPECT_EQ(glyph.MaskColor(), toolkit::clNone);
}

TEST_F(PictureTest, AGlyphSkipsItsMaskColourAndSitsInTheMiddleOfTheRow) {
  TCodeGlyph glyph(u"", toolkit::clNone);
  Paint(glyph.Glyph(), 3, 4);
  glyph.SetMaskColor(toolkit::clBlue);
  toolkit::Bitmap& sheet = Sheet();
  // The picture is drawn at x 2, y 1 in a row 8 high. Its blue top-left pixel lands on (2, 3) and
  // is skipped, so the white shows through.
  glyph.DrawAt(sheet.GetCanvas(), 2, 1, 8);
  // A lower picture moves down by half the difference: rows 3..6.
  EXPECT_EQ(sheet.Pixel(2, 3), toolkit::clWhite) << "the mask colour is not drawn";
  EXPECT_EQ(sheet.Pixel(3, 3), toolkit::clRed);
  EXPECT_EQ(sheet.Pixel(4, 6), toolkit::clRed);
  EXPECT_EQ(sheet.Pixel(3, 2), toolkit::clWhite);
  EXPECT_EQ(sheet.Pixel(3, 7), toolkit::clWhite);

  // A taller one shows its middle rows.
  Paint(glyph.Glyph(), 3, 7);
  glyph.Glyph().SetPixel(1, 2, toolkit::clGreen);
  glyph.SetMaskColor(toolkit::clNone);
  toolkit::Bitmap& again = Sheet();
  // A 7-row picture in a 2-row row skips (7 - 2) / 2 = 2 rows. One copy takes picture rows 2 and 3
  // into sheet rows 0 and 1, which brings the green pixel at (1, 2) to (1, 0).
  glyph.DrawAt(again.GetCanvas(), 0, 0, 2);
  ASSERT_EQ(backend->OffscreenDrawing().size(), 1u);
  const auto& call = backend->OffscreenDrawing()[0];
  EXPECT_EQ(call.rect, (toolkit::Rect{0, 0, 3, 2}));
  EXPECT_EQ(call.points[0], (toolkit::Point{0, 2})) << "(7 - 2) / 2 rows are cut at the top";
  EXPECT_EQ(again.Pixel(1, 0), toolkit::clGreen);
  EXPECT_EQ(again.Pixel(0, 0), toolkit::clRed);
}

TEST_F(PictureTest, StripsDrawTheirNumberedPictureAndNothingOutside) {
  TCodeInternalImage strip(u"CodeEditInternalImages", 10);
  ASSERT_GT(strip.Width(), 0);
  toolkit::Bitmap& sheet = Sheet();
  // Index -1 and index 10 both fall outside the strip and draw nothing.
  strip.DrawAt(sheet.GetCanvas(), -1, 0, 0, 20);
  strip.DrawAt(sheet.GetCanvas(), 10, 0, 0, 20);
  EXPECT_TRUE(backend->OffscreenDrawing().empty());
  // Picture 3 is copied from column 3 times the picture width, and a row 4 taller than the picture
  // centres it 2 below y 0.
  strip.DrawAt(sheet.GetCanvas(), 3, 1, 0, strip.Height() + 4);
  ASSERT_EQ(backend->OffscreenDrawing().size(), 1u);
  const auto& call = backend->OffscreenDrawing()[0];
  EXPECT_EQ(call.points[0], (toolkit::Point{3 * strip.Width(), 0}));
  EXPECT_EQ(call.rect, (toolkit::Rect{1, 2, 1 + strip.Width(), 2 + strip.Height()}));
}

TEST_F(PictureTest, PicturesOfOneImageShareABitmapFreedWithTheLast) {
  // Counts are compared with the value read at the start.
  const int before = SharedImageCount();
  {
    auto first = std::make_unique<TCodeInternalImage>(u"CodeEditInternalImages", 10);
    EXPECT_EQ(SharedImageCount(), before + 1);
    // Names are matched without regard to case, so these three share one bitmap.
    TCodeInternalImage second(u"codeeditinternalimages", 5);
    TCodeGlyph glyph(u"CodeEditInternalImages", toolkit::clNone);
    EXPECT_EQ(SharedImageCount(), before + 1) << "names match in any letter case";
    EXPECT_EQ(second.Height(), first->Height());
    // Freeing the first holder keeps the bitmap while the others still hold it.
    first.reset();
    EXPECT_EQ(SharedImageCount(), before + 1);
    TCodeGlyph copy(u"", toolkit::clNone);
    copy.Assign(&glyph);
    // A different image name loads a second shared bitmap, and leaving the block frees both.
    TCodeGlyph wrapped(u"CodeEditWrapped", 0x00FF00);
    EXPECT_EQ(SharedImageCount(), before + 2);
  }
  EXPECT_EQ(SharedImageCount(), before);
}

}  // namespace

}  // namespace option_objects_test
