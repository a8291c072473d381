// Pictures the editor draws in its gutter from its built-in images: a strip
// of equally wide pictures (the bookmark glyphs) and a single glyph that a
// user picture may replace (the wrapped-line mark).
#pragma once
#include <memory>

#include "editor/base/option_object.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/canvas.h"

namespace editor {

// How many built-in bitmaps the strips and glyphs hold now: one per name,
// freed with the last picture drawn from it.
int SharedImageCount();

class TCodeInternalImage {
 public:
  // Strips of one image share its bitmap.
  TCodeInternalImage(toolkit::StringView name, int count);

  int Count() const { return count_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Picture number at (x, y) in a row lineHeight high: a taller picture
  // shows its middle, a lower one is centred. Nothing outside 0..count-1.
  void DrawAt(toolkit::Canvas& canvas, int number, int x, int y, int lineHeight) const;

 private:
  std::shared_ptr<const toolkit::Bitmap> bitmap_;
  int count_;
  int width_;
  int height_;
};

class TCodeGlyph : public TCodeOptionObject {
 public:
  // Without a name there is no built-in picture. Pixels of the mask colour
  // are not drawn.
  TCodeGlyph(toolkit::StringView name, toolkit::Color maskColor);

  toolkit::String ClassName() const override { return u"TCodeGlyph"; }
  // From another glyph: both pictures, both mask colours and Visible, with
  // one notification; each glyph keeps its own user picture.
  void Assign(const toolkit::Persistent* source) override;
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { Store(visible_, visible); }
  // The user's picture; drawn instead of the built-in one when not empty.
  // Its changes (a new size, an Assign) notify as the glyph's own.
  toolkit::Bitmap& Glyph() { return glyph_; }
  toolkit::Color MaskColor() const { return maskColor_; }
  void SetMaskColor(toolkit::Color color) { Store(maskColor_, color); }
  int Width() const;
  // Placed in a row as the image strip places its pictures.
  void DrawAt(toolkit::Canvas& canvas, int x, int y, int lineHeight) const;

 private:
  void PictureChanged(toolkit::Object*) { OnChange(this); }

  bool visible_ = true;
  std::shared_ptr<const toolkit::Bitmap> internal_;
  toolkit::Color internalMaskColor_;
  toolkit::Bitmap glyph_;
  toolkit::Color maskColor_ = toolkit::clNone;
};

}  // namespace editor
