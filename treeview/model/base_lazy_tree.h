// TBaseLazyTree: a tree control that stores no content of its own. It keeps small
// node records and asks its owner, through events, for child counts, states and all it shows.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "treeview/model/accessibility.h"
#include "treeview/model/change_state.h"
#include "treeview/model/hint_state.h"
#include "treeview/model/input_state.h"
#include "treeview/model/paint_state.h"
#include "treeview/model/position_cache.h"
#include "treeview/model/scroll_state.h"
#include "treeview/model/transfer_state.h"
#include "treeview/model/tree_events.h"
#include "treeview/model/tree_selection.h"
#include "treeview/model/tree_settings.h"

namespace treeview {

class TBaseLazyTree : public toolkit::CustomControl, public TLTTreeEvents, public TLTTreeSettings {
 public:
  explicit TBaseLazyTree(toolkit::Component* owner);
  ~TBaseLazyTree() override;
  toolkit::String ClassName() const override { return u"TBaseLazyTree"; }

  // The tree a node belongs to, found through the hidden root.
  static TBaseLazyTree* TreeOfNode(TLTNode* node);
  TLTNode* RootNode() const { return root_; }

  // --- properties
  TCustomLazyTreeOptions& TreeOptions() const { return *options_; }
  void SetTreeOptions(const TCustomLazyTreeOptions& value) { options_->Assign(&value); }
  TLTColors& Colors() { return colors_; }
  TScrollBarOptions& ScrollBarOptions() { return scrollBarOptions_; }
  toolkit::BorderStyle GetBorderStyle() const { return paint_.BorderStyle; }
  void SetBorderStyle(toolkit::BorderStyle style);
  int NodeDataSize() const { return nodeDataSize_; }
  void SetNodeDataSize(int value);
  int DefaultNodeHeight() const { return defaultNodeHeight_; }
  void SetDefaultNodeHeight(int value);
  std::uint32_t RootNodeCount() const {
    return states_.Has(tsNeedRootCountUpdate) ? change_.PendingRootCount : root_->ChildCount;
  }
  void SetRootNodeCount(std::uint32_t value);
  int Indent() const { return indent_; }
  void SetIndent(int value);
  int AnimationDuration() const { return paint_.AnimationDuration; }
  void SetAnimationDuration(int value);
  TLTIncrementalSearch IncrementalSearch() const { return input_.IncrementalSearch; }
  void SetIncrementalSearch(TLTIncrementalSearch value);
  int FocusedColumn() const { return focusedColumn_; }
  TLTNode* FocusedNode() const { return focusedNode_; }
  int BottomSpace() const { return bottomSpace_; }
  void SetBottomSpace(int value);
  int Margin() const { return margin_; }
  void SetMargin(int value);
  int TextMargin() const { return textMargin_; }
  void SetTextMargin(int value);
  TLTNodeAlignment NodeAlignment() const { return paint_.NodeAlignment; }
  TLTLineStyle LineStyle() const { return paint_.LineStyle; }
  TLTButtonStyle ButtonStyle() const { return paint_.ButtonStyle; }
  TLTButtonFillMode ButtonFillMode() const { return paint_.ButtonFillMode; }
  int ChangeDelay() const { return change_.Delay; }
  void SetChangeDelay(int value) { change_.Delay = value; }
  std::uint8_t SelectionBlendFactor() const { return paint_.SelectionBlendFactor; }

  // --- state
  TLazyTreeStates TreeStates() const { return states_; }
  // The only way the state set changes; fires OnStateChange when something would change.
  virtual void ChangeStates(TLazyTreeStates enter, TLazyTreeStates leave);
  std::uint32_t VisibleCount() const { return visibleCount_; }
  int UpdateCount() const { return change_.UpdateCount; }
  virtual void BeginUpdate();
  virtual void EndUpdate();

  // --- nodes
  // Reserves bytes in every node before the user data; answers their offset.
  virtual std::size_t AllocateInternalData(int size);
  // A user value (an address) goes into the first bytes of the new node's user data.
  virtual TLTNode* AddChild(TLTNode* parent, void* userValue = nullptr);
  virtual void DeleteNode(TLTNode* node, bool reindex = true);
  virtual void DeleteChildren(TLTNode* node, bool resetHasChildren = false);
  virtual void Clear();
  virtual void ResetNode(TLTNode* node);
  // Deletes the selected nodes with their subtrees, in one update bracket.
  virtual void DeleteSelectedNodes();
  // Sets a node's child count, creating or deleting children at the end.
  void SetChildCount(TLTNode* node, std::uint32_t count);
  std::uint32_t ChildCount(TLTNode* node) const { return node ? node->ChildCount : root_->ChildCount; }
  virtual void InitChildCount(TLTNode* node);
  virtual void InitNodeNow(TLTNode* node);
  void* NodeUserData(TLTNode* node);
  int NodeDepth(TLTNode* node) const;
  TLTNode* FirstChildOf(TLTNode* node);
  int NodeHeight(TLTNode* node) const { return node ? node->NodeHeight : 0; }
  // Heights beyond the record's 16-bit field are clamped to 0..65535.
  void SetNodeHeight(TLTNode* node, int height);
  // Toggles the node when its expanded state differs from the one asked for.
  void SetNodeExpanded(TLTNode* node, bool expanded);
  void SetNodeVisible(TLTNode* node, bool visible);
  bool IsExpanded(TLTNode* node) const { return node && node->Has(nfExpanded); }
  bool HasChildren(TLTNode* node) const { return (node ? node : root_)->Has(nfHasChildren); }
  bool IsNodeVisible(TLTNode* node);
  bool IsFullyVisible(TLTNode* node) const;
  // Visible and not hidden by filtering.
  bool IsEffectivelyVisible(TLTNode* node) const;

  // --- expanding, collapsing and sorting
  virtual void ToggleNode(TLTNode* node);
  virtual void CollapseAll(TLTNode* node);
  virtual void ExpandAll(TLTNode* node);
  // nil sorts the top-level nodes.
  virtual void SortNode(TLTNode* node, int column, TSortDirection direction, bool initialise = true);
  virtual void SortAll(int column, TSortDirection direction, bool initialise = true);
  // The sort the auto option keeps: the header's SortColumn and SortDirection.
  int SortColumn() const;
  void SetSortColumn(int value);
  TSortDirection SortDirection() const;
  void SetSortDirection(TSortDirection value);
  // True while the owner has asked a running operation to stop.
  bool OperationCanceled() const { return change_.OperationCount > 0 && change_.OperationCanceled; }
  // Asks the running operation (a sort) to stop; nothing without one.
  void CancelOperation() { change_.OperationCanceled = change_.OperationCount > 0; }

