/*
 * Keeps the header's columns together with a position array that maps each display position, left
 * to right, to a column index; navigation, hit testing and left edges all walk that array, not the
 * collection's index order. Changes to the collection arrive through Update, which sizes the array
 * to the column count, recomputes each column's position and left edge unless the header or tree
 * is loading or an update is pending, and then repaints. Index moves and removals go through
 * IndexChanged and ColumnRemoved, which keep the array and every stored column index (hover, sort,
 * main, focus) on the same columns. FitAutoSizeColumn gives one column the width the others leave.
 */
#include "treeview/header/lazy_tree_columns.h"

#include <algorithm>
#include <optional>

#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/update_bracket.h"

namespace treeview {

using namespace toolkit;

// The item factory casts the collection back, so each new column is built knowing its owning
// collection.
TLazyTreeColumns::TLazyTreeColumns(TLTHeader* header)
    : Collection(header, [](Collection* c) { return new TLazyTreeColumn(static_cast<TLazyTreeColumns*>(c)); }),
      header_(header) {}

// The columns go while this is still a column collection: a column's
// destructor asks its owner whether it is being cleared.
TLazyTreeColumns::~TLazyTreeColumns() {
  // Raised before any column is deleted, since each column's destructor asks the collection
  // whether it is being cleared.
  clearing_ = true;
  // The update count is never lowered again here, so RecomputePositions(false) returns at once
  // while the columns go.
  BeginUpdate();
  while (Count() > 0) delete Items(Count() - 1);
}

TLazyTreeColumn* TLazyTreeColumns::Add() { return static_cast<TLazyTreeColumn*>(Collection::Add()); }

// Two collections are equal only with the same count, the same display order and pairwise equal
// columns at each index.
bool TLazyTreeColumns::Equals(const TLazyTreeColumns& other) const {
  if (Count() != other.Count() || positionToIndex_ != other.positionToIndex_) return false;
  for (int i = 0; i < Count(); ++i)
    if (!Items(i)->Equals(*other.Items(i))) return false;
  return true;
}

void TLazyTreeColumns::Assign(const Persistent* source) {
  const auto* other = dynamic_cast<const TLazyTreeColumns*>(source);
  // A source of another type, or this collection itself, goes to the base class unchanged.
  if (!other || other == this) return Collection::Assign(source);
  // If the base copy throws, EndUpdate still runs before the rethrow, so the update count stays
  // balanced.
  BeginUpdate();
  try {
    Collection::Assign(source);
  } catch (...) {
    EndUpdate();
    throw;
  }
  // Columns placed one by one in index order land where the source's order
  // allows at that moment; its whole order is taken at the end.
  if (other->positionToIndex_.size() == static_cast<std::size_t>(Count())) positionToIndex_ = other->positionToIndex_;
  // The source's order is copied only when its length matches the new count; otherwise the array
  // built while placing columns is kept.
  EndUpdate();
}

void TLazyTreeColumns::Clear() {
  // An empty collection returns before an open edit is cancelled or any stored index is touched.
  if (Count() == 0) return;
  // An edit open in some column is ended before its column can disappear.
  header_->Tree()->CancelEditNode();
  HoverIndex = DownIndex = TrackIndex = DropTarget = ClickIndex = NoColumn;
  // While the header is loading, the auto-size, main and sort columns keep the values already read
  // in for the columns that follow.
  if (!header_->Loading()) {
    header_->autoSizeIndex_ = NoColumn;
    header_->mainColumn_ = NoColumn;
    header_->sortColumn_ = NoColumn;
  }
  // Likewise, a tree that is loading keeps its focused column.
  if (!(header_->Tree()->ComponentState() & csLoading)) header_->Tree()->focusedColumn_ = NoColumn;
  // Raised only around the base Clear, which the column destructors check.
  clearing_ = true;
  Collection::Clear();
  clearing_ = false;
}

// Each stored index equal to the removed one becomes NoColumn and each larger one drops by one;
// removing 2 turns 1, 2 and 4 into 1, NoColumn and 3.
void TLazyTreeColumns::ColumnRemoved(TColumnIndex index) {
  auto fix = [index](TColumnIndex& stored) {
    if (stored == index)
      stored = NoColumn;
    else if (stored > index)
      --stored;
  };
  for (TColumnIndex* stored : {&HoverIndex, &DownIndex, &TrackIndex, &DropTarget, &ClickIndex,
                               &header_->autoSizeIndex_, &header_->sortColumn_})
    fix(*stored);
  // The main column stays a column: the one removed gives way to the first that remains.
  if (header_->mainColumn_ == index)
    header_->mainColumn_ = Count() > 1 ? 0 : NoColumn;
  else if (header_->mainColumn_ > index)
    --header_->mainColumn_;
  // While the tree is loading, a focused column equal to the removed one is left as it is; one
  // beyond it still shifts down.
  TBaseLazyTree* tree = header_->Tree();
  // The column is gone: the focus follows without asking OnFocusChanging.
  if (tree->focusedColumn_ == index && !(tree->ComponentState() & csLoading)) tree->focusedColumn_ = NoColumn;
  else if (tree->focusedColumn_ > index) --tree->focusedColumn_;
}

// Answers false for an index outside the collection.
bool TLazyTreeColumns::ColumnAllowsFocus(TColumnIndex column) const {
  return IsValidColumn(column) && Items(column)->Options().Has(coAllowFocus);
}

// Growing appends each new slot's own index; shrinking cuts the tail and lowers any entry still
// past the last column, so {2,0,1} cut to two columns becomes {2,0}, then {1,0}.
void TLazyTreeColumns::AdjustPositions() {
  const auto count = static_cast<std::size_t>(Count());
  // A matching size leaves an existing order untouched.
  if (positionToIndex_.size() == count) return;
  const std::size_t old = positionToIndex_.size();
  positionToIndex_.resize(count);
  for (std::size_t i = old; i < count; ++i) positionToIndex_[i] = static_cast<TColumnIndex>(i);
  for (TColumnIndex& index : positionToIndex_)
    while (index >= Count()) --index;
}

// Entries between the old and new position shift one slot toward the old one, then the column
// takes the new slot; moving column 0 from position 0 to 2 turns {0,1,2,3} into {1,2,0,3}.
void TLazyTreeColumns::MoveToPosition(TLazyTreeColumn* column, TColumnPosition position) {
  const TColumnPosition old = column->position_;
  const TColumnIndex index = column->Index();
  if (old < position)
    for (TColumnPosition p = old; p < position; ++p) positionToIndex_[p] = positionToIndex_[p + 1];
  else
    for (TColumnPosition p = old; p > position; --p) positionToIndex_[p] = positionToIndex_[p - 1];
  positionToIndex_[position] = index;
  // Forced, so every column's position and left edge are rewritten even inside an update.
  RecomputePositions(true);
}

void TLazyTreeColumns::IndexChanged(int oldIndex, int newIndex) {
  // A removal drops the entry and lowers every larger index: removing 0 from {2,0,1} gives {2,1},
  // then {1,0}.
  if (newIndex < 0) {
    auto& order = positionToIndex_;
    order.erase(std::remove(order.begin(), order.end(), oldIndex), order.end());
    for (TColumnIndex& index : order)
      if (index > oldIndex) --index;
    return;
  }
  const int low = std::min(oldIndex, newIndex);
  const int high = std::max(oldIndex, newIndex);
  // Moving a column later lowers the indexes it passes over, moving it earlier raises them; moving
  // 0 to 2 turns {0,1,2,3} into {2,0,1,3}, so the same columns keep their display positions.
  const int step = oldIndex < newIndex ? -1 : 1;
  for (TColumnIndex& index : positionToIndex_) {
    if (index == oldIndex)
      index = newIndex;
    else if (index >= low && index <= high && index != oldIndex)
      index += step;
  }
}

// Each column's index is written at its stored position; positions outside the array are skipped,
// and when two columns share a position the higher index wins.
void TLazyTreeColumns::ReorderPositions() {
  AdjustPositions();
  for (int i = 0; i < Count(); ++i) {
    const TColumnPosition position = Items(i)->position_;
    if (position < positionToIndex_.size()) positionToIndex_[position] = i;
  }
  // Clears the mark Update sets while the tree is loading.
  needPositionsFix_ = false;
  RecomputePositions(true);
}

// Fixed columns come first in index order and the others follow; right to left reverses only the
// others, so with column 0 fixed {0,1,2,3} becomes {0,3,2,1}.
void TLazyTreeColumns::ReorderColumns(bool rightToLeft) {
  AdjustPositions();
  // Fixed columns stay first, at the left edge, in both layouts.
  std::vector<TColumnIndex> order;
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->options_.Has(coFixed)) order.push_back(i);
  const std::size_t fixed = order.size();
  for (int i = 0; i < Count(); ++i)
    if (!Items(i)->options_.Has(coFixed)) order.push_back(i);
  if (rightToLeft) std::reverse(order.begin() + static_cast<std::ptrdiff_t>(fixed), order.end());
  // AdjustPositions made the array exactly Count long, so the copy fills it.
  std::copy(order.begin(), order.end(), positionToIndex_.begin());
  RecomputePositions(true);
}

