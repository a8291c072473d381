// The tree's header: above the client area (in the non-client area of the
// tree's window), it owns the columns and their sizing rules and stores
// itself in a stream of its own.
#pragma once
#include <cstdint>
#include <memory>

#include "toolkit/core/messages.h"
#include "toolkit/core/stream.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/graphics/graphics_objects.h"
#include "toolkit/graphics/image_list.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/model/header_types.h"

namespace treeview {

class TLTDragImage;

class TLTHeader;

// Limits, in percent of the tree's client size (0: none), on the fixed
// columns' area and on the header's height.
class TLTFixedAreaConstraints : public toolkit::Persistent {
 public:
  explicit TLTFixedAreaConstraints(TLTHeader* header) : header_(header) {}
  toolkit::String ClassName() const override { return u"TLTFixedAreaConstraints"; }
  void Assign(const toolkit::Persistent* source) override;

  std::uint8_t MaxHeightPercent() const { return maxHeightPercent_; }
  std::uint8_t MaxWidthPercent() const { return maxWidthPercent_; }
  std::uint8_t MinHeightPercent() const { return minHeightPercent_; }
  std::uint8_t MinWidthPercent() const { return minWidthPercent_; }
  // A maximum below the minimum lowers the minimum, and the other way round.
  void SetMaxHeightPercent(std::uint8_t value);
  void SetMaxWidthPercent(std::uint8_t value);
  void SetMinHeightPercent(std::uint8_t value);
  void SetMinWidthPercent(std::uint8_t value);

 private:
  friend class TLTHeader;
  void Change();
  TLTHeader* header_;
  std::uint8_t maxHeightPercent_ = 0;
  std::uint8_t maxWidthPercent_ = 0;
  std::uint8_t minHeightPercent_ = 0;
  std::uint8_t minWidthPercent_ = 0;
};

class TLTHeader : public toolkit::Persistent {
 public:
  explicit TLTHeader(TBaseLazyTree* owner);
  ~TLTHeader() override;
  toolkit::String ClassName() const override { return u"TLTHeader"; }
  void Assign(const toolkit::Persistent* source) override;
  TBaseLazyTree* Tree() const { return tree_; }

  TColumnIndex AutoSizeIndex() const { return autoSizeIndex_; }
  void SetAutoSizeIndex(TColumnIndex value);
  toolkit::Color Background() const { return background_; }
  void SetBackground(toolkit::Color value);
  TLazyTreeColumns& Columns() const { return *columns_; }
  void SetColumns(const TLazyTreeColumns& value) { columns_->Assign(&value); }
  int DefaultHeight() const { return defaultHeight_; }
  void SetDefaultHeight(int value);
  toolkit::Font& Font() { return font_; }
  void SetFont(const toolkit::Font& value);
  TLTFixedAreaConstraints& FixedAreaConstraints() { return constraints_; }
  int Height() const { return height_; }
  void SetHeight(int value);
  toolkit::ImageList* Images() const { return images_.Get(); }
  void SetImages(toolkit::ImageList* value);
  // -1 while there are no columns.
  TColumnIndex MainColumn() const { return columns_->Count() == 0 ? NoColumn : mainColumn_; }
  void SetMainColumn(TColumnIndex value);
  int MaxHeight() const { return maxHeight_; }
  void SetMaxHeight(int value);
  int MinHeight() const { return minHeight_; }
  void SetMinHeight(int value);
  TLTHeaderOptions Options() const { return options_; }
  void SetOptions(TLTHeaderOptions value);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  // The tree's font changed: a header that follows it takes it.
  void ParentFontChanged();
  TColumnIndex SortColumn() const { return sortColumn_; }
  void SetSortColumn(TColumnIndex value);
  TSortDirection SortDirection() const { return sortDirection_; }
  void SetSortDirection(TSortDirection value);
  TLTHeaderStyle Style() const { return style_; }
  void SetStyle(TLTHeaderStyle value);

