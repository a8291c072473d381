/*
 * Loads the editor's built-in bitmaps once per name and shares each among every picture drawn from
 * it, through a map of weak pointers that the last owner's deleter cleans up. TCodeInternalImage
 * cuts a shared bitmap into a strip of equally wide pictures. TCodeGlyph prefers a user bitmap
 * over its shared one. Both place their picture in a text row through DrawInRow.
 */
#include "editor/options/internal_image.h"

#include <map>

#include "toolkit/graphics/builtin_images.h"

namespace editor {

namespace {

using LoadedImages = std::map<toolkit::String, std::weak_ptr<const toolkit::Bitmap>>;

// Never destroyed: a picture freed at the program's end still finds it.
LoadedImages& Loaded() {
  static auto* loaded = new LoadedImages;
  return *loaded;
}

// One bitmap per image name (in any letter case) while anything draws from
// it; the last user frees it and its entry.
std::shared_ptr<const toolkit::Bitmap> SharedBitmap(toolkit::StringView name) {
  toolkit::String key(name);
  for (toolkit::Char& c : key)
    if (c >= u'a' && c <= u'z') c = static_cast<toolkit::Char>(c - u'a' + u'A');
  const auto found = Loaded().find(key);
  if (found != Loaded().end())
    if (auto bitmap = found->second.lock()) return bitmap;
  auto loaded = std::make_unique<toolkit::Bitmap>();
  // Loads by the name as given; only the map key is upper-cased.
  toolkit::LoadBuiltInBitmap(*loaded, name);
  // The deleter erases the entry for this key and then frees the bitmap, so the entry goes away
  // when its last owner does.
  std::shared_ptr<const toolkit::Bitmap> bitmap(loaded.release(), [key](const toolkit::Bitmap* freed) {
    Loaded().erase(key);
    delete freed;
  });
  Loaded()[key] = bitmap;
  return bitmap;
}

// Draws source (of the given width and height at left in bitmap) in a row.
void DrawInRow(toolkit::Canvas& canvas, const toolkit::Bitmap& bitmap, int left, int width, int height, int x, int y,
               int lineHeight, toolkit::Color transparent) {
  int top = 0;
  int shown = height;
  if (height > lineHeight) {
    // E.g. a 20-pixel picture in a 16-pixel row is cut from 2 pixels down and shows 16 pixels; a
    // 10-pixel picture is moved 3 pixels down.
    top = (height - lineHeight) / 2;
    shown = lineHeight;
  } else {
    y += (lineHeight - height) / 2;
  }
  canvas.DrawPart({x, y, x + width, y + shown}, bitmap, {left, top, left + width, top + shown}, transparent);
}

}  // namespace

int SharedImageCount() { return static_cast<int>(Loaded().size()); }

// bitmap_ is declared before width_ and height_, so it is set by the time they read it. The width
// is rounded, e.g. 100 pixels in 3 pictures give (100 + 1) / 3 = 33, and a count of 0 or less
// gives 0.
TCodeInternalImage::TCodeInternalImage(toolkit::StringView name, int count)
    : bitmap_(SharedBitmap(name)),
      count_(count),
      width_(count > 0 ? (bitmap_->Width() + count / 2) / count : 0),
      height_(bitmap_->Height()) {}

void TCodeInternalImage::DrawAt(toolkit::Canvas& canvas, int number, int x, int y, int lineHeight) const {
  if (number < 0 || number >= count_) return;
  DrawInRow(canvas, *bitmap_, number * width_, width_, height_, x, y, lineHeight, toolkit::clNone);
}

TCodeGlyph::TCodeGlyph(toolkit::StringView name, toolkit::Color maskColor)
    : internal_(name.empty() ? nullptr : SharedBitmap(name)),
      internalMaskColor_(name.empty() ? toolkit::clNone : maskColor) {
  glyph_.OnChange = toolkit::NotifyEvent(this, &TCodeGlyph::PictureChanged);
}

void TCodeGlyph::Assign(const toolkit::Persistent* source) {
  const auto* other = dynamic_cast<const TCodeGlyph*>(source);
  if (!other) {
    TCodeOptionObject::Assign(source);
    return;
  }
  // Assigning a glyph to itself returns early and fires no OnChange.
  if (other == this) return;
  // Detached so that copying the picture does not fire a second notification.
  glyph_.OnChange = nullptr;
  glyph_.Assign(&other->glyph_);
  glyph_.OnChange = toolkit::NotifyEvent(this, &TCodeGlyph::PictureChanged);
  // The built-in picture never changes: sharing it is copying it.
  internal_ = other->internal_;
  internalMaskColor_ = other->internalMaskColor_;
  maskColor_ = other->maskColor_;
  visible_ = other->visible_;
  OnChange(this);
}

int TCodeGlyph::Width() const {
  if (!glyph_.Empty()) return glyph_.Width();
  return internal_ ? internal_->Width() : 0;
}

void TCodeGlyph::DrawAt(toolkit::Canvas& canvas, int x, int y, int lineHeight) const {
  // The user's picture, drawn with its own mask colour, wins whenever it is not empty; with
  // neither picture, nothing is drawn.
  if (!glyph_.Empty())
    DrawInRow(canvas, glyph_, 0, glyph_.Width(), glyph_.Height(), x, y, lineHeight, maskColor_);
  else if (internal_)
    DrawInRow(canvas, *internal_, 0, internal_->Width(), internal_->Height(), x, y, lineHeight, internalMaskColor_);
}

}  // namespace editor
