// The types the tree's interface speaks: event signatures, hit results,
// scroll flags, timers and the small enumerations of its properties.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/controls/custom_control.h"
#include "toolkit/controls/data_object.h"
#include "toolkit/controls/hint_window.h"
#include "toolkit/core/clipboard_format.h"
#include "toolkit/core/method.h"
#include "toolkit/core/stream.h"
#include "toolkit/graphics/image_list.h"
#include "treeview/model/cell_paint_info.h"
#include "treeview/model/column_types.h"
#include "treeview/model/edit_link.h"
#include "treeview/model/header_types.h"
#include "treeview/model/hint_data.h"
#include "treeview/model/node.h"
#include "treeview/model/node_pool.h"
#include "treeview/model/paint_types.h"
#include "treeview/model/scroll_bar_options.h"
#include "treeview/model/search_types.h"
#include "treeview/model/tracking_types.h"
#include "treeview/model/tree_colors.h"
#include "treeview/model/tree_options.h"
#include "treeview/model/tree_states.h"

namespace toolkit {
struct HintInfo;
}

namespace treeview {

// Declared only. The signatures below use TBaseLazyTree and TLTHeader as event senders and
// TLTDragManager inside a shared pointer, and none of these needs a full definition there.
class TBaseLazyTree;
class TLTHeader;
class TLTDragManager;
class TLTDragImage;
struct TShownDragImages;
class TClipboardFormats;
struct TLTFormatEtc;
class TLTPanningWindow;

using TLTInitNodeEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* parent, TLTNode* node, TLazyNodeInitStates& states)>;
using TLTInitChildrenEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, std::uint32_t& childCount)>;
using TLTFreeNodeEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node)>;
using TLTChangeEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node)>;
using TLTStateChangeEvent = toolkit::Method<void(TBaseLazyTree* sender, TLazyTreeStates enter, TLazyTreeStates leave)>;
using TLTStructureChangeEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, TChangeReason reason)>;
using TLTUpdatingEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTUpdateState state)>;
using TLTGetNodeDataSizeEvent = toolkit::Method<void(TBaseLazyTree* sender, int& size)>;
using TLTResetNodeEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node)>;
using TLTMeasureItemEvent =
    toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& targetCanvas, TLTNode* node, int& nodeHeight)>;
using TLTNodeAllowEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, bool& allowed)>;
using TLTNodeEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node)>;
using TLTCompareEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node1, TLTNode* node2, int column, int& result)>;

// Which image an image event asks for. OnGetImageIndex, OnGetImageIndexEx and OnGetImageText each
// take it together with a column.
enum TLTImageKind { ikNormal, ikSelected, ikState, ikOverlay };
// The text that describes a node's image, for accessibility clients.
using TLTGetImageTextEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, TLTImageKind kind, int column, toolkit::String& text)>;
// Asked by F1 for a node (its ancestors next) and column; 0 gives no context.
using TLTGetHelpContextEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column, int& helpContext)>;
using TLTGetImageEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, TLTImageKind kind, int column,
                                              bool& ghosted, int& imageIndex)>;
using TLTGetImageExEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, TLTImageKind kind, int column,
                                                bool& ghosted, int& imageIndex, toolkit::ImageList*& imageList)>;
using TLTColumnEvent = toolkit::Method<void(TLTHeader* sender, int column)>;
using TLTBeforeGetMaxColumnWidthEvent =
    toolkit::Method<void(TLTHeader* sender, int column, bool& useSmartColumnWidth)>;
using TLTAfterGetMaxColumnWidthEvent = toolkit::Method<void(TLTHeader* sender, int column, int& maxWidth)>;
using TLTColumnClickEvent = toolkit::Method<void(TBaseLazyTree* sender, int column, toolkit::ShiftState shift)>;
using TLTBeforeAutoFitColumnsEvent = toolkit::Method<void(TLTHeader* sender, TSmartAutoFitType& fitType)>;
using TLTBeforeAutoFitColumnEvent =
    toolkit::Method<void(TLTHeader* sender, int column, TSmartAutoFitType& fitType, bool& allowed)>;
