// The enumerations and sets of the header and its columns.
#pragma once
#include "treeview/model/enum_set.h"

namespace treeview {

using TColumnIndex = int;
using TColumnPosition = unsigned;
// No column (a tree without columns), and a point beyond the last column.
inline constexpr TColumnIndex NoColumn = -1;
inline constexpr TColumnIndex InvalidColumn = -2;

enum TSortDirection { sdAscending, sdDescending };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TLTHeaderColumnLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TLazyTreeColumnStyle { vsText, vsOwnerDraw };

// The member order fixes the bit positions in TLTColumnOptions (bit n = member n). Reordering or
// inserting members changes every stored mask and the default below.
enum TLTColumnOption {
  coAllowClick, coDraggable, coEnabled, coParentBidiMode, coParentColor, coResizable, coShowDropMark, coVisible,
  coAutoSpring, coFixed, coSmartResize, coAllowFocus, coDisableAnimatedResize, coWrapCaption, coUseCaptionAlignment
};
using TLTColumnOptions = EnumSet<TLTColumnOption>;
// The default is a raw mask over the member order above, so it must be recalculated whenever
// TLTColumnOption changes.
inline constexpr TLTColumnOptions kDefaultColumnOptions = TLTColumnOptions::FromBits(2303);

// The seventeen members fit the 32-bit storage that EnumSet uses by default. A member at position
// 32 or beyond cannot be shifted into that mask.
enum TLTHeaderOption {
  hoAutoResize, hoColumnResize, hoDblClickResize, hoDrag, hoHotTrack, hoOwnerDraw, hoRestrictDrag, hoShowHint,
  hoShowImages, hoShowSortGlyphs, hoVisible, hoAutoSpring, hoFullRepaintOnResize, hoDisableAnimatedResize,
  hoHeightResize, hoHeightDblClickResize, hoHeaderClickAutoSort
};
using TLTHeaderOptions = EnumSet<TLTHeaderOption>;
// The same raw-mask rule applies here as for the column default, over TLTHeaderOption's member
// order.
inline constexpr TLTHeaderOptions kDefaultHeaderOptions = TLTHeaderOptions::FromBits(522);

enum TLTHeaderStyle { hsThickButtons, hsFlatButtons, hsPlates };
enum THeaderPaintElement { hpeBackground, hpeDropMark, hpeHeaderGlyph, hpeSortGlyph, hpeText };
using THeaderPaintElements = EnumSet<THeaderPaintElement>;
enum TSmartAutoFitType { smaAllColumns, smaNoColumn, smaUseColumnOption };
// Carried in THeaderPaintInfo's DropMark; dmmNone means no mark is drawn.
enum TLTDropMarkMode { dmmNone, dmmLeft, dmmRight };

}  // namespace treeview
