/*
 * Font, pen and brush keep drawing attributes and call Changed only when a setter really alters a
 * value, using Store to compare and assign in one step. Assign copies every attribute from an
 * object of the same class and hands any other source to Persistent::Assign.
 */
#include "toolkit/graphics/graphics_objects.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace toolkit {

namespace {

// Answers whether the field took a new value, so callers fire Changed only on a real change; T
// needs == and assignment.
template <class T>
bool Store(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

void Font::Assign(const Persistent* source) {
  const auto* other = dynamic_cast<const Font*>(source);
  if (!other) {
    Persistent::Assign(source);
    return;
  }
  // Equal fonts return before copying, so assigning an identical font sends no change notice.
  if (*this == *other) return;
  name_ = other->name_;
  height_ = other->height_;
  color_ = other->color_;
  style_ = other->style_;
  pitch_ = other->pitch_;
  charset_ = other->charset_;
  Changed();
}

void Font::SetName(const String& name) {
  // An empty name is ignored and the old name kept.
  if (!name.empty() && Store(name_, name)) Changed();
}

int Font::Size() const {
  // Rounded like MulDiv so that a size survives the trip through the height;
  // counted wide, so that no height overflows.
  const std::int64_t pixels = height_ < 0 ? -static_cast<std::int64_t>(height_) : height_;
  // With 96 pixels per inch, a height of -16 gives (16 * 72 + 48) / 96 = 12 points; a negative
  // height yields a positive size and a positive height a negative one.
  const std::int64_t points = (pixels * 72 + pixelsPerInch_ / 2) / pixelsPerInch_;
  return static_cast<int>(std::min<std::int64_t>(points, INT_MAX)) * (height_ < 0 ? 1 : -1);
}

void Font::SetSize(int points) {
  const std::int64_t magnitude = points < 0 ? -static_cast<std::int64_t>(points) : points;
  // Adding 36 rounds half up: 12 points at 96 pixels per inch gives (1152 + 36) / 72 = 16 pixels,
  // stored as -16, which Size turns back into 12.
  const int pixels = static_cast<int>(std::min<std::int64_t>((magnitude * pixelsPerInch_ + 36) / 72, INT_MAX));
  SetHeight(points < 0 ? pixels : -pixels);
}

void Font::SetHeight(int pixels) {
  if (Store(height_, pixels)) Changed();
}

void Font::SetColor(Color color) {
  if (Store(color_, color)) Changed();
}

void Font::SetStyle(FontStyles style) {
  if (Store(style_, style)) Changed();
}

void Font::SetPitch(FontPitch pitch) {
  if (Store(pitch_, pitch)) Changed();
}

void Font::SetCharset(int charset) {
  if (Store(charset_, charset)) Changed();
}

void Pen::Assign(const Persistent* source) {
  const auto* other = dynamic_cast<const Pen*>(source);
  if (!other) {
    Persistent::Assign(source);
    return;
  }
  color_ = other->color_;
  width_ = other->width_;
  style_ = other->style_;
  mode_ = other->mode_;
  Changed();
}

void Pen::SetColor(Color color) {
  if (Store(color_, color)) Changed();
}

void Pen::SetWidth(int width) {
  // Negative widths are ignored.
  if (width >= 0 && Store(width_, width)) Changed();
}

void Pen::SetStyle(PenStyle style) {
  if (Store(style_, style)) Changed();
}

void Pen::SetMode(PenMode mode) {
  if (Store(mode_, mode)) Changed();
}

void Brush::Assign(const Persistent* source) {
  const auto* other = dynamic_cast<const Brush*>(source);
  if (!other) {
    Persistent::Assign(source);
    return;
  }
  color_ = other->color_;
  style_ = other->style_;
  pattern_ = other->pattern_;
  Changed();
}

void Brush::SetColor(Color color) {
  // The bitwise | runs both stores; a clear brush given a colour becomes solid so the colour
  // shows, and either change fires a single notice.
  const bool changed = Store(color_, color) | (style_ == BrushStyle::Clear && Store(style_, BrushStyle::Solid));
  if (changed) Changed();
}

void Brush::SetStyle(BrushStyle style) {
  if (Store(style_, style)) Changed();
}

void Brush::SetPattern(Bitmap* pattern) {
  if (Store(pattern_, pattern)) Changed();
}

}  // namespace toolkit
