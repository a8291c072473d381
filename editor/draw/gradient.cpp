/*
 * Fills a rectangle with bands of colour that step from one colour to another. PaintGradient
 * clamps the step count, gives each band a colour by interpolating every channel with the local
 * MulDiv, and places each band's edges by splitting the rectangle's width or height
 * proportionally. Neighbouring bands share their edges, so they tile the rectangle with no gaps
 * even when its size does not divide evenly by the step count.
 */
#include "editor/draw/gradient.h"

#include <cstdint>

#include "editor/base/positions.h"

namespace editor {
namespace {

// a * b / c rounded half away from zero, with a 64-bit product, as the
// platform's MulDiv does.
int MulDiv(int a, int b, int c) {
  // The 64-bit product keeps a * b from overflowing before the division; for example, MulDiv(1,
  // 255, 2) gives 255 + 1 = 256, then 256 / 2 = 128.
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = c / 2;
  const bool negative = (product < 0) != (c < 0);
  return static_cast<int>((product + (negative ? -half : half)) / c);
}

// k = 0, 1, 2 read the three low bytes, and Rgb gets them back in the same order.
int Channel(toolkit::Color color, int shift) { return static_cast<int>(color >> shift & 0xFF); }

}  // namespace

void PaintGradient(toolkit::Canvas& canvas, toolkit::Color startColor, toolkit::Color endColor, int steps,
                   const toolkit::Rect& rect, bool horizontal) {
  const toolkit::Color from = toolkit::ColorToRgb(startColor);
  const toolkit::Color to = toolkit::ColorToRgb(endColor);
  steps = ClampInt(steps, 2, 256);
  const int size = horizontal ? rect.Width() : rect.Height();
  const int origin = horizontal ? rect.left : rect.top;
  toolkit::Brush& brush = canvas.GetBrush();
  brush.SetStyle(toolkit::BrushStyle::Solid);
  for (int i = 0; i < steps; ++i) {
    int channels[3];
    for (int k = 0; k < 3; ++k) {
      const int start = Channel(from, 8 * k);
      // When i = 0 this gives the start value, and when i = steps - 1 it gives the end value
      // exactly. For example, with steps 3 going from 0 to 255, the middle band gets 0 + MulDiv(1,
      // 255, 2) = 128.
      channels[k] = start + MulDiv(i, Channel(to, 8 * k) - start, steps - 1);
    }
    brush.SetColor(toolkit::Rgb(channels[0], channels[1], channels[2]));
    toolkit::Rect band = rect;
    if (horizontal) {
      // Band i covers i*size/steps up to (i+1)*size/steps, rounded. For size 10 and steps 3, the
      // edges fall at 0, 3, 7 and 10.
      band.left = origin + MulDiv(i, size, steps);
      band.right = origin + MulDiv(i + 1, size, steps);
    } else {
      band.top = origin + MulDiv(i, size, steps);
      band.bottom = origin + MulDiv(i + 1, size, steps);
    }
    canvas.FillRect(band);
  }
}

}  // namespace editor
