// What the main column carries before the content: the tree lines of each
// level, the expand button, the check image, and the state and normal
// images with their overlay.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "treeview/graphics/graphics_helpers.h"
#include "treeview/graphics/style_services.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

// The themed button element an index of the system check strip stands for.
ThemedPart CheckImagePart(int index) {
  // Indices 1 to 8 map to part 2 with the same index, 9 to 20 to part 3 shifted down by 8, and 21
  // to 24 to part 1 shifted down by 20; any other index gives part 0, index 0. For example, index
  // 10 gives ButtonDetails(3, 2).
  if (index >= 1 && index <= 8) return TLTStyleServices::ButtonDetails(2, index);
  if (index >= 9 && index <= 20) return TLTStyleServices::ButtonDetails(3, index - 8);
  if (index >= 21 && index <= 24) return TLTStyleServices::ButtonDetails(1, index - 20);
  return TLTStyleServices::ButtonDetails(0, 0);
}

}  // namespace

// Computes anchor, the offset from the row's top on which lines and images are centred, and
// buttonTop from it. naFromTop and naFromBottom take Align as pixels from that edge, while
// naProportional takes it as a percentage of the height left after the button or image.
void TBaseLazyTree::VerticalAnchor(bool hasImages, bool hasStateImages, int& buttonTop, int& anchor, TLTNode* node) {
  const int buttonHeight = PlusBitmap().Height();
  const int height = node->NodeHeight;
  switch (paint_.NodeAlignment) {
    case naFromBottom: anchor = height - node->Align; break;
    case naFromTop: anchor = node->Align; break;
    case naProportional:
      // With nothing but the button to centre, the percentage is taken of the height left over
      // after the button, so the button stays inside the row. For example, height 19, Align 50 and
      // a 9-pixel button give MulDiv(10, 50, 100) + 4 = 9.
      if (!hasImages && !hasStateImages) {
        if (!options_->PaintOptions().Has(toShowButtons))
          anchor = MulDiv(height, node->Align, 100);
        else
          anchor = MulDiv(height - buttonHeight, node->Align, 100) + buttonHeight / 2;
      } else {
        // With only state images, their list's height is used; otherwise the normal image height
        // ImageSize gives for this node.
        const int imageHeight = !hasImages ? StateImages()->Height() : ImageSize(node).cy;
        anchor = MulDiv(height - imageHeight, node->Align, 100) + imageHeight / 2;
      }
      break;
  }
  // For an odd button height the extra pixel falls above the anchor: anchor 9 and height 9 give 9
  // - 4 - 1 = 4.
  buttonTop = anchor - buttonHeight / 2 - buttonHeight % 2;
}

// Draws one line shape per level, from the outermost level inward, stepping x by indent_
// (leftwards from right minus indent_ in right-to-left mode). Levels is clamped to the size of
// lines, and nothing is drawn when that leaves none.
void TBaseLazyTree::DrawLevelLines(CellPaintInfo& info, int anchor, int levels,
                                   const std::vector<TLTLineType>& lines) {
  const bool rightToLeft = info.BidiMode != BiDiMode::LeftToRight;
  const int step = rightToLeft ? -indent_ : indent_;
  int x = rightToLeft ? info.CellRect.right - indent_ : info.CellRect.left;
  levels = std::min(levels, static_cast<int>(lines.size()));
  if (levels <= 0) return;
  std::vector<TLTLineType> image(lines.begin(), lines.begin() + levels);
  int height = info.Node->NodeHeight;
  Canvas& canvas = *info.Canvas;
  // Band mode draws nothing without pfGridLines. An open node with visible children keeps the left
  // edge at every level so the band runs on into its children; a closed node has its line types
  // turned into band edges.
  if (paint_.LineMode == lmBands) {
    if (!info.PaintFlags.Has(pfGridLines)) return;
    const bool open = info.Node->Has(nfExpanded) && !info.Node->Has(nfAllChildrenHidden);
    // Runs inner to outer because an outer level can copy the already chosen shape of the level
    // inside it.
    for (int i = levels - 1; i >= 0; --i) {
      if (open) {
        image[i] = ltLeft;
        continue;
      }
      switch (lines[i]) {
        case ltNone:
        case ltTopDown:
          // The innermost level has nothing inside it: a closed node ends its band.
          if (i == levels - 1)
            image[i] = ltLeftBottom;
          else
            image[i] = lines[i + 1] == ltNone || lines[i + 1] == ltTopRight ? image[i + 1] : ltLeft;
          break;
        case ltBottomRight:
        case ltTopDownRight:
        case ltRight:
        case ltTopRight: image[i] = ltLeftBottom; break;
        default: image[i] = lines[i]; break;
      }
    }
    canvas.GetFont().SetColor(Colors().Get(4));
    // The band shapes end one pixel above the row's bottom.
    --height;
  } else {
    canvas.GetFont().SetColor(Colors().TreeLineColor());
  }
  for (int i = 0; i < levels; ++i) {
    int posX = x;
    // The handler may move posX, and the next level starts from the moved position plus one step.
    OnBeforeDrawTreeLine(this, info.Node, i, posX);
    DrawLevelLineShape(info, posX, rightToLeft, image[i], anchor - 1, height, info.CellRect.top);
    x = posX + step;
  }
}

