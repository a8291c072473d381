/*
 * Mixes 32-bit pixels channel by channel. BlendRect clips the requested rectangle to the bitmaps
 * and picks an alpha for each pixel from the mode. It hands each source and target pixel to Mix,
 * whose result goes back into the target. ColorForBlend prepares a colour for the colour-only
 * mode, and ColorAsPixel puts that colour into pixel byte order.
 */
#include "treeview/graphics/blend.h"

#include <algorithm>

namespace treeview {

using namespace toolkit;

namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

// One pixel: (source × a + target × (256 - a)) / 256 plus the bias, per channel.
std::uint32_t Mix(std::uint32_t source, std::uint32_t target, std::uint32_t a, std::uint32_t bias) {
  std::uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // All four bytes are mixed, alpha included. For example, a = 128, source 200 and target 100
    // give (25600 + 12800) / 256 = 150; the bias byte is then added, and anything above 255 is cut
    // to 255.
    const std::uint32_t value =
        (Channel(source, shift) * a + Channel(target, shift) * (256 - a)) / 256 + Channel(bias, shift);
    result |= std::min<std::uint32_t>(value, 255) << shift;
  }
  return result;
}

// A colour value ($AABBGGRR) as a pixel ($AARRGGBB).
std::uint32_t ColorAsPixel(std::uint32_t color) {
  // Green and alpha stay where they are while bytes 0 and 2 swap: 0x00FF8000 becomes 0x000080FF.
  return (color & 0xFF00FF00u) | (color & 0xFF) << 16 | (color >> 16 & 0xFF);
}

}  // namespace

Color ColorForBlend(Color color) {
  if (color == clNone) return -1;
  if (color == clDefault) return static_cast<Color>(0xFF000000u);
  return ColorToRgb(color);
}

void BlendRect(const Bitmap* source, Bitmap& target, Rect r, Point p, TBlendKind mode, int alpha,
               std::uint32_t bias) {
  if (r.IsEmpty()) return;
  // Alpha is clamped here, so the 256 - a in Mix never wraps.
  const auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0, 255));
  const Rect targetBounds{0, 0, target.Width(), target.Height()};
  if (mode == bmConstantAlphaAndColor) {
    const Rect area = r.Intersect(targetBounds);
    if (area.IsEmpty()) return;
    // In this mode the bias is the colour, and nothing is added to the result.
    const std::uint32_t color = ColorAsPixel(bias);
    for (int y = area.top; y < area.bottom; ++y) {
      std::uint32_t* row = target.ScanLine(y);
      for (int x = area.left; x < area.right; ++x) row[x] = Mix(color, row[x], a, 0);
    }
    return;
  }
  if (mode != bmConstantAlpha && mode != bmPerPixelAlpha && mode != bmMasterAlpha) return;
  if (!source || source->Empty() || target.Empty()) return;
  // The source part that exists, then the part of it whose target exists.
  const int dx = p.x - r.left;
  // dx, dy map source to target coordinates: with r.left = 10 and p.x = 0, target x reads source x
  // + 10.
  const int dy = p.y - r.top;
  Rect area = r.Intersect({0, 0, source->Width(), source->Height()});
  area = area.Offset(dx, dy).Intersect(targetBounds);
  if (area.IsEmpty()) return;
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* from = source->ScanLine(y - dy);
    std::uint32_t* to = target.ScanLine(y);
    for (int x = area.left; x < area.right; ++x) {
      const std::uint32_t pixel = from[x - dx];
      std::uint32_t effective = a;
      if (mode == bmPerPixelAlpha)
        effective = pixel >> 24;
      else if (mode == bmMasterAlpha)
        effective = (pixel >> 24) * a / 256;
      to[x] = Mix(pixel, to[x], effective, bias);
    }
  }
}

}  // namespace treeview
