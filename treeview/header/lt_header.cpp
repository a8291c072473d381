/*
 * TLTFixedAreaConstraints holds percent limits whose minimum and maximum stay consistent, and
 * reports each change to the header, which reapplies them. TLTHeader holds the column collection
 * with height, font, images and the sort, main and auto-size columns. Its setters store values raw
 * while the header or tree is loading and otherwise clamp them, repaint, resort or refit the
 * auto-size column. The height is kept as given until the window exists; after that it is clamped
 * by the pixel and percent limits before the tree's frame is redone.
 */
#include "treeview/header/lt_header.h"

#include <algorithm>
#include <cstdint>

#include "treeview/graphics/drag_image.h"
#include "treeview/graphics/graphics_helpers.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

// The four percents are copied directly, skipping the setters' min/max adjustment, and reported
// once.
void TLTFixedAreaConstraints::Assign(const Persistent* source) {
  const auto* other = dynamic_cast<const TLTFixedAreaConstraints*>(source);
  if (!other) return Persistent::Assign(source);
  maxHeightPercent_ = other->maxHeightPercent_;
  maxWidthPercent_ = other->maxWidthPercent_;
  minHeightPercent_ = other->minHeightPercent_;
  minWidthPercent_ = other->minWidthPercent_;
  Change();
}

void TLTFixedAreaConstraints::Change() {
  // header_ is null while the header is destroyed or assigned, so no change is reported then.
  if (header_) header_->ConstraintsChanged();
}

// 0 means no limit, so a zero maximum never lowers the minimum; with minimum 30, a maximum of 20
// lowers the minimum to 20.
void TLTFixedAreaConstraints::SetMaxHeightPercent(std::uint8_t value) {
  if (value == maxHeightPercent_) return;
  maxHeightPercent_ = value;
  if (value > 0 && value < minHeightPercent_) minHeightPercent_ = value;
  Change();
}

void TLTFixedAreaConstraints::SetMaxWidthPercent(std::uint8_t value) {
  if (value == maxWidthPercent_) return;
  maxWidthPercent_ = value;
  if (value > 0 && value < minWidthPercent_) minWidthPercent_ = value;
  Change();
}

// A minimum above a set maximum raises it: minimum 60 against maximum 40 makes both 60.
void TLTFixedAreaConstraints::SetMinHeightPercent(std::uint8_t value) {
  if (value == minHeightPercent_) return;
  minHeightPercent_ = value;
  if (maxHeightPercent_ > 0 && value > maxHeightPercent_) maxHeightPercent_ = value;
  Change();
}

void TLTFixedAreaConstraints::SetMinWidthPercent(std::uint8_t value) {
  if (value == minWidthPercent_) return;
  minWidthPercent_ = value;
  if (maxWidthPercent_ > 0 && value > maxWidthPercent_) maxWidthPercent_ = value;
  Change();
}

TLTHeader::TLTHeader(TBaseLazyTree* owner)
    : tree_(owner),
      background_(clBtnFace),
      constraints_(this),
      images_(owner, NotifyEvent(this, &TLTHeader::ImagesChanged)) {
  font_.OnChange = NotifyEvent(this, &TLTHeader::FontChangedHandler);
  // Called from the constructor, so this class's CreateColumns runs, never an override.
  columns_ = CreateColumns();
  dragImage_ = TLTDragImage::ForHeader(owner);
  lastWidth_ = owner->ClientWidth();
}

TLTHeader::~TLTHeader() {
  // Detached first so the constraints cannot call back into a header being destroyed.
  constraints_.header_ = nullptr;
  // The columns go before the other members, while the header they point to is still whole.
  columns_.reset();
}

std::unique_ptr<TLazyTreeColumns> TLTHeader::CreateColumns() { return std::make_unique<TLazyTreeColumns>(this); }

void TLTHeader::Assign(const Persistent* source) {
  const auto* other = dynamic_cast<const TLTHeader*>(source);
  if (!other) return Persistent::Assign(source);
  autoSizeIndex_ = other->autoSizeIndex_;
  background_ = other->background_;
  // Columns come before the main column so FixMainColumn below clamps against the new count.
  columns_->Assign(other->columns_.get());
  font_.Assign(&other->font_);
  // Detached during the copy so ConstraintsChanged does not run; ApplyConstraints runs once at the
  // end.
  constraints_.header_ = nullptr;
  constraints_.Assign(&other->constraints_);
  constraints_.header_ = this;
  height_ = other->height_;
  defaultHeight_ = other->defaultHeight_;
  SetImages(other->Images());
  mainColumn_ = other->mainColumn_;
  FixMainColumn();
  maxHeight_ = other->maxHeight_;
  minHeight_ = other->minHeight_;
  options_ = other->options_;
  parentFont_ = other->parentFont_;
  // Copied raw, so no sort is started.
  sortColumn_ = other->sortColumn_;
  sortDirection_ = other->sortDirection_;
  style_ = other->style_;
  RecalculateHeader();
  ApplyConstraints();
}

