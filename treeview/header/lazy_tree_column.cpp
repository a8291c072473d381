/*
 * Keeps one header column's settings: most setters store a value only when it differs, then report
 * it with Changed(false), repaint, or both. Width and position go further. SetWidth applies the
 * column's limits and the fixed area's share of the client width, recomputes column positions and
 * tells the tree. SetPosition moves the column through its collection and takes its neighbour's
 * coFixed option. Header and tree are reached through the owning collection and may be missing.
 */
#include "treeview/header/lazy_tree_column.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

// As a base listed before CollectionItem, this runs before the column joins the collection. The
// matching EndUpdate ends TLazyTreeColumn's constructor, and both are skipped without a
// collection.
detail::ColumnConstruction::ColumnConstruction(Collection* c) : collection(c) {
  if (collection) collection->BeginUpdate();
}

TLazyTreeColumn::TLazyTreeColumn(TLazyTreeColumns* columns)
    : ColumnConstruction(columns), CollectionItem(columns), color_(clWindow) {
  if (columns) {
    width_ = columns->DefaultWidth();
    lastWidth_ = width_;
    // The column has already joined, so it takes the last position: the third column gets 2.
    position_ = static_cast<TColumnPosition>(columns->Count() - 1);
    ParentBiDiModeChanged();
    ParentColorChanged();
    collection->EndUpdate();
  }
}

TLazyTreeColumn::~TLazyTreeColumn() {
  TLazyTreeColumns* columns = Owner();
  // No reports are sent while the whole collection is being cleared, or when the column has no
  // owner.
  if (!columns || columns->clearing_) return;
  if (TBaseLazyTree* tree = Tree()) tree->CancelEditNode();
  const int index = Index();
  columns->IndexChanged(index, -1);
  columns->ColumnRemoved(index);
}

TLazyTreeColumns* TLazyTreeColumn::Owner() const { return static_cast<TLazyTreeColumns*>(OwnerCollection()); }

TLTHeader* TLazyTreeColumn::Header() const { return Owner() ? Owner()->Header() : nullptr; }

TBaseLazyTree* TLazyTreeColumn::Tree() const { return Header() ? Header()->Tree() : nullptr; }

bool TLazyTreeColumn::Loading() const {
  const TLTHeader* header = Header();
  return !header || header->Loading() || (header->Tree()->ComponentState() & csLoading);
}

void TLazyTreeColumn::Repaint() {
  if (TBaseLazyTree* tree = Tree(); tree && tree->HandleAllocated() && tree->UpdateCount() == 0) tree->Invalidate();
}

String TLazyTreeColumn::DisplayName() const {
  // One character above 0xFF is enough: such a text shows as "Column 2" for index 2, any other
  // text as it is.
  const bool wide = std::any_of(text_.begin(), text_.end(), [](char16_t c) { return c > 0xFF; });
  return wide ? FormatText(u"Column %d", Index()) : text_;
}

void TLazyTreeColumn::Assign(const Persistent* source) {
  const auto* other = dynamic_cast<const TLazyTreeColumn*>(source);
  if (!other) return CollectionItem::Assign(source);
  // Clearing the options first makes the final SetOptions see each of the source's options as
  // added. That way, parent bidi mode and color are taken up again.
  options_ = {};
  SetBiDiMode(other->biDiMode_);
  SetImageIndex(other->imageIndex_);
  SetLayout(other->layout_);
  SetMargin(other->margin_);
  // Limits go before the width, so SetWidth clamps the copied width to the copied limits.
  SetWidthLimits(other->minWidth_, other->maxWidth_);
  SetPosition(other->position_);
  SetSpacing(other->spacing_);
  SetStyle(other->style_);
  SetText(other->text_);
  hint_ = other->hint_;
  SetWidth(other->width_);
  alignment_ = other->alignment_;
  captionAlignment_ = other->captionAlignment_;
  color_ = other->color_;
  tag_ = other->tag_;
  SetOptions(other->options_);
  Changed(false);
}

bool TLazyTreeColumn::Equals(const TLazyTreeColumn& o) const {
  return biDiMode_ == o.biDiMode_ && imageIndex_ == o.imageIndex_ && layout_ == o.layout_ && margin_ == o.margin_ &&
         maxWidth_ == o.maxWidth_ && minWidth_ == o.minWidth_ && position_ == o.position_ &&
         spacing_ == o.spacing_ && style_ == o.style_ && text_ == o.text_ && hint_ == o.hint_ &&
         width_ == o.width_ && alignment_ == o.alignment_ && captionAlignment_ == o.captionAlignment_ &&
         color_ == o.color_ && tag_ == o.tag_ && options_ == o.options_;
}

void TLazyTreeColumn::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Repaint();
}

void TLazyTreeColumn::SetBiDiMode(toolkit::BiDiMode value) {
  // An explicit mode always drops coParentBidiMode, even for the same value, so
  // ParentBiDiModeChanged no longer replaces it.
  options_.Exclude(coParentBidiMode);
  if (value == biDiMode_) return;
  biDiMode_ = value;
  Changed(false);
}