// Y is the anchor relative to the cell's top. Vertical lines run at the indent's centre and
// horizontal ones from there to the content side (x in right-to-left mode, x + indent_ otherwise).
// The band shapes instead draw at the level's outer edge, with ltLeftBottom adding a line along
// the bottom across the whole indent.
void TBaseLazyTree::DrawLevelLineShape(CellPaintInfo& info, int x, bool rightToLeft, TLTLineType type, int y,
                                       int height, int top) {
  Canvas& canvas = *info.Canvas;
  const int centre = x + static_cast<int>(std::nearbyint(indent_ / 2.0));
  const int anchor = top + y;
  const int bottom = top + height;
  const int end = rightToLeft ? x : x + indent_;
  switch (type) {
    case ltNone: break;
    case ltBottomRight:
      DottedVertLine(canvas, centre, anchor, bottom);
      DottedHorzLine(canvas, centre, anchor, end);
      break;
    case ltTopDown: DottedVertLine(canvas, centre, top, bottom); break;
    case ltTopDownRight:
      DottedVertLine(canvas, centre, top, bottom);
      DottedHorzLine(canvas, centre, anchor, end);
      break;
    case ltRight: DottedHorzLine(canvas, centre, anchor, end); break;
    case ltTopRight:
      DottedVertLine(canvas, centre, top, anchor);
      DottedHorzLine(canvas, centre, anchor, end);
      break;
    case ltLeft: DottedVertLine(canvas, rightToLeft ? x + indent_ : x, top, bottom); break;
    case ltLeftBottom:
      DottedVertLine(canvas, rightToLeft ? x + indent_ : x, top, bottom);
      DottedHorzLine(canvas, x, bottom, x + indent_);
      break;
  }
}

// For example, indent 18 and a 9-pixel button give nearbyint(4.5) = 4, plus 1 is 5; at level 3
// without toFixedIndent that becomes 5 + 36 = 41.
int TBaseLazyTree::ExpandButtonX(int levels) {
  // Halves round to even.
  int x = static_cast<int>(std::nearbyint((indent_ - PlusBitmap().Width()) / 2.0)) + 1;
  if (!options_->PaintOptions().Has(toFixedIndent)) x += (levels - 1) * indent_;
  return x;
}

void TBaseLazyTree::DrawExpandButton(Canvas& canvas, TLTNode* node, int column, const Rect& cell, int buttonX,
                                     int buttonTop, bool rightToLeft) {
  (void)column;
  // Hot only with hot tracking on and the pointer over this node's button.
  const bool hot = options_->PaintOptions().Has(toHotTrack) && node == input_.HotNode && input_.HotButton;
  const bool expanded = node->Has(nfExpanded);
  const Bitmap& bitmap = expanded ? (hot ? HotMinusBitmap() : MinusBitmap()) : (hot ? HotPlusBitmap() : PlusBitmap());
  // In right-to-left mode buttonX is measured from the cell's right edge, the bitmap's width
  // placed inside it.
  const int x = rightToLeft ? cell.right - buttonX - bitmap.Width() : cell.left + buttonX;
  const Rect dest{x, cell.top + buttonTop, x + bitmap.Width(), cell.top + buttonTop + bitmap.Height()};
  // The explorer theme draws its themed tree glyph into the bitmap's rectangle and skips the
  // bitmap.
  if (states_.Has(tsUseExplorerTheme)) {
    canvas.DrawThemed(TLTStyleServices::TreeItemDetails(hot ? 4 : 2, expanded ? 2 : 1), dest);
    return;
  }
  canvas.DrawPart(dest, bitmap, {0, 0, bitmap.Width(), bitmap.Height()},
                  bitmap.Transparent() ? bitmap.TransparentColor() : clNone);
}