bool TLTHeader::WindowExists() const { return tree_->HandleAllocated(); }

void TLTHeader::FixMainColumn() {
  if (columns_->Count() == 0) return;
  // With three columns, 5 becomes 2 and -1 becomes 0.
  mainColumn_ = std::clamp(mainColumn_, 0, columns_->Count() - 1);
}

void TLTHeader::SetAutoSizeIndex(TColumnIndex value) {
  if (value == autoSizeIndex_) return;
  autoSizeIndex_ = value;
  if (options_.Has(hoAutoResize)) columns_->FitAutoSizeColumn(-2, false);
}

void TLTHeader::SetBackground(Color value) {
  if (value == background_) return;
  background_ = value;
  Invalidate();
}

void TLTHeader::SetDefaultHeight(int value) {
  value = std::clamp(value, minHeight_, maxHeight_);
  if (value == defaultHeight_) return;
  // A height equal to the old default follows it: height and default 19, new default 25, height
  // 25; height 30 stays.
  const bool followed = height_ == defaultHeight_;
  defaultHeight_ = value;
  if (followed) SetHeight(value);
}

void TLTHeader::SetFont(const toolkit::Font& value) {
  font_.Assign(&value);
  // An explicit font stops following the tree's.
  parentFont_ = false;
}

void TLTHeader::SetHeight(int value) {
  if (!WindowExists()) {
    // Applied once the window exists and its client size is known.
    height_ = value;
    return;
  }
  int lowest = minHeight_;
  int highest = maxHeight_;
  // The whole height the header and client share: client 181 plus header 19 gives 200.
  const int total = tree_->ClientHeight() + height_;
  // A maximum percent lowers the low bound and a minimum percent raises the high one, so the pixel
  // clamp cannot fight the percents.
  if (constraints_.MaxHeightPercent()) lowest = std::min(minHeight_, total * constraints_.MaxHeightPercent() / 100);
  if (constraints_.MinHeightPercent()) highest = std::max(maxHeight_, total * constraints_.MinHeightPercent() / 100);
  value = std::clamp(value, lowest, std::max(lowest, highest));
  // Percents apply last: with 200 and MaxHeightPercent 20, a value of 60 ends at 40.
  if (constraints_.MinHeightPercent()) value = std::max(value, total * constraints_.MinHeightPercent() / 100);
  if (constraints_.MaxHeightPercent()) value = std::min(value, total * constraints_.MaxHeightPercent() / 100);
  if (value == height_) return;
  height_ = value;
  // The frame is not redone while loading or while constraints are being applied.
  if (!loading_ && !applyingConstraints_) RecalculateHeader();
  tree_->Invalidate();
  tree_->Update();
}

void TLTHeader::SetImages(ImageList* value) {
  if (images_.Set(value)) Invalidate();
}

void TLTHeader::ImagesChanged(Object*) { Invalidate(); }

void TLTHeader::SetMainColumn(TColumnIndex value) {
  // While loading the value is stored unclamped; FixMainColumn or later setters bring it into
  // range.
  if (loading_ || (tree_->ComponentState() & csLoading)) {
    mainColumn_ = value;
    return;
  }
  if (columns_->Count() == 0) return;
  value = std::clamp(value, 0, columns_->Count() - 1);
  if (value == mainColumn_) return;
  mainColumn_ = value;
  tree_->MainColumnChanged();
  // Without toExtendedFocus the focus follows the main column.
  if (!tree_->TreeOptions().SelectionOptions().Has(toExtendedFocus)) tree_->SetFocusedColumn(value);
  tree_->Invalidate();
}

void TLTHeader::SetMaxHeight(int value) {
  maxHeight_ = std::max(value, minHeight_);
  // Reapplies the current height to the new bounds.
  SetHeight(height_);
}

void TLTHeader::SetMinHeight(int value) {
  // Below 0 becomes 0, and the minimum never passes the maximum.
  minHeight_ = std::min(std::max(value, 0), maxHeight_);
  SetHeight(height_);
}

void TLTHeader::SetOptions(TLTHeaderOptions value) {
  const TLTHeaderOptions before = options_;
  if (value == before) return;
  options_ = value;
  // The options that flipped either way: before {hoVisible}, after {hoVisible, hoAutoResize} gives
  // {hoAutoResize}.
  const TLTHeaderOptions changed = (value - before) | (before - value);
  if (changed.Has(hoAutoResize) && columns_->Count() > 0) {
    columns_->FitAutoSizeColumn(-2, false);
    tree_->UpdateHorizontalScrollBar(false);
    if (value.Has(hoAutoResize)) tree_->Invalidate();
  }
  if (!(tree_->ComponentState() & csLoading) && WindowExists()) {
    if (changed.Has(hoVisible)) RecalculateHeader();
    Invalidate();
    tree_->Invalidate();
  }
}

