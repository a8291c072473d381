// The drag image on the headless screen: its faded alpha channel, the
// areas of a move, blending onto the screen and giving the screen back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "toolkit/graphics/canvas.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/graphics/drag_image.h"

namespace drag_image_test {

using namespace treeview;
using namespace toolkit;

namespace {

// Installs the headless backend and paints its 160x120 screen so that every pixel's colour is
// unique.
class DragImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &headless::Install();
    screen.SetDevice(backend->ScreenDevice());
    // A background where every pixel differs, so a misplaced restore shows.
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 160; ++x) screen.SetPixel(x, y, RGB(x, y, (x + y) & 0xFF));
    picture.SetSize(20, 10);
    picture.Fill(clRed);
  }
  // Packs r into the low byte, then g, then b; the callers keep each part within 0 to 255.
  static Color RGB(int r, int g, int b) { return static_cast<Color>(r | g << 8 | b << 16); }
  Color ScreenPixel(int x, int y) const { return screen.Pixel(x, y); }
  // The image prepared with its top left at the point.
  void PrepareAt(TLTDragImage& image, Point at) {
    // With the cursor at at + 5 and hotspot {5, 5}, the image's top left lands exactly on at.
    backend->SetCursorPos({at.x + 5, at.y + 5});
    image.PrepareImages(picture, {5, 5});
  }
  bool BackgroundIntact() const {
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 160; ++x)
        if (ScreenPixel(x, y) != RGB(x, y, (x + y) & 0xFF)) return false;
    return true;
  }

  headless::HeadlessBackend* backend = nullptr;
  Canvas screen;
  Bitmap picture;
};

TEST(DragImageAlpha, FadesFromAnOpaqueCentreTowardsTheEdges) {
  headless::Install();
  Bitmap image(100, 50);
  image.Fill(clRed);
  image.SetPixel(99, 0, clLime);
  // The expectations pin the curve at three points: 255 at the centre, round(255·e^-2) = 35 at the
  // middle of the top edge, and 5 at the middle of the left edge; the lime pixel matches the key
  // and gets 0.
  FadedAlphaChannel(image, clLime);
  auto alpha = [&](int x, int y) { return image.ScanLine(y)[x] >> 24; };
  EXPECT_EQ(alpha(50, 25), 255u);
  EXPECT_EQ(alpha(0, 25), 5u) << "round(255 * e^-4)";
  EXPECT_EQ(alpha(50, 0), static_cast<unsigned>(std::lround(255 * std::exp(-2.0))));
  EXPECT_EQ(alpha(99, 0), 0u) << "the colour key is see-through";
  EXPECT_EQ(image.ScanLine(25)[0] & 0xFFFFFF, Bitmap::ToPixel(clRed) & 0xFFFFFF) << "colours stay";
}

