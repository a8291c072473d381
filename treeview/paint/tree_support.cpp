// The pictures the painting shares: the four expand buttons, the tree-line
// pattern, the Background picture once or tiled, and the painting
// properties that make them again.
#include <algorithm>

#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/builtin_images.h"
#include "treeview/graphics/style_services.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// Side of a plain button in pixels, and the fallback when the theme reports no glyph size; the
// triangle points drawn below stay within 0..8.
constexpr int kButtonSize = 9;
// The glyph part of the TREEVIEW theme, opened and closed, and its hot form.
constexpr int kGlyphPart = 2;
constexpr int kHotGlyphPart = 4;
constexpr int kGlyphClosed = 1;
constexpr int kGlyphOpened = 2;
constexpr Color kButtonBackground = 0xFF00FF;
constexpr TLTLineBits kDottedLines = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

// a mod b, never negative (b > 0).
int Wrap(int a, int b) {
  // For example Wrap(-3, 10) gets r = -3 and returns 7, where % alone would give -3.
  const int r = a % b;
  return r < 0 ? r + b : r;
}

}  // namespace

// Slots 0 and 1 hold the closed and opened buttons, 2 and 3 their hot forms. A missing slot or a
// stale set rebuilds all four, which replaces every stored bitmap, so the returned reference lasts
// only until the next rebuild.
const Bitmap& TBaseLazyTree::ButtonBitmap(int which) {
  if (!paint_.Buttons[which] || ButtonsStale()) PrepareBitmaps(true, false);
  return *paint_.Buttons[which];
}

bool TBaseLazyTree::ButtonsStale() {
  // Stale when a setter flagged it or when any colour or the forced theme differs from what the
  // last build recorded at the end of PrepareBitmaps.
  return paint_.ButtonsStale || paint_.ButtonColors[0] != colors_.TreeLineColor() || paint_.ButtonColors[1] != GetFont().FontColor() ||
         paint_.ButtonColors[2] != GetColor() || paint_.ButtonsForcedTheme != ForcedTheme;
}

