// Blending on known pixels, text fitting and the shared check images.
#include <gtest/gtest.h>

#include "toolkit/core/exceptions.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/graphics/blend.h"
#include "treeview/graphics/check_images.h"
#include "treeview/graphics/graphics_helpers.h"

namespace graphics_helpers_test {

using namespace toolkit;
using namespace treeview;

namespace {

// Installs the headless backend before each test; the tests below measure text and build check
// image lists through CurrentBackend().
class GraphicsHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::Install(); }
};

// One row of the blend table: the mode, the source and target pixels as packed 32-bit values, the
// alpha and bias passed to BlendRect, and the target pixel expected afterwards.
struct BlendCase {
  TBlendKind mode;
  std::uint32_t source;
  std::uint32_t target;
  int alpha;
  std::uint32_t bias;
  std::uint32_t expected;
};

// Worked row one: 0xFF804020 at alpha 128 onto zero gives 0xFF×128/256 = 0x7F, 0x80→0x40,
// 0x40→0x20, 0x20→0x10, so 0x7F402010. Row three: 0xFF×64/256 = 0x3F, and the bias adds 0x10 to
// the three low channels only, giving 0x3F4F4F4F.
TEST_F(GraphicsHelpersTest, BlendModesMixKnownPixels) {
  const BlendCase cases[] = {
      // (s × a + t × (256 - a)) / 256 per channel, plus the bias.
      {bmConstantAlpha, 0xFF804020, 0x00000000, 128, 0, 0x7F402010},
      {bmConstantAlpha, 0x00000000, 0xFFFFFFFF, 0, 0, 0xFFFFFFFF},
      {bmConstantAlpha, 0xFFFFFFFF, 0x00000000, 64, 0x00101010, 0x3F4F4F4F},
      {bmConstantAlpha, 0xFFFFFFFF, 0xFFFFFFFF, 128, 0x00808080, 0xFFFFFFFF},  // clamped at 255
      // The source pixel's own alpha.
      {bmPerPixelAlpha, 0x80FF0000, 0x000000FF, 255, 0, 0x407F007F},
      // Its alpha scaled by the master alpha: 128 × 128 / 256 = 64.
      {bmMasterAlpha, 0x80FF0000, 0x000000FF, 128, 0, 0x203F00BF},
      // A colour ($00BBGGRR: pure red) into the target.
      {bmConstantAlphaAndColor, 0, 0x000000FF, 128, 0x000000FF, 0x007F007F},
  };
  for (const BlendCase& c : cases) {
    Bitmap source(2, 2);
    Bitmap target(2, 2);
    *source.ScanLine(0) = c.source;
    *target.ScanLine(0) = c.target;
    // BlendRect takes the source by pointer and the target by reference, and blends the rectangle
    // {0, 0, 1, 1} to the point {0, 0}. Each row gets fresh 2×2 bitmaps, so pixel 1 of row 0 holds
    // zero unless the blend writes past that rectangle.
    BlendRect(&source, target, {0, 0, 1, 1}, {0, 0}, c.mode, c.alpha, c.bias);
    EXPECT_EQ(*target.ScanLine(0), c.expected) << "mode " << c.mode << " alpha " << c.alpha;
    EXPECT_EQ(target.ScanLine(0)[1], 0u) << "a pixel outside the rectangle changed";
  }
}

TEST_F(GraphicsHelpersTest, BlendingNeverWritesOutsideTheTarget) {
  Bitmap source(8, 8);
  source.Fill(clWhite);
  Bitmap target(4, 4);
  // A rectangle reaching past both bitmaps: the source's corner lands at
  // (2, 2), and what lies left of and above it has no source.
  BlendRect(&source, target, {-5, -5, 20, 20}, {-3, -3}, bmConstantAlpha, 255, 0);
  // Pixel (1, 1) lies left of and above where the source's corner lands, so it keeps the new
  // bitmap's black.
  EXPECT_EQ(target.Pixel(1, 1), clBlack);
  EXPECT_EQ(target.Pixel(2, 2), 0xFEFEFE);  // 255 × 255 / 256
  // The target's last pixel gets the same value, so the clipped area reaches the far corner and no
  // further.
  EXPECT_EQ(target.Pixel(3, 3), 0xFEFEFE);
  // Points far outside and rectangles far larger change nothing they should not.
  BlendRect(&source, target, {0, 0, 8, 8}, {-100, 1000}, bmConstantAlpha, 255, 0);
  BlendRect(nullptr, target, {0, 0, 2, 2}, {0, 0}, bmConstantAlpha, 255, 0);  // no source: nothing
  EXPECT_EQ(target.Pixel(1, 1), clBlack);
  // With no source, this mode blends the colour passed as the bias (white) at alpha 128 into every
  // target pixel. Black becomes 255×128/256 = 127 (0x7F). The earlier 0xFE becomes (255×128 +
  // 254×128)/256 = 254, so it stays 0xFEFEFE.
  BlendRect(nullptr, target, {-3, -3, 50, 50}, {0, 0}, bmConstantAlphaAndColor, 128, clWhite);
  EXPECT_EQ(target.Pixel(0, 0), 0x7F7F7F);
  EXPECT_EQ(target.Pixel(3, 3), 0xFEFEFE);
}

