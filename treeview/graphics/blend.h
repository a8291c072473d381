// Alpha blending of 32-bit pixels between two bitmaps (or of a colour into
// one), in the four ways the tree's painting mixes images, selections and
// drag images.
#pragma once
#include <cstdint>

#include "toolkit/graphics/bitmap.h"

namespace treeview {

enum TBlendKind {
  bmConstantAlpha,          // one alpha for every pixel
  bmPerPixelAlpha,          // each source pixel's own alpha
  bmMasterAlpha,            // each source pixel's alpha scaled by one alpha
  bmConstantAlphaAndColor,  // the target mixed with a colour
};

// A colour as the blending wants it: system colours resolved, clNone as all
// bits set, clDefault as opaque black.
toolkit::Color ColorForBlend(toolkit::Color color);

// Blends the rectangle r of source onto target at p. alpha is 0..255; bias
// holds one byte per channel (pixel order: blue, green, red, alpha) added to
// each result. bmConstantAlphaAndColor mixes the colour in bias (a value of
// ColorForBlend) into r of target itself and needs no source. Only pixels
// inside both bitmaps are read or written, whatever rectangle is asked for.
void BlendRect(const toolkit::Bitmap* source, toolkit::Bitmap& target, toolkit::Rect r, toolkit::Point p,
               TBlendKind mode, int alpha, std::uint32_t bias);

}  // namespace treeview
