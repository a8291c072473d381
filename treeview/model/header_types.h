// What the header's painting and mouse handling hand to the owner: the
// paint record of one column, the hit information of a click, the header's
// mouse states and the event types.
#pragma once
#include "toolkit/core/geometry.h"
#include "toolkit/core/messages.h"
#include "toolkit/core/method.h"
#include "toolkit/core/shortcut.h"
#include "treeview/model/column_types.h"

namespace toolkit {
class Canvas;
class PopupMenu;
}  // namespace toolkit

namespace treeview {

class TBaseLazyTree;
class TLTHeader;
class TLazyTreeColumn;
struct TLTNode;

// Posted to the tree to repaint the header area invalidated since.
inline constexpr std::uint32_t WM_PAINTHEADER = toolkit::msg::App + 40;

// What an owner-draw handler is told about the part it draws; zero-filled
// before each use.
struct THeaderPaintInfo {
  toolkit::Canvas* TargetCanvas = nullptr;
  // Nil for the background of the whole header.
  TLazyTreeColumn* Column = nullptr;
  toolkit::Rect PaintRectangle;
  toolkit::Rect TextRectangle;
  bool IsHoverIndex = false;
  bool IsDownIndex = false;
  bool IsEnabled = false;
  bool ShowHeaderGlyph = false;
  bool ShowSortGlyph = false;
  bool ShowRightBorder = false;
  TLTDropMarkMode DropMark = dmmNone;
  toolkit::Point GlyphPos;
  toolkit::Point SortGlyphPos;
};

// The mouse states of the header: a press waits for the first move, which
// starts the tracking or dragging.
enum THeaderState { hsDragPending, hsDragging, hsTrackPending, hsTracking, hsHeightTrackPending, hsHeightTracking };
using THeaderStates = EnumSet<THeaderState>;

enum THeaderHitPosition { hhiNoWhere, hhiOnColumn, hhiOnIcon, hhiOnCheckbox };
using THeaderHitPositions = EnumSet<THeaderHitPosition>;

// A click on the header; X and Y are client x and client y plus the header height.
struct TLTHeaderHitInfo {
  int X = 0;
  int Y = 0;
  toolkit::MouseButton Button = toolkit::MouseButton::Left;
  toolkit::ShiftState Shift = 0;
  TColumnIndex Column = NoColumn;
  THeaderHitPositions HitPosition;
};

using TLTHeaderPaintEvent =
    toolkit::Method<void(TLTHeader* sender, toolkit::Canvas& canvas, TLazyTreeColumn* column, const toolkit::Rect& r,
                         bool hover, bool pressed, TLTDropMarkMode dropMark)>;
using TLTHeaderPaintQueryElementsEvent =
    toolkit::Method<void(TLTHeader* sender, THeaderPaintInfo& info, THeaderPaintElements& elements)>;
using TLTAdvancedHeaderPaintEvent =
    toolkit::Method<void(TLTHeader* sender, THeaderPaintInfo& info, THeaderPaintElements elements)>;
using TLTHeaderMouseEvent = toolkit::Method<void(TLTHeader* sender, toolkit::MouseButton button,
                                                 toolkit::ShiftState shift, int x, int y)>;
using TLTHeaderMouseMoveEvent = toolkit::Method<void(TLTHeader* sender, toolkit::ShiftState shift, int x, int y)>;
using TLTHeaderClickEvent = toolkit::Method<void(TLTHeader* sender, const TLTHeaderHitInfo& hitInfo)>;
using TLTColumnWidthTrackingStartEvent =
    toolkit::Method<void(TLTHeader* sender, TColumnIndex column, toolkit::ShiftState shift)>;
using TLTHeaderHeightTrackingStartEvent = toolkit::Method<void(TLTHeader* sender, toolkit::ShiftState shift)>;
using TLTColumnWidthTrackingEvent =
    toolkit::Method<void(TLTHeader* sender, TColumnIndex column, toolkit::ShiftState shift,
                         toolkit::Point& trackPoint, toolkit::Point p, bool& allowed)>;
using TLTHeaderHeightTrackingEvent =
    toolkit::Method<void(TLTHeader* sender, toolkit::Point& p, toolkit::ShiftState shift, bool& allowed)>;
using TLTColumnWidthDblClickResizeEvent = toolkit::Method<void(
    TLTHeader* sender, TColumnIndex column, toolkit::ShiftState shift, toolkit::Point p, bool& allowed)>;
using TLTHeaderHeightDblClickResizeEvent =
    toolkit::Method<void(TLTHeader* sender, toolkit::Point& p, toolkit::ShiftState shift, bool& allowed)>;
using TLTHeaderDraggedEvent = toolkit::Method<void(TLTHeader* sender, TColumnIndex column, int oldPosition)>;
using TLTHeaderDraggedOutEvent =
    toolkit::Method<void(TLTHeader* sender, TColumnIndex column, toolkit::Point dropPosition)>;
using TLTHeaderDraggingEvent = toolkit::Method<void(TLTHeader* sender, TColumnIndex column, bool& allowed)>;
using TLTCanSplitterResizeColumnEvent =
    toolkit::Method<void(TLTHeader* sender, toolkit::Point p, TColumnIndex column, bool& allowed)>;
using TLTCanSplitterResizeHeaderEvent = toolkit::Method<void(TLTHeader* sender, toolkit::Point p, bool& allowed)>;
using TLTGetHeaderCursorEvent = toolkit::Method<void(TLTHeader* sender, int& cursor)>;
using TLTPopupEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, TColumnIndex column,
                                           toolkit::Point p, bool& askParent, toolkit::PopupMenu*& popupMenu)>;

}  // namespace treeview