  // --- selection
  // Selects or deselects one node as the user would (without toMultiSelect the rest goes first).
  void SetSelected(TLTNode* node, bool selected);
  bool Selected(TLTNode* node) const { return node && node->Has(nfSelected); }
  virtual void AddNodeToSelection(TLTNode* node);
  virtual void AddNodesToSelection(TLTNode* const* nodes, std::uint32_t count);
  virtual void RemoveFromSelection(TLTNode* node);
  virtual void ClearSelection();
  virtual void ResetRangeAnchor();
  virtual void MarkCutCopy();
  // Halving search between low and high (below 0: the first, the last used
  // entry); index is where the node is or would go.
  virtual bool FindInSelection(TLTNode* node, std::uint32_t& index, int low = -1, int high = -1) const;
  // Removes marked entries in place; the new count, -1 for an empty array.
  static int PackSelection(TLTNode** entries, int count);
  // The selected nodes in the array's order; removed entries are skipped.
  std::vector<TLTNode*> SelectedNodes() const;
  std::uint32_t SelectedCount() const { return selection_.Count - selection_.RemovedEntries; }
  // The raw array: its used count includes removed entries until the next pack, and those entries carry the low bit.
  const std::vector<TLTNode*>& SelectionArray() const { return selection_.Nodes; }
  std::uint32_t SelectionUsedCount() const { return selection_.Count; }
  static bool IsRemovedEntry(const TLTNode* entry) { return reinterpret_cast<std::uintptr_t>(entry) & 1; }
  bool SelectionLocked() const { return selection_.Locked; }
  void SetSelectionLocked(bool value) { selection_.Locked = value; }
  TLTNode* RangeAnchor() const { return selection_.RangeAnchor; }
  int SelectionLevel() const { return selection_.Level; }
  TLTNode* FirstSelectedNode() const;
  TLTNode* NextSelectedNode(TLTNode* node) const;
  // The list that passes nodes between operations.
  void AddToTempNodes(TLTNode* node);
  virtual void ClearTempNodes() { tempNodes_.clear(); }
  const std::vector<TLTNode*>& TempNodes() const { return tempNodes_; }

  // --- position cache
  const std::vector<TLTCacheEntry>& PositionCache() const { return positionCache_.Entries; }
  std::uint32_t ValidCacheCount() const { return positionCache_.ValidCount; }
  // Stops a running validation and takes the tree from the worker, waiting until the worker no longer holds it.
  void InterruptValidation();
  // Drops the cache and, for a large tree, hands it to the worker thread.
  virtual void InvalidateCacheAndQueue();
  // Rebuilds the cache; runs on the worker thread, and there hands nodes
  // that must first be initialised or measured to the main thread.
  virtual bool ValidatePositionCache();
  // For the worker: whether validation was asked to stop, and the window its
  // state messages go to (0 without one).
  bool ValidationStopped() const { return positionCache_.StopValidation.load(std::memory_order_acquire); }
  toolkit::WindowHandle WorkerWindow() const { return positionCache_.WorkerWindow.load(); }
  // Queued by the worker to the main thread after each validation.
  void ValidationFinished();
  // The visible node at a vertical position (client coordinates when relative).
  TLTNode* NodeAtPosition(int y, bool relative, int* nodeTop = nullptr);
  int OffsetY() const { return scroll_.OffsetY; }

  // --- navigation
  TLTNode* FirstNode(bool childrenAbove = true);
  TLTNode* FirstNodeNoInit(bool childrenAbove = true) const;
  TLTNode* NextNode(TLTNode* node, bool childrenAbove = true);
  TLTNode* NextNodeNoInit(TLTNode* node, bool childrenAbove = true) const;
  TLTNode* PreviousNode(TLTNode* node, bool childrenAbove = true);
  TLTNode* PreviousNodeNoInit(TLTNode* node, bool childrenAbove = true) const;
  TLTNode* LastNode(TLTNode* node = nullptr, bool childrenAbove = true);
  TLTNode* LastNodeNoInit(TLTNode* node = nullptr, bool childrenAbove = true) const;
  TLTNode* LastChildOf(TLTNode* node);
  TLTNode* LastChildOfNoInit(TLTNode* node) const;
  TLTNode* NextSibling(TLTNode* node);
  TLTNode* PreviousSibling(TLTNode* node);
  TLTNode* FirstInitializedNode() const;
  TLTNode* NextInitializedNode(TLTNode* node) const;
  TLTNode* FirstCheckedNode(TCheckState state = csCheckedNormal);
  TLTNode* NextCheckedNode(TLTNode* node, TCheckState state = csCheckedNormal);
  // Nodes marked by a pending cut or copy; none once the clipboard let go.
  TLTNode* FirstCutCopyNode() const;
  TLTNode* NextCutCopyNode(TLTNode* node) const;
  TLTNode* FirstVisibleNode(TLTNode* node = nullptr, bool childrenAbove = true, bool includeFiltered = false);
  TLTNode* FirstVisibleNodeNoInit(TLTNode* node = nullptr, bool childrenAbove = true,
                                  bool includeFiltered = false) const;
  TLTNode* NextVisibleNode(TLTNode* node, bool childrenAbove = true);
  TLTNode* NextVisibleNodeNoInit(TLTNode* node, bool childrenAbove = true) const;
  TLTNode* PreviousVisibleNode(TLTNode* node, bool childrenAbove = true);
  TLTNode* PreviousVisibleNodeNoInit(TLTNode* node, bool childrenAbove = true) const;
  TLTNode* NextVisibleSibling(TLTNode* node, bool includeFiltered = false);
  TLTNode* PreviousVisibleSibling(TLTNode* node, bool includeFiltered = false);
  TLTNode* PreviousVisibleSiblingNoInit(TLTNode* node, bool includeFiltered = false) const;
  // The first child that is shown (nil: of the hidden root), initialised.
  TLTNode* FirstVisibleChild(TLTNode* node, bool includeFiltered = false);
  TLTNode* LastVisibleNode(TLTNode* node = nullptr, bool childrenAbove = true, bool includeFiltered = false);
  TLTNode* LastVisibleNodeNoInit(TLTNode* node = nullptr, bool childrenAbove = true,
                                 bool includeFiltered = false) const;

  // --- initialising whole subtrees, animations and long operations
  // Initialises a node (nil: none, the children of the root) and, when
  // recursive, counts and initialises everything below it.
  virtual void InitNodeDeep(TLTNode* node, bool recursive);
  virtual void InitChildrenDeep(TLTNode* node, bool recursive);
  // Runs steps over a duration in milliseconds, calling step per frame.
  virtual void RunAnimation(int steps, int duration, const TLTAnimationStep& step);

