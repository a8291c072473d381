// Whole-tree operations other Parts of the control build on: deep
// initialisation, the animation loop, the bracket of long operations, the
// widest content of a column, the tree lines of a node and small queries.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "toolkit/controls/application.h"
#include "treeview/base_lazy_tree.h"
#include "treeview/lazy_tree_error.h"
#include "treeview/lt_header.h"

namespace treeview {

using namespace toolkit;

// A null node with recursive set still walks the whole tree, since InitChildrenDeep starts at the
// root. The root itself is never initialised.
void TBaseLazyTree::InitNodeDeep(TLTNode* node, bool recursive) {
  if (node && node != root_ && !node->Has(nfInitialized)) InitNodeNow(node);
  if (recursive) InitChildrenDeep(node, true);
}

// Without recursive, only the node's direct children are initialised.
void TBaseLazyTree::InitChildrenDeep(TLTNode* node, bool recursive) {
  if (!node) node = root_;
  // One list of nodes whose children are next, so deep trees need no recursion.
  std::vector<TLTNode*> pending{node};
  while (!pending.empty()) {
    TLTNode* parent = pending.back();
    pending.pop_back();
    // A node that reports children but has none yet gets its child count made first, so the walk
    // below finds them. The root is left out.
    if (parent != root_ && parent->Has(nfHasChildren) && parent->ChildCount == 0) InitChildCount(parent);
    for (TLTNode* child = parent->FirstChild; child; child = child->NextSibling) {
      if (!child->Has(nfInitialized)) InitNodeNow(child);
      // Popping from the back visits the last child's subtree first, so the order is not tree
      // order. Each node is still initialised before its children are.
      if (recursive) pending.push_back(child);
    }
  }
}

// Operations nest. Each level notifies the handler, but only the outermost start clears the cancel
// flag, and it does so after the handler ran.
void TBaseLazyTree::StartOperation(TLTOperationKind kind) {
  ++operationCount_;
  OnStartOperation(this, kind);
  if (operationCount_ == 1) operationCanceled_ = false;
}

// The cancel flag is not touched here: OperationCanceled stays as it was until the next outermost
// start.
void TBaseLazyTree::EndOperation(TLTOperationKind kind) {
  TreeAssert(operationCount_ > 0, u"EndOperation must not be called when no operation in progress.");
  --operationCount_;
  OnEndOperation(this, kind);
}

// Spreads steps over about duration milliseconds. Each call to step gets the steps done and the
// step size, and returning false stops the run. Nothing runs while another animation is active, or
// when steps or duration is not positive.
void TBaseLazyTree::RunAnimation(int steps, int duration, const TLTAnimationStep& step) {
  if (states_.Has(tsInAnimation) || duration <= 0 || steps <= 0) return;
  ChangeStates({tsInAnimation}, {});
  Backend& backend = CurrentBackend();
  // Steps per millisecond, rounded and at least 1. With 300 steps in 100 ms the size is 3, giving
  // 100 frames of about 1 ms each. With 50 steps in 200 ms the size is 1, giving 50 frames of 4
  // ms.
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
      // The time is measured again after sleeping and never counts less than before.
      used = std::max(used, static_cast<int>(backend.TickCount() - start));
    }
    remaining = used >= remaining ? 0 : remaining - used;
    --frames;
    // Frames shorter than a millisecond take bigger steps instead.
    if (frames > 0 && remaining / frames < 1) {
      ++stepSize;
      frames = (steps - done) / stepSize;
    }
  }
  // A closing call covers the steps no full frame reached: 10 steps of size 3 end with step(9, 3).
  if (!stopped && !TheApplication().Terminated()) step(done, stepSize);
  ChangeStates({}, {tsInAnimation});
}

int TBaseLazyTree::MaxColumnWidth(int column, bool useSmartColumnWidth) {
  TLazyTreeColumns& columns = header_->Columns();
  // A cancelled operation returns the column's current width, or 0 for an invalid column, without
  // starting an operation.
  if (OperationCanceled()) return columns.IsValidColumn(column) ? columns[column]->Width() : 0;
  StartOperation(okGetMaxColumnWidth);
  OnBeforeGetMaxColumnWidth(header_.get(), column, useSmartColumnWidth);
  TLTNode* node;
  TLTNode* stop = nullptr;
  if (useSmartColumnWidth) {
    // Smart width measures only the rows in the client area. With no node at the bottom edge, stop
    // stays null and the walk runs to the last visible node.
    node = NodeAtPosition(0, true);
    TLTNode* bottom = NodeAtPosition(std::max(ClientHeight() - 1, 0), true);
    stop = bottom ? NextVisibleNode(bottom) : nullptr;
  } else {
    node = FirstVisibleNode();
  }
  const bool main = !header_->UseColumns() || column == header_->MainColumn();
  const TLTPaintOptions paint = options_->PaintOptions();
  ImageList* checks = main && options_->MiscOptions().Has(toCheckSupport) ? CheckImages() : nullptr;
  bool imageSeen = false;
  int widest = 0;
  for (; node && node != stop; node = NextVisibleNode(node)) {
    int width = margin_;
    if (main)
      width += paint.Has(toFixedIndent) ? indent_ : (NodeDepth(node) + (paint.Has(toShowRoot) ? 1 : 0)) * indent_;
    if (checks && node->CheckType != ctNone) width += checks->Width() + 2;
    if (Images() && HasImage(node, ikNormal, column)) imageSeen = true;
    // Once a node in the walk has a normal image, it and every later node reserve the image's
    // width; earlier nodes do not.
    if (imageSeen) width += Images()->Width() + 2;
    if (StateImages() && HasImage(node, ikState, column)) width += StateImages()->Width() + 2;
    width += CaptionWidth(node, column) + StaticTextWidth(node, column);
    widest = std::max(widest, width);
  }
  if (paint.Has(toShowVertGridLines)) ++widest;
  // The handler may change widest before it is returned.
  OnAfterGetMaxColumnWidth(header_.get(), column, widest);
  EndOperation(okGetMaxColumnWidth);
  return widest;
}