void TLTHeader::SetParentFont(bool value) {
  if (value == parentFont_) return;
  parentFont_ = value;
  // Turning it off keeps the current font.
  if (value) font_.Assign(&tree_->GetFont());
}

void TLTHeader::ParentFontChanged() {
  if (parentFont_) font_.Assign(&tree_->GetFont());
}

void TLTHeader::SetSortColumn(TColumnIndex value) {
  if (loading_ || (tree_->ComponentState() & csLoading))
    sortColumn_ = value;
  else
    DoSetSortColumn(value);
}

void TLTHeader::DoSetSortColumn(TColumnIndex value) {
  // With three columns, 7 becomes 2 and -5 becomes NoColumn.
  value = std::clamp(value, NoColumn, columns_->Count() - 1);
  if (value == sortColumn_) return;
  if (columns_->IsValidColumn(sortColumn_)) Invalidate((*columns_)[sortColumn_]);
  sortColumn_ = value;
  if (columns_->IsValidColumn(value)) Invalidate((*columns_)[value]);
  const bool autoSort = tree_->TreeOptions().AutoOptions().Has(toAutoSort) || options_.Has(hoHeaderClickAutoSort);
  // Sorts only with auto sorting on and no update pending on the tree.
  if (autoSort && tree_->UpdateCount() == 0) tree_->SortAll(sortColumn_, sortDirection_);
}

void TLTHeader::SetSortDirection(TSortDirection value) {
  if (value == sortDirection_) return;
  sortDirection_ = value;
  // The whole header repaints, as the sort glyph may sit in any column.
  Invalidate();
  const bool autoSort = tree_->TreeOptions().AutoOptions().Has(toAutoSort) || options_.Has(hoHeaderClickAutoSort);
  if (autoSort && tree_->UpdateCount() == 0) tree_->SortAll(sortColumn_, sortDirection_);
}

void TLTHeader::SetStyle(TLTHeaderStyle value) {
  if (value == style_) return;
  style_ = value;
  if (!(tree_->ComponentState() & csLoading)) Invalidate();
}

Rect TLTHeader::HeaderRect() const {
  if (!options_.Has(hoVisible)) return {};
  // The client area starts right below the header, so the header lies just above it.
  Rect client = tree_->ClientRect();
  // A negative client width gives a zero-width rectangle.
  return {0, -height_, std::max(client.Width(), 0), 0};
}

bool TLTHeader::InHeader(Point p) const { return HeaderRect().Contains(p); }

bool TLTHeader::InHeaderSplitterArea(Point p) const {
  if (!options_.Has(hoVisible)) return false;
  const Rect r = HeaderRect();
  // The zone spans 2 pixels either side of the header's bottom edge.
  return p.x >= r.left && p.x < r.right && p.y >= r.bottom - 2 && p.y <= r.bottom + 2;
}

void TLTHeader::Invalidate(const TLazyTreeColumn* column) { InvalidateHeaderArea(column); }

void TLTHeader::RecalculateHeader() {
  if (WindowExists()) CurrentBackend().FrameChanged(tree_->Handle());
}

void TLTHeader::ConstraintsChanged() { ApplyConstraints(); }

void TLTHeader::ChangeScale(int m, int d) {
  // A zero divisor is ignored.
  if (d == 0) return;
  // A font that follows the tree is left to the tree.
  if (!parentFont_) font_.SetSize(ScaleClamped(font_.Size(), m, d));
  SetHeight(ScaleClamped(height_, m, d));
}

void TLTHeader::FontChanged() {
  if (tree_->TreeOptions().AutoOptions().Has(toAutoChangeScale)) {
    Canvas canvas;
    canvas.SetDevice(CurrentBackend().MeasuringDevice());
    canvas.GetFont().Assign(&font_);
    int spacing = 0;
    for (int i = 0; i < columns_->Count(); ++i) spacing = std::max(spacing, (*columns_)[i]->Spacing());
    // Counted wide: a stream may give any spacing, and no header is taller than its maximum.
    const std::int64_t needed =
        static_cast<std::int64_t>(canvas.TextHeight(u"Q")) + 1 + static_cast<std::int64_t>(spacing) * 3 / 2;
    // The header only grows, at most to the larger of its maximum and current height.
    if (height_ < needed) SetHeight(static_cast<int>(std::min<std::int64_t>(needed, std::max(maxHeight_, height_))));
  }
  Invalidate();
}

void TLTHeader::FontChangedHandler(Object*) { FontChanged(); }

}  // namespace treeview
