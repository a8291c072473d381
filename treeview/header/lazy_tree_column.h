// One column of the tree's header: caption, width limits, options and its
// place among the columns shown.
#pragma once
#include <cstdint>

#include "toolkit/controls/control.h"
#include "toolkit/core/collection.h"
#include "treeview/model/column_types.h"
#include "treeview/model/node.h"

namespace treeview {

class TLazyTreeColumns;
class TLTHeader;
class TBaseLazyTree;

namespace detail {
// Holds the collection's change reports from before a column joins it
// until the column is complete, so no report sees a half-made column.
struct ColumnConstruction {
  explicit ColumnConstruction(toolkit::Collection* collection);
  toolkit::Collection* collection;
};
}  // namespace detail

class TLazyTreeColumn : private detail::ColumnConstruction, public toolkit::CollectionItem {
 public:
  explicit TLazyTreeColumn(TLazyTreeColumns* columns);
  ~TLazyTreeColumn() override;
  toolkit::String ClassName() const override { return u"TLazyTreeColumn"; }
  // The text, or "Column <index>" for a text beyond Latin-1.
  toolkit::String DisplayName() const override;
  void Assign(const toolkit::Persistent* source) override;
  bool Equals(const TLazyTreeColumn& other) const;

  TLazyTreeColumns* Owner() const;
  TLTHeader* Header() const;
  TBaseLazyTree* Tree() const;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  toolkit::BiDiMode BiDiMode() const { return biDiMode_; }
  void SetBiDiMode(toolkit::BiDiMode value);
  bool UseRightToLeftReading() const { return biDiMode_ != toolkit::BiDiMode::LeftToRight; }
  TAlignment CaptionAlignment() const {
    return options_.Has(coUseCaptionAlignment) ? captionAlignment_ : alignment_;
  }
  void SetCaptionAlignment(TAlignment value);
  const toolkit::String& CaptionText() const { return text_; }
  TCheckType CheckType() const { return checkType_; }
  void SetCheckType(TCheckType value);
  TCheckState CheckState() const { return checkState_; }
  void SetCheckState(TCheckState value);
  bool CheckBox() const { return checkBox_; }
  void SetCheckBox(bool value);
  toolkit::Color Color() const { return color_; }
  void SetColor(toolkit::Color value);
  TSortDirection DefaultSortDirection() const { return defaultSortDirection_; }
  void SetDefaultSortDirection(TSortDirection value) { defaultSortDirection_ = value; }
  const toolkit::String& Hint() const { return hint_; }
  void SetHint(const toolkit::String& value) { hint_ = value; }
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value);
  TLTHeaderColumnLayout Layout() const { return layout_; }
  void SetLayout(TLTHeaderColumnLayout value);
  int Margin() const { return margin_; }
  void SetMargin(int value);
  int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int value);
  int MinWidth() const { return minWidth_; }
  void SetMinWidth(int value);
  // Both limits at once, so that neither is held by the other's old value.
  void SetWidthLimits(int minWidth, int maxWidth);
  TLTColumnOptions Options() const { return options_; }
  void SetOptions(TLTColumnOptions value);
  TColumnPosition Position() const { return position_; }
  void SetPosition(TColumnPosition value);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  TLazyTreeColumnStyle Style() const { return style_; }
  void SetStyle(TLazyTreeColumnStyle value);
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t value) { tag_ = value; }
  const toolkit::String& Text() const { return text_; }
  void SetText(const toolkit::String& value);
  int Width() const { return width_; }
  void SetWidth(int value);

  // Left edge among the columns (content coordinates), and in client
  // coordinates: shifted by the scroll offset unless it is a shown fixed column.
  int Left() const { return left_; }
  int LeftInClient() const;
  int LastWidth() const { return lastWidth_; }
  bool Visible() const { return options_.Has(coVisible); }
  // The column's part of the header, in the tree's window coordinates.
  toolkit::Rect HeaderRect() const;
  // Fits the width to the content (the tree measures it), with or without
  // the animation of the width change.
  void AnimatedResize(int newWidth);

  // Header painting and input
  // Whether the last paint showed a glyph (or check box), and where.
  bool HasGlyph() const { return hasGlyph_; }
  toolkit::Rect GlyphRect() const { return glyphRect_; }

 private:
  friend class TLazyTreeColumns;
  friend class TLTHeader;
  // Header and tree may be missing while the column is made or taken apart.
  bool Loading() const;
  void Repaint();
  void ParentBiDiModeChanged();
  void ParentColorChanged();

  TAlignment alignment_ = taLeftJustify;
  toolkit::BiDiMode biDiMode_ = toolkit::BiDiMode::LeftToRight;
  TAlignment captionAlignment_ = taLeftJustify;
  TCheckType checkType_ = ctCheckBox;
  TCheckState checkState_ = csUncheckedNormal;
  bool checkBox_ = false;
  toolkit::Color color_;
  TSortDirection defaultSortDirection_ = sdAscending;
  toolkit::String hint_;
  int imageIndex_ = -1;
  TLTHeaderColumnLayout layout_ = blGlyphLeft;
  int margin_ = 4;
  int maxWidth_ = 10000;
  int minWidth_ = 10;
  TLTColumnOptions options_ = kDefaultColumnOptions;
  TColumnPosition position_ = 0;
  int spacing_ = 3;
  TLazyTreeColumnStyle style_ = vsText;
  std::intptr_t tag_ = 0;
  toolkit::String text_;
  int width_ = 50;
  int left_ = 0;
  int lastWidth_ = 50;
  double springRest_ = 0;
  // Set while the width distribution gave this column one extra pixel.
  bool hasExtraPixel_ = false;
  bool hasGlyph_ = false;
  toolkit::Rect glyphRect_;
};

}  // namespace treeview
