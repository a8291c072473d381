/*
 * Shows a translucent drag picture by drawing straight onto the screen. PrepareImagesAt copies the
 * picture and gives alphaImage_ its alpha channel. ShowOnScreen saves the screen underneath in
 * restoreImage_ and blends over it, MoveImageTo follows the mouse, and HideFromScreen puts the
 * saved screen back. When the backend's drag image source accepts the data, the system draws the
 * picture and these bitmaps stay unfilled. The disPrepared and disVisible flags make each step
 * take effect only in that order.
 */
#include "treeview/graphics/drag_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "toolkit/graphics/backend.h"
#include "toolkit/graphics/canvas.h"
#include "treeview/graphics/blend.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

void CopyPixels(const Bitmap& from, Bitmap& to) {
  to.SetSize(from.Width(), from.Height());
  for (int y = 0; y < from.Height(); ++y) std::copy_n(from.ScanLine(y), from.Width(), to.ScanLine(y));
}

// Adds a signed bias to the colour channels of every pixel, within 0..255.
void ApplyBias(Bitmap& image, int bias) {
  // For example, a bias of -50 on 30 gives 0, and +50 on 230 gives 255.
  if (bias == 0) return;
  for (int y = 0; y < image.Height(); ++y) {
    std::uint32_t* row = image.ScanLine(y);
    for (int x = 0; x < image.Width(); ++x) {
      std::uint32_t pixel = row[x] & 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const int channel = std::clamp(static_cast<int>(row[x] >> shift & 0xFF) + bias, 0, 255);
        pixel |= static_cast<std::uint32_t>(channel) << shift;
      }
      row[x] = pixel;
    }
  }
}

void CaptureScreen(const Rect& area, Bitmap& into, Point at) {
  if (area.IsEmpty()) return;
  Canvas screen;
  screen.SetDevice(CurrentBackend().ScreenDevice());
  into.GetCanvas().CopyRect({at.x, at.y, at.x + area.Width(), at.y + area.Height()}, screen, area);
}

void PutOnScreen(Bitmap& from, const Rect& part, Point screenPoint) {
  if (part.IsEmpty()) return;
  Canvas screen;
  screen.SetDevice(CurrentBackend().ScreenDevice());
  screen.CopyRect({screenPoint.x, screenPoint.y, screenPoint.x + part.Width(), screenPoint.y + part.Height()},
                  from.GetCanvas(), part);
}

}  // namespace

TLTDragImage::TLTDragImage(TBaseLazyTree* owner) : owner_(owner) {}

TLTDragImage::~TLTDragImage() = default;

std::unique_ptr<TLTDragImage> TLTDragImage::ForTree(TBaseLazyTree* owner) {
  auto image = std::make_unique<TLTDragImage>(owner);
  // Transparency is the alpha handed to BlendRect, so a higher value is more opaque: 200 keeps
  // about 78% of the picture.
  image->Transparency = 200;
  image->Fade = true;
  return image;
}

std::unique_ptr<TLTDragImage> TLTDragImage::ForHeader(TBaseLazyTree* owner) {
  auto image = std::make_unique<TLTDragImage>(owner);
  image->Transparency = 140;
  image->PreBlendBias = -50;
  return image;
}

void TLTDragImage::PrepareImages(const Bitmap& dragImage, Point hotSpot, DataObject* data) {
  const Point mouse = CurrentBackend().CursorPos();
  // For example, mouse (300, 200) with hot spot (10, 5) puts the top left at (290, 195).
  PrepareImagesAt(dragImage, {mouse.x - hotSpot.x, mouse.y - hotSpot.y}, mouse, data);
}

void TLTDragImage::PrepareImagesAt(const Bitmap& dragImage, Point position, Point mouse, DataObject* data) {
  // A drag started before this one may still be on the screen.
  HideFromScreen();
  // The previous system source and flag are cleared first, so a failed attempt leaves neither
  // behind.
  system_.reset();
  states_.Exclude(disSystemSupport);
  imagePosition_ = position;
  lastPosition_ = mouse;
  if (data) {
    std::unique_ptr<DragImageSource> system = CurrentBackend().CreateDragImageSource();
    // The hot spot given to the system is the mouse's offset inside the picture.
    if (system && system->SetDragImage(*data, dragImage, {mouse.x - position.x, mouse.y - position.y}, ColorKey)) {
      system_ = std::move(system);
      states_.Include(disSystemSupport);
      // This returns before disPrepared is set, so ShowOnScreen and HideFromScreen do nothing
      // while the system draws.
      return;
    }
  }
  CopyPixels(dragImage, dragImage_);
  CopyPixels(dragImage, alphaImage_);
  // The colour key names the picture's own colour: it is found before the bias changes it.
  if (Fade) {
    FadedAlphaChannel(alphaImage_, ColorKey);
  } else {
    const std::uint32_t key = Bitmap::ToPixel(ColorKey) & 0xFFFFFF;
    for (int y = 0; y < dragImage.Height(); ++y) {
      const std::uint32_t* from = dragImage.ScanLine(y);
      std::uint32_t* to = alphaImage_.ScanLine(y);
      for (int x = 0; x < dragImage.Width(); ++x) {
        // Only the colour bytes are compared. With clNone no pixel is keyed and every alpha
        // becomes 0xFF.
        const bool keyed = ColorKey != clNone && (from[x] & 0xFFFFFF) == key;
        to[x] = (to[x] & 0xFFFFFF) | (keyed ? 0u : 0xFF000000u);
      }
    }
  }
  // ApplyBias leaves alpha alone, so the mask just built survives.
  ApplyBias(alphaImage_, PreBlendBias);
  states_.Include(disPrepared);
}

