// The tree's events: method references the owner assigns, each fired only
// when assigned. The tree takes them over as a base, so they stay members
// of the tree for its owners; the two whose names the control's own drag
// events have stay in the tree, where they hide those.
#pragma once
#include "treeview/model/tree_types.h"

namespace treeview {

// One Method member per event; the tree fires one by calling it with itself as sender, as
// StartOperation and EndOperation do with OnStartOperation and OnEndOperation. Several members
// share a signature, so one handler can serve a pair such as OnCollapsing and OnExpanding, or
// OnSaveNode and OnLoadNode.
struct TLTTreeEvents {
  // This gives back only an index. OnGetImageIndexEx below takes the same arguments plus an image
  // list pointer by reference, so its handler can also name the list the index belongs to.
  TLTGetImageEvent OnGetImageIndex;
  TLTColumnEvent OnColumnResize;
  TLTColumnClickEvent OnColumnClick;
  TLTColumnClickEvent OnColumnDblClick;
  // Of the four auto-fit events, only the two before-events take arguments by reference. One may
  // change the fit type for the whole header; the other may change one column's fit type or veto
  // it through allowed. The after-events only receive the header and, per column, its index.
  TLTBeforeAutoFitColumnsEvent OnBeforeAutoFitColumns;
  TLTBeforeAutoFitColumnEvent OnBeforeAutoFitColumn;
  TLTColumnEvent OnAfterAutoFitColumn;
  TLTHeaderNotifyEvent OnAfterAutoFitColumns;
  // OnFocusChanging gets the old and new node and column and may veto the change through allowed.
  // OnFocusChanged gets only the node and column now focused.
  TLTFocusChangingEvent OnFocusChanging;
  TLTFocusChangeEvent OnFocusChanged;
  TLTHotNodeChangeEvent OnHotChange;
  TLTGetCursorEvent OnGetCursor;
  TLTGetImageTextEvent OnGetImageText;
  TLTGetHelpContextEvent OnGetHelpContext;
  TLTShowScrollbarEvent OnShowScrollbar;
  TLTCheckChangingEvent OnChecking;
  TLTNodeEvent OnChecked;
  TLTHitEvent OnNodeClick;
  TLTHitEvent OnNodeDblClick;
  TLTScrollEvent OnScroll;
  TLTCellEmptyEvent OnGetCellIsEmpty;
  TLTKeyActionEvent OnKeyAction;
  // The handler fills the states set with TLazyNodeInitState flags. OnInitChildren below reports a
  // child count through its reference argument.
  TLTInitNodeEvent OnInitNode;
  TLTInitChildrenEvent OnInitChildren;
  TLTFreeNodeEvent OnFreeNode;
  TLTChangeEvent OnChange;
  TLTStateChangeEvent OnStateChange;
  TLTStructureChangeEvent OnStructureChange;
  TLTUpdatingEvent OnUpdating;
  TLTGetNodeDataSizeEvent OnGetNodeDataSize;
  TLTResetNodeEvent OnResetNode;
  TLTMeasureItemEvent OnMeasureItem;
  TLTNodeAllowEvent OnCollapsing;
  TLTNodeAllowEvent OnExpanding;
  TLTNodeEvent OnCollapsed;
  TLTNodeEvent OnExpanded;
  TLTCompareEvent OnCompareNodes;
  // StartOperation fires this after raising the operation count; EndOperation fires OnEndOperation
  // after lowering it. A handler therefore sees the operation counted at its start and no longer
  // counted at its end.
  TLTOperationEvent OnStartOperation;
  TLTOperationEvent OnEndOperation;
  TLTNodeEvent OnAddToSelection;
  TLTNodeEvent OnRemoveFromSelection;
  TLTSaveNodeEvent OnSaveNode;
  TLTSaveNodeEvent OnLoadNode;
  TLTSaveTreeEvent OnSaveTree;
  TLTSaveTreeEvent OnLoadTree;
  // Also fired with nil once a whole stream has been loaded.
  TLTNodeEvent OnNodeCopied;
  TLTIncrementalSearchEvent OnIncrementalSearch;
  TLTGetImageExEvent OnGetImageIndexEx;
  TLTBeforeGetMaxColumnWidthEvent OnBeforeGetMaxColumnWidth;
  TLTAfterGetMaxColumnWidthEvent OnAfterGetMaxColumnWidth;
  TLTCanSplitterResizeNodeEvent OnCanSplitterResizeNode;
  TLTGetUserClipboardFormatsEvent OnGetUserClipboardFormats;
  TLTEditingEvent OnEditing;
  TLTEditedEvent OnEdited;
  TLTEditCancelEvent OnEditCancelled;
  TLTCreateEditorEvent OnCreateEditor;
  TLTNodeHeightTrackingEvent OnNodeHeightTracking;
  TLTNodeHeightDblClickResizeEvent OnNodeHeightDblClickResize;
  TLTDragAllowedEvent OnDragAllowed;
  TLTHeaderPaintEvent OnHeaderDraw;
  TLTHeaderPaintQueryElementsEvent OnHeaderDrawQueryElements;
  TLTAdvancedHeaderPaintEvent OnAdvancedHeaderDraw;
  TLTHeaderMouseEvent OnHeaderMouseDown;
  TLTHeaderMouseEvent OnHeaderMouseUp;
  TLTHeaderMouseMoveEvent OnHeaderMouseMove;
  TLTHeaderClickEvent OnHeaderClick;
  TLTHeaderClickEvent OnHeaderDblClick;
  TLTColumnWidthTrackingStartEvent OnBeforeColumnWidthTracking;
  TLTColumnEvent OnAfterColumnWidthTracking;
  TLTColumnWidthTrackingEvent OnColumnWidthTracking;
  TLTHeaderHeightTrackingStartEvent OnBeforeHeaderHeightTracking;
  TLTHeaderNotifyEvent OnAfterHeaderHeightTracking;
  TLTHeaderHeightTrackingEvent OnHeaderHeightTracking;
  TLTColumnWidthDblClickResizeEvent OnColumnWidthDblClickResize;
  TLTHeaderHeightDblClickResizeEvent OnHeaderHeightDblClickResize;
  TLTHeaderDraggedEvent OnHeaderDragged;
  TLTHeaderDraggedOutEvent OnHeaderDraggedOut;
  TLTHeaderDraggingEvent OnHeaderDragging;
  TLTCanSplitterResizeColumnEvent OnCanSplitterResizeColumn;
  TLTCanSplitterResizeHeaderEvent OnCanSplitterResizeHeader;
  TLTGetHeaderCursorEvent OnGetHeaderCursor;
  TLTPopupEvent OnGetPopupMenu;
  TLTGetHintKindEvent OnGetHintKind;
  TLTGetHintSizeEvent OnGetHintSize;
  TLTDrawHintEvent OnDrawHint;
  // OnNodeMoving and OnNodeCopying share one signature: the node, the target it goes to, and an
  // allowed flag by reference.
  TLTNodeMovingEvent OnNodeMoving;
  TLTNodeEvent OnNodeMoved;
  TLTNodeMovingEvent OnNodeCopying;
  // Both events hand over a shared pointer by reference, so a handler may put its own data object
  // or drag manager in it.
  TLTCreateDataObjectEvent OnCreateDataObject;
  TLTCreateDragManagerEvent OnCreateDragManager;
  TLTRenderOLEDataEvent OnRenderOLEData;
  TLTPaintEvent OnBeforePaint;
  TLTPaintEvent OnAfterPaint;
  TLTBeforeItemPaintEvent OnBeforeItemPaint;
  TLTItemEvent OnAfterItemPaint;
  TLTBeforeItemEraseEvent OnBeforeItemErase;
  TLTItemEvent OnAfterItemErase;
  TLTBeforeCellPaintEvent OnBeforeCellPaint;
  TLTAfterCellPaintEvent OnAfterCellPaint;
  TLTBackgroundPaintEvent OnPaintBackground;
  TLTGetLineStyleEvent OnGetLineStyle;
  TLTBeforeDrawLineImageEvent OnBeforeDrawTreeLine;
};

}  // namespace treeview