void TLazyTreeColumn::SetCaptionAlignment(TAlignment value) {
  if (value == captionAlignment_) return;
  captionAlignment_ = value;
  Changed(false);
}

void TLazyTreeColumn::SetCheckType(TCheckType value) {
  if (value == checkType_) return;
  checkType_ = value;
  Changed(false);
}

void TLazyTreeColumn::SetCheckState(TCheckState value) {
  if (value == checkState_) return;
  checkState_ = value;
  Changed(false);
}

void TLazyTreeColumn::SetCheckBox(bool value) {
  if (value == checkBox_) return;
  checkBox_ = value;
  // At design time, a column with a check box also turns on the header's hoShowImages.
  if (value && Tree() && (Tree()->ComponentState() & csDesigning)) {
    TLTHeaderOptions options = Header()->Options();
    options.Include(hoShowImages);
    Header()->SetOptions(options);
  }
  Changed(false);
}

void TLazyTreeColumn::SetColor(toolkit::Color value) {
  options_.Exclude(coParentColor);
  if (value == color_) return;
  color_ = value;
  Changed(false);
  Repaint();
}

void TLazyTreeColumn::SetImageIndex(int value) {
  if (value == imageIndex_) return;
  imageIndex_ = value;
  Changed(false);
}

void TLazyTreeColumn::SetLayout(TLTHeaderColumnLayout value) {
  if (value == layout_) return;
  layout_ = value;
  Changed(false);
}

void TLazyTreeColumn::SetMargin(int value) {
  if (value < 0) value = 4;
  if (value == margin_) return;
  margin_ = value;
  Changed(false);
}

void TLazyTreeColumn::SetMaxWidth(int value) {
  // The maximum never drops below the minimum (minimum 10, asked 5, gives 10), and the current
  // width is clamped again.
  maxWidth_ = std::max(value, minWidth_);
  SetWidth(width_);
}

void TLazyTreeColumn::SetMinWidth(int value) {
  // The minimum stays between 0 and the maximum, so -3 gives 0.
  minWidth_ = std::min(std::max(value, 0), maxWidth_);
  SetWidth(width_);
}

void TLazyTreeColumn::SetWidthLimits(int minWidth, int maxWidth) {
  // The order keeps an old limit from clamping a new one. From 10..100 to 150..300 the maximum
  // rises first, otherwise the minimum would stop at 100. From 50..100 to 2..5 the minimum drops
  // first.
  if (maxWidth < minWidth_) {
    SetMinWidth(minWidth);
    SetMaxWidth(maxWidth);
  } else {
    SetMaxWidth(maxWidth);
    SetMinWidth(minWidth);
  }
}

void TLazyTreeColumn::SetSpacing(int value) {
  if (value == spacing_) return;
  spacing_ = value;
  Changed(false);
}

void TLazyTreeColumn::SetStyle(TLazyTreeColumnStyle value) {
  if (value == style_) return;
  style_ = value;
  Changed(false);
}

void TLazyTreeColumn::SetText(const String& value) {
  if (value == text_) return;
  text_ = value;
  Changed(false);
}

void TLazyTreeColumn::ParentBiDiModeChanged() {
  if (options_.Has(coParentBidiMode) && Tree()) biDiMode_ = Tree()->GetBiDiMode();
}

void TLazyTreeColumn::ParentColorChanged() {
  if (options_.Has(coParentColor) && Tree()) color_ = Tree()->GetColor();
}

void TLazyTreeColumn::SetOptions(TLTColumnOptions value) {
  const TLTColumnOptions before = options_;
  if (value == before) return;
  options_ = value;
  const TLTColumnOptions added = value - before;
  const TLTColumnOptions changed = (value - before) | (before - value);
  if (added.Has(coParentBidiMode)) ParentBiDiModeChanged();
  if (added.Has(coParentColor)) ParentColorChanged();
  if (added.Has(coAutoSpring)) springRest_ = 0;
  TLTHeader* header = Header();
  // Toggling coFixed on a shown column makes the header apply its fixed-area constraints again.
  if (header && changed.Has(coFixed) && value.Has(coVisible)) header->ApplyConstraints();
  Changed(false);
  if (!header || Loading()) return;
  TBaseLazyTree* tree = header->Tree();
  if (changed.Has(coVisible) || added.Has(coParentColor)) Repaint();
  // Showing or hiding a column moves the others, so positions and the horizontal scroll bar are
  // recomputed.
  if (changed.Has(coVisible)) {
    Owner()->RecomputePositions(false);
    tree->UpdateHorizontalScrollBar(false);
  }
}