void TBaseLazyTree::PrepareBitmaps(bool needButtons, bool needLines) {
  if (needButtons) {
    const bool themed = states_.Has(tsUseThemes) && StyleServices().ThemesEnabled();
    Size size{kButtonSize, kButtonSize};
    if (themed) {
      // The theme's glyph as it would draw it in a large cell.
      const Size glyph = StyleServices().PartSize(HandleAllocated() ? Handle() : 0,
                                                  TLTStyleServices::TreeItemDetails(kGlyphPart, kGlyphOpened), {100, 100});
      // A zero or negative reported size keeps the 9 by 9 default.
      if (glyph.cx > 0 && glyph.cy > 0) size = glyph;
    }
    const bool explorer = options_->PaintOptions().Has(toUseExplorerTheme) && themed;
    Color back = kButtonBackground;
    // Behind themed glyphs the key colour is the colour the cell really has: the main column's own
    // colour, or the tree colour when the column is invalid or inherits its parent's.
    if (explorer || ForcedTheme) {
      const int main = header_->MainColumn();
      const bool ownColor = header_->Columns().IsValidColumn(main) &&
                            !header_->Columns()[main]->Options().Has(coParentColor);
      back = ownColor ? header_->Columns()[main]->Color() : GetColor();
    }
    // Drawn in scratch bitmaps and copied: a bitmap that keeps a canvas is
    // selected into it and could not be drawn elsewhere on Windows.
    Bitmap drawn[4];
    // Each bitmap is filled with the key colour and told to treat that colour as transparent, so
    // the parts no glyph covers vanish when drawn.
    for (Bitmap& bitmap : drawn) {
      bitmap.SetSize(size.cx, size.cy);
      Canvas& canvas = bitmap.GetCanvas();
      canvas.GetBrush().SetColor(back);
      canvas.FillRect({0, 0, size.cx, size.cy});
      bitmap.SetTransparentColor(back);
      bitmap.SetTransparent(true);
    }
    Bitmap& plus = drawn[0];
    Bitmap& minus = drawn[1];
    // A forced theme draws the glyphs itself, as the explorer theme does.
    if (!(ForcedTheme && themed) && !states_.Has(tsUseExplorerTheme)) {
      if (paint_.ButtonStyle == bsTriangle) {
        for (Bitmap* bitmap : {&plus, &minus}) {
          Canvas& canvas = bitmap->GetCanvas();
          canvas.GetPen().SetColor(clBlack);
          canvas.GetBrush().SetColor(clBlack);
        }
        minus.GetCanvas().Polygon({{0, 2}, {8, 2}, {4, 6}});
        plus.GetCanvas().Polygon({{2, 0}, {6, 4}, {2, 8}});
      } else if (paint_.ButtonFillMode == fmShaded) {
        // The loaded pictures replace the filled ones, so their transparency is set again below.
        LoadBuiltInBitmap(minus, u"LT_XPBUTTONMINUS");
        LoadBuiltInBitmap(plus, u"LT_XPBUTTONPLUS");
        for (Bitmap* bitmap : {&plus, &minus}) {
          bitmap->SetTransparentColor(clDefault);
          bitmap->SetTransparent(true);
        }
      } else {
        // A box framed in the tree-line colour with a bar in the font colour; plus also gets the
        // upright bar. For 9 by 9 the bar runs from (2,4) towards (7,4) and the upright from (4,2)
        // towards (4,7).
        for (Bitmap* bitmap : {&plus, &minus}) {
          Canvas& canvas = bitmap->GetCanvas();
          const int w = bitmap->Width(), h = bitmap->Height();
          if (paint_.ButtonFillMode == fmTransparent)
            canvas.GetBrush().SetStyle(BrushStyle::Clear);
          else
            canvas.GetBrush().SetColor(paint_.ButtonFillMode == fmTreeColor ? GetColor() : clWindow);
          canvas.GetPen().SetColor(colors_.TreeLineColor());
          canvas.Rectangle({0, 0, w, h});
          canvas.GetPen().SetColor(GetFont().FontColor());
          canvas.MoveTo(2, h / 2);
          canvas.LineTo(w - 2, h / 2);
          if (bitmap == &plus) {
            canvas.MoveTo(w / 2, 2);
            canvas.LineTo(w / 2, h - 2);
          }
          // fmTransparent switched the brush to clear; it goes back to solid so later drawing on
          // this canvas fills again.
          canvas.GetBrush().SetStyle(BrushStyle::Solid);
        }
      }
    }
    // The hot slots start as copies of the plain glyphs, which is all they are when no theme is
    // used.
    drawn[2].Assign(&plus);
    drawn[3].Assign(&minus);
    if (themed) {
      const Rect all{0, 0, size.cx, size.cy};
      plus.GetCanvas().DrawThemed(TLTStyleServices::TreeItemDetails(kGlyphPart, kGlyphClosed), all);
      minus.GetCanvas().DrawThemed(TLTStyleServices::TreeItemDetails(kGlyphPart, kGlyphOpened), all);
      // Only the explorer look has distinct hot glyphs; otherwise the hot slots are copied again
      // after the theme drew the normal ones, so they match them.
      if (states_.Has(tsUseExplorerTheme)) {
        drawn[2].GetCanvas().DrawThemed(TLTStyleServices::TreeItemDetails(kHotGlyphPart, kGlyphClosed), all);
        drawn[3].GetCanvas().DrawThemed(TLTStyleServices::TreeItemDetails(kHotGlyphPart, kGlyphOpened), all);
      } else {
        drawn[2].Assign(&plus);
        drawn[3].Assign(&minus);
      }
    }
    // Each slot gets a fresh bitmap, and assigning the unique_ptr frees the one it held before.
    for (int i = 0; i < 4; ++i) {
      paint_.Buttons[i] = std::make_unique<Bitmap>();
      paint_.Buttons[i]->Assign(&drawn[i]);
    }
    // These recorded values are what ButtonsStale compares against.
    paint_.ButtonColors[0] = colors_.TreeLineColor();
    paint_.ButtonColors[1] = GetFont().FontColor();
    paint_.ButtonColors[2] = GetColor();
    paint_.ButtonsForcedTheme = ForcedTheme;
    paint_.ButtonsStale = false;
  }
  if (needLines) {
    // Solid lines use all-zero bits; a custom style starts from the dotted bits and lets the owner
    // overwrite them in place.
    switch (paint_.LineStyle) {
      case lsSolid: paint_.LineBits.fill(0); break;
      case lsDotted: paint_.LineBits = kDottedLines; break;
      case lsCustomStyle:
        paint_.LineBits = kDottedLines;
        OnGetLineStyle(this, paint_.LineBits);
        break;
    }
    // Any pattern made from the old bits is dropped.
    paint_.DottedPattern.reset();
  }
}

// offset is the content position of r's top-left corner. The picture sits in content space at
// BackgroundOffsetX/Y; only its overlap with the area is drawn, the rest keeps the tree colour.
// Example: r {10,20,110,120}, offset (50,0), an 80 by 80 picture at (0,0): content {50,0,150,100},
// common {50,0,80,80}, drawn to {10,20,40,100} from source {50,0,80,80}.
void TBaseLazyTree::PaintStaticBackground(Canvas& canvas, const Rect& r, Point offset) {
  canvas.GetBrush().SetColor(GetColor());
  canvas.FillRect(r);
  // An empty picture still leaves the area filled with the tree colour.
  if (paint_.Background->Empty()) return;
  const Rect picture{paint_.BackgroundOffsetX, paint_.BackgroundOffsetY, paint_.BackgroundOffsetX + paint_.Background->Width(),
                     paint_.BackgroundOffsetY + paint_.Background->Height()};
  const Rect content = r.Offset(offset.x - r.left, offset.y - r.top);
  const Rect common = picture.Intersect(content);
  if (common.IsEmpty()) return;
  canvas.DrawPart(common.Offset(r.left - offset.x, r.top - offset.y), *paint_.Background,
                  common.Offset(-paint_.BackgroundOffsetX, -paint_.BackgroundOffsetY),
                  paint_.Background->Transparent() ? paint_.Background->TransparentColor() : clNone);
}