int TBaseLazyTree::FreeWidthRightOfColumns(bool subtractScrollBar) {
  const TScrollStyle bars = scrollBarOptions_.ScrollBars;
  const bool verticalShown = ClientHeight() < scroll_.RangeY && (bars == ssVertical || bars == ssBoth);
  const int barWidth = verticalShown ? CurrentBackend().SystemMetricValue(SystemMetric::ScrollBarWidth) : 0;
  const int free = ClientWidth() - scroll_.RangeX;
  // The result is at least the bar width. Client 300, content 250 and bar 17 give 50, or 33 with
  // the bar subtracted; content 295 gives 17, or 0.
  int result = free >= barWidth ? free : barWidth;
  if (subtractScrollBar && verticalShown) result -= barWidth;
  return result;
}

bool TBaseLazyTree::CanSplitterResizeNode(Point point, TLTNode* node, int column) {
  TLazyTreeColumns& columns = header_->Columns();
  bool allowed = options_->MiscOptions().Has(toNodeHeightResize) && node && node != root_ &&
                 columns.IsValidColumn(column) && columns[column]->Options().Has(coFixed);
  // The default needs the option, a real node and a valid fixed column. The handler has the last
  // word.
  OnCanSplitterResizeNode(this, point, node, column, allowed);
  return allowed;
}

void TBaseLazyTree::FocusFirstIfNone() {
  if (!focusedNode_) SetFocusedNode(FirstVisibleNode());
}

// Fills levels with one line type per level and returns how many ancestors, not counting the root,
// are selected. The node's own level gets its connector. Each ancestor's level gets a vertical
// line when more shown siblings follow in the drawing direction. With toChildrenAbove that
// direction is upward, so earlier siblings count.
int TBaseLazyTree::LineTypesOf(TLTNode* node, std::vector<TLTLineType>& levels) {
  const TLTPaintOptions paint = options_->PaintOptions();
  const bool showRoot = paint.Has(toShowRoot);
  int selectedAncestors = 0;
  for (TLTNode* n = node->Parent; n != root_; n = n->Parent)
    if (n->Has(nfSelected)) ++selectedAncestors;
  const int count = NodeDepth(node) + (showRoot ? 1 : 0);
  // A count of zero or less leaves levels empty.
  levels.assign(static_cast<std::size_t>(std::max(count, 0)), ltNone);
  if (levels.empty()) return selectedAncestors;
  const bool lines = paint.Has(toShowTreeLines) && !(paint.Has(toHideTreeLinesIfThemed) && states_.Has(tsUseThemes));
  if (lines) {
    auto shown = [this](TLTNode* n) { return n && IsEffectivelyVisible(n); };
    auto laterShown = [&](TLTNode* n) {
      for (TLTNode* s = n->NextSibling; s; s = s->NextSibling)
        if (shown(s)) return true;
      return false;
    };
    auto earlierShown = [&](TLTNode* n) {
      for (TLTNode* s = n->PrevSibling; s; s = s->PrevSibling)
        if (shown(s)) return true;
      return false;
    };
    // The level of a node is its depth, shifted by one with the root's lines.
    auto levelOf = [&](TLTNode* n) { return NodeDepth(n) - (showRoot ? 0 : 1); };
    const bool top = node->Parent == root_;
    TLTLineType own;
    if (paint.Has(toChildrenAbove)) {
      if (!top)
        own = earlierShown(node) ? ltTopDownRight : ltBottomRight;
      else if (!earlierShown(node))
        own = laterShown(node) ? ltBottomRight : ltRight;
      else
        own = laterShown(node) ? ltTopDownRight : ltTopRight;
    } else if (!top) {
      own = laterShown(node) ? ltTopDownRight : ltTopRight;
    } else {
      const bool first = !earlierShown(node), last = !laterShown(node);
      own = first ? (last ? ltRight : ltBottomRight) : (last ? ltTopRight : ltTopDownRight);
    }
    // A top-level node without toShowRoot has level -1 and gets no entry.
    if (levelOf(node) >= 0) levels[static_cast<std::size_t>(levelOf(node))] = own;
    for (TLTNode* a = node->Parent; a != root_; a = a->Parent) {
      const int level = levelOf(a);
      if (level < 0) continue;
      const bool more = paint.Has(toChildrenAbove) ? earlierShown(a) : laterShown(a);
      levels[static_cast<std::size_t>(level)] = more ? ltTopDown : ltNone;
    }
  }
  // With the explorer theme, a node with children has nothing at its last level, even when tree
  // lines are off.
  if (states_.Has(tsUseExplorerTheme) && node->Has(nfHasChildren)) levels.back() = ltNone;
  return selectedAncestors;
}

void TBaseLazyTree::NativeClipboardFormats(std::vector<ClipboardFormat>& formats) {
  // Only the handler adds to the list; it is not cleared here first.
  OnGetUserClipboardFormats(this, formats);
}

}  // namespace treeview
