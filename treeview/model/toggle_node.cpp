// Opening and closing nodes, one at a time or a whole subtree, keeping the
// total heights and the visible count right and firing the owner's events.
#include <algorithm>

#include "toolkit/controls/application.h"
#include "toolkit/graphics/backend.h"
#include "toolkit/graphics/canvas.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/update_bracket.h"

namespace treeview {

using namespace toolkit;

void TBaseLazyTree::SetNodeExpanded(TLTNode* node, bool expanded) {
  if (node && node != root_ && expanded != node->Has(nfExpanded)) ToggleNode(node);
}

void TBaseLazyTree::ToggleNode(TLTNode* node) {
  TreeAssert(node != nullptr, u"Node must not be nil.");
  // The hidden root is always open: closing it would hide the whole tree
  // while every count still described it as shown.
  if (node == root_ || node->Has(nfToggling | nfDeleting)) return;
  // A collapse hides the edited row: the edit ends first, keeping its text.
  if (node->Has(nfExpanded) && (!CloseEditUnder(node, false, true) || !node->Has(nfExpanded))) return;
  bool outermost = !states_.Has(tsToggling);
  ChangeStates({tsToggling}, {});
  node->Set(nfToggling);
  bool changed = false;
  try {
    const bool expanding = !node->Has(nfExpanded);
    const std::int64_t before = node->TotalHeight;
    if (expanding)
      Expand(node, changed);
    else
      Collapse(node, changed);
    AfterReshape(changed);
    if (changed && change_.UpdateCount == 0 && !states_.Has(tsExpanding) && !states_.Has(tsPainting)) {
      if (options_->PaintOptions().Has(toChildrenAbove)) {
        // Children above push the node down: the view follows, so the node stays put.
        SetOffsets({scroll_.OffsetX, scroll_.OffsetY - static_cast<int>(node->TotalHeight - before)});
      } else if (expanding && options_->AutoOptions().Has(toAutoScrollOnExpand)) {
        // As many new children as fit come into view, the node itself staying in it.
        const int top = AbsoluteNodeTop(node) + scroll_.OffsetY;
        const int beyond = top + static_cast<int>(node->TotalHeight) - ClientHeight();
        if (beyond > 0 && top > 0) SetOffsets({scroll_.OffsetX, scroll_.OffsetY - std::min(beyond, top)});
      }
    }
  } catch (...) {
    node->Clear(nfToggling);
    if (outermost) ChangeStates({}, {tsToggling});
    throw;
  }
  node->Clear(nfToggling);
  if (outermost) ChangeStates({}, {tsToggling});
}

void TBaseLazyTree::Collapse(TLTNode* node, bool& changed) {
  bool allowed = true;
  OnCollapsing(this, node, allowed);
  if (!allowed) return;
  bool inPath = node->Has(nfVisible) && InVisibleExpandedPath(node->Parent);
  if (inPath) visibleCount_ -= CountVisibleBelow(node);
  const std::int64_t change = static_cast<std::int64_t>(node->NodeHeight) - node->TotalHeight;
  if (!states_.Has(tsCollapsing)) AnimateToggle(node, false, -change);
  AdjustTotalHeights(node, change);
  node->Clear(nfExpanded);
  changed = true;
  OnCollapsed(this, node);
  // The children come back through OnInitChildren on the next expand.
  if (options_->AutoOptions().Has(toAutoFreeOnCollapse) && node->FirstChild) DeleteChildren(node, false);
}

void TBaseLazyTree::Expand(TLTNode* node, bool& changed) {
  bool allowed = true;
  OnExpanding(this, node, allowed);
  if (!allowed) return;
  if (!node->Has(nfInitialized)) InitNodeNow(node);
  if (node->Has(nfHasChildren) && node->ChildCount == 0) InitChildCount(node);
  // An owner handler may have opened the node meanwhile.
  if (!node->FirstChild || node->Has(nfExpanded)) return;
  // The rows about to show count with their real heights, so the view can make room for them.
  MeasureChildren(node);
  if (!node->FirstChild || node->Has(nfExpanded)) return;
  if (options_->AutoOptions().Has(toAutoSort)) SortNode(node, SortColumn(), SortDirection(), false);
  std::int64_t heights = 0;
  for (TLTNode* child = node->FirstChild; child; child = child->NextSibling) heights += ShownHeight(child);
  if (!states_.Has(tsExpanding)) AnimateToggle(node, true, heights);
  node->Set(nfExpanded);
  AdjustTotalHeights(node, heights);
  if (node->Has(nfVisible) && InVisibleExpandedPath(node->Parent)) visibleCount_ += CountVisibleBelow(node);
  changed = true;
  OnExpanded(this, node);
}

void TBaseLazyTree::AfterReshape(bool changed) {
  if (!changed) return;
  DropCache();
  if (change_.UpdateCount == 0) {
    InvalidateCacheAndQueue();
    RefreshScrollBars(true);
    Invalidate();
  }
}

void TBaseLazyTree::CollapseAll(TLTNode* node) {
  if (root_->TotalCount < 3) return;
  if (!node) node = root_;
  if (!CloseEditUnder(node, false, true)) return;
  const TLTStateScope collapsing(*this, {tsCollapsing});
  const TLTUpdateBracket bracket(*this);
  TLTNode* stop = nullptr;
  if (node != root_) {
    for (TLTNode* n = node; n != root_ && !stop; n = n->Parent) stop = n->NextSibling;
  }
  // Without initialising: only what exists can be open.
  for (TLTNode* n = node->FirstChild; n && n != stop; n = NextNodeNoInit(n, false))
    if (n->Has(nfExpanded) && n->Has(nfHasChildren)) ToggleNode(n);
  if (node != root_ && node->Has(nfExpanded) && node->Has(nfHasChildren)) ToggleNode(node);
}

void TBaseLazyTree::ExpandAll(TLTNode* node) {
  if (root_->TotalCount < 3) return;
  if (node == root_) node = nullptr;
  const TLTStateScope expanding(*this, {tsExpanding});
  const TLTUpdateBracket bracket(*this);
  TLTNode* stop = nullptr;
  if (node) {
    for (TLTNode* n = node; n != root_ && !stop; n = n->Parent) stop = n->NextSibling;
  } else {
    node = root_->FirstChild;
  }
  if (node && !node->Has(nfInitialized)) InitNodeNow(node);
  for (TLTNode* n = node; n && n != stop; n = NextNode(n, false))
    if (!n->Has(nfExpanded)) ToggleNode(n);
}

}  // namespace treeview