  // --- node streams
  // The header, then the node with its subtree (a count of 1) or every top-level node; OnSaveTree last.
  void SaveNodes(toolkit::Stream& stream, TLTNode* node = nullptr);
  // Replaces the whole tree with a stream's nodes. A damaged stream raises
  // ELazyTreeError and leaves the tree as it was.
  virtual void LoadNodes(toolkit::Stream& stream);
  virtual void LoadNodesFromFile(const toolkit::String& fileName);
  virtual void WriteNodeChunk(toolkit::Stream& stream, TLTNode* node);
  // Reads one node chunk into an attached node and settles the tree's
  // counts; nothing is read beyond the stream's size, so a window on a
  // block bounds what a reader may take. A damaged chunk changes nothing.
  virtual void LoadIntoNode(toolkit::Stream& stream, int version, TLTNode* node);
  virtual void SkipNodeChunk(toolkit::Stream& stream);
  // Writes end - start - 8 as the chunk's size at start; the position goes to end.
  virtual void PatchChunkSize(toolkit::Stream& stream, std::int64_t start, std::int64_t end);
  // The clipboard formats the tree offers: those registered for its class,
  // then the owner's own.
  virtual void NativeClipboardFormats(std::vector<toolkit::ClipboardFormat>& formats);
  // "Lazy Tree Data" for a transfer: its length (32-bit) and the node chunks
  // of the marked nodes (clipboard) or the selected ones, each subtree once.
  // False for another format or when there is nothing to transfer.
  virtual bool RenderTreeData(toolkit::ClipboardFormat format, std::vector<std::uint8_t>& data, bool forClipboard);
  // Attaches an unattached node record to a target of the destination tree
  // (nil: this one) and settles that tree's counts.
  virtual void LinkNode(TLTNode* node, TLTNode* target, TBaseLazyTree* destination, TLTNodeAttachMode mode);

  // --- header and columns
  TLTHeader& Header() const { return *header_; }
  void SetHeader(const TLTHeader& value);
  void SetFocusedColumn(int value);
  // A changed main column; descendants follow it.
  virtual void MainColumnChanged() {}
  // Moves the focused column to the main column (the first visible one
  // that takes the focus when the main one does not) unless it is a
  // visible column that takes the focus; always without toExtendedFocus.
  void FocusTakingColumn(bool always);
  // A column changed its width (-1: all may have).
  virtual void ColumnResized(int column);
  // The widest content of a column, for fitting it: all visible nodes, or (smart) only those in view.
  virtual int MaxColumnWidth(int column, bool useSmartColumnWidth);
  // The width right of the last column the header can share out.
  virtual int FreeWidthRightOfColumns(bool subtractScrollBar);

  // --- editing a cell in place
  // Focuses the node and opens its editor; true when the edit is open.
  virtual bool StartEdit(TLTNode* node, int column);
  // Ends an open or pending edit keeping its text; false when the editor refused.
  bool EndEdit();
  // Ends an open or pending edit dropping its text; false when the editor refused.
  virtual bool CancelEditNode();
  bool IsEditing() const { return states_.Has(tsEditing); }
  ILTEditLink* EditLink() const { return input_.EditLink.get(); }
  int EditColumn() const { return input_.EditColumn; }
  TLTNodeHolds& NodeHolds() { return input_.Holds; }  // nodes kept across a handler
  virtual bool EditAllowed(TLTNode* node, int column);
  // Opens the editor on the focused node now (the edit timer's end).
  virtual void StartEditNow();
  // Moves an open editor over its cell again.
  virtual void RefreshEditBounds();
  bool HasPopupMenu(TLTNode* node, int column, toolkit::Point p);
  virtual void ShowNodePopup(TLTNode* node, int column, toolkit::Point p);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);

  // --- images
  TCheckImageKind CheckImageKind() const { return checkImageKind_; }
  void SetCheckImageKind(TCheckImageKind value);
  // The list the check boxes are drawn from now.
  toolkit::ImageList* CheckImages() const;
  toolkit::ImageList* Images() const { return images_.Get(); }
  void SetImages(toolkit::ImageList* value);
  toolkit::ImageList* StateImages() const { return stateImages_.Get(); }
  void SetStateImages(toolkit::ImageList* value);
  toolkit::ImageList* CustomCheckImages() const { return customCheckImages_.Get(); }
  void SetCustomCheckImages(toolkit::ImageList* value);
  // The image of a node for a kind and column (-1: none).
  int GetImageIndex(TLTNode* node, TLTImageKind kind, int column);
  // Asks the owner for a node's image: the list it names (nil: none named).
  virtual toolkit::ImageList* ImageIndexOf(TLTNode* node, TLTImageKind kind, int column, bool& ghosted, int& index);
  virtual bool HasImage(TLTNode* node, TLTImageKind kind, int column);
  // Fills one image slot of a cell's paint record.
  virtual void ImageInfoFor(CellPaintInfo& info, TLTImageKind kind, TLTImageInfoIndex slot,
                            toolkit::ImageList* defaultList);
  // The size of the normal images, (0, 0) without a list.
  virtual toolkit::Size ImageSize(TLTNode* node);
  // The check image of a node (nil: of the given type and state) in its
  // strip: group (radio, check box, mixed, button) plus normal, hot,
  // pressed or disabled; -1 for no check box.
  virtual int CheckImageIndex(TLTNode* node, TCheckType type, TCheckState state, bool enabled);
  virtual toolkit::ImageList* CheckImagesOfKind(TCheckImageKind kind) const;
  // The width of a node's caption in a column with its text margins, on a
  // canvas (nil: the tree's); a tree that shows text measures it.
  virtual int CaptionWidth(TLTNode* node, int column, toolkit::Canvas* canvas = nullptr) {
    (void)node, (void)column, (void)canvas;
    return 0;
  }
  // The width of the text shown after a caption, with its margin.
  virtual int StaticTextWidth(TLTNode* node, int column, toolkit::Canvas* canvas = nullptr) {
    (void)node, (void)column, (void)canvas;
    return 0;
  }

  // Whether a cell shows nothing (OnGetCellIsEmpty); a text tree asks its text.
  virtual bool ColumnIsEmpty(TLTNode* node, int column);
  // The rectangle, font and text an editor or a hint of a cell needs; none
  // in a tree that shows no text.
  virtual void CellTextRect(TLTNode* node, int column, toolkit::Font& font, toolkit::Rect& rect,
                            toolkit::String& text);

  // --- what the paint cycle asks of a cell
  // Paints a cell's content; the text tree paints its text.
  virtual void DrawCellContent(CellPaintInfo& info) { (void)info; }
  // Names the column painted after the cell (the next visible one); a text
  // tree may widen a caption's cell over empty cells to its right.
  virtual void FitCellRect(CellPaintInfo& info, int& nextColumn);

  // --- hints and incremental search
  THintAnimationType HintAnimation() const { return hint_.Animation; }
  void SetHintAnimation(THintAnimationType value) { hint_.Animation = value; }
  // The hint animation in effect: the system's when it is asked for.
  virtual THintAnimationType EffectiveHintAnimation();
  virtual toolkit::String NodeHint(TLTNode* node, int column, TLTTooltipLineBreakStyle& lineBreakStyle);
  virtual toolkit::String NodeTooltipText(TLTNode* node, int column, TLTTooltipLineBreakStyle& lineBreakStyle);
  // 0 when the node matches the search text (OnIncrementalSearch; 0 without it).
  virtual int IncrementalSearchCompare(TLTNode* node, const toolkit::String& text);

