/*
 * Tests PaintGradient on the headless backend, checking both the fill rectangles the backend
 * records and the pixels left in the bitmap. A fixture installs the backend before each test. Each
 * test clears the recorded offscreen drawing before painting, so only that call's fills are
 * counted.
 */
#include <gtest/gtest.h>

#include "editor/draw/gradient.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/headless_backend.h"
#include "toolkit/headless/recording_device.h"

namespace gradient_test {

using namespace toolkit;

namespace {

class Gradient : public ::testing::Test {
 protected:
  void SetUp() override { backend = &headless::Install(); }
  headless::HeadlessBackend* backend = nullptr;
};

TEST_F(Gradient, BandsRunFromTheStartColourToTheEndColour) {
  Bitmap bitmap(10, 4);
  backend->OffscreenDrawing().clear();
  // Three steps across a width of 10 give bands 3, 4 and 3 wide. The middle band is halfway from
  // black to red, Rgb(128,0,0), which the recorder names clMaroon.
  editor::PaintGradient(bitmap.GetCanvas(), clBlack, clRed, 3, {0, 0, 10, 4}, true);
  EXPECT_EQ(headless::Summaries(backend->OffscreenDrawing()),
            "FillRect(0,0,3,4) brush=clBlack\n"
            "FillRect(3,0,7,4) brush=clMaroon\n"
            "FillRect(7,0,10,4) brush=clRed\n");
  EXPECT_EQ(bitmap.GetCanvas().Pixel(0, 0), clBlack);
  EXPECT_EQ(bitmap.GetCanvas().Pixel(5, 3), Rgb(128, 0, 0));
  EXPECT_EQ(bitmap.GetCanvas().Pixel(9, 0), clRed);
}

TEST_F(Gradient, VerticalBandsAndFallingChannels) {
  Bitmap bitmap(4, 20);
  backend->OffscreenDrawing().clear();
  // With the last argument false, the bands stack downward inside the rectangle, starting at its
  // top of 10. So two steps split rows 10 to 20 at 15.
  editor::PaintGradient(bitmap.GetCanvas(), clWhite, clNavy, 2, {1, 10, 4, 20}, false);
  EXPECT_EQ(headless::Summaries(backend->OffscreenDrawing()),
            "FillRect(1,10,4,15) brush=clWhite\n"
            "FillRect(1,15,4,20) brush=clNavy\n");
}

TEST_F(Gradient, StepsAreHeldBetweenTwoAnd256) {
  Bitmap bitmap(300, 2);
  // A step count of 1 or -5 is raised to 2 bands, and 1000 is cut to 256. The bitmap is 300 wide,
  // so 256 bands still fit.
  for (const auto& [steps, bands] : {std::pair{1, 2u}, {-5, 2u}, {1000, 256u}, {256, 256u}}) {
    backend->OffscreenDrawing().clear();
    editor::PaintGradient(bitmap.GetCanvas(), clBtnFace, clWindow, steps, {0, 0, 300, 2}, true);
    EXPECT_EQ(backend->OffscreenDrawing().size(), bands) << steps;
  }
  // System colours are resolved first.
  EXPECT_EQ(bitmap.GetCanvas().Pixel(0, 0), ColorToRgb(clBtnFace));
  EXPECT_EQ(bitmap.GetCanvas().Pixel(299, 0), ColorToRgb(clWindow));
}

}  // namespace

}  // namespace gradient_test
