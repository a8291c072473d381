// The drag image's areas: what a move keeps, uncovers and newly covers,
// the faded alpha channel, and the saved background kept current while
// the tree repaints under the image.
#include <algorithm>
#include <cmath>

#include "toolkit/graphics/canvas.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

TLTMoveRects MoveRectangles(int width, int height, int dx, int dy) {
  TLTMoveRects r;
  r.Image = {dx, dy, dx + width, dy + height};
  r.Kept = Rect{0, 0, width, height}.Intersect(r.Image);
  if (r.Kept.IsEmpty()) r.Kept = {};
  const int keptTop = std::max(dy, 0);
  const int keptBottom = std::min(height + dy, height);
  if (dy > 0) {
    r.UncoveredHorz = {0, 0, width, dy};
    r.NewHorz = {dx, height, dx + width, height + dy};
  } else if (dy < 0) {
    r.UncoveredHorz = {0, height + dy, width, height};
    r.NewHorz = {dx, dy, dx + width, 0};
  }
  if (dx > 0) {
    r.UncoveredVert = {0, keptTop, dx, keptBottom};
    r.NewVert = {width, keptTop, width + dx, keptBottom};
  } else if (dx < 0) {
    r.UncoveredVert = {width + dx, keptTop, width, keptBottom};
    r.NewVert = {dx, keptTop, 0, keptBottom};
  }
  return r;
}

void FadedAlphaChannel(Bitmap& image, Color colorKey) {
  const int width = image.Width();
  const int height = image.Height();
  const double m = std::max(width, height);
  if (m <= 0) return;
  const std::uint32_t key = Bitmap::ToPixel(colorKey) & 0xFFFFFF;
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = image.ScanLine(y);
    const double fy = (y - height / 2) / m;
    for (int x = 0; x < width; ++x) {
      const double fx = (x - width / 2) / m;
      auto alpha = static_cast<std::uint32_t>(std::lround(255 * std::exp(-8 * std::sqrt(fx * fx + fy * fy))));
      if (colorKey != clNone && (row[x] & 0xFFFFFF) == key) alpha = 0;
      row[x] = (row[x] & 0xFFFFFF) | alpha << 24;
    }
  }
}

void TLTDragImage::RecaptureBackground(TBaseLazyTree* tree, const Rect& rect, const Region* region, bool updateNow,
                                       bool repaintFrame) {
  if (!Visible() || !tree || !tree->HandleAllocated()) return;
  const Point origin = tree->ClientToScreen({0, 0});
  const Rect image = ScreenRectOfImage();
  Canvas& target = restoreImage_.GetCanvas();
  if (region) {
    target.SetClipRegion(region->Offset(origin.x - image.left, origin.y - image.top));
  } else {
    target.RemoveClip();
  }
  // The tree's content as it paints now, then the part under the image.
  const Rect area = rect.Offset(origin.x, origin.y).Intersect(image);
  if (!area.IsEmpty()) {
    Bitmap content(tree->ClientWidth(), tree->ClientHeight());
    // The paint goes into a picture: the image stays on the screen meanwhile.
    states_.Exclude(disVisible);
    try {
      tree->PaintTo(content.GetCanvas());
    } catch (...) {
      states_.Include(disVisible);
      throw;
    }
    states_.Include(disVisible);
    target.CopyRect(area.Offset(-image.left, -image.top), content.GetCanvas(), area.Offset(-origin.x, -origin.y));
  }
  // The header, which the tree draws in its frame right above the client area.
  const Rect frame = repaintFrame ? tree->HeaderFrameRect() : Rect{};
  const Point at = tree->ClientToScreen({0, -frame.Height()});
  const Rect header = Rect{at.x, at.y, at.x + frame.Width(), at.y + frame.Height()}.Intersect(image);
  if (!frame.IsEmpty() && !header.IsEmpty()) {
    Bitmap face(frame.Width(), frame.Height());
    tree->PaintHeaderFrame(&face.GetCanvas());
    target.CopyRect(header.Offset(-image.left, -image.top), face.GetCanvas(), header.Offset(-at.x, -at.y));
  }
  target.RemoveClip();
  if (updateNow) DrawBlended(restoreImage_, imagePosition_);
}

}  // namespace treeview
