// Painting the header: the off-screen composition of the fixed and the
// scrolled columns, each column's button, glyph, caption, sort glyph and
// drop mark, the owner-draw hooks, and repainting parts of the header.
#include <algorithm>

#include "treeview/graphics/check_images.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/graphics/graphics_helpers.h"
#include "treeview/graphics/style_services.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

constexpr int kHeaderHotColor = 14;
// The header item of the platform's header theme and its states.
constexpr int kHeaderItemPart = 1;
constexpr int kHeaderItemNormal = 1;
constexpr int kHeaderItemHot = 2;
constexpr int kHeaderItemPressed = 3;
// The utility strip: drop marks left and right, sort glyphs (descending,
// ascending) classic and themed.
constexpr int kDropMarkLeft = 0;
constexpr int kDropMarkRight = 1;
constexpr int kDropMarkWidth = 16;
// The header theme's sort arrow: sorted up and sorted down.
constexpr int kSortArrowPart = 4;
constexpr int kSortedUp = 1;
constexpr int kSortedDown = 2;

struct TButtonEdge {
  unsigned edge;
  unsigned flags;
};
struct TButtonStyle {
  TButtonEdge normal, pressed, hot;
};
constexpr TButtonStyle kButtonStyles[] = {
    {{edge::Raised, 0x380B}, {edge::Raised, 0x380B | bf::Right | bf::Flat}, {edge::Raised, 0x380B}},
    {{edge::RaisedInner, 0x280B}, {edge::SunkenOuter, 0x280F}, {edge::RaisedInner, 0x280B}},
    {{edge::RaisedInner, 0x380F}, {edge::SunkenOuter, 0x280F}, {edge::RaisedInner, 0x280B}},
};

TAlignment Mirrored(TAlignment alignment) {
  if (alignment == taLeftJustify) return taRightJustify;
  if (alignment == taRightJustify) return taLeftJustify;
  return alignment;
}

}  // namespace

// Composes the whole header off-screen in headerBitmap_ and then copies its top-left dest-sized
// part to dest. The bitmap is kept between paints and resized only when the width or height_
// changes. Its width is at least the header rect's, so every column fits even when dest is
// narrower.
void TLTHeader::PaintHeader(Canvas& target, const Rect& dest) {
  if (dest.IsEmpty()) return;
  const int width = std::max(dest.Width(), HeaderRect().Width());
  if (!headerBitmap_) headerBitmap_ = std::make_unique<Bitmap>();
  if (headerBitmap_->Width() != width || headerBitmap_->Height() != height_) headerBitmap_->SetSize(width, height_);
  Canvas& canvas = headerBitmap_->GetCanvas();
  const int fixed = std::min(columns_->FixedAreaWidth(), width);
  const int offset = tree_->EffectiveOffsetX();
  // The scrolled columns first: the fixed ones are drawn over their left end.
  PaintHeaderArea(canvas, {fixed + offset, 0, offset + width, height_}, {fixed, 0});
  // The fixed area is never scrolled. For example, with fixed 100, offset 50 and width 400, the
  // scrolled content 150..450 lands at x=100, and then the fixed content 0..100 lands at x=0 on
  // top of it.
  if (fixed > 0) PaintHeaderArea(canvas, {0, 0, fixed, height_}, {0, 0});
  // Only a dest-sized part is copied, so any extra bitmap width past dest is left out.
  target.CopyRect(dest, canvas, {0, 0, dest.Width(), dest.Height()});
}

