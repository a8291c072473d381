/*
 * Holds same-sized images as owned bitmaps, each with the colour that marks its transparent
 * pixels, and draws them on a canvas. Adding cuts a source bitmap into list-wide pieces through
 * MakeEntry; drawing goes through DrawEx, which builds a greyed or blended copy with Compose,
 * fills the background behind masked pixels and then draws any overlay image on top. Every
 * mutation ends in Change, which notifies the registered ChangeLinks and then the list's own
 * OnChange. ChangeLink and ImageList point at each other, and both destructors break that pairing.
 */
#include "toolkit/graphics/image_list.h"

#include <algorithm>

#include "toolkit/core/exceptions.h"

namespace toolkit {

namespace {
// Masked-out pixels take a colour that no image is drawn with.
constexpr Color kMaskedOut = Rgb(0xFE, 0x00, 0xFE);
}  // namespace

ChangeLink::~ChangeLink() {
  if (sender_) sender_->UnRegisterChanges(this);
}

ImageList::ImageList(Component* owner, int width, int height) : Component(owner), width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw InvalidOperation(messages::kImageListSize);
  // -1 marks an overlay slot that names no image.
  std::fill(std::begin(overlays_), std::end(overlays_), -1);
}

ImageList::~ImageList() {
  // Clearing each link's sender keeps links that outlive the list from unregistering with it
  // later.
  for (ChangeLink* link : links_) link->sender_ = nullptr;
}

void ImageList::Assign(const Persistent* source) {
  const auto* other = dynamic_cast<const ImageList*>(source);
  if (!other) {
    Persistent::Assign(source);
    return;
  }
  // Self-assignment returns early, since clearing images_ below would destroy the source images
  // before they are copied.
  if (other == this) return;
  width_ = other->width_;
  height_ = other->height_;
  bkColor_ = other->bkColor_;
  blendColor_ = other->blendColor_;
  drawingStyle_ = other->drawingStyle_;
  std::copy(std::begin(other->overlays_), std::end(other->overlays_), std::begin(overlays_));
  images_.clear();
  for (const Entry& entry : other->images_) {
    // Each bitmap is copied into a new one, so the two lists never share images.
    Entry copy{std::make_unique<Bitmap>(), entry.maskColor};
    copy.image->Assign(entry.image.get());
    images_.push_back(std::move(copy));
  }
  Change();
}

void ImageList::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) throw InvalidOperation(messages::kImageListSize);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  images_.clear();
  // Overlay slots are reset too, because the indices they held name dropped images.
  std::fill(std::begin(overlays_), std::end(overlays_), -1);
  Change();
}

void ImageList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw InvalidOperation(messages::kImageIndexError);
}

ImageList::Entry ImageList::MakeEntry(const Bitmap& source, int left, const Bitmap* mask, Color maskColor) const {
  Entry entry{std::make_unique<Bitmap>(width_, height_), maskColor};
  // Copies at most one list-sized cell starting at column left; the loops stop at the source's
  // edge, so a narrower or shorter source fills only part of the new bitmap.
  for (int y = 0; y < height_ && y < source.Height(); ++y) {
    for (int x = 0; x < width_ && left + x < source.Width(); ++x) {
      Color pixel = source.Pixel(left + x, y);
      // A mask pixel whose low 24 bits are zero hides the source pixel; the top byte is ignored.
      if (mask && (mask->Pixel(left + x, y) & 0xFFFFFF) == 0) pixel = kMaskedOut;
      entry.image->SetPixel(x, y, pixel);
    }
  }
  // With a mask, the entry's mask colour becomes kMaskedOut so Compose recognises the hidden
  // pixels.
  if (mask) entry.maskColor = kMaskedOut;
  return entry;
}

int ImageList::Add(const Bitmap& image, const Bitmap* mask) {
  if (image.Empty()) throw InvalidOperation(messages::kInvalidImage);
  const int first = Count();
  // A 40 pixel wide bitmap in a 16 pixel list gives 40 / 16 = 2 images and drops the last 8
  // columns; one narrower than the list still gives one image.
  const int pieces = std::max(1, image.Width() / width_);
  for (int i = 0; i < pieces; ++i) images_.push_back(MakeEntry(image, i * width_, mask, clNone));
  Change();
  return first;
}

