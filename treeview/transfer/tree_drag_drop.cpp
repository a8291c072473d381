// The tree as a drag source and a drop target: starting a drag of the
// selection, the drop target's steps with their drop mode, auto-scroll and
// auto-expand, and the drop mark.
#include <algorithm>
#include <unordered_set>

#include "toolkit/core/messages.h"
#include "toolkit/graphics/backend.h"
#include "toolkit/graphics/canvas.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/update_bracket.h"
#include "treeview/transfer/lt_data_object.h"
#include "treeview/transfer/lt_drag_manager.h"

namespace treeview {

using namespace toolkit;

namespace {

// A drag's key state names the Alt key too.
ShiftState DropShiftState(std::uint32_t keys) {
  ShiftState shift = ShiftStateFromKeys(keys);
  if (keys & mkAlt) shift |= ssAlt;
  return shift;
}

}  // namespace

// Returns the tree's one drag manager and creates it on first use. The OnCreateDragManager handler
// may supply a manager; if it leaves the pointer empty, a default one built on this tree is used.
// The result stays in transfer_.DragManager, so later calls, the drop target registration and the
// drag loop all share the same object.
TLTDragManager& TBaseLazyTree::DragManagerOf() {
  if (!transfer_.DragManager) {
    std::shared_ptr<TLTDragManager> manager;
    OnCreateDragManager(this, manager);
    transfer_.DragManager = manager ? std::move(manager) : std::make_shared<TLTDragManager>(*this);
  }
  return *transfer_.DragManager;
}

void TBaseLazyTree::RegisterDropTargetWindow() {
  // Registers at most once, and only with a window handle and toAcceptOLEDrop set. The flag keeps
  // the backend's answer, so a failed registration is tried again on the next call.
  if (transfer_.DropTargetRegistered || !HandleAllocated() || !options_->MiscOptions().Has(toAcceptOLEDrop)) return;
  transfer_.DropTargetRegistered = CurrentBackend().RegisterDropTarget(Handle(), DragManagerOf());
}

// With dtVCL the drag is handed to the class library's BeginDrag, marked pending. Otherwise a new
// OLE drag is refused while one runs or is pending. An immediate drag starts at the last click;
// otherwise it waits in tsOLEDragPending until the mouse passes the threshold.
void TBaseLazyTree::BeginNodeDrag(bool immediate, int threshold) {
  if (DragType == dtVCL) {
    ChangeStates({tsVCLDragPending}, {});
    BeginDrag(immediate, threshold);
    return;
  }
  if (states_.Has(tsOLEDragging) || states_.Has(tsOLEDragPending)) return;
  // A negative threshold takes the backend's. A stored 0 also ends up as the backend's value,
  // because the threshold test treats anything not above zero that way.
  transfer_.DragThreshold = threshold < 0 ? CurrentBackend().DragThreshold() : threshold;
  if (immediate)
    StartOleDrag(input_.LastClickPos);
  else
    ChangeStates({tsOLEDragPending}, {});
}

bool TBaseLazyTree::IsDragging() const {
  return states_.Has(tsOLEDragging) || states_.Has(tsOLEDragPending) || states_.Has(tsVCLDragging);
}

bool TBaseLazyTree::OleDragThresholdPassed(Point client) const {
  const int threshold = transfer_.DragThreshold > 0 ? transfer_.DragThreshold : CurrentBackend().DragThreshold();
  // The move must exceed the threshold on either axis. With threshold 4 and the click at (10,10),
  // (14,12) has not passed, while (15,10) has.
  return std::abs(client.x - input_.LastClickPos.x) > threshold || std::abs(client.y - input_.LastClickPos.y) > threshold;
}

// Paints the selected nodes into a DragWidth by DragHeight bitmap centred on the hot spot and
// hands it to the drag image. It is skipped for diNoImage or an empty area.
void TBaseLazyTree::PrepareDragImage(Point hotSpot, DataObject* data) {
  if (DragImageKind == diNoImage) return;
  // Hot spot in content coordinates: the horizontal offset is added and the vertical one
  // subtracted. The screen corner below undoes both.
  const Point hot{hotSpot.x + EffectiveOffsetX(), hotSpot.y - scroll_.OffsetY};
  const Rect area{hot.x - DragWidth / 2, hot.y - DragHeight / 2, hot.x + DragWidth / 2, hot.y + DragHeight / 2};
  if (area.IsEmpty()) return;
  // What lies left of or above the content stays background.
  const Rect painted{std::max(area.left, 0), std::max(area.top, 0), area.right, area.bottom};
  Bitmap image(area.Width(), area.Height());
  // The fill colour is also the image's ColorKey, so the unpainted background can be told apart
  // from the nodes.
  image.Fill(GetColor());
  TreePaintFlags flags{pfSelection, pfSelectedOnly};
  if (DragImageKind == diMainColumnOnly) flags.Include(pfMainColumnOnly);
  if (!painted.IsEmpty())
    RenderTree(image.GetCanvas(), painted, {painted.left - area.left, painted.top - area.top}, flags);
  const Point corner = ClientToScreen({area.left - EffectiveOffsetX(), area.top + scroll_.OffsetY});
  transfer_.DragImage->ColorKey = GetColor();
  transfer_.DragImage->PrepareImagesAt(image, corner, ClientToScreen(hotSpot), data);
}

// Collects every visible drag image once: the tree's own and the header's. While a drag is over
// this tree, it also adds the source tree's image and notes whether the system drop image is
// shown. The hider around auto-expansion uses this list.
TShownDragImages TBaseLazyTree::ShownDragImages() {
  TShownDragImages shown;
  auto add = [&](TLTDragImage* image) {
    if (image && image->Visible() && std::find(shown.Images.begin(), shown.Images.end(), image) == shown.Images.end())
      shown.Images.push_back(image);
  };
  add(transfer_.DragImage.get());
  add(&header_->DragImage());
  if (transfer_.DragManager && transfer_.DragManager->DragIsOver()) {
    if (TBaseLazyTree* source = transfer_.DragManager->SourceTreeOfDrag()) add(&source->DragImage());
    shown.System = transfer_.DragManager->ShownDropImage();
  }
  return shown;
}

// Null when the drag did not come from a tree, or when that tree prepared no image, as with
// diNoImage.
TLTDragImage* TBaseLazyTree::SourceDragImage() {
  TBaseLazyTree* source = DragManagerOf().SourceTreeOfDrag();
  return source && source->DragImage().States().Has(disPrepared) ? &source->DragImage() : nullptr;
}

void TBaseLazyTree::StartOleDrag(Point client) {
  // Before the drag: editing ends, hot tracking is cleared, and an unselected focused node joins
  // the selection so that it travels too.
  if (IsEditing()) CancelEditNode();
  if (input_.HotNode) {
    InvalidateNode(input_.HotNode);
    input_.HotNode = nullptr;
  }
  if (focusedNode_ && !Selected(focusedNode_)) {
    AddNodeToSelection(focusedNode_);
    InvalidateNode(focusedNode_);
  }
  // Paints the pending invalidations now, before the drag loop takes over.
  if (HandleAllocated()) Update();
  ChangeStates({tsOLEDragging}, {tsOLEDragPending, tsClearPending});
  transfer_.DragSelection.clear();
  transfer_.KeptInDrag.clear();
  // The selection in tree order, each subtree once.
  for (TLTNode* n = root_->FirstChild; n;) {
    if (n->Has(nfSelected)) transfer_.DragSelection.push_back(n);
    // Only unselected nodes are entered: a selected node's descendants go with it, so a selected
    // child of a selected parent is not listed twice.
    TLTNode* next = !n->Has(nfSelected) && n->FirstChild ? n->FirstChild : nullptr;
    // With no child to enter, climb until some node has a next sibling. Reaching the root leaves
    // next null and ends the walk.
    for (TLTNode* up = n; !next && up != root_; up = up->Parent) next = up->NextSibling;
    n = next;
  }
  TLTDragManager& manager = DragManagerOf();
  std::shared_ptr<DataObject> data = manager.CurrentDataObject();
  PrepareDragImage(client, data.get());
  transfer_.DropMode = dmOnNode;
  transfer_.LastDropEffect = de::None;
  // Each permitted drag operation adds its effect. With none permitted, the drag runs with
  // de::None allowed.
  DropEffects allowed = de::None;
  if (DragOperations.Has(doCopy)) allowed |= de::Copy;
  if (DragOperations.Has(doMove)) allowed |= de::Move;
  if (DragOperations.Has(doLink)) allowed |= de::Link;
  try {
    transfer_.LastDropEffect = RunDragDrop(*data, allowed);
  } catch (...) {
    manager.ForgetDrag();
    transfer_.DragImage->FinishDrag();
    ChangeStates({}, {tsOLEDragging});
    throw;
  }
  manager.ForgetDrag();
  transfer_.DragImage->FinishDrag();
  // Only a pure move deletes; the Scroll bit is masked off first, and toAutoDeleteMovedNodes must
  // be set.
  if ((transfer_.LastDropEffect & ~de::Scroll) == de::Move && options_->AutoOptions().Has(toAutoDeleteMovedNodes)) {
    // What the drop left in this tree stays; the rest went elsewhere.
    const std::unordered_set<TLTNode*> kept(transfer_.KeptInDrag.begin(), transfer_.KeptInDrag.end());
    std::vector<TLTNode*> gone;
    for (TLTNode* node : transfer_.DragSelection)
      if (!kept.count(node)) gone.push_back(node);
    // The bracket spans all deletions and ends with this scope.
    const TLTUpdateBracket bracket(*this);
    // Deletes in reverse tree order. Any node that is no longer part of this tree is skipped.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
      if (IsNodeOfTree(*it)) DeleteNode(*it, true);
  }
  transfer_.DragSelection.clear();
  transfer_.KeptInDrag.clear();
  // Must run before tsOLEDragging is cleared: DragEnded returns at once when no drag state is set.
  DragEnded();
  ChangeStates({}, {tsOLEDragging});
}

DropEffects TBaseLazyTree::RunDragDrop(DataObject& data, DropEffects allowed) {
  // The backend's drag loop, with the manager answering as source and target. It yields the effect
  // the drop ended with.
  return CurrentBackend().DoDragDrop(data, DragManagerOf(), allowed);
}

// The drag arrives over the tree. The source image is shown at the mouse, and the effect is
// adjusted for the keys. OnDragOver is asked with dsDragEnter, where a refusal sets the effect to
// none. Then the node and mode under the mouse become the drop target. It always returns true.
bool TBaseLazyTree::DropTargetEnter(DataObject&, std::uint32_t keys, Point screen, DropEffects& effect) {
  scroll_.AutoScrollStart = 0;
  const Point client = ScreenToClient(screen);
  const ShiftState shift = DropShiftState(keys);
  TBaseLazyTree* source = DragManagerOf().SourceTreeOfDrag();
  if (TLTDragImage* image = SourceDragImage()) {
    image->MoveImageTo(screen);
    image->ShowOnScreen();
  }
  effect = DropEffectForKeys(source, shift, effect);
  bool accept = true;
  // The handler sees the drop mode from before this hit test, dmOnNode after StartOleDrag.
  OnDragOver(this, source, shift, dsDragEnter, client, transfer_.DropMode, effect, accept);
  if (!accept) {
    effect = de::None;
    return true;
  }
  TLTHitResult hit;
  HitTestAt(client.x, client.y, true, hit);
  if (!hit.Node) {
    transfer_.DropMode = dmNowhere;
    return true;
  }
  transfer_.DropTargetNode = hit.Node;
  const TLTSelectionOptions selection = options_->SelectionOptions();
  const bool fullRow = options_->MiscOptions().Has(toFullRowDrag) || selection.Has(toFullRowSelect);
  // Outside the label, and outside the row unless full-row dragging or selecting is on, the half
  // of the row decides. With row top 100 and bottom 118 the middle is 109: y 105 is above, y 109
  // is below.
  if (!hit.Zones.Has(hzOnLabel) && (!hit.Zones.Has(hzOnNode) || !fullRow)) {
    const Rect row = DisplayRect(hit.Node, NoColumn, false);
    transfer_.DropMode = client.y < (row.top + row.bottom) / 2 ? dmAbove : dmBelow;
  } else {
    transfer_.DropMode = dmOnNode;
  }
  return true;
}

bool TBaseLazyTree::DropTargetOver(std::uint32_t keys, Point screen, DropEffects& effect) {
  return DragOverAt(DragManagerOf().SourceTreeOfDrag(), keys, dsDragMove, screen, effect);
}

// Shared by the OLE drop target and the class library's drag. It auto-scrolls, finds the node and
// mode under the mouse, and repaints the old and new targets. It restarts the expand timer, moves
// the source image, and lets OnDragOver settle the effect. It always returns true.
bool TBaseLazyTree::DragOverAt(Object* source, std::uint32_t keys, TDragState state, Point screen,
                               DropEffects& effect) {
  const Point client = ScreenToClient(screen);
  TLTDragImage* image = SourceDragImage();
  bool scrolled = false;
  TScrollDirections directions = ScrollDirectionsAt(client);
  // Only a drop target's drag scrolls here: the class library's is scrolled
  // by the timer its moves start, as the library repeats no move over a still mouse.
  if (!transfer_.DragManager || !transfer_.DragManager->DragIsOver()) directions = {};
  // Scrolling and repainting move the screen's pixels: the image leaves
  // first and comes back at the new place once the window is painted.
  if (image && !directions.Empty()) image->HideFromScreen();
  if (!directions.Empty()) {
    // The vertical step never exceeds the client height: increment 20 with client height 12
    // scrolls 12.
    const int vertical = std::min(scrollBarOptions_.VerticalIncrement(), ClientHeight());
    const int horizontal = scrollBarOptions_.HorizontalIncrement();
    int dx = 0;
    int dy = 0;
    // Up adds to the offset and down subtracts. If both are set, down wins, as right wins over
    // left.
    if (directions.Has(sdUp)) dy = vertical;
    if (directions.Has(sdDown)) dy = -vertical;
    if (directions.Has(sdLeft)) dx = horizontal;
    if (directions.Has(sdRight)) dx = -horizontal;
    // SetOffsets reports whether anything moved. That decides the Scroll effect below.
    scrolled = SetOffsets({scroll_.OffsetX + dx, scroll_.OffsetY + dy});
  }
  const ShiftState shift = DropShiftState(keys);
  TLTHitResult hit;
  HitTestAt(client.x, client.y, true, hit);
  const Rect row = hit.Node ? DisplayRect(hit.Node, NoColumn, false) : Rect{};
  // DropModeAt may clear hit.Node in report mode, so the comparison below uses its result.
  const TDropMode mode = DropModeAt(client, hit, row);
  if (hit.Node != transfer_.DropTargetNode || mode != transfer_.DropMode) {
    if (image) image->HideFromScreen();
    transfer_.DropMode = mode;
    // Same node, new mode: only the row's mark changes.
    if (hit.Node == transfer_.DropTargetNode) {
      RepaintDropTarget();
    } else {
      // A new target: the old row is repainted, the target is switched and the new row repainted.
      // A new target with children restarts the expand timer under toAutoDropExpand.
      KillTreeTimer(ExpandTimer);
      RepaintDropTarget();
      transfer_.DropTargetNode = hit.Node;
      RepaintDropTarget();
      if (options_->AutoOptions().Has(toAutoDropExpand) && transfer_.DropTargetNode && HasChildren(transfer_.DropTargetNode))
        SetTreeTimer(ExpandTimer, AutoExpandDelay);
    }
  }
  // The drop box is painted in the focused column, also for the node the drag entered on.
  if (transfer_.DropTargetNode && focusedColumn_ <= NoColumn && header_->MainColumn() > NoColumn) {
    focusedColumn_ = header_->MainColumn();
    RepaintDropTarget();
  }
  // The window is painted before the image returns, so the image is drawn over the new pixels.
  if (HandleAllocated()) Update();
  if (image) {
    image->MoveImageTo(screen);
    image->ShowOnScreen();
  }
  // A source that is not a tree becomes null here.
  effect = DropEffectForKeys(dynamic_cast<TBaseLazyTree*>(source), shift, effect);
  bool accept = true;
  OnDragOver(this, source, shift, state, client, transfer_.DropMode, effect, accept);
  if (!accept) effect = de::None;
  // A refused drop still reports that the tree scrolled.
  if (scrolled) effect |= de::Scroll;
  return true;
}

// In report mode without a full-row hit, only the label or an image in the main column, or outside
// any column, counts; anything else is nowhere. Without toShowDropmark, any hit node is dmOnNode.
// Otherwise the row's lower half, including the exact middle, is dmBelow.
TDropMode TBaseLazyTree::DropModeAt(Point client, TLTHitResult& hit, const Rect& nodeRect) {
  const bool imageHit = hit.Zones.Has(hzOnImage) || hit.Zones.Has(hzOnStateImage);
  const bool labelHit = hit.Zones.Has(hzOnLabel);
  const bool rowHit = hit.Zones.Has(hzOnNode) && (options_->MiscOptions().Has(toFullRowDrag) ||
                                                  options_->SelectionOptions().Has(toFullRowSelect));
  if (options_->MiscOptions().Has(toReportMode) && !rowHit) {
    const bool mainColumn = hit.Column < 0 || hit.Column == header_->MainColumn();
    if (!(mainColumn && (labelHit || imageHit))) hit.Node = nullptr;
  }
  if (!hit.Node) return dmNowhere;
  if (imageHit || labelHit || !options_->PaintOptions().Has(toShowDropmark)) return dmOnNode;
  return client.y >= (nodeRect.top + nodeRect.bottom) / 2 ? dmBelow : dmAbove;
}

// Stops the expand timer, hides the source image and clears the target. OnDragOver then learns of
// the leave with no source, no keys, point (0,0) and no effect.
void TBaseLazyTree::DropTargetLeave() {
  KillTreeTimer(ExpandTimer);
  if (TLTDragImage* image = SourceDragImage()) image->HideFromScreen();
  RepaintDropTarget();
  transfer_.DropTargetNode = nullptr;
  if (HandleAllocated()) Update();
  bool accept = true;
  DropEffects effect = de::None;
  OnDragOver(this, nullptr, 0, dsDragLeave, {0, 0}, transfer_.DropMode, effect, accept);
}

// A last drag-over at the drop point makes target, mode and effect match the spot where the mouse
// was released. Only with a non-empty effect and an OnDragDrop handler is the data handed over and
// the drag forgotten. The return value tells whether the drop was taken.
bool TBaseLazyTree::DropTargetDrop(DataObject& data, std::uint32_t keys, Point screen, DropEffects& effect) {
  KillTreeTimer(ExpandTimer);
  KillTreeTimer(ScrollTimer);
  ChangeStates({}, {tsScrolling, tsScrollPending});
  TLTDragManager& manager = DragManagerOf();
  TBaseLazyTree* source = manager.SourceTreeOfDrag();
  DropTargetOver(keys, screen, effect);
  if (TLTDragImage* image = SourceDragImage()) image->HideFromScreen();
  effect &= ~de::Scroll;
  // Nobody to take the data: the drop must not tell the source it moved.
  const bool taken = effect != de::None && OnDragDrop;
  if (taken) {
    const std::vector<ClipboardFormat> formats = data.Formats();
    OnDragDrop(this, source, &data, formats, DropShiftState(keys), ScreenToClient(screen), effect, transfer_.DropMode);
    manager.ForgetDrag();
  } else {
    effect = de::None;
  }
  RepaintDropTarget();
  transfer_.DropTargetNode = nullptr;
  return taken;
}

// Killing the timer first makes it fire once per target. Nothing happens without a target, or for
// a node without children or already expanded. The shown drag images go to a hider for the scope
// of the toggle and paint.
void TBaseLazyTree::ExpandDropTarget() {
  KillTreeTimer(ExpandTimer);
  if (!transfer_.DropTargetNode || !HasChildren(transfer_.DropTargetNode) || IsExpanded(transfer_.DropTargetNode)) return;
  const TDragImageHider hider(ShownDragImages());
  ToggleNode(transfer_.DropTargetNode);
  if (HandleAllocated()) Update();
}

// Runs only while some drag state is set. It clears the class library's drag states but leaves
// tsOLEDragging to StartOleDrag.
void TBaseLazyTree::DragEnded() {
  if (!states_.Has(tsOLEDragging) && !states_.Has(tsVCLDragging) && !states_.Has(tsVCLDragPending) &&
      !states_.Has(tsVCLDragFinished))
    return;
  ChangeStates({}, {tsUserDragObject, tsVCLDragging, tsVCLDragPending, tsVCLDragFinished});
  if (!HandleAllocated()) return;
  // The drag loop took the button's release; the button states end here.
  const Point p = ScreenToClient(CurrentBackend().CursorPos());
  // Right button first, then middle, else left.
  const std::uint32_t up = states_.Has(tsRightButtonDown)    ? msg::RButtonUp
                           : states_.Has(tsMiddleButtonDown) ? msg::MButtonUp
                                                             : msg::LButtonUp;
  // The point is packed as x in the low 16 bits and y in the high 16. (5,-3) gives 0xFFFD0005.
  Perform(up, 0, static_cast<std::intptr_t>((p.x & 0xFFFF) | ((p.y & 0xFFFF) << 16)));
}

// Draws the above/below mark as a filled shape with no outline. The caller's pen style and brush
// colour are saved and restored, so later painting is unaffected.
void TBaseLazyTree::PaintDropMark(Canvas& canvas, const Rect& r) {
  if (transfer_.DropMode != dmAbove && transfer_.DropMode != dmBelow) return;
  const PenStyle style = canvas.GetPen().Style();
  const Color color = canvas.GetBrush().BrushColor();
  canvas.GetPen().SetStyle(PenStyle::Clear);
  canvas.GetBrush().SetColor(colors_.Get(1));
  // Below, with left 0, right 100 and bottom 20: a strip at y 17–19 from x 7 to 93, with ends
  // rising to y 12 at x 2 and 98. Above is the same shape at the top, with ends 6 pixels deep.
  if (transfer_.DropMode == dmBelow)
    canvas.Polygon({{r.left + 2, r.bottom - 1}, {r.right - 2, r.bottom - 1}, {r.right - 2, r.bottom - 8},
                    {r.right - 7, r.bottom - 3}, {r.left + 7, r.bottom - 3}, {r.left + 2, r.bottom - 8}});
  else
    canvas.Polygon({{r.left + 2, r.top}, {r.right - 2, r.top}, {r.right - 2, r.top + 6}, {r.right - 6, r.top + 2},
                    {r.left + 6, r.top + 2}, {r.left + 2, r.top + 6}});
  canvas.GetPen().SetStyle(style);
  canvas.GetBrush().SetColor(color);
}

bool TBaseLazyTree::IsDropTarget(TLTNode* node, bool& onNode) {
  // onNode is set from the mode even when the node is not the target.
  onNode = transfer_.DropMode == dmOnNode;
  return node && node == transfer_.DropTargetNode;
}

// The mark depends only on the drop mode and the rectangle, so the caller must call it just for
// the target row.
void TBaseLazyTree::DrawDropMarker(Canvas& canvas, TLTNode* node, const Rect& rowRect) {
  (void)node;
  PaintDropMark(canvas, rowRect);
}

// Only invalidates. Callers call it before and after changing DropTargetNode, so both the old and
// the new row get repainted.
void TBaseLazyTree::RepaintDropTarget() {
  if (transfer_.DropTargetNode) InvalidateNode(transfer_.DropTargetNode);
}

}  // namespace treeview