// area is in header content coordinates, and target is where its top-left corner lands on canvas.
// It paints the area background first and then every visible column that overlaps the area, each
// clipped to its own rect.
void TLTHeader::PaintHeaderArea(Canvas& canvas, Rect area, Point target) {
  if (area.IsEmpty()) return;
  // The two owner-draw modes exclude each other, and the advanced one wins. Both are off at design
  // time, so the default painting is shown there.
  const bool designing = tree_->ComponentState() & csDesigning;
  const bool advanced = options_.Has(hoOwnerDraw) && tree_->OnHeaderDrawQueryElements && tree_->OnAdvancedHeaderDraw &&
                        !designing;
  const bool plain = options_.Has(hoOwnerDraw) && tree_->OnHeaderDraw && !designing && !advanced;
  // Every caption drawn below starts from the header's own font, whatever the canvas held before.
  canvas.GetFont().Assign(&font_);

  // The background always spans height_, whatever height area has, so it matches the bitmap row
  // being painted.
  const Rect background{target.x, target.y, target.x + area.Width(), target.y + height_};
  THeaderPaintElements requested;
  // This first query covers the area as a whole. info has no Column here, so the handler can only
  // claim hpeBackground for it.
  if (advanced) {
    THeaderPaintInfo info;
    info.TargetCanvas = &canvas;
    info.PaintRectangle = area;
    tree_->OnHeaderDrawQueryElements(this, info, requested);
  }
  // If the owner claimed no background, the default background is drawn: the normal themed header
  // item, or a solid fill in background_.
  if (!requested.Has(hpeBackground)) {
    if (tree_->TreeStates().Has(tsUseThemes)) {
      StyleServices().DrawThemeElement(canvas, TLTStyleServices::HeaderDetails(kHeaderItemPart, kHeaderItemNormal),
                                       background);
    } else {
      canvas.GetBrush().SetStyle(BrushStyle::Solid);
      canvas.GetBrush().SetColor(background_);
      canvas.FillRect(background);
    }
  } else {
    THeaderPaintInfo info;
    info.TargetCanvas = &canvas;
    info.PaintRectangle = background;
    tree_->OnAdvancedHeaderDraw(this, info, {hpeBackground});
  }

  // Content x to target x; right-to-left content narrower than the tree
  // starts right of the area's left edge, so the area is not cut to the columns.
  const int shift = target.x - area.left;
  // limit is the target x at which painting stops, never past the columns' total width. For
  // example, with target.x 100, area.left 150, area width 300 and total width 350, limit = 100 +
  // min(300, 200) = 300.
  const int limit = target.x + std::min(area.Width(), columns_->TotalWidth() - area.left);
  // The break below relies on the visible columns coming in increasing Left() order.
  for (TColumnIndex index : columns_->VisibleColumns()) {
    TLazyTreeColumn& column = *(*columns_)[index];
    const int left = column.Left() + shift;
    // Skips columns that end at or before the area's left edge in target coordinates.
    if (left + column.Width() <= target.x) continue;
    if (left >= limit) break;
    const Rect r{left, target.y, left + column.Width(), target.y + height_};
    // Clipping to the column ∩ background keeps a column's button and text out of its neighbours
    // and out of anything outside this area.
    canvas.SetClipRect(r.Intersect(background));
    PaintColumn(column, canvas, r, advanced, plain);
    canvas.RemoveClip();
  }
}