int ImageList::AddMasked(const Bitmap& image, Color maskColor) {
  if (image.Empty()) throw InvalidOperation(messages::kInvalidImage);
  const int first = Count();
  const int pieces = std::max(1, image.Width() / width_);
  // The mask colour is converted to RGB here, since Compose compares it directly with pixel
  // values.
  for (int i = 0; i < pieces; ++i) images_.push_back(MakeEntry(image, i * width_, nullptr, ColorToRgb(maskColor)));
  Change();
  return first;
}

void ImageList::Replace(int index, const Bitmap& image, const Bitmap* mask) {
  CheckIndex(index);
  // Only the leftmost cell of the bitmap is used.
  images_[static_cast<std::size_t>(index)] = MakeEntry(image, 0, mask, clNone);
  Change();
}

void ImageList::Delete(int index) {
  CheckIndex(index);
  images_.erase(images_.begin() + index);
  // Overlays keep naming the same images.
  for (int& overlay : overlays_) overlay = overlay == index ? -1 : overlay > index ? overlay - 1 : overlay;
  Change();
}

void ImageList::Clear() {
  images_.clear();
  std::fill(std::begin(overlays_), std::end(overlays_), -1);
  Change();
}

void ImageList::GetBitmap(int index, Bitmap& image) const {
  CheckIndex(index);
  image.Assign(images_[static_cast<std::size_t>(index)].image.get());
}

std::unique_ptr<Bitmap> ImageList::Compose(const Entry& entry, Color foreground, unsigned style,
                                           bool enabled) const {
  auto image = std::make_unique<Bitmap>(width_, height_);
  // Blend50 wins when both blend bits are set, giving 128 of 256 parts; Blend25 gives 64.
  const unsigned blend = style & ild::Blend50 ? 128 : style & ild::Blend25 ? 64 : 0;
  const Color mixWith = ColorToRgb(foreground == clDefault ? clHighlight : foreground);
  for (int py = 0; py < height_; ++py) {
    for (int px = 0; px < width_; ++px) {
      Color c = entry.image->Pixel(px, py);
      // Masked pixels are matched before greying or blending, so they always come out as
      // kMaskedOut.
      if (c == entry.maskColor) {
        image->SetPixel(px, py, kMaskedOut);
        continue;
      }
      if (!enabled) {
        // Weighted grey, halved and raised by 96, keeps levels between 96 for black and 223 for
        // white: 255 * 100 / 100 / 2 + 96 = 223.
        const int level = (RedOf(c) * 30 + GreenOf(c) * 59 + BlueOf(c) * 11) / 100 / 2 + 96;
        c = Rgb(level, level, level);
      }
      if (blend && foreground != clNone) {
        const auto mix = [blend](int own, int other) {
          // Own 200 mixed with 0 at blend 128 gives (200 * 128 + 0 * 128) / 256 = 100.
          return static_cast<int>((static_cast<unsigned>(own) * (256 - blend) + static_cast<unsigned>(other) * blend) /
                                  256);
        };
        c = Rgb(mix(RedOf(c), RedOf(mixWith)), mix(GreenOf(c), GreenOf(mixWith)), mix(BlueOf(c), BlueOf(mixWith)));
      }
      image->SetPixel(px, py, c);
    }
  }
  return image;
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index, bool enabled) const {
  DrawEx(canvas, x, y, index, bkColor_, blendColor_, DrawingStyleFlags(), enabled);
}

