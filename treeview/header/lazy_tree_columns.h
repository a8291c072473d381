// The header's columns: the collection, the order they are shown in (the
// position array: one column index per display position, left to right)
// and the geometry and navigation that follow from it.
#pragma once
#include <vector>

#include "treeview/header/lazy_tree_column.h"

namespace treeview {

class TLazyTreeColumns : public toolkit::Collection {
 public:
  explicit TLazyTreeColumns(TLTHeader* header);
  ~TLazyTreeColumns() override;
  toolkit::String ClassName() const override { return u"TLazyTreeColumns"; }
  TLTHeader* Header() const { return header_; }
  bool Equals(const TLazyTreeColumns& other) const;
  // The columns and their display order.
  void Assign(const toolkit::Persistent* source) override;

  TLazyTreeColumn* Add();
  TLazyTreeColumn* Items(int index) const { return static_cast<TLazyTreeColumn*>(Collection::Items(index)); }
  TLazyTreeColumn* operator[](int index) const { return Items(index); }
  // Takes every index stored elsewhere (hot, sort, auto-size, main) back to none.
  void Clear();

  int DefaultWidth() const { return defaultWidth_; }
  void SetDefaultWidth(int value) { defaultWidth_ = value; }
  const std::vector<TColumnIndex>& PositionToIndex() const { return positionToIndex_; }

  bool IsValidColumn(TColumnIndex column) const { return column >= 0 && column < Count(); }
  bool ColumnAllowsFocus(TColumnIndex column) const;
  // The column at a point of the header or client (-2 for none); relative:
  // client coordinates, scrolled unless inside the fixed area.
  TColumnIndex ColumnAtPoint(toolkit::Point p, bool relative) const;
  // As ColumnAtPoint, with the column's left and right edges.
  TColumnIndex ColumnAndBoundsAtPoint(toolkit::Point p, bool relative, int& left, int& right) const;
  // Client coordinates; no column: 0 and the client width.
  void ColumnBounds(TColumnIndex column, int& left, int& right) const;
  TColumnIndex ColumnAtPosition(TColumnPosition position) const;
  TColumnIndex FirstVisibleColumn(bool considerAllowFocus = false) const;
  TColumnIndex LastVisibleColumn(bool considerAllowFocus = false) const;
  TColumnIndex NextColumn(TColumnIndex column) const;
  TColumnIndex PreviousColumn(TColumnIndex column) const;
  TColumnIndex NextVisibleColumn(TColumnIndex column, bool considerAllowFocus = false) const;
  TColumnIndex PreviousVisibleColumn(TColumnIndex column, bool considerAllowFocus = false) const;
  std::vector<TColumnIndex> VisibleColumns() const;
  // The right edge of the last shown column.
  int TotalWidth() const;
  // The width of the shown fixed columns at the left.
  int FixedAreaWidth() const;

  // Gives the auto-size column (index -2: the header's) the room the others leave.
  void FitAutoSizeColumn(TColumnIndex column, bool force);
  void RecomputePositions(bool force);
  // The position array after a column moved from oldIndex to newIndex (-1: removed).
  void IndexChanged(int oldIndex, int newIndex);
  // Rebuilds the position array from the columns' positions.
  void ReorderPositions();
  // Reverses the order for right-to-left layout with toAutoBidiColumnOrdering.
  void ReorderColumns(bool rightToLeft);
  // Shares change among the columns first..last that have every required
  // option; answers what was given out.
  int DistributeColumnWidth(int change, TColumnIndex first, TColumnIndex last, TLTColumnOptions required);
  // Fits the columns at the display positions first..last (-1: the last) to their content.
  void FitColumnsToContent(bool animated, TSmartAutoFitType smartAutoFitType, int first, int last);
  // Gives every shown resizable column back its width from before the last fit.
  void RestoreLastWidths();
  // The hot, pressed, tracking and drop-target columns while the mouse is over the header.
  TColumnIndex HoverIndex = NoColumn;
  TColumnIndex DownIndex = NoColumn;
  TColumnIndex TrackIndex = NoColumn;
  TColumnIndex DropTarget = NoColumn;
  // The column the last press hit.
  TColumnIndex ClickIndex = NoColumn;

 protected:
  void Update(toolkit::CollectionItem* item) override;

 private:
  friend class TLazyTreeColumn;
  friend class TLTHeader;
  // Brings the array to the column count: new slots get their own index.
  void AdjustPositions();
  void MoveToPosition(TLazyTreeColumn* column, TColumnPosition position);
  // Every stored column index after removing one.
  void ColumnRemoved(TColumnIndex index);

  TLTHeader* header_;
  std::vector<TColumnIndex> positionToIndex_;
  int defaultWidth_ = 50;
  bool clearing_ = false;
  bool needPositionsFix_ = false;
};

}  // namespace treeview