// Repeats the picture over r, starting at the picture position that matches the content position,
// so the tiles stay fixed to the content as it scrolls.
void TBaseLazyTree::PaintTiledBackground(Canvas& canvas, const Rect& r, Point offset) {
  const int width = paint_.Background->Width(), height = paint_.Background->Height();
  // A picture without area tiles nothing: the tree's colour stands in.
  if (width <= 0 || height <= 0) {
    canvas.GetBrush().SetColor(GetColor());
    canvas.FillRect(r);
    return;
  }
  // Example: height 100 and offset.y + BackgroundOffsetY = -30 give sourceY 70, so the first strip
  // is at most 30 rows; the loop's increment then sets sourceY to 0 for every later strip, and
  // sourceX likewise per piece.
  int sourceY = Wrap(offset.y + paint_.BackgroundOffsetY, height);
  for (int y = r.top; y < r.bottom; sourceY = 0) {
    const int strip = std::min(r.bottom - y, height - sourceY);
    int sourceX = Wrap(offset.x + paint_.BackgroundOffsetX, width);
    for (int x = r.left; x < r.right; sourceX = 0) {
      const int piece = std::min(r.right - x, width - sourceX);
      canvas.DrawPart({x, y, x + piece, y + strip}, *paint_.Background,
                      {sourceX, sourceY, sourceX + piece, sourceY + strip});
      x += piece;
    }
    y += strip;
  }
}

void TBaseLazyTree::SetBackgroundOffsetX(int value) {
  // These setters return early on an unchanged value, so no repaint is queued for it.
  if (value == paint_.BackgroundOffsetX) return;
  paint_.BackgroundOffsetX = value;
  Invalidate();
}

void TBaseLazyTree::SetBackgroundOffsetY(int value) {
  if (value == paint_.BackgroundOffsetY) return;
  paint_.BackgroundOffsetY = value;
  Invalidate();
}

// Nothing is repainted while the component loads or is being destroyed.
void TBaseLazyTree::BackgroundChanged(Object*) {
  if (!(ComponentState() & csLoading) && !destroying_) Invalidate();
}

void TBaseLazyTree::SetLineMode(TLTLineMode value) {
  if (value == paint_.LineMode) return;
  paint_.LineMode = value;
  if (HandleAllocated()) Invalidate();
}

void TBaseLazyTree::SetLineStyle(TLTLineStyle value) {
  if (value == paint_.LineStyle) return;
  paint_.LineStyle = value;
  // The line bits are rebuilt at once, while the button setters below only mark the buttons stale
  // and leave the rebuild to the next ButtonBitmap call.
  PrepareBitmaps(false, true);
  Invalidate();
}

void TBaseLazyTree::SetButtonStyle(TLTButtonStyle value) {
  if (value == paint_.ButtonStyle) return;
  paint_.ButtonStyle = value;
  paint_.ButtonsStale = true;
  Invalidate();
}

void TBaseLazyTree::SetButtonFillMode(TLTButtonFillMode value) {
  if (value == paint_.ButtonFillMode) return;
  paint_.ButtonFillMode = value;
  paint_.ButtonsStale = true;
  Invalidate();
}

void TBaseLazyTree::SetNodeAlignment(TLTNodeAlignment value) {
  if (value == paint_.NodeAlignment) return;
  paint_.NodeAlignment = value;
  if (HandleAllocated()) Invalidate();
}

void TBaseLazyTree::SetDrawSelectionMode(TLTDrawSelectionMode value) {
  if (value == paint_.DrawSelectionMode) return;
  paint_.DrawSelectionMode = value;
  Invalidate();
}

void TBaseLazyTree::SetEmptyListMessage(const String& value) {
  if (value == paint_.EmptyListMessage) return;
  paint_.EmptyListMessage = value;
  Invalidate();
}

void TBaseLazyTree::SetSelectionCurveRadius(int value) {
  // A negative radius counts as 0, so setting -5 when the radius is already 0 changes nothing and
  // queues no repaint.
  value = std::max(value, 0);
  if (value == paint_.SelectionCurveRadius) return;
  paint_.SelectionCurveRadius = value;
  if (HandleAllocated()) Invalidate();
}

void TBaseLazyTree::SetSelectionBlendFactor(std::uint8_t value) {
  if (value == paint_.SelectionBlendFactor) return;
  paint_.SelectionBlendFactor = value;
  Invalidate();
}

}  // namespace treeview