// Fills a THeaderPaintInfo for one column. With plain owner-draw and a vsOwnerDraw column, the
// tree's OnHeaderDraw draws the whole column. Otherwise the button, glyph, caption, sort glyph and
// drop mark are drawn in that order, each skipped when the owner claimed it. The claimed elements
// other than the background go to OnAdvancedHeaderDraw at the end, over the default painting.
void TLTHeader::PaintColumn(TLazyTreeColumn& column, Canvas& canvas, const Rect& r, bool advanced, bool plain) {
  const TLTColumnOptions options = column.Options();
  const TColumnIndex index = column.Index();
  // A column draws as enabled only if both the column and the tree are enabled.
  const bool enabled = options.Has(coEnabled) && tree_->Enabled();
  // Check box columns take their glyph from the tree's check images, and all other columns from
  // the header's Images().
  ImageList* images = column.CheckBox() ? tree_->CheckImages() : Images();
  THeaderPaintInfo info;
  info.TargetCanvas = &canvas;
  info.Column = &column;
  info.PaintRectangle = r;
  // Hover shows only with hot tracking on and the column enabled.
  info.IsHoverIndex = index == columns_->HoverIndex && options_.Has(hoHotTrack) && options.Has(coEnabled);
  // A press that began on the column's check box does not draw the button as pressed.
  info.IsDownIndex = index == columns_->DownIndex && !downOnCheckBox_;
  info.IsEnabled = enabled;
  // A glyph needs the image list of its kind: an image index of 0 or more in Images() for normal
  // columns, or a check box with CheckImages() present.
  info.ShowHeaderGlyph =
      options_.Has(hoShowImages) && ((Images() && column.ImageIndex() >= 0) || column.CheckBox()) && images;
  info.ShowSortGlyph = index == sortColumn_ && options_.Has(hoShowSortGlyphs);
  // A bevelled tree would end the header's right border with the last column;
  // the tree draws no bevel, so every column has its right border.
  info.ShowRightBorder = true;
  // The dragged column never marks itself as a drop target. dropBefore_ picks the left or the
  // right mark.
  if (options.Has(coShowDropMark) && index == columns_->DropTarget && index != dragIndex_)
    info.DropMark = dropBefore_ ? dmmLeft : dmmRight;

  // Plain owner-draw hands over only vsOwnerDraw columns. The other columns are still painted by
  // the default code below.
  if (plain && column.Style() == vsOwnerDraw) {
    tree_->OnHeaderDraw(this, canvas, &column, r, info.IsHoverIndex, info.IsDownIndex, info.DropMark);
    return;
  }
  THeaderPaintElements requested;
  // This second query is per column and sees the filled info, so the handler can claim elements by
  // column and state.
  if (advanced) tree_->OnHeaderDrawQueryElements(this, info, requested);

  const bool themed = tree_->TreeStates().Has(tsUseThemes);
  if (!requested.Has(hpeBackground)) {
    // style_ indexes kButtonStyles directly, so it must be one of that table's three entries.
    const TButtonStyle& style = kButtonStyles[style_];
    Rect button = r;
    if (themed) {
      // Pressed takes priority over hot, and hot over normal.
      const int state = info.IsDownIndex ? kHeaderItemPressed : info.IsHoverIndex ? kHeaderItemHot : kHeaderItemNormal;
      StyleServices().DrawThemeElement(canvas, TLTStyleServices::HeaderDetails(kHeaderItemPart, state), button);
    } else if (info.IsDownIndex) {
      canvas.DrawEdge(button, style.pressed.edge, style.pressed.flags);
    } else {
      // The separate hot edge is used only in the hsPlates style and only on clickable columns.
      const bool hot = style_ == hsPlates && info.IsHoverIndex && options.Has(coAllowClick);
      const TButtonEdge& edge = hot ? style.hot : style.normal;
      canvas.DrawEdge(button, edge.edge, edge.flags | (info.ShowRightBorder ? bf::Right : 0));
    }
  } else {
    tree_->OnAdvancedHeaderDraw(this, info, {hpeBackground});
  }

  // Text and glyphs are laid out 2 pixels inside the button on every side.
  Rect text{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  const TAlignment alignment = column.CaptionAlignment();
  // DrawCaption reuses this format and LayoutColumn measures wrapped text with it, so both see the
  // same alignment and reading order.
  unsigned format = dtNoPrefix;
  if (alignment == taRightJustify) format |= dtRight;
  if (alignment == taCenter) format |= dtCenter;
  if (column.UseRightToLeftReading()) format |= dtRtlReading;
  TColumnLayout layout = LayoutColumn(column, canvas, text, format, info.ShowHeaderGlyph, info.ShowSortGlyph);
  // A pressed button moves its content one pixel down and right, as if sunk in.
  if (info.IsDownIndex) {
    layout.TextBounds = layout.TextBounds.Offset(1, 1);
    layout.GlyphPos = {layout.GlyphPos.x + 1, layout.GlyphPos.y + 1};
    layout.SortGlyphPos = {layout.SortGlyphPos.x + 1, layout.SortGlyphPos.y + 1};
  }
  // The moved positions go into info, so late owner drawing lines up with what was painted here.
  info.TextRectangle = layout.TextBounds;
  info.GlyphPos = layout.GlyphPos;
  info.SortGlyphPos = layout.SortGlyphPos;

  // hasGlyph_ and glyphRect_ record whether and where the glyph was last drawn, in canvas
  // coordinates. They are reset on every paint.
  column.hasGlyph_ = false;
  // In a left-to-right column the glyph is dropped when it would run into the sort glyph. For
  // example, a glyph at x 40 with width 16 ends at 56, past a sort glyph at 50, so it is skipped.
  if (!requested.Has(hpeHeaderGlyph) && info.ShowHeaderGlyph &&
      (!info.ShowSortGlyph || column.UseRightToLeftReading() ||
       layout.GlyphPos.x + images->Width() <= layout.SortGlyphPos.x)) {
    // Check boxes take their image from the tree's CheckImageIndex with no node, using the
    // column's check type and state.
    if (column.CheckBox())
      images->Draw(canvas, layout.GlyphPos.x, layout.GlyphPos.y,
                   tree_->CheckImageIndex(nullptr, column.CheckType(), column.CheckState(), enabled));
    else
      images->Draw(canvas, layout.GlyphPos.x, layout.GlyphPos.y, column.ImageIndex(), enabled);
    column.hasGlyph_ = true;
    column.glyphRect_ = {layout.GlyphPos.x, layout.GlyphPos.y, layout.GlyphPos.x + images->Width(),
                         layout.GlyphPos.y + images->Height()};
  }

  // The caption is drawn as hot only when hovered and either unthemed or under a forced theme.
  if (!requested.Has(hpeText) && !layout.Caption.empty()) {
    DrawCaption(column, canvas, layout.Caption, layout.TextBounds, format,
                info.IsHoverIndex && (tree_->ForcedTheme || !themed));
  }

  if (!requested.Has(hpeSortGlyph) && info.ShowSortGlyph) {
    const bool ascending = sortDirection_ == sdAscending;
    // A positive themed size means the explorer theme's own arrow is used, drawn at the size the
    // layout reserved for it.
    if (ThemedSortGlyphSize().cx > 0) {
      const Point at = layout.SortGlyphPos;
      canvas.DrawThemed(TLTStyleServices::HeaderDetails(kSortArrowPart, ascending ? kSortedUp : kSortedDown),
                        {at.x, at.y, at.x + layout.SortGlyphSize.cx, at.y + layout.SortGlyphSize.cy});
    } else {
      // Without a themed arrow, the image is picked from the utility strip by theme state and sort
      // direction.
      const int glyph = themed ? (ascending ? 5 : 4) : (ascending ? 3 : 2);
      UtilityImages().Draw(canvas, layout.SortGlyphPos.x, layout.SortGlyphPos.y, glyph);
    }
  }

  if (!requested.Has(hpeDropMark) && info.DropMark != dmmNone) {
    // Drop marks are centred vertically in the column. The right-hand mark sits kDropMarkWidth
    // pixels inside the right edge.
    const int y = (r.top + r.bottom - UtilityImages().Height()) / 2;
    if (info.DropMark == dmmLeft)
      UtilityImages().Draw(canvas, r.left, y, kDropMarkLeft);
    else
      UtilityImages().Draw(canvas, r.right - kDropMarkWidth, y, kDropMarkRight);
  }

  // These are the owner's claimed foreground elements, drawn after all the default painting.
  const THeaderPaintElements late = requested & THeaderPaintElements{hpeDropMark, hpeHeaderGlyph, hpeSortGlyph, hpeText};
  if (!late.Empty()) {
    // The canvas font and brush colour are saved and restored around the handler, so its changes
    // do not carry over into the next column.
    toolkit::Font font;
    font.Assign(&canvas.GetFont());
    const Color brush = canvas.GetBrush().BrushColor();
    tree_->OnAdvancedHeaderDraw(this, info, late);
    canvas.GetFont().Assign(&font);
    canvas.GetBrush().SetColor(brush);
  }
}

// Single-line captions too wide for r are shortened by ShortenToWidth. Wrapping captions are
// word-broken instead, already wrapped by LayoutColumn.
void TLTHeader::DrawCaption(TLazyTreeColumn& column, Canvas& canvas, const String& caption, Rect r, unsigned format,
                            bool hot) {
  String text = caption;
  if (!column.Options().Has(coWrapCaption)) {
    format |= dtSingleLine;
    if (canvas.TextWidth(text) > r.Width()) text = ShortenToWidth(canvas, text, r.Width());
  } else {
    format |= dtWordBreak;
  }
  // A clear brush keeps DrawText from filling the text background over the button that is already
  // drawn.
  canvas.GetBrush().SetStyle(BrushStyle::Clear);
  const bool enabled = column.Options().Has(coEnabled) && tree_->Enabled();
  if (enabled || tree_->ForcedTheme) {
    // A forced theme shows a disabled caption plain, in the header's colour.
    canvas.GetFont().SetColor(hot && enabled ? tree_->Colors().Get(kHeaderHotColor) : font_.FontColor());
    canvas.DrawText(text, r, format);
  } else {
    // Embossed: a highlight one pixel down and right, the shadow in place.
    Rect shifted = r.Offset(1, 1);
    canvas.GetFont().SetColor(clBtnHighlight);
    canvas.DrawText(text, shifted, format);
    canvas.GetFont().SetColor(clBtnShadow);
    canvas.DrawText(text, r, format);
  }
  // The solid brush is restored for the fills that follow.
  canvas.GetBrush().SetStyle(BrushStyle::Solid);
}

// Computes the caption, glyph and sort glyph places relative to client, then moves them into
// canvas coordinates. It sizes each part, places them by alignment and glyph layout, and finally
// clamps them inside the margins. With nothing to show it returns an all-default layout.
TLTHeader::TColumnLayout TLTHeader::LayoutColumn(TLazyTreeColumn& column, Canvas& canvas, const Rect& client,
                                                 unsigned drawFormat, bool useHeaderGlyph, bool useSortGlyph) {
  TColumnLayout result;
  const bool wrap = column.Options().Has(coWrapCaption);
  const String& text = column.Text();
  if (text.empty() && !useHeaderGlyph && !useSortGlyph) return result;
  const bool rtl = column.UseRightToLeftReading();
  // Right-to-left reading mirrors the alignment, so a left-aligned column is laid out from the
  // right edge.
  const TAlignment alignment = rtl ? Mirrored(column.CaptionAlignment()) : column.CaptionAlignment();
  const TLTHeaderColumnLayout glyphLayout = column.Layout();
  const int w = client.Width(), h = client.Height();
  const int margin = column.Margin(), spacing = column.Spacing();

  Size glyph{0, 0};
  if (useHeaderGlyph) {
    const ImageList* images = column.CheckBox() ? tree_->CheckImages() : Images();
    // Without an image list the glyph keeps zero size, and the glyph placement works out the same
    // as with no glyph.
    if (images) glyph = {images->Width(), images->Height()};
  }
  Size sort{0, 0};
  if (useSortGlyph) {
    sort = ThemedSortGlyphSize();
    // Without a usable themed arrow, the sort glyph takes the utility images' size.
    if (sort.cx <= 0) sort = {UtilityImages().Width(), UtilityImages().Height()};
  }
  result.SortGlyphSize = sort;
  Point& glyphPos = result.GlyphPos;
  Point& sortPos = result.SortGlyphPos;
  sortPos.y = (h - sort.cy) / 2;

  Size textSize{0, 0};
  if (!wrap) {
    result.Caption = text;
    if (!text.empty()) {
      textSize = canvas.TextExtent(text);
      // Two extra pixels of width, for the non-wrapping caption only.
      textSize.cx += 2;
    }
  } else {
    // This first wrap uses the full client width, only to measure the height for vertical
    // placement. The caption is wrapped again at the end, once its final width is known.
    result.Caption = WrapToWidth(canvas, text, client, drawFormat);
    Rect measured{0, 0, w, 0};
    MeasureDrawText(canvas, result.Caption, measured, drawFormat);
    textSize = {measured.Width(), measured.Height()};
  }
  // Without text, no spacing separates the glyph from the missing caption.
  const int textSpacing = text.empty() ? 0 : spacing;
  Rect& bounds = result.TextBounds;

  // With only a sort glyph, it is centred in both directions.
  if (text.empty() && !useHeaderGlyph) {
    sortPos = {(w - sort.cx) / 2, (h - sort.cy) / 2};
  } else {
    // Vertical places.
    if (glyphLayout == blGlyphTop && useHeaderGlyph) {
      // The glyph, the spacing and the text are centred together. For example, with h 20, glyph
      // 16, text 13 and spacing 3, the glyph y is (20-32)/2 = -6 and the text top is -6+16+3 = 13.
      glyphPos.y = (h - glyph.cy - textSize.cy - textSpacing) / 2;
      bounds.top = glyphPos.y + glyph.cy + textSpacing;
    } else if (glyphLayout == blGlyphBottom && useHeaderGlyph) {
      bounds.top = (h - glyph.cy - textSize.cy - textSpacing) / 2;
      glyphPos.y = bounds.top + textSize.cy + textSpacing;
    } else {
      glyphPos.y = (h - glyph.cy) / 2;
      // Centred text never starts more than 5 pixels above the client top.
      bounds.top = std::max((h - textSize.cy) / 2, -5);
    }
    bounds.bottom = bounds.top + textSize.cy;
    const bool vertical = glyphLayout == blGlyphTop || glyphLayout == blGlyphBottom;
    // glyphGap is the space kept beside an actual glyph. It is zero when no glyph shows.
    const int glyphGap = useHeaderGlyph && glyph.cx > 0 ? spacing : 0;

    // Left alignment works from the left margin. In right-to-left reading the sort glyph comes
    // first, at the margin.
    if (alignment == taLeftJustify) {
      int x = margin;
      if (useSortGlyph && rtl) {
        sortPos.x = x;
        x += sort.cx + spacing;
      }
      if (vertical) {
        // A glyph above or below the text is centred, but never left of where the text starts.
        glyphPos.x = std::max((w - glyph.cx) / 2, x);
        bounds.left = x;
      } else if (glyphLayout == blGlyphLeft) {
        // The spacing stays where a glyph would stand, so captions line up.
        glyphPos.x = x;
        bounds.left = x + glyph.cx + spacing;
      } else {
        bounds.left = x;
      }
      bounds.right = bounds.left + textSize.cx;
      int end = bounds.right;
      if (glyphLayout == blGlyphRight && useHeaderGlyph) {
        glyphPos.x = bounds.right + textSpacing;
        end = glyphPos.x + glyph.cx;
      } else if (vertical) {
        end = std::max(end, glyphPos.x + glyph.cx);
      }
      // In left-to-right reading the sort glyph follows whatever ends furthest right.
      if (useSortGlyph && !rtl) sortPos.x = end + spacing;
    } else if (alignment == taCenter) {
      if (vertical) {
        glyphPos.x = (w - glyph.cx) / 2;
        // Vertical layouts shift the centred text left by half the sort glyph, which then sits
        // beside the text or the glyph, whichever reaches further out.
        bounds.left = (w - textSize.cx) / 2 - (useSortGlyph ? sort.cx / 2 : 0);
        bounds.right = bounds.left + textSize.cx;
        if (useSortGlyph) sortPos.x = rtl ? std::min(bounds.left, glyphPos.x) - spacing - sort.cx
                                          : std::max(bounds.right, glyphPos.x + glyph.cx) + spacing;
      } else {
        // The glyph and text are centred as one block. For example, glyph 16, spacing 4 and text
        // 60 give block 80, and with w 120 the block starts at 20: the glyph at 20 and the text at
        // 40 (or, with blGlyphRight, the text at 20 and the glyph at 84).
        const int block = glyph.cx + (glyph.cx > 0 && !text.empty() ? textSpacing : 0) + textSize.cx;
        const int start = (w - block) / 2;
        if (glyphLayout == blGlyphRight) {
          bounds.left = start;
          glyphPos.x = start + block - glyph.cx;
        } else {
          glyphPos.x = start;
          bounds.left = start + block - textSize.cx;
        }
        bounds.right = bounds.left + textSize.cx;
        if (useSortGlyph) sortPos.x = rtl ? start - spacing - sort.cx : start + block + spacing;
      }
    } else {
      // Right alignment works leftwards from the right margin: first the left-to-right sort glyph,
      // then a right-hand glyph, then the text.
      int limit = w - margin;
      if (useSortGlyph && !rtl) {
        sortPos.x = limit - sort.cx;
        limit -= sort.cx + spacing;
      }
      if (glyphLayout == blGlyphRight && useHeaderGlyph) {
        glyphPos.x = limit - glyph.cx;
        limit -= glyph.cx + glyphGap;
      }
      bounds.right = limit;
      bounds.left = limit - textSize.cx;
      int start = bounds.left;
      if (glyphLayout == blGlyphLeft && useHeaderGlyph) {
        glyphPos.x = bounds.left - glyphGap - glyph.cx;
        start = glyphPos.x;
      } else if (vertical) {
        // A vertical glyph is centred, but never past the space left of the right-side parts.
        glyphPos.x = std::min((w - glyph.cx) / 2, limit - glyph.cx);
        start = std::min(start, glyphPos.x);
      }
      if (useSortGlyph && rtl) sortPos.x = start - spacing - sort.cx;
    }
  }

  // Nothing leaves the margins: the sort glyph holds its place, the glyph
  // and then the caption give way.
  int leftLimit = margin;
  int rightLimit = w - margin;
  // The clamping order is the sort glyph, then the glyph, then the text. Each part placed narrows
  // the limits for the parts after it.
  if (useSortGlyph) {
    if (!rtl) {
      // A left-to-right sort glyph is pulled inside the right margin, but not past the left
      // margin, and everything else must end before it.
      if (sortPos.x + sort.cx > rightLimit) sortPos.x = rightLimit - sort.cx;
      sortPos.x = std::max(sortPos.x, leftLimit);
      rightLimit = sortPos.x - spacing;
    } else {
      // A right-to-left sort glyph is kept right of the left margin, and the rest must start after
      // it.
      sortPos.x = std::max(sortPos.x, leftLimit);
      leftLimit = sortPos.x + sort.cx + spacing;
    }
  }
  if (useHeaderGlyph) {
    // A glyph running past the right limit is pulled back. A right-hand glyph then also narrows
    // the text's limit.
    if (glyphPos.x + glyph.cx > rightLimit) {
      glyphPos.x = rightLimit - glyph.cx;
      if (glyphLayout == blGlyphRight) rightLimit = glyphPos.x - spacing;
    }
    glyphPos.x = std::max(glyphPos.x, leftLimit);
    if (glyphLayout == blGlyphLeft) leftLimit = glyphPos.x + glyph.cx + spacing;
    // Glyphs of columns other than the main column, and of check box columns, are drawn 2 pixels
    // further left.
    if (column.Index() != MainColumn() || column.CheckBox()) glyphPos.x -= 2;
  }
  bounds.left = std::max(bounds.left, leftLimit);
  bounds.right = std::min(bounds.right, rightLimit);
  // Squeezed text ends up zero-width rather than reversed.
  if (bounds.right < bounds.left) bounds.right = bounds.left;

  // From here on, all places are in the canvas coordinates PaintColumn draws in.
  glyphPos = {glyphPos.x + client.left, glyphPos.y + client.top};
  sortPos = {sortPos.x + client.left, sortPos.y + client.top};
  bounds = bounds.Offset(client.left, client.top);
  // This second wrap uses the text's final width, and the bottom follows the height measured for
  // it.
  if (wrap && !text.empty()) {
    result.Caption = WrapToWidth(canvas, text, bounds, drawFormat);
    Rect measured = bounds;
    MeasureDrawText(canvas, result.Caption, measured, drawFormat);
    bounds.bottom = bounds.top + measured.Height();
  }
  return result;
}

// Returns a zero size unless the explorer theme is in use and the theme reports a positive arrow
// size. A zero cx tells callers to use the utility images instead.
Size TLTHeader::ThemedSortGlyphSize() const {
  // The explorer look takes the header theme's own arrow, as large as it says.
  if (!tree_->TreeStates().Has(tsUseExplorerTheme)) return {};
  // Without a window, the theme is asked with a zero handle.
  const Size size = StyleServices().PartSize(WindowExists() ? tree_->Handle() : 0,
                                             TLTStyleServices::HeaderDetails(kSortArrowPart, kSortedUp), {100, 100});
  return size.cx > 0 && size.cy > 0 ? size : Size{};
}

// With no column this is the whole header rect. With a column it is that column's span, extended
// to the header's far end when asked, or widened to the full header under hoFullRepaintOnResize.
Rect TLTHeader::HeaderAreaRect(const TLazyTreeColumn* column, bool extend) const {
  Rect r = HeaderRect();
  if (column) {
    r.left = column->LeftInClient();
    r.right = r.left + column->Width();
    const Rect whole = HeaderRect();
    if (extend) {
      // Under right-to-left alignment the column span is extended leftwards, otherwise rightwards.
      if (tree_->UseRightToLeftAlignment())
        r.left = whole.left;
      else
        r.right = whole.right;
    }
    if (options_.Has(hoFullRepaintOnResize)) {
      r.left = whole.left;
      r.right = whole.right;
    }
  }
  return r;
}

// Gathers invalid header areas into invalidArea_ and posts one WM_PAINTHEADER per window handle,
// to be handled by PaintInvalidArea.
void TLTHeader::InvalidateHeaderArea(const TLazyTreeColumn* column, bool extend) {
  if (!options_.Has(hoVisible) || !WindowExists()) return;
  const Rect r = HeaderAreaRect(column, extend);
  // Repeated calls only grow invalidArea_ to the union of all areas.
  invalidArea_ = invalidArea_.IsEmpty() ? r : invalidArea_.Union(r);
  // Painted once the messages before it have run, like a frame repaint; a
  // window made again since the last post gets its own.
  if (paintPostedTo_ == tree_->Handle()) return;
  // paintPostedTo_ is set only when the post succeeds, so a failed post is tried again on the next
  // call.
  if (CurrentBackend().PostMessage(tree_->Handle(), WM_PAINTHEADER, 0, 0)) paintPostedTo_ = tree_->Handle();
}

// The posted marker and the area are both cleared before painting, so invalidations made during
// the paint post a new message.
void TLTHeader::PaintInvalidArea() {
  paintPostedTo_ = 0;
  const Rect area = invalidArea_;
  invalidArea_ = {};
  if (area.IsEmpty() || !options_.Has(hoVisible) || !WindowExists()) return;
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().FrameDevice(tree_->Handle()));
  // frame is the header in window coordinates, and header is in header client coordinates. Their
  // difference shifts the invalid area onto the window.
  const Rect frame = tree_->HeaderFrameRect();
  const Rect header = HeaderRect();
  // Header client coordinates to the window's own.
  canvas.SetClipRect(area.Offset(frame.left - header.left, frame.top - header.top).Intersect(frame));
  const Point origin = tree_->ClientToScreen({0, 0});
  const Rect onScreen = area.Offset(origin.x, origin.y);
  // The hider lives until the function ends, so it covers the whole paint of the on-screen invalid
  // area.
  const TDragImageHider hider(tree_->ShownDragImages(), &onScreen);
  // The whole header is composed, but the clip limits output to the invalid part of the frame.
  PaintHeader(canvas, frame);
}