using TLTHeaderNotifyEvent = toolkit::Method<void(TLTHeader* sender)>;

using TLTEditingEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column, bool& allowed)>;
using TLTEditedEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column)>;
using TLTEditCancelEvent = toolkit::Method<void(TBaseLazyTree* sender, int column)>;
using TLTCreateEditorEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column, std::shared_ptr<ILTEditLink>& link)>;
using TLTCanSplitterResizeNodeEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::Point point,
                                                           TLTNode* node, int column, bool& allowed)>;
using TLTGetUserClipboardFormatsEvent =
    toolkit::Method<void(TBaseLazyTree* sender, std::vector<toolkit::ClipboardFormat>& formats)>;
// The shape of the tree lines at one level of a node.
enum TLTLineType { ltNone, ltBottomRight, ltTopDown, ltTopDownRight, ltRight, ltTopRight, ltLeft, ltLeftBottom };
enum THintAnimationType { hatNone, hatFade, hatSlide, hatSystemDefault };
// One step of an animation: false ends it.
using TLTAnimationStep = std::function<bool(int step, int stepSize)>;
using TLTIncrementalSearchEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, const toolkit::String& searchText, int& result)>;
// How a hint's text is broken into lines.
enum TLTTooltipLineBreakStyle { hlbDefault, hlbForceSingleLine, hlbForceMultiLine };
using TLTSaveNodeEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, toolkit::Stream& stream)>;
using TLTSaveTreeEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::Stream& stream)>;

using TLTGetHintKindEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column, TLTHintKind& kind)>;
using TLTGetHintSizeEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column, toolkit::Rect& rect)>;
using TLTDrawHintEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::Canvas& canvas, TLTNode* node,
                                              const toolkit::Rect& rect, int column)>;

// Where a node goes relative to a target node.
enum TLTNodeAttachMode { amNoWhere, amInsertBefore, amInsertAfter, amAddChildFirst, amAddChildLast };

// Data transfer: where a drop lands, what a drag allows, and the events.
enum TDropMode { dmNowhere, dmAbove, dmOnNode, dmBelow };
// TDragOperations stores a set of these in 8 bits. TLTTreeSettings starts its DragOperations as
// copy and move, without link.
enum TDragOperation { doCopy, doMove, doLink };
using TDragOperations = EnumSet<TDragOperation, std::uint8_t>;
// TLTTreeSettings defaults DragType to dtOLE. The tree's state set keeps separate dragging and
// pending states for each kind.
enum TLTDragType { dtOLE, dtVCL };
// What the picture of a drag shows: the selected rows, only their main column, or nothing.
enum TLTDragImageKind { diComplete, diMainColumnOnly, diNoImage };
// The state argument of TLTDragOverEvent.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
using TLTNodeMovingEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, TLTNode* target, bool& allowed)>;
// The source: the tree an OLE drag of this process comes from (else nil); in a
// class-library drag the dragged control, or the application's drag object.
using TLTDragOverEvent =
    toolkit::Method<void(TBaseLazyTree* sender, toolkit::Object* source, toolkit::ShiftState shift, TDragState state,
                         toolkit::Point point, TDropMode mode, toolkit::DropEffects& effect, bool& accept)>;
// A class-library drop has no data object (nil) and no formats.
using TLTDragDropEvent = toolkit::Method<void(
    TBaseLazyTree* sender, toolkit::Object* source, toolkit::DataObject* data,
    const std::vector<toolkit::ClipboardFormat>& formats, toolkit::ShiftState shift, toolkit::Point point,
    toolkit::DropEffects& effect, TDropMode mode)>;
using TLTCreateDataObjectEvent =
    toolkit::Method<void(TBaseLazyTree* sender, std::shared_ptr<toolkit::DataObject>& data)>;
using TLTCreateDragManagerEvent =
    toolkit::Method<void(TBaseLazyTree* sender, std::shared_ptr<TLTDragManager>& manager)>;