void ImageList::DrawEx(Canvas& canvas, int x, int y, int index, Color background, Color foreground, unsigned style,
                       bool enabled) const {
  // Out-of-range indices draw nothing here instead of throwing.
  if (index < 0 || index >= Count()) return;
  const Entry& entry = images_[static_cast<std::size_t>(index)];
  const Rect dest = MakeBounds(x, y, width_, height_);
  const Rect whole{0, 0, width_, height_};
  const std::unique_ptr<Bitmap> image = Compose(entry, foreground, style, enabled);
  const bool masked = entry.maskColor != clNone;
  if (background == clDefault) background = bkColor_;
  // The background is filled only for images with a mask colour, when the style is not transparent
  // and a background colour applies.
  if (masked && !(style & ild::Transparent) && background != clNone) {
    // The background shows through the masked pixels.
    const Color savedColor = canvas.GetBrush().BrushColor();
    const BrushStyle savedStyle = canvas.GetBrush().Style();
    canvas.GetBrush().SetColor(background);
    canvas.FillRect(dest);
    canvas.GetBrush().SetColor(savedColor);
    // The style is restored after the colour because setting a colour on a clear brush switches it
    // to solid.
    canvas.GetBrush().SetStyle(savedStyle);
  }
  canvas.DrawPart(dest, *image, whole, masked ? kMaskedOut : clNone);
  // Bits 8 to 11 hold the overlay number plus one, so 0 means none: OverlayStyle(2) is 0x300,
  // which gives 3 - 1 = 2.
  const int overlay = static_cast<int>((style & ild::OverlayMask) >> 8) - 1;
  // The overlay is drawn transparently with its overlay bits cleared, so the recursion stops after
  // one level.
  if (overlay >= 0 && overlay < kOverlayCount && overlays_[overlay] >= 0 && overlays_[overlay] < Count())
    DrawEx(canvas, x, y, overlays_[overlay], clNone, foreground, (style & ~ild::OverlayMask) | ild::Transparent,
           enabled);
}

bool ImageList::Overlay(int index, int overlay) {
  if (index < 0 || index >= Count() || overlay < 0 || overlay >= kOverlayCount) return false;
  overlays_[overlay] = index;
  return true;
}

void ImageList::SetBkColor(Color color) {
  if (color == bkColor_) return;
  bkColor_ = color;
  Change();
}

void ImageList::SetBlendColor(Color color) {
  if (color == blendColor_) return;
  blendColor_ = color;
  Change();
}

void ImageList::SetDrawingStyle(DrawingStyle style) {
  if (style == drawingStyle_) return;
  drawingStyle_ = style;
  Change();
}

unsigned ImageList::DrawingStyleFlags() const {
  switch (drawingStyle_) {
    case DrawingStyle::Focus: return ild::Focus;
    case DrawingStyle::Selected: return ild::Selected;
    case DrawingStyle::Transparent: return ild::Transparent;
    case DrawingStyle::Normal: break;
  }
  return ild::Normal;
}

void ImageList::RegisterChanges(ChangeLink* link) {
  // A link already on this list is left alone, so links_ never holds it twice.
  if (!link || link->sender_ == this) return;
  if (link->sender_) link->sender_->UnRegisterChanges(link);
  link->sender_ = this;
  links_.push_back(link);
}

void ImageList::UnRegisterChanges(ChangeLink* link) {
  if (!link || link->sender_ != this) return;
  link->sender_ = nullptr;
  links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

void ImageList::Change() {
  // Iterates a copy, because a handler may register or unregister links and change links_ while it
  // runs.
  const std::vector<ChangeLink*> links = links_;
  for (ChangeLink* link : links) link->OnChange(this);
  OnChange(this);
}

ImageListReference::ImageListReference(Component* owner, NotifyEvent onChange) : owner_(owner) {
  link_.OnChange = onChange;
}

bool ImageListReference::Set(ImageList* images) {
  if (images == images_) return false;
  if (images_) {
    images_->UnRegisterChanges(&link_);
    images_->RemoveFreeNotification(owner_);
  }
  images_ = images;
  if (images) {
    // The link is registered only when an onChange handler was given; FreeNotification makes the
    // owner hear of the list's destruction.
    if (link_.OnChange) images->RegisterChanges(&link_);
    images->FreeNotification(owner_);
  }
  return true;
}

bool ImageListReference::Forget(const Component* component, Operation operation) {
  if (operation != Operation::Remove || component != images_) return false;
  // Only the pointer is dropped; neither the link nor the free notification is withdrawn here.
  images_ = nullptr;
  return true;
}

}  // namespace toolkit