void TLazyTreeColumn::SetPosition(TColumnPosition value) {
  TLazyTreeColumns* columns = Owner();
  if (!columns || Loading()) {
    position_ = value;
    return;
  }
  // Inside a collection update (a copy of columns) the array may not have
  // caught up with the columns yet.
  columns->AdjustPositions();
  // Too large a position becomes the last one: with 7 columns, 9 gives 6.
  value = std::min<TColumnPosition>(value, static_cast<TColumnPosition>(columns->Count() - 1));
  if (value != position_) {
    if (TBaseLazyTree* tree = Tree()) tree->CancelEditNode();
    columns->MoveToPosition(this, value);
    Header()->Invalidate();
    if (columns->UpdateCount() == 0) Repaint();
  }
  // A column takes its neighbour's fixed option, so the fixed columns stay together at the left.
  const auto& order = columns->positionToIndex_;
  const std::size_t at = position_;
  const TLazyTreeColumn* next = at + 1 < order.size() ? columns->Items(order[at + 1]) : nullptr;
  const TLazyTreeColumn* previous = at > 0 ? columns->Items(order[at - 1]) : nullptr;
  // The right neighbour counts unless it is fixed and this column is not first; then the left one
  // counts. With fixed columns at 0 and 1, a column dropped at 1 stays fixed, while one dropped at
  // 2 before an unfixed column becomes unfixed.
  const TLazyTreeColumn* neighbour = next && (!next->options_.Has(coFixed) || at == 0) ? next : previous;
  if (!neighbour) return;
  TLTColumnOptions options = options_;
  if (neighbour->options_.Has(coFixed))
    options.Include(coFixed);
  else
    options.Exclude(coFixed);
  SetOptions(options);
}

void TLazyTreeColumn::SetWidth(int value) {
  TLTHeader* header = Header();
  // While the header distributes widths, the value is taken as it is, without limits.
  if (header && !header->Distributing()) {
    value = std::clamp(value, minWidth_, maxWidth_);
    TBaseLazyTree* tree = header->Tree();
    const TLTFixedAreaConstraints& limits = header->FixedAreaConstraints();
    // Example: a client width of 800 at 25% and 50% gives 200 and 400. With 120 of other fixed
    // columns, this one gets 80 to 280, then its own limits win.
    if (Visible() && options_.Has(coFixed) && (limits.MinWidthPercent() || limits.MaxWidthPercent())) {
      // The fixed area stays within its share of the client width.
      const int client = tree->ClientWidth();
      // The fixed area width still includes this column's old width, which is taken out here.
      const int others = header->Columns().FixedAreaWidth() - width_;
      if (limits.MinWidthPercent()) value = std::max(value, client * limits.MinWidthPercent() / 100 - others);
      if (limits.MaxWidthPercent()) value = std::min(value, client * limits.MaxWidthPercent() / 100 - others);
      value = std::clamp(value, minWidth_, maxWidth_);
    }
  }
  if (value == width_) return;
  lastWidth_ = width_;
  width_ = value;
  if (!header) return;
  if (!header->springResizing_) springRest_ = 0;
  TLazyTreeColumns& columns = header->Columns();
  columns.RecomputePositions(false);
  // While loading or inside an update, only positions are recomputed; the auto-size refit and
  // ColumnResized are skipped.
  if (Loading() || columns.UpdateCount() > 0) return;
  const int index = Index();
  if (header->Options().Has(hoAutoResize) && index != header->AutoSizeIndex()) columns.FitAutoSizeColumn(-2, false);
  header->Tree()->ColumnResized(index);
}

int TLazyTreeColumn::LeftInClient() const {
  TBaseLazyTree* tree = Tree();
  // A shown fixed column stays put. Others move with the scroll offset: left_ 300 with offset 120
  // is 180 in the client.
  if (!tree || (Visible() && options_.Has(coFixed))) return left_;
  return left_ - tree->EffectiveOffsetX();
}

Rect TLazyTreeColumn::HeaderRect() const {
  Rect r = Header()->HeaderRect();
  r.left += LeftInClient();
  r.right = r.left + width_;
  return r;
}

void TLazyTreeColumn::AnimatedResize(int newWidth) {
  newWidth = std::clamp(newWidth, minWidth_, maxWidth_);
  if (newWidth == width_) return;
  TLTHeader* header = Header();
  TBaseLazyTree* tree = header ? header->Tree() : nullptr;
  if (tree && tree->HandleAllocated() && !header->Options().Has(hoDisableAnimatedResize) &&
      !options_.Has(coDisableAnimatedResize)) {
    // Two strips right of the column, in the header and in the client area,
    // slide in 32 steps with the column's new right edge.
    Canvas canvas;
    canvas.SetDevice(CurrentBackend().FrameDevice(tree->Handle()));
    // Integer division: a change under 32 pixels gives step 0 and no animation, and any remainder
    // is not animated.
    const int step = (newWidth - width_) / 32;
    const Rect headerRect = HeaderRect();
    const int clientTop = headerRect.bottom;
    int left = headerRect.right;
    const int right = header->HeaderRect().right;
    canvas.GetBrush().SetColor(tree->GetColor());
    for (int i = 0; i < 32 && step != 0; ++i) {
      const Rect strip{left, headerRect.top, right, clientTop + tree->ClientHeight()};
      // When growing, a step-wide strip at the moving edge is filled with the tree's color before
      // each scroll.
      if (step > 0) canvas.FillRect({left, headerRect.top, left + step, strip.bottom});
      canvas.ScrollDC(step, 0, strip, strip);
      left += step;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The width is set at the end, animated or not, through SetWidth's own limits and reports.
  SetWidth(newWidth);
}

}  // namespace treeview