  // --- scrolling and hit testing
  int OffsetX() const { return scroll_.OffsetX; }
  void SetOffsetX(int value);
  void SetOffsetY(int value);
  // The distance scrolled to the right, mirrored for right-to-left layout.
  int EffectiveOffsetX() const;
  int RangeX() const { return scroll_.RangeX; }
  int RangeY() const { return scroll_.RangeY; }
  bool SetOffsets(toolkit::Point offsets, TLTScrollUpdateOptions options = kDefaultScrollUpdateFlags,
                  const toolkit::Rect* clip = nullptr);
  void UpdateHorizontalRange();
  void UpdateVerticalRange();
  void UpdateRanges();
  void UpdateHorizontalScrollBar(bool repaint);
  void UpdateVerticalScrollBar(bool repaint);
  void RefreshScrollBars(bool repaint);
  bool VerticalScrollBarShown() const { return scroll_.VerticalBarShown; }
  virtual int MaxRightExtent();
  // Relative: client coordinates (converted to content coordinates first).
  void HitTestAt(int x, int y, bool relative, TLTHitResult& hit);
  // A node's top in content coordinates.
  int AbsoluteNodeTop(TLTNode* node);
  // The node's rectangle in client coordinates: the whole row (column -1) or a column's cell, or
  // the text in it; empty for a node that is not shown. Unclipped text may be wider than its cell.
  toolkit::Rect DisplayRect(TLTNode* node, int column, bool textOnly, bool unclipped = false, bool withMargin = false);
  // Opens the ancestors and shows the node (horizontally: the focused column too); true when an offset was set.
  bool ScrollIntoView(TLTNode* node, bool center, bool horizontally = false);
  int FixedAreaWidth() const;
  // A row's horizontal extent in content coordinates without columns: as
  // wide as the content or the client, whichever is wider, and right to
  // left ending where the content ends. Painting, DisplayRect, hit tests
  // and band selection all place a row by it.
  void RowBounds(int& left, int& right) const;

  // --- automatic scrolling
  bool CanAutoScroll() const;
  TScrollDirections ScrollDirectionsAt(toolkit::Point client);
  void AutoScrollCheck(toolkit::Point client);
  void TimedScrollStep();
  // Moves the band's free corner to a client point; true when the band changed.
  bool UpdateDrawSelection(toolkit::Point client);
  toolkit::Rect NewSelectionRect() const { return input_.NewSelRect; }

  // --- focus, checks and mouse input
  // Changes the focused node as the user would (OnFocusChanging may refuse), ending an open edit first.
  void SetFocusedNode(TLTNode* node, bool endEdit = true);
  // Moves the focus without telling OnFocusChanged: asks OnFocusChanging
  // when ask is set, closes or opens nodes by toAutoExpand and scrolls the
  // node into view; false when the move was refused.
  virtual bool FocusNode(TLTNode* node, bool ask, bool endEdit = true);
  TLTNode* HotNode() const { return input_.HotNode; }
  int HotColumn() const { return input_.HotColumn; }
  bool HotButton() const { return input_.HotButton; }
  static TCheckState NextCheckState(TCheckType type, TCheckState state);
  static TCheckState PressedCheckState(TCheckState state);
  static TCheckState NormalCheckState(TCheckState state);
  // The parent's check state after a child takes a new state, set through
  // OnChecking; false when the parent may not change.
  virtual bool UpdateParentCheckState(TLTNode* node, TCheckState newState);
  // Whether a press at a node's edge may resize it (OnCanSplitterResizeNode).
  virtual bool CanSplitterResizeNode(toolkit::Point point, TLTNode* node, int column);
  // Focuses the first visible node when none is focused.
  virtual void FocusFirstIfNone();
  // The line shape per level of a node, outermost first; answers how many
  // of its ancestors are selected.
  virtual int LineTypesOf(TLTNode* node, std::vector<TLTLineType>& levels);
  // Sets a node's check state through OnChecking; true when it changed.
  virtual bool SetCheckState(TLTNode* node, TCheckState value);
  void SetCheckType(TLTNode* node, TCheckType value);
  virtual void HandleMouseDown(std::uintptr_t keys, toolkit::Point client, TLTHitResult& hit);
  virtual void HandleMouseUp(std::uintptr_t keys, const TLTHitResult& hit);
  virtual void HandleMouseDblClick(std::uintptr_t keys, toolkit::Point client, const TLTHitResult& hit);
  virtual void HandleHotTrack(int x, int y);
  virtual void ApplyCheckClick(TLTNode* node, TCheckState newState);
  virtual void InvalidateNode(TLTNode* node);
  // Whether the node belongs to this tree (and is not the hidden root).
  bool IsNodeOfTree(TLTNode* node) const;
  void KillTreeTimer(TLTTimer timer);
  void SetTreeTimer(TLTTimer timer, int milliseconds);

  // Called by the options object after a set changed.
  void SelectionOptionsChanged(TLTSelectionOptions before, TLTSelectionOptions after);
  void PaintOptionsChanged(TLTPaintOptions before, TLTPaintOptions after);

  // One step of a search by typing: c is the typed character, 8 a Backspace;
  // 0 only starts the timeout again.
  virtual void IncrementalSearchStep(char16_t c);
  const toolkit::String& SearchBuffer() const { return input_.SearchBuffer; }
  TLTNode* LastSearchHit() const { return input_.LastSearchHit; }

  // The mouse moved to a client point with the keys and buttons held.
  virtual void HandleMouseMove(std::uintptr_t keys, int x, int y);
  // Panning around an anchor (client coordinates) until StopWheelPanning.
  virtual void StartWheelPanning(toolkit::Point position);
  virtual void StopWheelPanning();
  // The image shown at the anchor while panning (nil: none).
  const TLTPanningWindow* PanningWindow() const { return panningWindow_.get(); }
  // Shows the panning cursor for the direction of a client point from the anchor.
  virtual void LoadPanningCursor(toolkit::Point position);
  // The effect of a drop from a source tree with the keys held.
  virtual toolkit::DropEffects DropEffectForKeys(TBaseLazyTree* source, toolkit::ShiftState shift,
                                                 toolkit::DropEffects allowed);
  // Toggles the selection of the displayed nodes from the start (nil: the
  // first top-level node) up to the end node, which stays as it is.
  virtual void ToggleSelectionRange(TLTNode* startNode, TLTNode* endNode);
  // Deselects the displayed nodes between the two, both included.
  virtual void DeselectRange(TLTNode* startNode, TLTNode* endNode);
  // Moves a column's check box to its next state.
  virtual void ToggleColumnCheck(int column);
  // Paints the header into the tree's non-client area, or into a canvas of its size.
  void PaintHeaderFrame(toolkit::Canvas* into = nullptr);
  // The header's rectangle in the tree window's own coordinates.
  toolkit::Rect HeaderFrameRect();