// clNone maps to -1 and clDefault to 0xFF000000. A system colour is resolved to its RGB value, and
// a plain RGB colour comes back as it is.
TEST_F(GraphicsHelpersTest, BlendColoursResolveSystemAndSpecialValues) {
  EXPECT_EQ(ColorForBlend(clNone), -1);
  EXPECT_EQ(static_cast<std::uint32_t>(ColorForBlend(clDefault)), 0xFF000000u);
  EXPECT_EQ(ColorForBlend(clBtnFace), ColorToRgb(clBtnFace));
  EXPECT_EQ(ColorForBlend(clRed), clRed);
}

TEST_F(GraphicsHelpersTest, TextIsShortenedAndWrappedToWidths) {
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().MeasuringDevice());
  canvas.GetFont().SetHeight(-10);  // 5 pixels a character
  EXPECT_EQ(ShortenToWidth(canvas, u"", 100), u"");
  EXPECT_EQ(ShortenToWidth(canvas, u"abcdef", 0), u"");
  EXPECT_EQ(ShortenToWidth(canvas, u"abcdef", 15), u"");  // no more room than the ellipsis
  // 25 pixels fit five characters: "ab" (10) plus the three-dot ellipsis (15). At 29 a third
  // letter would need 30, so the result is the same.
  EXPECT_EQ(ShortenToWidth(canvas, u"abcdef", 25), u"ab...");
  EXPECT_EQ(ShortenToWidth(canvas, u"abcdef", 29), u"ab...");
  // 40 pixels hold eight characters: "one two" is 7 and fits, but adding " three" does not.
  EXPECT_EQ(WrapToWidth(canvas, u"one two three", {0, 0, 40, 100}, 0), u"one two\nthree");
  // 20 pixels hold four characters. A longer word is cut into four-character pieces, and "ij xy"
  // (5 characters) would not fit, so "xy" gets its own line.
  EXPECT_EQ(WrapToWidth(canvas, u"abcdefghij xy", {0, 0, 20, 100}, 0), u"abcd\nefgh\nij\nxy");
  Rect r{3, 4, 100, 100};
  // MeasureDrawText keeps the rectangle's left and top and sets right and bottom from the text.
  // Three characters are 15 pixels wide, so right is 3 + 15 = 18, and one line of height 10 puts
  // the bottom at 14.
  MeasureDrawText(canvas, u"abc", r, dtSingleLine);
  EXPECT_EQ(r, (Rect{3, 4, 18, 14}));
}

TEST_F(GraphicsHelpersTest, RectanglesAndIntegersAreNormalised) {
  // The corners are swapped so that left ≤ right and top ≤ bottom.
  EXPECT_EQ(NormalizeRect({10, 20, 0, 5}), (Rect{0, 5, 10, 20}));
  std::vector<int> values{5, -1, 9, 0, 5, 3, 100, -7};
  // The bounds are inclusive indexes, hence size − 1. The duplicate 5 and the negatives must both
  // survive the sort.
  QuickSortIntegers(values, 0, static_cast<int>(values.size()) - 1);
  EXPECT_EQ(values, (std::vector<int>{-7, -1, 0, 3, 5, 5, 9, 100}));
}

TEST_F(GraphicsHelpersTest, CheckImageListsHoldTheirImages) {
  ImageList* dark = CheckImagesOfKind(ckDarkCheck);
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(dark->Count(), 25);
  EXPECT_EQ(dark->Width(), dark->Height());
  ImageList* system = CheckImagesOfKind(ckSystemDefault);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->Count(), 25);
  // The system list's square images are the backend's menu check width plus 3 pixels.
  const int size = CurrentBackend().SystemMetricValue(SystemMetric::MenuCheckWidth) + 3;
  EXPECT_EQ(system->Width(), size);
  Bitmap empty;
  system->GetBitmap(0, empty);
  Bitmap checked;
  system->GetBitmap(13, checked);
  // Image 0 is compared pixel by pixel with image 13 of the same list, which must differ in more
  // than ten pixels.
  int differing = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) differing += empty.Pixel(x, y) != checked.Pixel(x, y);
  EXPECT_GT(differing, 10) << "a checked box is drawn over the empty image";
  // ckCustom has no built-in list.
  EXPECT_EQ(CheckImagesOfKind(ckCustom), nullptr);
  // A new backend gets lists of its own.
  headless::Install();
  // After a new backend is installed, the list is built again and still holds 25 images.
  EXPECT_NE(CheckImagesOfKind(ckSystemFlat), nullptr);
  EXPECT_EQ(CheckImagesOfKind(ckSystemFlat)->Count(), 25);
}

TEST_F(GraphicsHelpersTest, AStripIsCutIntoSquareImages) {
  ImageList list(nullptr);
  // The strip is cut into square images whose side is the strip's height.
  LoadBuiltInStrip(list, u"LT_UTILITIES", true);
  ASSERT_GT(list.Height(), 0);
  EXPECT_EQ(list.Width(), list.Height());
  EXPECT_GE(list.Count(), 1);
  // An unknown strip name throws Exception.
  EXPECT_THROW(LoadBuiltInStrip(list, u"NO_SUCH_STRIP", false), Exception);
}

}  // namespace

}  // namespace graphics_helpers_test