void TLazyTreeColumns::RecomputePositions(bool force) {
  // Skipped while the header loads and, unless forced, while an update is pending.
  if (header_->Loading() || (!force && UpdateCount() > 0)) return;
  AdjustPositions();
  int left = 0;
  for (std::size_t p = 0; p < positionToIndex_.size(); ++p) {
    TLazyTreeColumn* column = Items(positionToIndex_[p]);
    column->position_ = static_cast<TColumnPosition>(p);
    column->left_ = left;
    // Hidden columns get a left edge but add no width: widths 50, 30 (hidden) and 80 give left
    // edges 0, 50 and 50.
    if (column->Visible()) left += column->width_;
  }
}

void TLazyTreeColumns::Update(CollectionItem* item) {
  // The array is brought to the column count before anything reads it.
  AdjustPositions();
  TBaseLazyTree* tree = header_->Tree();
  if (tree->ComponentState() & csLoading)
    needPositionsFix_ = true;
  else
    RecomputePositions(false);
  // Once there are columns, a missing main column becomes the first.
  if (header_->mainColumn_ < 0 && Count() > 0) header_->mainColumn_ = 0;
  // Resizing and repainting wait until neither the header nor the tree is loading.
  if (header_->Loading() || (tree->ComponentState() & csLoading)) return;
  if (header_->Options().Has(hoAutoResize)) FitAutoSizeColumn(-2, false);
  // A single changed column repaints only its header part; a change to the whole collection redoes
  // the scroll bar and repaints everything, and only once the window exists.
  if (item) {
    header_->Invalidate(static_cast<TLazyTreeColumn*>(item));
  } else if (tree->HandleAllocated()) {
    tree->UpdateHorizontalScrollBar(false);
    header_->Invalidate();
    tree->Invalidate();
  }
}

