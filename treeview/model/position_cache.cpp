// The position cache: every 2000th visible node with its top, so that the
// node at a vertical position is found without walking all visible nodes.
#include <algorithm>
#include <memory>

#include "toolkit/graphics/backend.h"
#include "toolkit/graphics/canvas.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/worker_thread.h"

namespace treeview {

void TBaseLazyTree::InterruptValidation() {
  bool wasValidating = states_.Has(tsValidating);
  ChangeStates({tsStopValidation}, {tsUseCache});
  // While this thread runs a call for the worker, the worker waits for it:
  // the stop flag ends its pass once the call returns.
  if (TWorkerThread* worker = WorkerThread(); worker && !positionCache_.ServingWorker) {
    worker->UnqueueTree(this);
    // The worker's last message may have switched the cache on meanwhile.
    ChangeStates({tsStopValidation}, {tsUseCache});
  }
  if (wasValidating) ChangeStates({tsValidationNeeded}, {});
}

void TBaseLazyTree::DropCache() {
  // Entries describe node positions: after any change in what is shown they
  // must not be used, not even inside an update bracket.
  InterruptValidation();
  positionCache_.ValidCount = 0;
  ChangeStates({tsValidationNeeded}, {});
}

void TBaseLazyTree::InvalidateCacheAndQueue() {
  InterruptValidation();
  positionCache_.ValidCount = 0;
  if (destroying_ || !states_.Has(tsValidationNeeded) || visibleCount_ <= kCacheThreshold) return;
  if (positionCache_.ServingWorker) {
    positionCache_.RequeueAfterWorker = true;
    return;
  }
  if (TWorkerThread* worker = WorkerThread()) {
    worker->QueueTree(this);
    TheWorkEvent().Set();
  }
}

void TBaseLazyTree::ValidationFinished() {
  if (destroying_) return;
  RefreshEditBounds();
  if (positionCache_.RequeueAfterWorker) {
    positionCache_.RequeueAfterWorker = false;
    InvalidateCacheAndQueue();
  }
}

void TBaseLazyTree::Dispatch(toolkit::Message& message) {
  if (message.msg != WM_TREESTATECHANGE) {
    if (!HeaderWindowProc(message) && !HandleTreeMessage(message)) CustomControl::Dispatch(message);
    return;
  }
  auto states = [](std::uintptr_t bits) {
    TLazyTreeStates set;
    if (bits & kStopValidationBit) set.Include(tsStopValidation);
    if (bits & kUseCacheBit) set.Include(tsUseCache);
    if (bits & kValidatingBit) set.Include(tsValidating);
    if (bits & kValidationNeededBit) set.Include(tsValidationNeeded);
    return set;
  };
  ChangeStates(states(message.wParam & 0xFF), states(static_cast<std::uintptr_t>(message.lParam) & 0xFF));
}

void TBaseLazyTree::CreateHandleDone() {
  CustomControl::CreateHandleDone();
  positionCache_.WorkerWindow.store(Handle());
  RegisterDropTargetWindow();
}

void TBaseLazyTree::DestroyWnd() {
  // The panning pop-up goes with the window that owns it.
  StopWheelPanning();
  InterruptValidation();
  positionCache_.WorkerWindow.store(0);
  if (transfer_.DropTargetRegistered) toolkit::CurrentBackend().RevokeDropTarget(Handle());
  transfer_.DropTargetRegistered = false;
  CustomControl::DestroyWnd();
}

void TBaseLazyTree::MeasureItem(toolkit::Canvas& canvas, TLTNode* node, int& height) {
  OnMeasureItem(this, canvas, node, height);
}

namespace {

// Outside painting heights are measured on the measuring device in the tree's font.
std::unique_ptr<toolkit::Canvas> NewMeasureCanvas(toolkit::Font& font) {
  auto canvas = std::make_unique<toolkit::Canvas>();
  canvas->SetDevice(toolkit::CurrentBackend().MeasuringDevice());
  canvas->GetFont().Assign(&font);
  return canvas;
}

}  // namespace

// Each measured height would drop the cache and refresh the scroll bars:
// that waits for the end of the walk and happens once.
struct TBaseLazyTree::TRowMeasuring {
  TBaseLazyTree& tree;
  std::unique_ptr<toolkit::Canvas> own;
  bool measured = false;
  bool done = false;

