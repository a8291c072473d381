// Redrawing part of the tree's window while drag images are shown over it,
// without taking them off the screen: each image's saved background takes
// the new picture and the image is drawn over it at once, and only what the
// images leave uncovered is painted on the window.
#include <vector>

#include "toolkit/graphics/backend.h"
#include "toolkit/graphics/canvas.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// The parts of area that none of the covers holds.
std::vector<Rect> Uncovered(const Rect& area, const std::vector<Rect>& covers) {
  std::vector<Rect> parts;
  if (!area.IsEmpty()) parts.push_back(area);
  for (const Rect& cover : covers) {
    std::vector<Rect> left;
    for (const Rect& r : parts) {
      const Rect cut = r.Intersect(cover);
      if (cut.IsEmpty()) {
        left.push_back(r);
        continue;
      }
      for (const Rect& piece : {Rect{r.left, r.top, r.right, cut.top}, Rect{r.left, cut.bottom, r.right, r.bottom},
                                Rect{r.left, cut.top, cut.left, cut.bottom}, Rect{cut.right, cut.top, r.right, cut.bottom}})
        if (!piece.IsEmpty()) left.push_back(piece);
    }
    parts = std::move(left);
  }
  return parts;
}

}  // namespace

void TBaseLazyTree::UpdateWindowAndDragImage(const Rect& rect, bool withFrame) {
  if (!HandleAllocated()) return;
  const Rect area = rect.Intersect(ClientRect());
  if (area.IsEmpty() && !withFrame) return;
  const Point origin = ClientToScreen({0, 0});
  std::vector<Rect> covers;
  for (TLTDragImage* image : ShownDragImages().Images) {
    image->RecaptureBackground(this, area, nullptr, true, withFrame);
    covers.push_back(image->ScreenRectOfImage());
  }
  // One paint for each uncovered part, so no paint reaches under an image.
  for (const Rect& part : Uncovered(area.Offset(origin.x, origin.y), covers)) {
    const Rect client = part.Offset(-origin.x, -origin.y);
    CurrentBackend().Invalidate(Handle(), &client, false);
    Update();
  }
  const Rect frame = withFrame ? HeaderFrameRect() : Rect{};
  if (frame.IsEmpty()) return;
  const Point at = ClientToScreen({0, -frame.Height()});
  for (const Rect& part : Uncovered({at.x, at.y, at.x + frame.Width(), at.y + frame.Height()}, covers)) {
    Canvas canvas;
    canvas.SetDevice(CurrentBackend().FrameDevice(Handle()));
    canvas.SetClipRect(part.Offset(frame.left - at.x, frame.top - at.y));
    header_->PaintHeader(canvas, frame);
  }
}

}  // namespace treeview