  // A selection rectangle is pending or being drawn.
  bool IsMouseSelecting() const;
  // Selects every node (or every visible one) in one step; only with toMultiSelect.
  virtual void SelectAll(bool visibleOnly);
  // Selects the visible nodes between two nodes, both included, in display
  // order whatever the order given; without addOnly the rest goes first.
  virtual void SelectRange(TLTNode* startNode, TLTNode* endNode, bool addOnly);
  // Takes a selected node out of the array at once, not by marking it.
  virtual void RemoveFromSelectionNow(TLTNode* node);
  // Focuses a node and, when it allows focus, a column; a refused focus
  // change keeps the old column.
  virtual void FocusNodeAndColumn(TLTNode* node, int column);
  // The nearest ancestor that is fully visible; the hidden root when none is.
  TLTNode* VisibleParent(TLTNode* node, bool includeFiltered = false);
  // Asks the owner for a node again (nil with recursive: the whole tree).
  virtual void ReinitialiseNode(TLTNode* node, bool recursive);
  virtual void ReinitialiseChildren(TLTNode* node, bool recursive);
  // Asks OnMeasureItem for a node's height once, until it is re-initialised.
  virtual void MeasureNodeHeight(toolkit::Canvas& canvas, TLTNode* node);
  // Copies the properties (no nodes) of another tree; a read-only tree takes none.
  void Assign(const toolkit::Persistent* source) override;
  // --- accessibility
  TLTAccessibilityState& Accessibility() { return access_; }
  // Fires OnFocusChanged; with an accessible object, clients hear of the focus, selection and state.
  virtual void NotifyFocusChanged(TLTNode* node, int column);
  // The caption changed: an open edit is cancelled and clients hear of the new name.
  virtual void TextChanged();
  // The text that describes a node's image, for clients (OnGetImageText).
  virtual toolkit::String ImageText(TLTNode* node, TLTImageKind kind, int column);
  TLTHintMode HintMode() const { return hint_.Mode; }
  void SetHintMode(TLTHintMode value) { hint_.Mode = value; }
  // The class of hint window the tree's hints ask the application for.
  toolkit::HintWindowClass HintWindowClass() const;
  // nil: the tree's own, TLazyTreeHintWindow.
  void SetHintWindowClass(toolkit::HintWindowClass value) { hint_.WindowClass = value; }
  // Whether that window takes the hint's text from the tree's hint data
  // (the tree's own hint window does); else the application gets the text.
  virtual bool HintWindowTakesHintData() const;
  // The kind of a node's hint: OnGetHintKind, else DefaultHintKind.
  TLTHintKind HintKindOf(TLTNode* node, int column);
  virtual TLTHintKind DefaultHintKind(TLTNode* node, int column);
  // Draws an owner-drawn hint (OnDrawHint).
  virtual void DrawHint(toolkit::Canvas& canvas, TLTNode* node, const toolkit::Rect& rect, int column);
  // The client rectangle the shown hint belongs to; empty without one.
  const toolkit::Rect& LastHintRect() const { return hint_.LastRect; }
  const TLTHintData& CurrentHintData() const { return hint_.Data; }
  bool HasOwnHints() const override { return true; }
  // After the control's own scaling: with toAutoChangeScale the node height
  // and the header follow a real change of scale m / d.
  virtual void ChangeScale(int m, int d);
  // The descriptions of the formats the tree offers; empty: every format
  // registered for its class.
  TClipboardFormats& ClipboardFormats();
  // The picture that follows the mouse while the tree's nodes are dragged.
  TLTDragImage& DragImage() { return *transfer_.DragImage; }
  // Paints the selected rows around a client point into the drag image.
  virtual void PrepareDragImage(toolkit::Point hotSpot, toolkit::DataObject* data);
  // The drag images shown over this tree: its own, its header's, a dragging tree's, the system's.
  TShownDragImages ShownDragImages();
  // Redraws rect (and the header) at once without taking the shown drag images off the screen.
  void UpdateWindowAndDragImage(const toolkit::Rect& rect, bool withFrame);
  // The formats a data object of the tree offers, most wanted first: the
  // registered ones, then NativeClipboardFormats' others.
  std::vector<TLTFormatEtc> OfferedFormats();
  // Renders one format of a transfer: "Lazy Tree Data" here, others through OnRenderOLEData.
  virtual bool RenderOLEData(toolkit::ClipboardFormat format, std::vector<std::uint8_t>& data, bool forClipboard);
  // Put a data object of the tree on the clipboard and mark the selection.
  virtual void CopySelection();
  virtual void CutSelection();
  // Inserts the clipboard's tree data at the focused node by DefaultPasteMode.
  virtual bool PasteSelection();
  // Completes a cut that was pasted into another tree.
  virtual void DeleteCutNodes();
  virtual void CancelCutCopy();
  // The marked nodes in tree order; resolve leaves out the marked nodes' subtrees.
  std::vector<TLTNode*> CutCopyNodes(bool resolve) const;
  bool HasAncestor(TLTNode* node, TLTNode* ancestor) const;
  // Moves a node (or only its children) to a target of this or another tree
  // of the process; nil target: the top of this tree.
  virtual void MoveNode(TLTNode* source, TLTNode* target, TLTNodeAttachMode mode, bool childrenOnly);
  // Copies a node (or only its children) to a target of this or another
  // tree; answers the first copy (nil when none was made).
  virtual TLTNode* CopyNode(TLTNode* source, TLTNode* target, TLTNodeAttachMode mode, bool childrenOnly);
  // Inserts a data object's "Lazy Tree Data" at a target; optimized moves the
  // nodes from the source tree instead. False when nothing could be read.
  virtual bool InsertTreeData(TBaseLazyTree* source, toolkit::DataObject& data, TLTNode* target,
                              TLTNodeAttachMode mode, bool optimized);
  // The live tree of this process the data came from, else nil.
  virtual TBaseLazyTree* SourceTreeOf(toolkit::DataObject* data);
  // The drag manager, made on first need (OnCreateDragManager may supply it).
  TLTDragManager& DragManagerOf();
  void BeginNodeDrag(bool immediate, int threshold = -1);
  bool IsDragging() const;
  // Runs a whole drag of the selection from this tree.
  virtual void StartOleDrag(toolkit::Point start);
  virtual toolkit::DropEffects RunDragDrop(toolkit::DataObject& data, toolkit::DropEffects allowed);
  // The drop target's steps (DragOverAt: of either kind of drag); screen points, effects in and out. False refuses.
  virtual bool DropTargetEnter(toolkit::DataObject& data, std::uint32_t keys, toolkit::Point screen,
                               toolkit::DropEffects& effect);
  virtual bool DropTargetOver(std::uint32_t keys, toolkit::Point screen, toolkit::DropEffects& effect);
  virtual bool DragOverAt(toolkit::Object* source, std::uint32_t keys, TDragState state, toolkit::Point screen,
                          toolkit::DropEffects& effect);
  virtual void DropTargetLeave();
  virtual bool DropTargetDrop(toolkit::DataObject& data, std::uint32_t keys, toolkit::Point screen,
                              toolkit::DropEffects& effect);
  // A hit that does not count in report mode loses its node.
  virtual TDropMode DropModeAt(toolkit::Point client, TLTHitResult& hit, const toolkit::Rect& nodeRect);
  // The expand timer's end: opens the drop target.
  virtual void ExpandDropTarget();
  virtual void DragEnded();
  // The mark of dmAbove and dmBelow in a row.
  virtual void PaintDropMark(toolkit::Canvas& canvas, const toolkit::Rect& rect);
  TLTNode* DropTargetNode() const { return transfer_.DropTargetNode; }
  TDropMode DropMode() const { return transfer_.DropMode; }
  toolkit::DropEffects LastDropEffect() const { return transfer_.LastDropEffect; }
  // The selected nodes (without descendants of selected ones) a drag from this tree carries.
  const std::vector<TLTNode*>& DragSelection() const { return transfer_.DragSelection; }
  TLTDragOverEvent OnDragOver;
  TLTDragDropEvent OnDragDrop;

