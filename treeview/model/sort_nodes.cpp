// Ordering children: a stable merge sort of one child list through
// OnCompareNodes, and the walk that sorts every level of the tree.
#include <algorithm>
#include <vector>

#include "treeview/model/base_lazy_tree.h"

namespace treeview {

namespace {

// Sorts nodes[0..n) into order, using scratch as room; the first n / 2
// nodes and the other (n + 1) / 2 are sorted and then merged.
template <class TakeSecond>
void MergeSort(TLTNode** nodes, TLTNode** scratch, std::size_t n, const TakeSecond& takeSecond) {
  if (n < 2) return;
  std::size_t half = n / 2;
  MergeSort(nodes, scratch, half, takeSecond);
  MergeSort(nodes + half, scratch, n - half, takeSecond);
  std::size_t i = 0, j = half, k = 0;
  while (i < half && j < n) scratch[k++] = takeSecond(nodes[i], nodes[j]) ? nodes[j++] : nodes[i++];
  while (i < half) scratch[k++] = nodes[i++];
  // What is left of the second run is in place already.
  for (std::size_t m = 0; m < k; ++m) nodes[m] = scratch[m];
}

}  // namespace

int TBaseLazyTree::CompareNodes(TLTNode* node1, TLTNode* node2, int column) {
  int result = 0;
  OnCompareNodes(this, node1, node2, column, result);
  return result;
}

void TBaseLazyTree::SortChildren(TLTNode* node, int column, TSortDirection direction) {
  StartOperation(okSortNode);
  // Without a comparison every pair is equal and the order stays as it is.
  if (!ComparesNodes()) return EndOperation(okSortNode);
  std::vector<TLTNode*> children;
  children.reserve(node->ChildCount);
  for (TLTNode* child = node->FirstChild; child; child = child->NextSibling) children.push_back(child);
  std::vector<TLTNode*> scratch(children.size());
  // Equal nodes keep their order in both directions; a cancelled sort
  // compares everything as equal, so the rest keeps the current order.
  auto takeSecond = [&](TLTNode* first, TLTNode* second) {
    if (OperationCanceled()) return false;
    int result = CompareNodes(first, second, column);
    return direction == sdAscending ? result > 0 : result < 0;
  };
  try {
    MergeSort(children.data(), scratch.data(), children.size(), takeSecond);
  } catch (...) {
    EndOperation(okSortNode);
    throw;
  }
  EndOperation(okSortNode);
  TLTNode* previous = nullptr;
  for (std::size_t i = 0; i < children.size(); ++i) {
    TLTNode* child = children[i];
    child->Index = static_cast<std::uint32_t>(i);
    child->PrevSibling = previous;
    if (previous) previous->NextSibling = child;
    previous = child;
  }
  node->FirstChild = children.front();
  node->LastChild = children.back();
  node->LastChild->NextSibling = nullptr;
  DropCache();
}

void TBaseLazyTree::SortNode(TLTNode* node, int column, TSortDirection direction, bool initialise) {
  InterruptValidation();
  if (states_.Has(tsEditPending)) {
    KillTreeTimer(EditTimer);
    ChangeStates({}, {tsEditPending});
  }
  // Sorting moves the edited row under its editor: the edit ends first,
  // and its handlers may delete the node to sort.
  if (states_.Has(tsEditing)) {
    const TLTNodeHold held(NodeHolds(), node);
    if (!EndEdit() || (node && !held.Node())) return;
  }
  if (!node) node = root_;
  if (!node->Has(nfHasChildren)) return;
  if (initialise && node->ChildCount == 0) InitChildCount(node);
  if (initialise)
    for (TLTNode* child = node->FirstChild; child; child = child->NextSibling)
      if (!child->Has(nfInitialized)) InitNodeNow(child);
  if (node->ChildCount > 1) SortChildren(node, column, direction);
  if (change_.UpdateCount == 0) {
    InvalidateCacheAndQueue();
    Invalidate();
  }
}

void TBaseLazyTree::SortAll(int column, TSortDirection direction, bool initialise) {
  if (root_->TotalCount <= 2) return;
  ++change_.UpdateCount;
  if (column > -2) {
    StartOperation(okSortTree);
    bool autoSort = options_->AutoOptions().Has(toAutoSort);
    // Each level is sorted before its nodes are visited; an explicit stack
    // keeps deep chains off the call stack.
    std::vector<TLTNode*> pending{root_};
    try {
      while (!pending.empty() && !OperationCanceled()) {
        TLTNode* node = pending.back();
        pending.pop_back();
        SortNode(node, column, direction, initialise);
        std::size_t mark = pending.size();
        for (TLTNode* child = node->FirstChild; child; child = child->NextSibling) {
          if (initialise && !child->Has(nfInitialized)) InitNodeNow(child);
          if (child->Has(nfInitialized) && (!autoSort || child->Has(nfExpanded))) pending.push_back(child);
        }
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
      }
    } catch (...) {
      EndOperation(okSortTree);
      --change_.UpdateCount;
      throw;
    }
    EndOperation(okSortTree);
  }
  DropCache();
  if (--change_.UpdateCount == 0) {
    InvalidateCacheAndQueue();
    Invalidate();
  }
}

}  // namespace treeview