TColumnIndex TLazyTreeColumns::ColumnAtPosition(TColumnPosition position) const {
  return position < positionToIndex_.size() ? positionToIndex_[position] : NoColumn;
}

// Walks the visible columns in display order, adding widths; relative points past the fixed area
// start at minus the scroll offset and skip fixed columns. Points left of 0 or past the last
// column answer InvalidColumn with both edges 0.
TColumnIndex TLazyTreeColumns::ColumnAndBoundsAtPoint(Point p, bool relative, int& left, int& right) const {
  left = right = 0;
  if (p.x < 0) return InvalidColumn;
  const TBaseLazyTree* tree = header_->Tree();
  int x = 0;
  const bool scrolled = relative && p.x >= FixedAreaWidth();
  if (scrolled) x = -tree->EffectiveOffsetX();
  for (TColumnIndex index : positionToIndex_) {
    const TLazyTreeColumn* column = Items(index);
    if (!column->Visible()) continue;
    // Right to left, narrower content leaves room left of the scrolled
    // columns, where the fixed ones, which never scroll, are not either.
    if (x > p.x) return InvalidColumn;
    if (x + column->width_ > p.x && !(scrolled && column->options_.Has(coFixed))) {
      left = x;
      right = x + column->width_;
      return index;
    }
    x += column->width_;
  }
  return InvalidColumn;
}

TColumnIndex TLazyTreeColumns::ColumnAtPoint(Point p, bool relative) const {
  // Points at or below the tree's height hit no column.
  if (p.y >= header_->Tree()->Height()) return InvalidColumn;
  int left = 0;
  int right = 0;
  return ColumnAndBoundsAtPoint(p, relative, left, right);
}

void TLazyTreeColumns::ColumnBounds(TColumnIndex column, int& left, int& right) const {
  const TBaseLazyTree* tree = header_->Tree();
  if (!IsValidColumn(column)) {
    left = 0;
    right = tree->ClientWidth();
    return;
  }
  left = Items(column)->LeftInClient();
  right = left + Items(column)->width_;
}

TColumnIndex TLazyTreeColumns::FirstVisibleColumn(bool considerAllowFocus) const {
  for (TColumnIndex index : positionToIndex_) {
    const TLazyTreeColumn* column = Items(index);
    if (column->Visible() && (!considerAllowFocus || column->options_.Has(coAllowFocus))) return index;
  }
  return InvalidColumn;
}

