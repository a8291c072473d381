// The position cache: every 2000th visible node with its top, so that the
// node at a vertical position is found without walking all visible nodes.
#include <algorithm>

#include "toolkit/graphics/backend.h"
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
  InterruptValidation();
  positionCache_.WorkerWindow.store(0);
  if (transfer_.DropTargetRegistered) toolkit::CurrentBackend().RevokeDropTarget(Handle());
  transfer_.DropTargetRegistered = false;
  CustomControl::DestroyWnd();
}

void TBaseLazyTree::MeasureItem(TLTNode* node, int& height) { OnMeasureItem(this, node, height); }

void TBaseLazyTree::PrepareNodeForCache() {
  // A run of nodes per call, so the worker waits for this thread less often.
  constexpr int kNodesPerCall = 256;
  positionCache_.ServingWorker = true;
  try {
    TLTNode* node = positionCache_.WorkerNode;
    for (int i = 0; node && i < kNodesPerCall && !ValidationStopped(); ++i) {
      if (!node->Has(nfInitialized)) InitNodeNow(node);
      if (ValidationStopped()) break;
      if (!node->Has(nfHeightMeasured)) MeasureForCache(node);
      node = NextDisplayedNoInit(node);
    }
  } catch (...) {
    // The owner's error ends this pass; the next change queues the tree again.
    ChangeStates({tsStopValidation}, {});
  }
  positionCache_.ServingWorker = false;
}

void TBaseLazyTree::MeasureForCache(TLTNode* node) {
  int height = node->NodeHeight;
  MeasureItem(node, height);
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
  while (node && position >= top + node->NodeHeight) {
    top += node->NodeHeight;
    node = NextDisplayedNoInit(node);
  }
  if (!node) return nullptr;
  if (nodeTop) *nodeTop = static_cast<int>(relative ? top + scroll_.OffsetY : top);
  return node;
}

}  // namespace treeview