// Places the header in window coordinates above the client area, starting at the negative border
// offsets. It moves right by the scroll bar width when a right-to-left vertical scroll bar is
// shown.
Rect TBaseLazyTree::HeaderFrameRect() {
  const Size border = BorderDimensions();
  const Rect header = header_->HeaderRect();
  int left = -border.cx;
  if (UseRightToLeftScrollBar() && VerticalScrollBarShown())
    left += CurrentBackend().SystemMetricValue(SystemMetric::ScrollBarWidth);
  return {left, -border.cy, left + header.Width(), -border.cy + header.Height()};
}

// With into, the header is painted at that canvas's origin. Otherwise it is painted straight onto
// the window frame, with drag images hidden over its on-screen rect.
void TBaseLazyTree::PaintHeaderFrame(Canvas* into) {
  if (!HandleAllocated() || !header_->Options().Has(hoVisible)) return;
  const Rect frame = HeaderFrameRect();
  if (frame.IsEmpty()) return;
  if (into) {
    header_->PaintHeader(*into, {0, 0, frame.Width(), frame.Height()});
    return;
  }
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().FrameDevice(Handle()));
  // The header's screen rect starts one header height above the client origin.
  const Point at = ClientToScreen({0, -frame.Height()});
  const Rect onScreen{at.x, at.y, at.x + frame.Width(), at.y + frame.Height()};
  const TDragImageHider hider(ShownDragImages(), &onScreen);
  header_->PaintHeader(canvas, frame);
}

}  // namespace treeview