TEST(DragImageMoves, KeptUncoveredAndNewAreasOfAMove) {
  struct Case {
    int dx, dy;
    Rect kept, uncoveredHorz, uncoveredVert, newHorz, newVert;
  };
  const Case cases[] = {
      {3, 2, {3, 2, 10, 8}, {0, 0, 10, 2}, {0, 2, 3, 8}, {3, 8, 13, 10}, {10, 2, 13, 8}},
      {-3, -2, {0, 0, 7, 6}, {0, 6, 10, 8}, {7, 0, 10, 6}, {-3, -2, 7, 0}, {-3, 0, 0, 6}},
      {4, 0, {4, 0, 10, 8}, {}, {0, 0, 4, 8}, {}, {10, 0, 14, 8}},
      {0, -5, {0, 0, 10, 3}, {0, 3, 10, 8}, {}, {0, -5, 10, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // A 10x8 image moved by dx,dy, in the old image's coordinates. For 3,2: kept is 7x6 = 42; the
    // uncovered top strip (20) and left strip (18) add 38, so the total is 80; the new strips at
    // the bottom and right are the mirror of these.
    const TLTMoveRects r = MoveRectangles(10, 8, c.dx, c.dy);
    EXPECT_EQ(r.Image, (Rect{c.dx, c.dy, c.dx + 10, c.dy + 8}));
    EXPECT_EQ(r.Kept, c.kept);
    EXPECT_EQ(r.UncoveredHorz, c.uncoveredHorz);
    EXPECT_EQ(r.UncoveredVert, c.uncoveredVert);
    EXPECT_EQ(r.NewHorz, c.newHorz);
    EXPECT_EQ(r.NewVert, c.newVert);
    // Old area = kept + uncovered, new area = kept + new, without overlaps.
    auto area = [](const Rect& x) { return x.IsEmpty() ? 0 : x.Width() * x.Height(); };
    EXPECT_EQ(area(r.Kept) + area(r.UncoveredHorz) + area(r.UncoveredVert), 80);
    EXPECT_EQ(area(r.Kept) + area(r.NewHorz) + area(r.NewVert), 80);
  }
}

TEST_F(DragImageTest, BlendsWithConstantAlphaAndGivesTheScreenBack) {
  std::unique_ptr<TLTDragImage> image = TLTDragImage::ForTree(nullptr);
  // Without fading the alpha is constant: red at 200 of 256 over the screen.
  image->Fade = false;
  PrepareAt(*image, {30, 40});
  image->ShowOnScreen();
  ASSERT_TRUE(image->Visible());
  EXPECT_EQ(image->ScreenRectOfImage(), (Rect{30, 40, 50, 50}));
  // Red at 200 of 256 over the background's own pixel.
  const Color under = RGB(35, 45, 80);
  const Color shown = ScreenPixel(35, 45);
  // The red byte is (255·200 + 35·56) / 256; the picture has no green, so the green byte is only
  // 45·56 / 256.
  EXPECT_EQ(shown & 0xFF, (255 * 200 + (under & 0xFF) * 56) / 256u);
  EXPECT_EQ(shown >> 8 & 0xFF, (under >> 8 & 0xFF) * 56 / 256u);
  // The pixel just left of the image keeps its pattern value RGB(29, 45, 74).
  EXPECT_EQ(ScreenPixel(29, 45), RGB(29, 45, 74)) << "nothing outside the image";
  image->HideFromScreen();
  EXPECT_FALSE(image->Visible());
  EXPECT_TRUE(image->ScreenRectOfImage().IsEmpty());
  EXPECT_TRUE(BackgroundIntact());
}

TEST_F(DragImageTest, HidingAnImageNeverShownLeavesTheScreenAlone) {
  TLTDragImage image(nullptr);
  PrepareAt(image, {30, 40});
  // Neither hiding nor finishing draws anything on the screen for an image that was never shown.
  backend->ScreenDrawing().clear();
  image.HideFromScreen();
  image.FinishDrag();
  EXPECT_TRUE(backend->ScreenDrawing().empty());
  EXPECT_TRUE(BackgroundIntact());
}

TEST_F(DragImageTest, MovesSmallAndLargeRestoreWhatTheImageLeaves) {
  std::unique_ptr<TLTDragImage> image = TLTDragImage::ForTree(nullptr);
  image->Fade = false;
  PrepareAt(*image, {30, 40});
  image->ShowOnScreen();
  const Color firstShown = ScreenPixel(40, 45);
  // Small moves in every direction, then one larger than the image.
  for (Point to : {Point{38, 48}, Point{31, 43}, Point{31, 52}, Point{80, 90}}) {
    image->MoveImageTo(to);
    const Point corner = image->ImagePosition();
    // Each move puts the top left at the cursor minus the hotspot.
    EXPECT_EQ(corner, (Point{to.x - 5, to.y - 5}));
    // The pixel under the image's same place shows the same blend of the picture over its background.
    const Color under = RGB(corner.x + 10, corner.y + 5, (corner.x + corner.y + 15) & 0xFF);
    EXPECT_EQ(ScreenPixel(corner.x + 10, corner.y + 5) & 0xFF, (255 * 200 + (under & 0xFF) * 56) / 256u);
  }
  // By the last move the image is far away, so 40,45 shows the background again.
  EXPECT_NE(firstShown, ScreenPixel(40, 45));
  image->FinishDrag();
  EXPECT_TRUE(BackgroundIntact());
}

TEST_F(DragImageTest, AMoveAlongARestrictedAxisIsNoMove) {
  TLTDragImage image(nullptr);
  image.MoveRestriction = dmrHorizontalOnly;
  PrepareAt(image, {30, 40});
  EXPECT_FALSE(image.WillMove({60, 60})) << "not visible";
  image.ShowOnScreen();
  // The cursor was at x 35, so a purely vertical move is no move along the allowed axis; x 36
  // moves the image, and its y stays 40.
  EXPECT_FALSE(image.WillMove({35, 70}));
  EXPECT_TRUE(image.WillMove({36, 70}));
  image.MoveImageTo({36, 70});
  EXPECT_EQ(image.ImagePosition(), (Point{31, 40}));
  image.FinishDrag();
  EXPECT_TRUE(BackgroundIntact());
}

TEST_F(DragImageTest, TheHeadersImageIsDarkenedBeforeBlendingAndAColourKeyIsSeeThrough) {
  std::unique_ptr<TLTDragImage> header = TLTDragImage::ForHeader(nullptr);
  picture.SetPixel(0, 0, clWhite);
  header->ColorKey = clWhite;
  PrepareAt(*header, {30, 40});
  // The white keyed pixel gets alpha 0.
  EXPECT_EQ(header->AlphaImage().ScanLine(0)[0] >> 24, 0u);
  // The header's red is darkened from 255 to 205 before blending.
  EXPECT_EQ(header->AlphaImage().Pixel(3, 3), RGB(205, 0, 0));
  header->ShowOnScreen();
  // The keyed pixel leaves the screen's own pattern value RGB(30, 40, 70) showing.
  EXPECT_EQ(ScreenPixel(30, 40), RGB(30, 40, 70)) << "the keyed pixel shows the screen";
  header->FinishDrag();
  EXPECT_TRUE(BackgroundIntact());
}

TEST_F(DragImageTest, AFadingImageFindsItsColourKeyBeforeTheBias) {
  std::unique_ptr<TLTDragImage> image = TLTDragImage::ForTree(nullptr);
  picture.SetPixel(picture.Width() / 2, picture.Height() / 2, clWhite);
  image->ColorKey = clWhite;
  // The bias darkens red to 205, as the last check shows, yet the white centre is still matched
  // against the key before the bias is applied.
  image->PreBlendBias = -50;
  PrepareAt(*image, {30, 40});
  const int cx = picture.Width() / 2, cy = picture.Height() / 2;
  EXPECT_EQ(image->AlphaImage().ScanLine(cy)[cx] >> 24, 0u) << "the keyed centre stays see-through";
  // The centre is opaque in a fading image, so its neighbour stays close to full alpha.
  EXPECT_GT(image->AlphaImage().ScanLine(cy)[cx + 1] >> 24, 128u) << "its neighbour is all but opaque";
  EXPECT_EQ(image->AlphaImage().Pixel(cx + 1, cy), RGB(205, 0, 0)) << "and darkened";
  image->FinishDrag();
}

}  // namespace

}  // namespace drag_image_test
