// The header's sizing rules: sharing a width change among columns, fitting
// columns to their content, the widest content of a column, the fixed
// area's limits and spring columns.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

// Works on a copy of the widths of the columns from first to last. Each column whose options hold
// all of required moves towards its maximum when growing, or its minimum when shrinking, until
// change is used up or no column has room. The new widths are then set, and the signed total
// actually applied is returned.
int TLazyTreeColumns::DistributeColumnWidth(int change, TColumnIndex first, TColumnIndex last,
                                            TLTColumnOptions required) {
  // Nothing changes and 0 is returned for a zero change or an empty column list.
  if (change == 0 || Count() == 0) return 0;
  first = std::clamp(first, 0, Count() - 1);
  last = std::clamp(last, first, Count() - 1);
  const bool growing = change > 0;
  const int step = growing ? 1 : -1;
  int remaining = std::abs(change);
  struct Share {
    TLazyTreeColumn* column;
    int width;
    int limit;
    bool required;
  };
  std::vector<Share> shares;
  for (int i = first; i <= last; ++i) {
    TLazyTreeColumn* column = Items(i);
    shares.push_back({column, column->width_, growing ? column->maxWidth_ : column->minWidth_,
                      (column->options_ & required) == required});
  }
  // Room is never negative: a column already past its limit takes nothing.
  auto room = [growing](const Share& s) { return std::max(0, growing ? s.limit - s.width : s.width - s.limit); };
  auto takes = [&](const Share& s) { return s.required && room(s) > 0; };
  while (remaining > 0) {
    int count = 0;
    int total = 0;
    for (const Share& s : shares)
      if (takes(s)) {
        ++count;
        total += room(s);
      }
    // Example: needing 30 pixels with 20 of room, a widest required column with a minimum of 50
    // gets 45 and the round is tried again; at a limit of 10 or less this lowering stops.
    if (remaining > total && header_->applyingConstraints_ && !growing) {
      // Shrinking for the limits of the fixed area: the widest column may go below its minimum.
      Share* widest = nullptr;
      for (Share& s : shares)
        if (s.required && (!widest || s.width > widest->width)) widest = &s;
      if (widest && widest->limit > 10) {
        widest->limit -= widest->limit / 10;
        continue;
      }
    }
    // With no column able to take, the rest of change is left undistributed.
    if (count == 0) break;
    const int amount = std::min(remaining, total);
    // Example: 7 pixels among 3 columns give 2 each, and the pixel left over goes through the walk
    // below; a column with less room than each takes only its room.
    const int each = amount / count;
    int given = 0;
    for (Share& s : shares)
      if (takes(s)) {
        const int part = std::min(each, room(s));
        s.width += step * part;
        given += part;
      }
    // Single pixels go round the columns that had none the last time.
    int rest = amount - given;
    const int startIndex = growing ? 0 : static_cast<int>(shares.size()) - 1;
    int walked = 0;
    // The walk is capped at 4 * size + 4 steps, so it ends even when no column can take a pixel.
    for (int i = startIndex; rest > 0 && walked < 4 * static_cast<int>(shares.size()) + 4; i += step, ++walked) {
      // Running off the end flips every required column's flag and restarts at the start index,
      // because i += step brings i back to it.
      if (i < 0 || i >= static_cast<int>(shares.size())) {
        for (Share& s : shares)
          if (s.required) s.column->hasExtraPixel_ = !s.column->hasExtraPixel_;
        i = startIndex - step;
        continue;
      }
      Share& s = shares[static_cast<std::size_t>(i)];
      // Growing gives pixels only to columns without the flag and sets it; shrinking takes them
      // only from flagged columns and clears it, so single pixels move between columns from call
      // to call.
      if (!takes(s) || s.column->hasExtraPixel_ == growing) continue;
      s.width += step;
      s.column->hasExtraPixel_ = growing;
      ++given;
      --rest;
    }
    // Without progress the loop stops instead of spinning.
    if (given == 0) break;
    remaining -= given;
  }
  header_->distributing_ = true;
  int result = 0;
  for (const Share& s : shares)
    if (s.required) {
      // Example: asked for +10 with limits allowing 6, the result is 6.
      result += s.width - s.column->width_;
      s.column->SetWidth(s.width);
    }
  header_->distributing_ = false;
  return result;
}