  bool Loading() const { return loading_; }
  bool UseColumns() const { return columns_->Count() > 0; }
  // The header's rectangle in the tree's client coordinates: right above the
  // client area, so its top is minus its height.
  toolkit::Rect HeaderRect() const;
  // Whether a client point lies in the header, or in its
  // height-resize zone (2 pixels about its bottom edge).
  bool InHeader(toolkit::Point windowPoint) const;
  bool InHeaderSplitterArea(toolkit::Point windowPoint) const;
  // Repaints the header area (all of it without a column).
  void Invalidate(const TLazyTreeColumn* column = nullptr);
  // The tree's frame follows the header's height and visibility.
  void RecalculateHeader();
  // Spring columns share the change of the tree's width.
  void RescaleHeader();
  // Applies the fixed area limits to the fixed columns.
  void ApplyConstraints();
  // Scales the height (and without ParentFont the font) by m/d.
  void ChangeScale(int m, int d);
  void FontChanged();

  void WriteHeaderStream(toolkit::Stream& stream) const;
  // Fails with ELazyTreeError for a stream that ends early or holds counts
  // and lengths it cannot.
  void ReadHeaderStream(toolkit::Stream& stream);
  // The columns as a form stores them ("Columns", stored_values.h): one item
  // per column with what differs from a new column, the caption and the hint
  // as "WideText" and "WideHint"; stored while there are columns.
  toolkit::String WriteColumns() const;
  bool CanWriteColumns() const { return UseColumns(); }
  // Fails with toolkit::ReadError, changing nothing, for a text that is not
  // such a collection (unknown names, wrong value types, a cut-off text,
  // positions that are not one per column).
  void ReadColumns(const toolkit::String& text);

  // Sizing states: while distributing widths the Width setter takes widths as they are.
  bool Distributing() const { return distributing_; }

  // Header painting and input
  THeaderStates States() const { return states_; }
  toolkit::PopupMenu* PopupMenu() const { return popupMenu_; }
  // The tree hears of the menu's freeing and forgets it.
  void SetPopupMenu(toolkit::PopupMenu* value);
  // Composes the fixed and the scrolled columns off-screen and copies them
  // to dest on the target (the tree's frame, a bitmap).
  void PaintHeader(toolkit::Canvas& target, const toolkit::Rect& dest);
  // Draws the columns in area (header coordinates, the content's x) with
  // area's left edge at target on the canvas; area may start left of the
  // columns, as right-to-left content does when it is narrower than the tree.
  void PaintHeaderArea(toolkit::Canvas& canvas, toolkit::Rect area, toolkit::Point target);
  // The tree's reading order changed: its window takes the new layout, the
  // same part of the content stays in view and, with toAutoBidiColumnOrdering,
  // the columns take the order of the layout.
  void TreeBiDiModeChanged();
  struct TColumnLayout {
    toolkit::Point GlyphPos;
    toolkit::Point SortGlyphPos;
    toolkit::Size SortGlyphSize;
    toolkit::Rect TextBounds;
    toolkit::String Caption;
  };
  // Places the glyph, the sort glyph and the caption in a column's client rectangle.
  TColumnLayout LayoutColumn(TLazyTreeColumn& column, toolkit::Canvas& canvas, const toolkit::Rect& client,
                             unsigned drawFormat, bool useHeaderGlyph, bool useSortGlyph);
  // The part of the header a column (nil: all of it) covers, in client
  // coordinates; extend reaches the header's right end.
  toolkit::Rect HeaderAreaRect(const TLazyTreeColumn* column, bool extend) const;
  // Repaints that part once the tree gets to its posted header paint.
  void InvalidateHeaderArea(const TLazyTreeColumn* column, bool extend = false);
  // Paints the part of the header invalidated since the last time.
  void PaintInvalidArea();
  // Looks at a tree message first; true when the header handled it.
  bool DispatchHeaderMessage(toolkit::Message& message);
  // Finds the column whose right splitter holds a client point (TrackIndex).
  bool LocateColumnSplitter(toolkit::Point p);
  bool ColumnSplitterAllowed(toolkit::Point p, TColumnIndex column);
  bool HeightSplitterAllowed(toolkit::Point p);
  bool IsOnColumnSplitter(toolkit::Point p);
  // The hot column follows the point; true when it changed.
  bool UpdateHoverColumn(toolkit::Point p);
  TColumnIndex UpdatePressedColumn(toolkit::Point p);
  void ProcessHeaderClick(toolkit::Point p, toolkit::MouseButton button, bool doubleClick, bool force);
  static toolkit::ShiftState CurrentShiftState();
  // A mouse move while the header holds the mouse: tracking and dragging.
  bool HandleHeaderMouseMove(toolkit::Message& message);
  bool DownOnCheckBox() const { return downOnCheckBox_; }
  TColumnIndex DragIndex() const { return dragIndex_; }
  bool DropBefore() const { return dropBefore_; }
  // The caption that follows the mouse while a column is dragged.
  TLTDragImage& DragImage() { return *dragImage_; }