 protected:
  virtual std::unique_ptr<TCustomLazyTreeOptions> CreateOptions();
  // Puts an options object of a descendant's class in place of the current
  // one, keeping its values (the constructor cannot ask a descendant).
  void ReplaceOptions(std::unique_ptr<TCustomLazyTreeOptions> options);
  void Loaded() override;
  void DefineProperties(toolkit::Filer& filer) override;
  virtual void AskNodeDataSize();
  virtual void NotifyUpdating(TLTUpdateState state);
  virtual void StructureChange(TLTNode* node, TChangeReason reason);
  virtual void NoteChange(TLTNode* node);
  // Records a change (structural or not) for the timers 5 and 6 and the end of an update.
  virtual void NoteStructureChange(bool structural, TLTNode* node, TChangeReason reason);
  // Fire the recorded changes now and stop their timers.
  void FireChange(TLTNode* node);
  void FireStructureChange();
  virtual void FreeNodeEvent(TLTNode* node);
  // The chunks of a node after its base chunk (which WriteNodeChunk writes
  // with the children inside): the user data chunk; descendants add theirs.
  virtual void WriteNodeBody(toolkit::Stream& stream, TLTNode* node);
  // Reads one node chunk into a node; the children it announces are read
  // without recursion, so deep streams are safe. No counts are settled.
  virtual void ReadNodeChunk(toolkit::Stream& stream, int version, TLTNode* node);
  // Reads one chunk in a node chunk (from after its header); true when understood. A base
  // chunk makes the records of the children it announces, which ReadNodeChunk reads next.
  virtual bool ReadBodyChunk(toolkit::Stream& stream, int version, TLTNode* node, std::uint32_t type,
                             std::int64_t size);
  virtual bool ChunkSizeFits(std::uint32_t, std::int64_t) const { return true; }  // checked before a load
  virtual void NodeCopied(TLTNode* node);
  // A new, unattached node record of this tree.
  TLTNode* MakeNewNode();
  // Adds a batch; force selects every node whatever its state. Answers whether anything was added.
  bool MergeIntoSelection(TLTNode* const* nodes, std::uint32_t count, bool force);
  virtual int CompareNodes(TLTNode* node1, TLTNode* node2, int column);
  // Whether CompareNodes can answer anything but 0; a descendant that
  // compares by itself answers true. Without it a sort keeps every order.
  virtual bool ComparesNodes() const { return static_cast<bool>(OnCompareNodes); }
  virtual void StartOperation(TLTOperationKind kind);
  virtual void EndOperation(TLTOperationKind kind);
  void Dispatch(toolkit::Message& message) override;
  void DoStartDrag(toolkit::DragObject*& dragObject) override;
  void DragCanceled() override;
  void DoEndDrag(toolkit::Control* target, int x, int y) override;
  void CreateHandleDone() override;
  void CreateParams(toolkit::CreateParams& params) override;
  void CreateWnd() override;
  // The window frame's width and height, as negative values.
  virtual toolkit::Size BorderDimensions();
  // One-pixel lines in the tree's dotted-line pattern, ends included.
  virtual void DottedHorzLine(toolkit::Canvas& canvas, int left, int y, int right);
  virtual void DottedVertLine(toolkit::Canvas& canvas, int x, int top, int bottom);
  // While a canvas font is hooked, a change to it is noted in FontChanged...
  void HookCanvasFont(toolkit::Canvas& canvas);
  void UnhookCanvasFont(toolkit::Canvas& canvas);
  virtual void FontChangedNotify(toolkit::Object* sender);
  // ...which answers whether the hooked font changed since the last ask.
  bool TakeFontChanged();
  void DestroyWnd() override;
  // The editor of a cell: OnCreateEditor's (a text tree has its own).
  virtual std::shared_ptr<ILTEditLink> CreateEditLink(TLTNode* node, int column);
  // End and cancel an open edit through its link, then fire OnEdited or
  // OnEditCancelled; a link is freed only after the message that ended it.
  virtual bool DoEndEdit();
  virtual bool DoCancelEdit();
  // Asks OnMeasureItem for a node's height, measured on canvas.
  virtual void MeasureItem(toolkit::Canvas& canvas, TLTNode* node, int& height);
  virtual std::unique_ptr<TLTHeader> CreateHeader();
  void Resize() override;
  // A header that follows the tree's font takes the new one.
  void FontChanged() override;
  void KeyDown(std::uint16_t& key, toolkit::ShiftState shift) override;
  void KeyUp(std::uint16_t& key, toolkit::ShiftState shift) override;
  bool DoMouseWheel(toolkit::ShiftState shift, int wheelDelta, toolkit::Point mousePos) override;
  void Notification(toolkit::Component* component, toolkit::Operation operation) override;

