// A drag image shown over a tree whose window changes under it: the image's
// saved background takes the tree's new picture (and its header's), so the
// screen comes back right when the image goes, and the tree redraws around
// the image without taking it off the screen.
#include <gtest/gtest.h>

#include <memory>

#include "tests/treeview/label_tree.h"
#include "toolkit/controls/form.h"
#include "toolkit/core/messages.h"
#include "toolkit/graphics/canvas.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/header/lt_header.h"

using namespace treeview;
using toolkit::Point;
using toolkit::Rect;

namespace drag_image_recapture_test {

class RecaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &toolkit::headless::Install();
    form = std::make_unique<toolkit::Form>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    tree = std::make_unique<LabelTree>(nullptr);
    tree->SetBounds(20, 20, 300, 150);
    tree->SetParent(form.get());
    TLTHeaderOptions options = tree->Header().Options();
    options.Include(hoVisible);
    tree->Header().SetOptions(options);
    tree->Header().Columns().Add()->SetText(u"Name");
    form->Show();
    backend->PumpAll();
    screen.SetDevice(backend->ScreenDevice());
    picture.SetSize(60, 40);
    picture.Fill(toolkit::clBlue);
  }
  void TearDown() override {
    image.reset();
    tree.reset();
    form.reset();
  }
  // A tree's drag image shown with its top left at a client point.
  void ShowAt(Point client) {
    image = TLTDragImage::ForTree(tree.get());
    const Point at = tree->ClientToScreen(client);
    image->PrepareImagesAt(picture, at, at);
    image->ShowOnScreen();
  }
  toolkit::Color ScreenAt(Point client) const {
    const Point p = tree->ClientToScreen(client);
    return screen.Pixel(p.x, p.y);
  }

  toolkit::headless::HeadlessBackend* backend = nullptr;
  std::unique_ptr<toolkit::Form> form;
  std::unique_ptr<LabelTree> tree;
  std::unique_ptr<TLTDragImage> image;
  toolkit::Canvas screen;
  toolkit::Bitmap picture;
};

}  // namespace drag_image_recapture_test

using drag_image_recapture_test::RecaptureTest;

TEST_F(RecaptureTest, TheSavedBackgroundTakesWhatTheTreeNowShowsUnderTheImage) {
  // The headless screen is black where no image was drawn: the image saved black.
  ShowAt({100, 50});
  tree->SetColor(toolkit::clRed);
  // Only the left half of the image, as a region of client coordinates.
  const toolkit::Region left(Rect{100, 50, 130, 90});
  image->RecaptureBackground(tree.get(), tree->ClientRect(), &left, false);
  image->HideFromScreen();
  EXPECT_EQ(ScreenAt({110, 60}), toolkit::clRed);
  EXPECT_EQ(ScreenAt({140, 60}), toolkit::clBlack) << "outside the region";

  // The whole image, now also over the header: with the frame the header's
  // face comes in too, nothing of it without.
  ShowAt({100, -10});
  tree->Header().SetBackground(toolkit::clLime);
  image->RecaptureBackground(tree.get(), tree->ClientRect(), nullptr, false);
  image->HideFromScreen();
  EXPECT_EQ(ScreenAt({150, -2}), toolkit::clBlack);
  EXPECT_EQ(ScreenAt({150, 20}), toolkit::clRed);
  ShowAt({100, -10});
  image->RecaptureBackground(tree.get(), {}, nullptr, false, true);
  image->HideFromScreen();
  EXPECT_NE(ScreenAt({150, -2}), toolkit::clBlack);
  EXPECT_EQ(ScreenAt({150, 20}), toolkit::clRed) << "the client area was not asked for: as it was";

  // An image that is not shown keeps nothing.
  image->RecaptureBackground(tree.get(), tree->ClientRect(), nullptr, true, true);
  EXPECT_FALSE(image->Visible());
}

TEST_F(RecaptureTest, TheTreeRedrawsAroundItsShownImageWithoutTakingItOff) {
  tree->Build("abc");
  // The tree's own image is one of the images shown over it.
  tree->DragImage().PrepareImagesAt(picture, tree->ClientToScreen({100, -10}), {0, 0});
  tree->DragImage().ShowOnScreen();
  // Windows never reach the headless screen: painting around the image
  // leaves it the black it saved.
  tree->SetColor(toolkit::clRed);
  tree->Header().SetBackground(toolkit::clLime);
  backend->PumpAll();
  backend->ScreenDrawing().clear();
  tree->UpdateWindowAndDragImage(tree->ClientRect(), true);
  // Drawn once over its new background, never put back off the screen.
  EXPECT_TRUE(tree->DragImage().Visible());
  EXPECT_EQ(backend->ScreenDrawing().size(), 1u);
  tree->DragImage().HideFromScreen();
  const Point p = tree->ClientToScreen({150, 20});
  EXPECT_EQ(screen.Pixel(p.x, p.y), toolkit::clRed);
  const Point h = tree->ClientToScreen({150, -2});
  EXPECT_NE(screen.Pixel(h.x, h.y), toolkit::clBlack);
}

TEST_F(RecaptureTest, ADraggedCaptionStaysOverTheHeaderItsDropMarksChange) {
  for (const char16_t* text : {u"Size", u"Date"}) tree->Header().Columns().Add()->SetText(text);
  backend->PumpAll();
  auto screenPoint = [&](int x) {
    const Point p = tree->ClientToScreen({x, -10});
    return toolkit::PackPoint(p.x, p.y);
  };
  auto move = [&](int x) { tree->Perform(toolkit::msg::MouseMove, toolkit::mkLButton, toolkit::PackPoint(x, -10)); };
  tree->Perform(toolkit::msg::NcLButtonDown, 18, screenPoint(20));
  move(30);
  ASSERT_TRUE(tree->Header().States().Has(hsDragging));
  TLTDragImage& caption = tree->Header().DragImage();
  ASSERT_TRUE(caption.Visible());
  // Over the next column the drop target changes: the header is drawn again
  // at once, under the caption's image too, which never leaves the screen.
  move(52);
  ASSERT_EQ(tree->Header().Columns().DropTarget, 1);
  EXPECT_TRUE(caption.Visible());
  const Rect r = caption.ScreenRectOfImage();
  caption.HideFromScreen();
  // The headless screen shows no window: what is not black there came from
  // the header's face recaptured under the image.
  int face = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) face += screen.Pixel(x, y) != toolkit::clBlack;
  EXPECT_GT(face, 0);
  tree->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(52, -10));
}
