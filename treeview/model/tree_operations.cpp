// Whole-tree operations the rest of the control builds on: deep
// initialisation, the animation loop, the bracket of long operations and
// small queries.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "toolkit/controls/application.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/update_bracket.h"

namespace treeview {

using namespace toolkit;

// Initialises node unless it is nil, the root or already initialised. With recursive set, it then
// initialises the whole subtree, starting from the root when node is nil.
void TBaseLazyTree::InitNodeDeep(TLTNode* node, bool recursive) {
  if (node && node != root_ && !node->Has(nfInitialized)) InitNodeNow(node);
  if (recursive) InitChildrenDeep(node, true);
}

// Without recursive nothing is pushed, so only node's direct children are counted and initialised.
void TBaseLazyTree::InitChildrenDeep(TLTNode* node, bool recursive) {
  if (!node) node = root_;
  // One list of nodes whose children are next, so deep trees need no recursion.
  std::vector<TLTNode*> pending{node};
  while (!pending.empty()) {
    TLTNode* parent = pending.back();
    pending.pop_back();
    // A parent that reports children but has none counted yet gets its count first, so the loop
    // below finds them. The root is never counted here.
    if (parent != root_ && parent->Has(nfHasChildren) && parent->ChildCount == 0) InitChildCount(parent);
    for (TLTNode* child = parent->FirstChild; child; child = child->NextSibling) {
      if (!child->Has(nfInitialized)) InitNodeNow(child);
      if (recursive) pending.push_back(child);
    }
  }
}

// Calls nest. Only the outermost call, which brings the count to 1, clears OperationCanceled, and
// it does so after the event has fired.
void TBaseLazyTree::StartOperation(TLTOperationKind kind) {
  ++change_.OperationCount;
  OnStartOperation(this, kind);
  if (change_.OperationCount == 1) change_.OperationCanceled = false;
}

void TBaseLazyTree::EndOperation(TLTOperationKind kind) {
  TreeAssert(change_.OperationCount > 0, u"EndOperation must not be called when no operation in progress.");
  --change_.OperationCount;
  OnEndOperation(this, kind);
}

// Returns at once while an animation runs or when steps or duration is not positive. Otherwise it
// splits duration milliseconds into frames of stepSize steps, at least 1: 300 steps over 100 ms
// give stepSize 3 and 100 frames of 1 ms each. Each frame sleeps away whatever remains of its
// share of the time left. A last call at the reached position follows unless step returned false
// or the application is terminating.
void TBaseLazyTree::RunAnimation(int steps, int duration, const TLTAnimationStep& step) {
  if (states_.Has(tsInAnimation) || duration <= 0 || steps <= 0) return;
  const TLTStateScope animating(*this, {tsInAnimation});
  Backend& backend = CurrentBackend();
  int stepSize = std::max(1, static_cast<int>(std::nearbyint(double(steps) / duration)));
  int frames = steps / stepSize;
  int remaining = duration;
  int done = 0;
  bool stopped = false;
  while (frames > 0 && remaining > 0 && !TheApplication().Terminated()) {
    const std::uint32_t start = backend.TickCount();
    if (!step(done, stepSize)) {
      stopped = true;
      break;
    }
    done += stepSize;
    const int share = remaining / frames;
    auto used = static_cast<int>(backend.TickCount() - start);
    if (used < share) {
      std::this_thread::sleep_for(std::chrono::milliseconds(share - used));
      used = std::max(used, static_cast<int>(backend.TickCount() - start));
    }
    // Clamping at 0 makes a frame that overran the time left end the loop.
    remaining = used >= remaining ? 0 : remaining - used;
    --frames;
    // Frames shorter than a millisecond take bigger steps instead.
    if (frames > 0 && remaining / frames < 1) {
      ++stepSize;
      frames = (steps - done) / stepSize;
    }
  }
  if (!stopped && !TheApplication().Terminated()) step(done, stepSize);
}

void TBaseLazyTree::FocusFirstIfNone() {
  if (!focusedNode_) SetFocusedNode(FirstVisibleNode());
}

}  // namespace treeview