 protected:
  virtual std::unique_ptr<TLazyTreeColumns> CreateColumns();

 private:
  friend class TLazyTreeColumn;
  friend class TLazyTreeColumns;
  friend class TLTFixedAreaConstraints;
  friend class TBaseLazyTree;
  void DoSetSortColumn(TColumnIndex value);
  void ImagesChanged(toolkit::Object*);
  void FontChangedHandler(toolkit::Object*);
  void ConstraintsChanged();
  bool WindowExists() const;
  // The main column after the columns changed: below 0 is 0, beyond the last is the last.
  void FixMainColumn();

  // Header painting and input
  void PaintColumn(TLazyTreeColumn& column, toolkit::Canvas& canvas, const toolkit::Rect& r, bool advanced,
                   bool plain);
  void DrawCaption(TLazyTreeColumn& column, toolkit::Canvas& canvas, const toolkit::String& caption,
                   toolkit::Rect r, unsigned format, bool hot);
  // The header theme's sort arrow with the explorer look; 0 by 0 otherwise.
  toolkit::Size ThemedSortGlyphSize() const;
  bool HandleButtonDown(toolkit::Message& message, bool nonClient);
  bool HandleButtonUp(toolkit::Message& message, bool nonClient);
  bool HandleDoubleClick(toolkit::Message& message);
  bool HandleSetCursor(toolkit::Message& message);
  bool HandleRightButtonUp(toolkit::Message& message);
  void EndTracking();
  void StartColumnDrag();
  void DropColumn(toolkit::Point client);
  void UpdateDropTarget(toolkit::Point client);
  toolkit::Point ClientPointOf(const toolkit::Message& message) const;
  int HeaderY(int clientY) const { return clientY + height_; }

  TBaseLazyTree* tree_;
  std::unique_ptr<TLazyTreeColumns> columns_;
  TColumnIndex autoSizeIndex_ = 0;
  toolkit::Color background_;
  int defaultHeight_ = 19;
  toolkit::Font font_;
  TLTFixedAreaConstraints constraints_;
  int height_ = 19;
  toolkit::ImageListReference images_;
  TColumnIndex mainColumn_ = NoColumn;
  int maxHeight_ = 10000;
  int minHeight_ = 10;
  TLTHeaderOptions options_ = kDefaultHeaderOptions;
  bool parentFont_ = false;
  TColumnIndex sortColumn_ = NoColumn;
  TSortDirection sortDirection_ = sdAscending;
  TLTHeaderStyle style_ = hsThickButtons;
  bool loading_ = false;
  bool distributing_ = false;
  bool applyingConstraints_ = false;
  bool springResizing_ = false;
  int lastWidth_ = 0;
  // The tree's layout when its reading order last changed.
  bool rightToLeftLayout_ = false;

  // Header painting and input
  THeaderStates states_;
  toolkit::PopupMenu* popupMenu_ = nullptr;
  // The screen point of the last non-client press, the client point that
  // started tracking, and the track start of the tracking column.
  toolkit::Point leftTrackPos_;
  toolkit::Point trackPoint_;
  toolkit::Point trackStart_;
  bool downOnCheckBox_ = false;
  bool dropBefore_ = false;
  TColumnIndex dragIndex_ = NoColumn;
  toolkit::Rect invalidArea_;
  // The window the pending header paint was posted to (0: none pending).
  toolkit::WindowHandle paintPostedTo_ = 0;
  std::unique_ptr<toolkit::Bitmap> headerBitmap_;
  std::unique_ptr<TLTDragImage> dragImage_;
};

}  // namespace treeview