TColumnIndex TLazyTreeColumns::LastVisibleColumn(bool considerAllowFocus) const {
  // Same walk as FirstVisibleColumn, from the right end.
  for (auto it = positionToIndex_.rbegin(); it != positionToIndex_.rend(); ++it) {
    const TLazyTreeColumn* column = Items(*it);
    if (column->Visible() && (!considerAllowFocus || column->options_.Has(coAllowFocus))) return *it;
  }
  return InvalidColumn;
}

TColumnIndex TLazyTreeColumns::NextColumn(TColumnIndex column) const {
  if (!IsValidColumn(column)) return InvalidColumn;
  // The next column in display order whether shown or not; past the end ColumnAtPosition gives
  // NoColumn, which becomes InvalidColumn.
  const TColumnIndex next = ColumnAtPosition(Items(column)->position_ + 1);
  return next < 0 ? InvalidColumn : next;
}

TColumnIndex TLazyTreeColumns::PreviousColumn(TColumnIndex column) const {
  // The leftmost position has no previous column.
  if (!IsValidColumn(column) || Items(column)->position_ == 0) return InvalidColumn;
  return ColumnAtPosition(Items(column)->position_ - 1);
}

TColumnIndex TLazyTreeColumns::NextVisibleColumn(TColumnIndex column, bool considerAllowFocus) const {
  if (!IsValidColumn(column)) return InvalidColumn;
  for (std::size_t p = Items(column)->position_ + 1; p < positionToIndex_.size(); ++p) {
    const TLazyTreeColumn* next = Items(positionToIndex_[p]);
    if (next->Visible() && (!considerAllowFocus || next->options_.Has(coAllowFocus))) return positionToIndex_[p];
  }
  return InvalidColumn;
}

TColumnIndex TLazyTreeColumns::PreviousVisibleColumn(TColumnIndex column, bool considerAllowFocus) const {
  if (!IsValidColumn(column)) return InvalidColumn;
  // Counts down from the slot before the column to 0 without wrapping the unsigned counter.
  for (std::size_t p = Items(column)->position_; p-- > 0;) {
    const TLazyTreeColumn* previous = Items(positionToIndex_[p]);
    if (previous->Visible() && (!considerAllowFocus || previous->options_.Has(coAllowFocus)))
      return positionToIndex_[p];
  }
  return InvalidColumn;
}

std::vector<TColumnIndex> TLazyTreeColumns::VisibleColumns() const {
  std::vector<TColumnIndex> result;
  for (TColumnIndex index : positionToIndex_)
    if (Items(index)->Visible()) result.push_back(index);
  return result;
}

int TLazyTreeColumns::TotalWidth() const {
  const TColumnIndex last = LastVisibleColumn();
  // Relies on the left edges RecomputePositions last wrote.
  return last < 0 ? 0 : Items(last)->left_ + Items(last)->width_;
}

// Sums the shown fixed columns wherever they sit in the order.
int TLazyTreeColumns::FixedAreaWidth() const {
  int width = 0;
  for (TColumnIndex index : positionToIndex_) {
    const TLazyTreeColumn* column = Items(index);
    if (column->Visible() && column->options_.Has(coFixed)) width += column->width_;
  }
  return width;
}

void TLazyTreeColumns::FitAutoSizeColumn(TColumnIndex column, bool force) {
  if (Count() == 0) return;
  (void)column;
  // The header's auto-size column when valid, otherwise the last by index.
  const TColumnIndex autoSize =
      IsValidColumn(header_->AutoSizeIndex()) ? header_->AutoSizeIndex() : Count() - 1;
  TLazyTreeColumn* target = Items(autoSize);
  TBaseLazyTree* tree = header_->Tree();
  int others = 0;
  for (int i = 0; i < Count(); ++i)
    if (i != autoSize && Items(i)->Visible()) others += Items(i)->width_;
  // Client width minus the other shown columns, clamped to the target's limits: client 500 and
  // others 320 give 180.
  const int room = (tree->HandleAllocated() ? tree->ClientWidth() : tree->Width()) - others;
  const int width = std::clamp(room, target->minWidth_, target->maxWidth_);
  if (width == target->width_ && !force) return;
  // The previous width is kept in lastWidth_ before it is replaced.
  target->lastWidth_ = target->width_;
  target->width_ = width;
  RecomputePositions(false);
  std::optional<TLTUpdateBracket> bracket;
  // A bracket is opened only when the tree has no update open, and lives until the function
  // returns.
  if (tree->UpdateCount() == 0) bracket.emplace(*tree);
  tree->ColumnResized(autoSize);
}

}  // namespace treeview