  explicit TRowMeasuring(TBaseLazyTree& t) : tree(t) { ++tree.change_.UpdateCount; }
  ~TRowMeasuring() {
    if (!done) --tree.change_.UpdateCount;
  }
  TRowMeasuring(const TRowMeasuring&) = delete;
  TRowMeasuring& operator=(const TRowMeasuring&) = delete;

  // The node height query: a node is initialised, then measured once.
  void Row(TLTNode* node) {
    if (node->Has(nfHeightMeasured) || node->Has(nfDeleting)) return;
    if (!node->Has(nfInitialized)) tree.InitNodeNow(node);
    toolkit::Canvas* canvas = &tree.GetCanvas();
    if (!canvas->HandleAllocated()) {
      if (!own) own = NewMeasureCanvas(tree.GetFont());
      canvas = own.get();
    }
    tree.MeasureNodeHeight(*canvas, node);
    measured = true;
  }
  // The held bookkeeping, outside any update bracket.
  void Done() {
    done = true;
    if (--tree.change_.UpdateCount > 0 || !measured) return;
    tree.InvalidateCacheAndQueue();
    if (!tree.states_.Has(tsPainting) && !tree.states_.Has(tsSizing)) tree.RefreshScrollBars(true);
    tree.Invalidate();
  }
};

void TBaseLazyTree::MeasureRowsUpTo(TLTNode* node) {
  // The worker measured every row of the cache it built.
  if (!options_->MiscOptions().Has(toVariableNodeHeight) || states_.Has(tsUseCache) || !IsFullyVisible(node) ||
      FilteredAway(node))
    return;
  TRowMeasuring measuring(*this);
  for (TLTNode* row = FirstVisibleNodeNoInit(nullptr, true); row; row = NextDisplayedNoInit(row)) {
    measuring.Row(row);
    if (row == node) break;
  }
  measuring.Done();
}

void TBaseLazyTree::MeasureChildren(TLTNode* node) {
  if (!options_->MiscOptions().Has(toVariableNodeHeight)) return;
  TRowMeasuring measuring(*this);
  for (TLTNode* child = node->FirstChild; child; child = child->NextSibling)
    if (child->Has(nfVisible)) measuring.Row(child);
  measuring.Done();
}

void TBaseLazyTree::PrepareNodeForCache() {
  // A run of nodes per call, so the worker waits for this thread less often.
  constexpr int kNodesPerCall = 256;
  positionCache_.ServingWorker = true;
  try {
    const std::unique_ptr<toolkit::Canvas> canvas = NewMeasureCanvas(GetFont());
    TLTNode* node = positionCache_.WorkerNode;
    for (int i = 0; node && i < kNodesPerCall && !ValidationStopped(); ++i) {
      if (!node->Has(nfInitialized)) InitNodeNow(node);
      if (ValidationStopped()) break;
      if (!node->Has(nfHeightMeasured)) MeasureForCache(*canvas, node);
      node = NextDisplayedNoInit(node);
    }
  } catch (...) {
    // The owner's error ends this pass; the next change queues the tree again.
    ChangeStates({tsStopValidation}, {});
  }
  positionCache_.ServingWorker = false;
}

void TBaseLazyTree::MeasureForCache(toolkit::Canvas& canvas, TLTNode* node) {
  int height = node->NodeHeight;
  MeasureItem(canvas, node, height);
  node->Set(nfHeightMeasured);
  height = std::clamp(height, 0, kMaxNodeHeight);
  // Only this node and those after it move: the entries written so far
  // stay right, so the walk goes on.
  std::int64_t delta = height - node->NodeHeight;
  node->NodeHeight = static_cast<std::uint16_t>(height);
  if (FilteredAway(node))
    node->TotalHeight = static_cast<std::uint32_t>(node->TotalHeight + delta);
  else
    AdjustTotalHeights(node, delta);
}

bool TBaseLazyTree::PrepareForCache(TLTNode* node) {
  positionCache_.WorkerNode = node;
  if (toolkit::IsMainThread())
    PrepareNodeForCache();
  else
    toolkit::Thread::Synchronize(toolkit::ThreadMethod(this, &TBaseLazyTree::PrepareNodeForCache));
  return !ValidationStopped();
}

bool TBaseLazyTree::ValidatePositionCache() {
  if (ValidationStopped()) return false;
  bool variable = options_->MiscOptions().Has(toVariableNodeHeight);
  std::size_t length = visibleCount_ < 2 ? 0 : (visibleCount_ + kCacheThreshold - 1) / kCacheThreshold;
  positionCache_.Entries.resize(length);
  positionCache_.ValidCount = std::min<std::uint32_t>(positionCache_.ValidCount, static_cast<std::uint32_t>(length));
  std::size_t index = 0;
  TLTNode* node = nullptr;
  std::uint32_t top = 0;
  if (positionCache_.ValidCount > 0 && positionCache_.Entries[positionCache_.ValidCount - 1].Node) {
    index = positionCache_.ValidCount - 1;
    node = positionCache_.Entries[index].Node;
    top = positionCache_.Entries[index].AbsoluteTop;
  } else {
    node = FirstVisibleNodeNoInit(nullptr, true);
  }
  std::uint32_t steps = 0;
  TLTNode* lastNode = nullptr;
  std::uint32_t lastTop = 0;
  while (node && !ValidationStopped()) {
    if (variable && !node->Has(nfHeightMeasured) && !PrepareForCache(node)) break;
    if (steps % kCacheThreshold == 0) {
      if (index >= length) break;
      positionCache_.Entries[index++] = {node, top};
    }
    lastNode = node;
    lastTop = top;
    top += node->NodeHeight;
    ++steps;
    node = NextDisplayedNoInit(node);
  }
  bool stopped = ValidationStopped();
  if (!stopped && index < positionCache_.Entries.size() && lastNode) {
    // The closing entry names the last node with its own top, like every
    // other entry, so a position below the last node finds nothing.
    positionCache_.Entries.resize(index + 1);
    positionCache_.Entries[index++] = {lastNode, lastTop};
  }
  positionCache_.ValidCount = static_cast<std::uint32_t>(index);
  return steps > 0 && !stopped;
}

TLTNode* TBaseLazyTree::NodeAtPosition(int y, bool relative, int* nodeTop) {
  std::int64_t position = y;
  if (relative) position -= scroll_.OffsetY;
  position = std::max<std::int64_t>(position, 0);
  TLTNode* node;
  std::int64_t top = 0;
  if (states_.Has(tsUseCache) && positionCache_.ValidCount > 0) {
    int low = 0, high = static_cast<int>(positionCache_.ValidCount) - 1;
    while (high >= low) {
      int middle = (low + high) / 2;
      if (positionCache_.Entries[middle].AbsoluteTop <= position)
        low = middle + 1;
      else
        high = middle - 1;
    }
    if (low == 0) return nullptr;
    node = positionCache_.Entries[low - 1].Node;
    top = positionCache_.Entries[low - 1].AbsoluteTop;
  } else {
    node = FirstVisibleNodeNoInit(nullptr, true);
  }
  const bool variable = options_->MiscOptions().Has(toVariableNodeHeight);
  {
    TRowMeasuring measuring(*this);
    for (; node; node = NextDisplayedNoInit(node)) {
      if (variable) measuring.Row(node);
      if (position < top + node->NodeHeight) break;
      top += node->NodeHeight;
    }
    measuring.Done();
  }
  if (!node) return nullptr;
  if (nodeTop) *nodeTop = static_cast<int>(relative ? top + scroll_.OffsetY : top);
  return node;
}

}  // namespace treeview