// Fits the columns at positions first to last to MaxColumnWidth; a negative or too large last
// means the last position. Hidden and non-resizable columns are skipped, as are those the
// before-event refuses. The whole run is one okAutoFitColumns operation, checked for cancelling
// before each column.
void TLazyTreeColumns::FitColumnsToContent(bool animated, TSmartAutoFitType smartAutoFitType, int first, int last) {
  if (Count() == 0) return;
  if (last < 0 || last >= Count()) last = Count() - 1;
  first = std::max(first, 0);
  if (first > last) return;
  TBaseLazyTree* tree = header_->Tree();
  tree->StartOperation(okAutoFitColumns);
  tree->OnBeforeAutoFitColumns(header_, smartAutoFitType);
  for (int position = first; position <= last && !tree->OperationCanceled(); ++position) {
    const TColumnIndex index = ColumnAtPosition(static_cast<TColumnPosition>(position));
    TLazyTreeColumn* column = Items(index);
    if (!column->Visible() || !column->options_.Has(coResizable)) continue;
    bool allowed = true;
    tree->OnBeforeAutoFitColumn(header_, index, smartAutoFitType, allowed);
    if (!allowed) continue;
    const bool smart = smartAutoFitType == smaAllColumns ||
                       (smartAutoFitType == smaUseColumnOption && column->options_.Has(coSmartResize));
    const int width = tree->MaxColumnWidth(index, smart);
    if (animated)
      column->AnimatedResize(width);
    else
      column->SetWidth(width);
    tree->OnAfterAutoFitColumn(header_, index);
  }
  tree->OnAfterAutoFitColumns(header_);
  tree->EndOperation(okAutoFitColumns);
}

void TLazyTreeColumns::RestoreLastWidths() {
  for (int i = 0; i < Count(); ++i) {
    TLazyTreeColumn* column = Items(i);
    if (column->Visible() && column->options_.Has(coResizable)) column->SetWidth(column->lastWidth_);
  }
}

// Guards against re-entry, then sets the height and recalculates the header. When a percentage
// limit is set, it raises fixed columns to their minimum and moves the fixed area's width into the
// limits through DistributeColumnWidth over the fixed visible columns.
void TLTHeader::ApplyConstraints() {
  const auto state = tree_->ComponentState();
  // The widths set here may show or hide a scroll bar, whose resize would
  // apply the limits again over a half-done distribution.
  if ((state & (csLoading | csDestroying)) || loading_ || applyingConstraints_ || !tree_->HandleAllocated()) return;
  applyingConstraints_ = true;
  SetHeight(height_);
  RecalculateHeader();
  // A scroll bar the widths showed or hid changed the client width: once more against the new one.
  for (int pass = 0; pass < 2 && (constraints_.MinWidthPercent() || constraints_.MaxWidthPercent()); ++pass) {
    TLazyTreeColumns& columns = *columns_;
    const TLTColumnOptions fixed{coVisible, coFixed};
    for (int i = 0; i < columns.Count(); ++i) {
      TLazyTreeColumn* column = columns[i];
      if ((column->Options() & fixed) == fixed && column->width_ < column->minWidth_) {
        distributing_ = true;
        column->SetWidth(column->minWidth_);
        distributing_ = false;
      }
    }
    const int area = columns.FixedAreaWidth();
    const int client = tree_->ClientWidth();
    // Example: a client width of 800 with limits of 20 and 50 gives 160 and 400, so a fixed area
    // of 500 is shrunk by 100.
    const int lowest = client * constraints_.MinWidthPercent() / 100;
    const int highest = client * constraints_.MaxWidthPercent() / 100;
    if (constraints_.MaxWidthPercent() && area > highest)
      columns.DistributeColumnWidth(highest - area, 0, columns.Count() - 1, fixed);
    else if (constraints_.MinWidthPercent() && area < lowest)
      columns.DistributeColumnWidth(lowest - area, 0, columns.Count() - 1, fixed);
    columns.RecomputePositions(false);
    if (tree_->ClientWidth() == client) break;
  }
  applyingConstraints_ = false;
}