void TBaseLazyTree::DrawCheckBoxImage(Canvas& canvas, const TLTImageInfo& image, bool selected) {
  // The themed system check is drawn into a fixed rectangle 17 wide and 15 high, shifted one pixel
  // left and one down from the image position.
  if (states_.Has(tsUseThemes) && checkImageKind_ == ckSystemDefault) {
    StyleServices().DrawThemeElement(canvas, CheckImagePart(image.Index),
                                     {image.XPos - 1, image.YPos + 1, image.XPos + 16, image.YPos + 16});
    return;
  }
  ImageList* list = image.Images ? image.Images : CheckImages();
  // A missing list or an index outside it draws nothing.
  if (!list || image.Index < 0 || image.Index >= list->Count()) return;
  const bool active = Focused() || options_->PaintOptions().Has(toPopupMode);
  // A selected, non-ghosted check takes colour 3 while the tree is focused or in popup mode and
  // colour 6 otherwise; every other case uses the list's blend colour.
  const Color foreground =
      selected && !image.Ghosted ? Colors().Get(active ? 3 : 6) : list->BlendColor();
  list->DrawEx(canvas, image.XPos, image.YPos, image.Index, list->BkColor(), foreground, ild::Transparent);
}

// Overlay indices below kOverlayCount go into the draw style of the same call; larger ones are
// drawn as a second image over the first, from the overlay slot's list or else the node's list,
// and only while in range.
void TBaseLazyTree::DrawNodeIcon(CellPaintInfo& info, const TLTImageInfo& image, bool withOverlay) {
  ImageList* list = image.Images;
  TLTNode* node = info.Node;
  if (!list || image.Index < 0 || image.Index >= list->Count()) return;
  const TLTPaintOptions paint = options_->PaintOptions();
  const bool cut = node->Has(nfCutOrCopy) && states_.Has(tsCutPending);
  const bool blendWanted = Focused() || paint.Has(toGhostedIfUnfocused);
  int overlay = -1;
  if (withOverlay) {
    ImageInfoFor(info, ikOverlay, iiOverlay, Images());
    overlay = info.ImageInfo[iiOverlay].Index;
  }
  const bool enabled = !node->Has(nfDisabled) && Enabled();
  // The list's own blend colour stays as it is: changing it would tell the
  // tree to paint again.
  const Color foreground = Selected(node) && !image.Ghosted ? clDefault : GetColor();
  unsigned style = ild::Transparent;
  if (overlay >= 0 && overlay < kOverlayCount) style |= OverlayStyle(overlay);
  const bool fullRow = options_->SelectionOptions().Has(toFullRowSelect);
  const bool gridExtensions = options_->MiscOptions().Has(toGridExtensions);
  // Half blending needs toUseBlendedImages, focus or toGhostedIfUnfocused, and a ghosted image, a
  // pending cut, or a selection without full-row select or grid extensions.
  if (paint.Has(toUseBlendedImages) && blendWanted &&
      (image.Ghosted || (Selected(node) && !fullRow && !gridExtensions) || cut))
    style |= ild::Blend50;
  list->DrawEx(*info.Canvas, image.XPos, image.YPos, image.Index, list->BkColor(), foreground,
               style | list->DrawingStyleFlags(), enabled);
  if (overlay >= kOverlayCount) {
    ImageList* overlays = info.ImageInfo[iiOverlay].Images ? info.ImageInfo[iiOverlay].Images : list;
    if (overlay < overlays->Count())
      overlays->DrawEx(*info.Canvas, image.XPos, image.YPos, overlay, overlays->BkColor(), foreground,
                       ild::Transparent | overlays->DrawingStyleFlags(), enabled);
  }
}

// The slot's list is set even when null, which leaves the slot without images. The image then
// takes the content's leading edge, and that edge moves past it by its width plus 2: for a left
// edge of 40 and width 16, XPos is 40 and the new left is 58.
void TBaseLazyTree::PlaceCellImage(CellPaintInfo& info, ImageList* images, TLTImageInfoIndex slot) {
  TLTImageInfo& image = info.ImageInfo[slot];
  image.Images = images;
  if (!images) return;
  // The normal images take the width ImageSize gives, as the node's
  // rectangle and the hit test step past it.
  const int width = slot == iiNormal && images == Images() ? ImageSize(info.Node).cx : images->Width();
  if (info.BidiMode != BiDiMode::LeftToRight) {
    image.XPos = info.ContentRect.right - width;
    info.ContentRect.right -= width + 2;
  } else {
    image.XPos = info.ContentRect.left;
    info.ContentRect.left += width + 2;
  }
  // The image is centred vertically on the row anchor.
  image.YPos = info.ContentRect.top + paint_.RowAnchor - images->Height() / 2;
}