using TLTRenderOLEDataEvent =
    toolkit::Method<void(TBaseLazyTree* sender, toolkit::ClipboardFormat format, std::vector<std::uint8_t>& data,
                         bool forClipboard, bool& rendered)>;

// Passed to OnStartOperation and OnEndOperation by StartOperation and EndOperation. Operations of
// every kind nest in one shared count.
enum TLTOperationKind { okAutoFitColumns, okGetMaxColumnWidth, okSortNode, okSortTree };
using TLTOperationEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTOperationKind kind)>;

enum TLTIncrementalSearch { isAll, isNone, isInitializedOnly, isVisibleOnly };
enum TLTNodeAlignment { naFromBottom, naFromTop, naProportional };
enum TLTLineStyle { lsCustomStyle, lsDotted, lsSolid };
enum TLTButtonStyle { bsRectangle, bsTriangle };
enum TLTButtonFillMode { fmTreeColor, fmWindowColor, fmShaded, fmTransparent };

// Where a point lies relative to a node (hit tests).
enum TLTHitZone {
  // A hit result holds these in a TLTHitZones set, so one hit can report several zones at once.
  hzAbove, hzBelow, hzNowhere, hzOnNode, hzOnButton, hzOnButtonImage, hzOnCheckBox, hzOnLabel, hzLeftOfLabel,
  hzRightOfLabel, hzOnImage, hzOnStateImage, hzToLeft, hzToRight, hzUpperEdge, hzLowerEdge
};
using TLTHitZones = EnumSet<TLTHitZone>;
// What OnNodeClick and OnNodeDblClick receive through TLTHitEvent, by const reference. A default
// result has no node, no zones and NoColumn.
struct TLTHitResult {
  TLTNode* Node = nullptr;
  TLTHitZones Zones;
  // -1 without columns, -2 beyond the last column.
  int Column = NoColumn;
};

// The flags of SetOffsets.
enum TLTScrollUpdateOption { suoRepaintHeader, suoRepaintScrollBars, suoScrollClientArea, suoUpdateNCArea };
using TLTScrollUpdateOptions = EnumSet<TLTScrollUpdateOption>;
// Holds all four TLTScrollUpdateOption flags.
inline constexpr TLTScrollUpdateOptions kDefaultScrollUpdateFlags{suoRepaintHeader, suoRepaintScrollBars,
                                                                   suoScrollClientArea, suoUpdateNCArea};

// The tree's timers (window timers by number).
enum TLTTimer : std::uintptr_t {
  // Numbered from 1 (ExpandTimer) to 8 (ThemeChangeTimer), so no timer is 0, in a pointer-sized
  // underlying type.
  ExpandTimer = 1, EditTimer, HeaderTimer, ScrollTimer, ChangeTimer, StructureChangeTimer, SearchTimer, ThemeChangeTimer
};

using TLTFocusChangingEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* oldNode, TLTNode* newNode,
                                                   int oldColumn, int newColumn, bool& allowed)>;
using TLTFocusChangeEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column)>;
using TLTHotNodeChangeEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* oldNode, TLTNode* newNode)>;
// A scroll bar the tree has just shown.
using TLTShowScrollbarEvent = toolkit::Method<void(TBaseLazyTree* sender, toolkit::ScrollBarKind bar, bool show)>;
// The cursor over the tree's client area, which the handler may change.
using TLTGetCursorEvent = toolkit::Method<void(TBaseLazyTree* sender, int& cursor)>;
using TLTCheckChangingEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, TCheckState& newState, bool& allowed)>;
using TLTHitEvent = toolkit::Method<void(TBaseLazyTree* sender, const TLTHitResult& hit)>;
using TLTScrollEvent = toolkit::Method<void(TBaseLazyTree* sender, int deltaX, int deltaY)>;
using TLTCellEmptyEvent = toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column, bool& isEmpty)>;
using TLTKeyActionEvent =
    toolkit::Method<void(TBaseLazyTree* sender, std::uint16_t& key, toolkit::ShiftState& shift, bool& doDefault)>;

}  // namespace treeview