 private:
  friend class TLazyTreeColumns;
  friend class TLazyTreeColumn;
  friend class TLTHeader;
  friend class TLTNodeWalks;      // navigation.cpp
  friend class TLTNodeChunkWalk;  // node_stream.cpp
  friend class TLTNodeTransfer;   // move_copy_nodes.cpp
  // The window messages of the tree itself (mouse, keys, scrolling, timers, queries).
  bool HandleTreeMessage(toolkit::Message& message);
  void HandleButtonMessage(toolkit::Message& message);
  void HandleScrollMessage(toolkit::Message& message, bool vertical);
  void HandleTimer(std::uintptr_t id);
  std::intptr_t AnswerTreeViewQuery(toolkit::Message& message);
  void ZoneDetermination(TLTNode* node, int column, int x, int cellWidth, TLTHitResult& hit);
  // Widens a column's bounds over the cells its caption spans, as FitCellRect paints it.
  void SpannedCell(TLTNode* node, int column, int& left, int& right);
  // Moves the focus for a navigation key, extending the selection with Shift.
  void MoveFocusByKey(TLTNode* target, toolkit::ShiftState shift, int column);
  int AverageColumnWidth() const;
  TLTNode* PageTarget(TLTNode* from, bool down);
  void ImagesChanged(toolkit::Object*) { if (!destroying_) Invalidate(); }
  void ReleaseEditLink();
  bool CloseEdit(bool accept);
  // Ends an edit under (or of) node before its rows go; false if a handler deleted node.
  bool CloseEditUnder(TLTNode* node, bool withNode, bool accept);
  void PrepareDottedBrush(toolkit::Canvas& canvas);
  void CheckNodeChunk(toolkit::Stream& stream, int version);
  // What a node's rows take while its parent shows its children: its total
  // height, without its own row when it is filtered away.
  std::int64_t ShownHeight(TLTNode* node) const;
  // What a node adds to its parent's total height and to the visible count.
  std::int64_t HeightContribution(TLTNode* node) const;
  std::uint32_t VisibleContribution(TLTNode* node) const;
  void SettleLoadedNode(TLTNode* node, std::int64_t oldCount, std::int64_t oldHeight, std::uint32_t oldVisible);
  void FreeNode(TLTNode* node);
  // A new record linked as a parent's last child; the counts are the caller's.
  TLTNode* AppendNewChild(TLTNode* parent);
  std::size_t NodeBlockSize() const;
  std::size_t RootBlockSize() const { return sizeof(TLTNode) + internalDataSize_; }
  void FreeSubtree(TLTNode* node);
  void UnlinkNode(TLTNode* node, bool reindex);
  void AdjustTotalHeights(TLTNode* node, std::int64_t delta);
  void AdjustTotalCounts(TLTNode* node, std::int64_t delta);
  bool InVisibleExpandedPath(TLTNode* node) const;
  std::uint32_t CountVisibleBelow(TLTNode* node) const;
  bool ReadOnly() const { return options_->MiscOptions().Has(toReadOnly); }
  bool FilteredAway(TLTNode* node) const;
  void ForgetNode(TLTNode* node);
  // The next node in display order after one known to be displayed.
  TLTNode* NextDisplayedNoInit(TLTNode* node) const;
  void DropCache();
  // Main thread, for the worker: initialises and measures one node.
  void PrepareNodeForCache();
  void MeasureForCache(toolkit::Canvas& canvas, TLTNode* node);
  // Measures rows with variable heights before their heights count, the
  // scroll bars and the cache following once the walk is done.
  struct TRowMeasuring;
  void MeasureRowsUpTo(TLTNode* node);
  // With toVariableNodeHeight, the shown children of a node about to open.
  void MeasureChildren(TLTNode* node);
  bool PrepareForCache(TLTNode* node);
  void Expand(TLTNode* node, bool& changed);
  void Collapse(TLTNode* node, bool& changed);
  // Slides the rows beside a node open or shut by the height of its children.
  void AnimateToggle(TLTNode* node, bool expanding, std::int64_t childrenHeight);
  // How far the toggle will scroll the node's row (down when positive).
  int ToggleViewShift(TLTNode* node, bool expanding, int childrenHeight, int nodeTop) const;
  void SortChildren(TLTNode* node, int column, TSortDirection direction);
  void AfterReshape(bool changed);
  void CompactSelection();
  // Takes a node out of the selection at once, without a change note.
  void DropFromSelection(TLTNode* node, bool immediately);
  bool AutoSort() const { return options_->AutoOptions().Has(toAutoSort); }

  // The header's turn at a message before the tree's own handling.
  bool HeaderWindowProc(toolkit::Message& message);

  TLTNode* root_ = nullptr;
  // Every node but the hidden root, which grows with the internal data.
  TNodePool nodePool_;
  std::size_t internalDataSize_ = 0;
  int nodeDataSize_ = -1;
  int defaultNodeHeight_ = 18;
  TLazyTreeStates states_;
  TLTChangeState change_;
  TLTScrollState scroll_;
  TLTPositionCache positionCache_;
  TLTSelection selection_;
  TLTInputState input_;
  TLTPaintState paint_;
  std::uint32_t visibleCount_ = 0;
  TLTNode* focusedNode_ = nullptr;
  int focusedColumn_ = -1;
  std::unique_ptr<TLTHeader> header_;
  TAlignment alignment_ = taLeftJustify;
  TCheckImageKind checkImageKind_ = ckSystemDefault;
  toolkit::ImageListReference images_{this, toolkit::NotifyEvent(this, &TBaseLazyTree::ImagesChanged)};
  toolkit::ImageListReference stateImages_{this, toolkit::NotifyEvent(this, &TBaseLazyTree::ImagesChanged)};
  toolkit::ImageListReference customCheckImages_{this, toolkit::NotifyEvent(this, &TBaseLazyTree::ImagesChanged)};
  std::unique_ptr<TCustomLazyTreeOptions> options_;
  TLTColors colors_;
  TScrollBarOptions scrollBarOptions_{this};
  int indent_ = 18;
  int bottomSpace_ = 0;
  int margin_ = 4;
  int textMargin_ = 4;
  bool destroying_ = false;
  std::vector<TLTNode*> tempNodes_;

  TLTNode* SearchFirst();
  TLTNode* SearchNext(TLTNode* node);
  void SearchFor(char16_t c);

  // A band in absolute coordinates as a normalised client rectangle.
  toolkit::Rect BandInClient(const toolkit::Rect& band) const;
  int PanningImageIndex() const;
  TLTNode* RangeStart(TLTNode* startNode, TLTNode* endNode);
  std::unique_ptr<TLTPanningWindow> panningWindow_;
  // Painting
 public:
  // Paints what window covers of the whole content (content coordinates)
  // so that its top-left lands on target in canvas.
  virtual void RenderTree(toolkit::Canvas& canvas, const toolkit::Rect& window, toolkit::Point target,
                          TreePaintFlags flags);
  toolkit::Bitmap& Background() { return *paint_.Background; }
  int BackgroundOffsetX() const { return paint_.BackgroundOffsetX; }
  void SetBackgroundOffsetX(int value);
  int BackgroundOffsetY() const { return paint_.BackgroundOffsetY; }
  void SetBackgroundOffsetY(int value);
  // A new Background picture (any size change or Assign) repaints the tree.
  void BackgroundChanged(toolkit::Object* sender);
  TLTLineMode LineMode() const { return paint_.LineMode; }
  void SetLineMode(TLTLineMode value);
  void SetLineStyle(TLTLineStyle value);
  void SetButtonStyle(TLTButtonStyle value);
  void SetButtonFillMode(TLTButtonFillMode value);
  void SetNodeAlignment(TLTNodeAlignment value);
  TLTDrawSelectionMode DrawSelectionMode() const { return paint_.DrawSelectionMode; }
  void SetDrawSelectionMode(TLTDrawSelectionMode value);
  const toolkit::String& EmptyListMessage() const { return paint_.EmptyListMessage; }
  void SetEmptyListMessage(const toolkit::String& value);
  int SelectionCurveRadius() const { return paint_.SelectionCurveRadius; }
  void SetSelectionCurveRadius(int value);
  void SetSelectionBlendFactor(std::uint8_t value);
  // The four expand buttons: plus, minus, and their hot forms.
  const toolkit::Bitmap& PlusBitmap() { return ButtonBitmap(0); }
  const toolkit::Bitmap& MinusBitmap() { return ButtonBitmap(1); }
  const toolkit::Bitmap& HotPlusBitmap() { return ButtonBitmap(2); }
  const toolkit::Bitmap& HotMinusBitmap() { return ButtonBitmap(3); }
  // Builds the buttons and the line pattern again.
  virtual void PrepareBitmaps(bool needButtons, bool needLines);
  const TLTLineBits& LineBits() const { return paint_.LineBits; }