void TBaseLazyTree::ShiftByIndent(CellPaintInfo& info, int levels) {
  // In right-to-left mode delta is negative, so the right edge moves left by it.
  const int delta = indent_ * levels * (info.BidiMode != BiDiMode::LeftToRight ? -1 : 1);
  if (delta < 0)
    info.ContentRect.right += delta;
  else
    info.ContentRect.left += delta;
  // The overlay slot is not moved.
  for (TLTImageInfoIndex slot : {iiNormal, iiState, iiCheck}) info.ImageInfo[slot].XPos += delta;
}

// Fills one line type per level and returns how many ancestors below the root are selected. The
// node's own entry always falls on the last index, since the count and levelOf both shift by one
// with toShowRoot.
int TBaseLazyTree::LineTypesOf(TLTNode* node, std::vector<TLTLineType>& levels) {
  const TLTPaintOptions paint = options_->PaintOptions();
  const bool showRoot = paint.Has(toShowRoot);
  int selectedAncestors = 0;
  for (TLTNode* n = node->Parent; n != root_; n = n->Parent)
    if (n->Has(nfSelected)) ++selectedAncestors;
  const int count = NodeDepth(node) + (showRoot ? 1 : 0);
  levels.assign(static_cast<std::size_t>(std::max(count, 0)), ltNone);
  if (levels.empty()) return selectedAncestors;
  // Without lines every entry stays ltNone, though the selected-ancestor count is still returned.
  const bool lines = paint.Has(toShowTreeLines) && !(paint.Has(toHideTreeLinesIfThemed) && states_.Has(tsUseThemes));
  if (lines) {
    auto shown = [this](TLTNode* n) { return n && IsEffectivelyVisible(n); };
    auto laterShown = [&](TLTNode* n) {
      for (TLTNode* s = n->NextSibling; s; s = s->NextSibling)
        if (shown(s)) return true;
      return false;
    };
    auto earlierShown = [&](TLTNode* n) {
      for (TLTNode* s = n->PrevSibling; s; s = s->PrevSibling)
        if (shown(s)) return true;
      return false;
    };
    // The level of a node is its depth, shifted by one with the root's lines.
    auto levelOf = [&](TLTNode* n) { return NodeDepth(n) - (showRoot ? 0 : 1); };
    const bool top = node->Parent == root_;
    TLTLineType own;
    // With children above, lines reach up toward earlier siblings instead of down toward later
    // ones.
    if (paint.Has(toChildrenAbove)) {
      if (!top)
        own = earlierShown(node) ? ltTopDownRight : ltBottomRight;
      else if (!earlierShown(node))
        own = laterShown(node) ? ltBottomRight : ltRight;
      else
        own = laterShown(node) ? ltTopDownRight : ltTopRight;
    } else if (!top) {
      // A nested node always has a line from above to its parent and goes on down only when a
      // later sibling is shown.
      own = laterShown(node) ? ltTopDownRight : ltTopRight;
    } else {
      const bool first = !earlierShown(node), last = !laterShown(node);
      // A top-level node alone among shown siblings gets only the stub to its content.
      own = first ? (last ? ltRight : ltBottomRight) : (last ? ltTopRight : ltTopDownRight);
    }
    if (levelOf(node) >= 0) levels[static_cast<std::size_t>(levelOf(node))] = own;
    // Each ancestor's level carries a through line while that ancestor has a shown sibling further
    // on.
    for (TLTNode* a = node->Parent; a != root_; a = a->Parent) {
      const int level = levelOf(a);
      if (level < 0) continue;
      const bool more = paint.Has(toChildrenAbove) ? earlierShown(a) : laterShown(a);
      levels[static_cast<std::size_t>(level)] = more ? ltTopDown : ltNone;
    }
  }
  // With the explorer theme a node with children has its own entry blanked.
  if (states_.Has(tsUseExplorerTheme) && node->Has(nfHasChildren)) levels.back() = ltNone;
  return selectedAncestors;
}

}  // namespace treeview