void TLTHeader::RescaleHeader() {
  const int width = tree_->ClientWidth();
  if (options_.Has(hoAutoSpring) && width != lastWidth_) {
    std::vector<TLazyTreeColumn*> springs;
    for (int i = 0; i < columns_->Count(); ++i) {
      TLazyTreeColumn* column = (*columns_)[i];
      if (column->Visible() && column->Options().Has(coAutoSpring)) springs.push_back(column);
    }
    if (!springs.empty()) {
      const int difference = width - lastWidth_;
      const int direction = difference > 0 ? 1 : -1;
      const double share = std::abs(difference) / static_cast<double>(springs.size());
      double undistributed = std::abs(difference);
      springResizing_ = true;
      for (TLazyTreeColumn* column : springs) {
        // The tolerance absorbs floating-point error in the repeated subtraction.
        if (undistributed - share < -1e-9) break;
        column->springRest_ += share;
        if (column->springRest_ >= 1.0) {
          const double whole = std::floor(column->springRest_);
          column->springRest_ -= whole;
          column->SetWidth(column->width_ + direction * static_cast<int>(whole));
        }
        undistributed -= share;
      }
      springResizing_ = false;
    }
  }
  // lastWidth_ follows the width on each call, with or without springs.
  lastWidth_ = width;
}

// Gives the widest extent of the column over the visible nodes, only those from the top to the
// bottom of the client area when smart. Each node counts its margin, its indent and check image in
// the main column, its images, caption and static text. When the operation is cancelled, it
// returns the current width, or 0.
int TBaseLazyTree::MaxColumnWidth(int column, bool useSmartColumnWidth) {
  TLazyTreeColumns& columns = header_->Columns();
  if (OperationCanceled()) return columns.IsValidColumn(column) ? columns[column]->Width() : 0;
  StartOperation(okGetMaxColumnWidth);
  OnBeforeGetMaxColumnWidth(header_.get(), column, useSmartColumnWidth);
  TLTNode* node;
  TLTNode* stop = nullptr;
  if (useSmartColumnWidth) {
    node = NodeAtPosition(0, true);
    TLTNode* bottom = NodeAtPosition(std::max(ClientHeight() - 1, 0), true);
    stop = bottom ? NextVisibleNode(bottom) : nullptr;
  } else {
    node = FirstVisibleNode();
  }
  const bool main = !header_->UseColumns() || column == header_->MainColumn();
  const TLTPaintOptions paint = options_->PaintOptions();
  ImageList* checks = main && options_->MiscOptions().Has(toCheckSupport) ? CheckImages() : nullptr;
  bool imageSeen = false;
  int widest = 0;
  for (; node && node != stop; node = NextVisibleNode(node)) {
    int width = margin_;
    if (main)
      width += paint.Has(toFixedIndent) ? indent_ : (NodeDepth(node) + (paint.Has(toShowRoot) ? 1 : 0)) * indent_;
    if (checks && node->CheckType != ctNone) width += checks->Width() + 2;
    // Once a node with a normal image is seen, each later node counts the image width too.
    if (Images() && HasImage(node, ikNormal, column)) imageSeen = true;
    if (imageSeen) width += Images()->Width() + 2;
    if (StateImages() && HasImage(node, ikState, column)) width += StateImages()->Width() + 2;
    width += CaptionWidth(node, column) + StaticTextWidth(node, column);
    widest = std::max(widest, width);
  }
  if (paint.Has(toShowVertGridLines)) ++widest;
  OnAfterGetMaxColumnWidth(header_.get(), column, widest);
  EndOperation(okGetMaxColumnWidth);
  return widest;
}

int TBaseLazyTree::FreeWidthRightOfColumns(bool subtractScrollBar) {
  const TScrollStyle bars = scrollBarOptions_.ScrollBars();
  const bool verticalShown = ClientHeight() < scroll_.RangeY && (bars == ssVertical || bars == ssBoth);
  const int barWidth = verticalShown ? CurrentBackend().SystemMetricValue(SystemMetric::ScrollBarWidth) : 0;
  const int free = ClientWidth() - scroll_.RangeX;
  // Example: a client width of 500, a range of 450 and a shown 17-pixel bar give 50, or 33 with
  // the bar subtracted; a free width below the bar's width is raised to it.
  int result = free >= barWidth ? free : barWidth;
  if (subtractScrollBar && verticalShown) result -= barWidth;
  return result;
}

bool TBaseLazyTree::CanSplitterResizeNode(Point point, TLTNode* node, int column) {
  TLazyTreeColumns& columns = header_->Columns();
  bool allowed = options_->MiscOptions().Has(toNodeHeightResize) && node && node != root_ &&
                 columns.IsValidColumn(column) && columns[column]->Options().Has(coFixed);
  OnCanSplitterResizeNode(this, point, node, column, allowed);
  return allowed;
}

}  // namespace treeview