void TLTDragImage::DrawBlended(const Bitmap& background, Point position) {
  Bitmap combined;
  // Blending into a copy keeps restoreImage_ as the plain screen that HideFromScreen needs.
  CopyPixels(background, combined);
  // Master alpha is used when the alpha varies by pixel (faded or keyed): pixel alpha 255 at
  // Transparency 200 gives 199.
  const TBlendKind mode = Fade || ColorKey != clNone ? bmMasterAlpha : bmConstantAlpha;
  BlendRect(&alphaImage_, combined, {0, 0, alphaImage_.Width(), alphaImage_.Height()}, {0, 0}, mode, Transparency,
            0);
  ApplyBias(combined, PostBlendBias);
  PutOnScreen(combined, {0, 0, combined.Width(), combined.Height()}, position);
}

void TLTDragImage::ShowOnScreen() {
  // A second show is refused, because capturing while visible would save the picture itself as
  // background.
  if (!states_.Has(disPrepared) || states_.Has(disVisible)) return;
  restoreImage_.SetSize(alphaImage_.Width(), alphaImage_.Height());
  CaptureScreen(ScreenRectAt(imagePosition_), restoreImage_, {0, 0});
  DrawBlended(restoreImage_, imagePosition_);
  states_.Include(disVisible);
}

void TLTDragImage::HideFromScreen() {
  if (!states_.Has(disPrepared) || !states_.Has(disVisible)) return;
  states_.Exclude(disVisible);
  PutOnScreen(restoreImage_, {0, 0, restoreImage_.Width(), restoreImage_.Height()}, imagePosition_);
}

Point TLTDragImage::Restricted(Point point) const {
  // A horizontal-only drag keeps y at its last value, so only x moves.
  if (MoveRestriction == dmrHorizontalOnly) point.y = lastPosition_.y;
  if (MoveRestriction == dmrVerticalOnly) point.x = lastPosition_.x;
  return point;
}

bool TLTDragImage::WillMove(Point point) const {
  if (!Visible()) return false;
  const Point target = Restricted(point);
  return target.x != lastPosition_.x || target.y != lastPosition_.y;
}

void TLTDragImage::MoveImageTo(Point point, bool force) {
  const Point target = Restricted(point);
  const int dx = target.x - lastPosition_.x;
  const int dy = target.y - lastPosition_.y;
  if (dx == 0 && dy == 0 && !force) return;
  lastPosition_ = target;
  const Point old = imagePosition_;
  imagePosition_ = {old.x + dx, old.y + dy};
  // Positions follow the mouse even while hidden, so a later ShowOnScreen draws at the right spot.
  if (!Visible()) return;
  const int width = alphaImage_.Width();
  const int height = alphaImage_.Height();
  // A move of a full width or height shares no pixels with the old area. A zero move, reached only
  // when forced, redraws in place.
  if (std::abs(dx) >= width || std::abs(dy) >= height || (dx == 0 && dy == 0)) {
    // Nothing of the old area stays covered: put it back and start afresh.
    PutOnScreen(restoreImage_, {0, 0, width, height}, old);
    CaptureScreen(ScreenRectAt(imagePosition_), restoreImage_, {0, 0});
    DrawBlended(restoreImage_, imagePosition_);
    return;
  }
  const TLTMoveRects moves = MoveRectangles(width, height, dx, dy);
  Bitmap saved;
  CopyPixels(restoreImage_, saved);
  // The screen gets back what the moved image no longer covers...
  for (const Rect& strip : {moves.UncoveredHorz, moves.UncoveredVert})
    PutOnScreen(saved, strip, {old.x + strip.left, old.y + strip.top});
  // ...the kept background moves with the image, and what it newly covers is
  // taken from the screen.
  restoreImage_.GetCanvas().ScrollDC(-dx, -dy, {0, 0, width, height}, {0, 0, width, height});
  for (const Rect& strip : {moves.NewHorz, moves.NewVert})
    CaptureScreen(strip.Offset(old.x, old.y), restoreImage_, {strip.left - dx, strip.top - dy});
  DrawBlended(restoreImage_, imagePosition_);
}

Rect TLTDragImage::ScreenRectOfImage() const {
  if (!Visible()) return {};
  return ScreenRectAt(imagePosition_);
}

Rect TLTDragImage::ScreenRectAt(Point position) const {
  return {position.x, position.y, position.x + alphaImage_.Width(), position.y + alphaImage_.Height()};
}

void TLTDragImage::FinishDrag() {
  HideFromScreen();
  system_.reset();
  states_.Exclude(disPrepared);
  states_.Exclude(disVisible);
  states_.Exclude(disSystemSupport);
  dragImage_.SetSize(0, 0);
  alphaImage_.SetSize(0, 0);
  restoreImage_.SetSize(0, 0);
}

TDragImageHider::TDragImageHider(TShownDragImages shown, const Rect* screenArea) : hidden_(std::move(shown)) {
  if (screenArea)
    std::erase_if(hidden_.Images,
                  [&](TLTDragImage* image) { return image->ScreenRectOfImage().Intersect(*screenArea).IsEmpty(); });
  // The system's picture is hidden first here and shown again last in the destructor.
  if (hidden_.System) hidden_.System->Show(false);
  for (TLTDragImage* image : hidden_.Images) image->HideFromScreen();
}

TDragImageHider::~TDragImageHider() {
  // Shown again in the opposite order, so overlapping images restore right.
  for (auto it = hidden_.Images.rbegin(); it != hidden_.Images.rend(); ++it) (*it)->ShowOnScreen();
  if (hidden_.System) hidden_.System->Show(true);
}

}  // namespace treeview
