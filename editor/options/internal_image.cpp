#include "editor/options/internal_image.h"

#include <map>

#include "toolkit/graphics/builtin_images.h"

namespace editor {

namespace {

// One bitmap per image name while anything draws from it.
std::shared_ptr<const toolkit::Bitmap> SharedBitmap(toolkit::StringView name) {
  static std::map<toolkit::String, std::weak_ptr<const toolkit::Bitmap>> loaded;
  toolkit::String key(name);
  for (toolkit::Char& c : key)
    if (c >= u'a' && c <= u'z') c = static_cast<toolkit::Char>(c - u'a' + u'A');
  if (auto bitmap = loaded[key].lock()) return bitmap;
  auto bitmap = std::make_shared<toolkit::Bitmap>();
  toolkit::LoadBuiltInBitmap(*bitmap, name);
  loaded[key] = bitmap;
  return bitmap;
}

// Draws source (of the given width and height at left in bitmap) in a row.
void DrawInRow(toolkit::Canvas& canvas, const toolkit::Bitmap& bitmap, int left, int width, int height, int x, int y,
               int lineHeight, toolkit::Color transparent) {
  int top = 0;
  int shown = height;
  if (height > lineHeight) {
    top = (height - lineHeight) / 2;
    shown = lineHeight;
  } else {
    y += (lineHeight - height) / 2;
  }
  canvas.DrawPart({x, y, x + width, y + shown}, bitmap, {left, top, left + width, top + shown}, transparent);
}

}  // namespace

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
      internalMaskColor_(name.empty() ? toolkit::clNone : maskColor) {}

int TCodeGlyph::Width() const {
  if (!glyph_.Empty()) return glyph_.Width();
  return internal_ ? internal_->Width() : 0;
}

void TCodeGlyph::DrawAt(toolkit::Canvas& canvas, int x, int y, int lineHeight) const {
  if (!glyph_.Empty())
    DrawInRow(canvas, glyph_, 0, glyph_.Width(), glyph_.Height(), x, y, lineHeight, maskColor_);
  else if (internal_)
    DrawInRow(canvas, *internal_, 0, internal_->Width(), internal_->Height(), x, y, lineHeight, internalMaskColor_);
}

}  // namespace editor