  // A row's background (OnBeforeItemErase may take it over).
  virtual void EraseNodeRow(CellPaintInfo& info, const toolkit::Rect& itemRect, bool backgroundWanted);
  // The Background picture once at its offset, or repeated; r is in target
  // coordinates, offset is r's place in content coordinates.
  virtual void PaintStaticBackground(toolkit::Canvas& canvas, const toolkit::Rect& r, toolkit::Point offset);
  virtual void PaintTiledBackground(toolkit::Canvas& canvas, const toolkit::Rect& r, toolkit::Point offset);
  // Column colour, OnBeforeCellPaint, selection or drop box, hot item and focus rectangle.
  virtual void DrawCellBackdrop(CellPaintInfo& info, int windowLeft, int windowWidth);
  virtual void BlendSelectionBox(toolkit::Canvas& canvas, toolkit::Color color, toolkit::Rect r, int windowLeft,
                                 int windowWidth);
  // The anchor is the y of the node's horizontal line and of its images'
  // centre; the button's top goes at buttonTop.
  virtual void VerticalAnchor(bool hasImages, bool hasStateImages, int& buttonTop, int& anchor, TLTNode* node);
  virtual void DrawLevelLines(CellPaintInfo& info, int anchor, int levels, const std::vector<TLTLineType>& lines);
  virtual void DrawLevelLineShape(CellPaintInfo& info, int x, bool rightToLeft, TLTLineType type, int y, int height,
                                  int top);
  virtual void DrawExpandButton(toolkit::Canvas& canvas, TLTNode* node, int column, const toolkit::Rect& cell,
                                int buttonX, int buttonTop, bool rightToLeft);
  // Where the expand button of a node with that many levels starts, from
  // the cell's leading edge; hit tests find the button there too.
  int ExpandButtonX(int levels);
  virtual void DrawCheckBoxImage(toolkit::Canvas& canvas, const TLTImageInfo& image, bool selected);
  virtual void DrawNodeIcon(CellPaintInfo& info, const TLTImageInfo& image, bool withOverlay);
  // Puts an image at the content's leading edge and narrows the content.
  virtual void PlaceCellImage(CellPaintInfo& info, toolkit::ImageList* images, TLTImageInfoIndex slot);
  // Moves the content's leading edge and the placed images by levels indents.
  virtual void ShiftByIndent(CellPaintInfo& info, int levels);
  // Whether node is the drop target, and whether the drop lands on it.
  virtual bool IsDropTarget(TLTNode* node, bool& onNode);
  // The drop mark of a row; the drag and drop handling draws it.
  virtual void DrawDropMarker(toolkit::Canvas& canvas, TLTNode* node, const toolkit::Rect& rowRect);
  // The band's part in one row; rectangles in row coordinates.
  virtual void DrawRubberBand(toolkit::Canvas& canvas, int windowLeft, const toolkit::Rect& rowRect,
                              toolkit::Rect band);

  // Shift and Ctrl clicks with multi-selection.
  virtual void HandleClickSelection(TLTNode* node, toolkit::ShiftState shift, bool dragPossible);
  // Selects what the band drawn with the mouse covers now and drops what it
  // left (content coordinates, either corner order); true when something changed.
  virtual bool HandleDrawSelection(toolkit::Rect previous, toolkit::Rect current);
  // One frame of the animated expand and collapse; always true.
  virtual bool ToggleScrollStep(int step, TToggleAnimationData& data);
  // Expands the node's ancestors and scrolls it to the client's top.
  virtual void ShowNodeAtTop(TLTNode* node);

  // Invalidates the node's row and answers it (client coordinates).
  virtual toolkit::Rect RepaintNode(TLTNode* node);
  virtual void InvalidateColumn(int column);
  virtual void InvalidateToBottom(TLTNode* node);
  virtual void RedrawNodeNow(TLTNode* node);
  virtual bool ScrollColumnIntoView(int column, bool center);
  void Paint() override;

 private:
  struct TRowPaint;
  const toolkit::Bitmap& ButtonBitmap(int which);
  void PaintRow(TRowPaint& row, TLTNode* node, int nodeTop);
  void PaintCells(TRowPaint& row, CellPaintInfo& info, const std::vector<TLTLineType>& lines, int buttonX,
                  int buttonTop, int anchor);
  void PaintBelowNodes(TRowPaint& row, int rowsBottom);
  void PaintEmptyListMessage(toolkit::Canvas& canvas);
  void DrawGridLine(toolkit::Canvas& canvas, const toolkit::Rect& r);
  bool ButtonsStale();
  toolkit::Rect FullRowRect(const CellPaintInfo& info) const;  // the explorer theme's full row
  bool HitByBand(TLTNode* node, int top, const toolkit::Rect& band, int textStart, int textLimit);

  // Hints and drag image
  // The tree's part of cm::HintShow and cm::HintShowPause; true when handled.
  bool HandleHintMessage(toolkit::Message& message);
  bool HintShow(toolkit::HintInfo& info);
  bool HintAllowed(const TLTHitResult& hit);
  bool NodeHintShows(toolkit::HintInfo& info, const TLTHitResult& hit);
  // Data transfer
  void RegisterDropTargetWindow();
  bool OleDragThresholdPassed(toolkit::Point client) const;
  void ForgetTransfers();
  void RepaintDropTarget();
  void HandleClassLibraryDrag(toolkit::Message& message);  // cm::Drag
  // The image of the tree a drag over this one comes from, once prepared.
  TLTDragImage* SourceDragImage();
  TLTHintState hint_;
  TLTAccessibilityState access_;
  // Last, so that the drag image goes before the rest of the tree.
  TLTTransferState transfer_;
};

}  // namespace treeview
