// Creating, initialising and deleting nodes, and keeping the totals of their
// ancestors and the tree's visible count right on every change.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "toolkit/controls/application.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/update_bracket.h"

namespace treeview {

using namespace toolkit;

std::size_t TBaseLazyTree::NodeBlockSize() const {
  return sizeof(TLTNode) + internalDataSize_ + static_cast<std::size_t>(std::max(nodeDataSize_, 0));
}

TLTNode* TBaseLazyTree::MakeNewNode() {
  if (nodeDataSize_ == -1) AskNodeDataSize();
  auto* node = static_cast<TLTNode*>(nodePool_.Allocate(NodeBlockSize()));
  if (!node) throw OutOfResources(u"Out of memory");
  node->TotalCount = 1;
  node->NodeHeight = static_cast<std::uint16_t>(defaultNodeHeight_);
  node->TotalHeight = node->NodeHeight;
  node->States = nfVisible;
  node->Align = 50;
  return node;
}

TLTNode* TBaseLazyTree::AppendNewChild(TLTNode* parent) {
  TLTNode* child = MakeNewNode();
  child->Index = parent->LastChild ? parent->LastChild->Index + 1 : 0;
  child->Parent = parent;
  child->PrevSibling = parent->LastChild;
  if (parent->LastChild)
    parent->LastChild->NextSibling = child;
  else
    parent->FirstChild = child;
  parent->LastChild = child;
  return child;
}

std::size_t TBaseLazyTree::AllocateInternalData(int size) {
  TreeAssert(root_->FirstChild == nullptr, u"Internal data allocation must be done before any node is created.");
  std::size_t offset = sizeof(TLTNode) + internalDataSize_;
  std::size_t oldSize = RootBlockSize();
  // Areas keep pointer alignment, so the owner's data after them may hold pointers.
  constexpr std::size_t align = alignof(void*);
  internalDataSize_ += (static_cast<std::size_t>(std::max(size, 0)) + align - 1) & ~(align - 1);
  auto* root = static_cast<TLTNode*>(std::realloc(root_, RootBlockSize()));
  if (!root) throw OutOfResources(u"Out of memory");
  std::memset(reinterpret_cast<char*>(root) + oldSize, 0, RootBlockSize() - oldSize);
  root_ = root;
  root_->NextSibling = root_;
  return offset;
}

bool TBaseLazyTree::FilteredAway(TLTNode* node) const {
  return node->Has(nfFiltered) && !options_->PaintOptions().Has(toShowFilteredNodes);
}

bool TBaseLazyTree::IsEffectivelyVisible(TLTNode* node) const { return node->Has(nfVisible) && !FilteredAway(node); }

bool TBaseLazyTree::IsFullyVisible(TLTNode* node) const {
  TreeAssert(node != nullptr, u"Invalid parameter.");
  if (!node->Has(nfVisible)) return false;
  for (TLTNode* p = node->Parent; node != root_ && p != root_; p = p->Parent)
    if (!p->Has(nfExpanded) || !p->Has(nfVisible)) return false;
  return true;
}

bool TBaseLazyTree::IsNodeVisible(TLTNode* node) {
  if (!node) return false;
  if (node != root_ && !node->Has(nfInitialized)) InitNodeNow(node);
  return node->Has(nfVisible);
}

// A node filtered away hides only its own row, not its children's.
bool TBaseLazyTree::InVisibleExpandedPath(TLTNode* node) const {
  for (; node != root_; node = node->Parent)
    if (!node->Has(nfExpanded) || !node->Has(nfVisible)) return false;
  return true;
}

std::uint32_t TBaseLazyTree::CountVisibleBelow(TLTNode* node) const {
  // Walks the displayed part of the subtree without recursion: deep chains are legal.
  std::uint32_t count = 0;
  TLTNode* current = node->FirstChild;
  while (current) {
    const bool visible = current->Has(nfVisible);
    if (visible && !FilteredAway(current)) ++count;
    if (visible && current->Has(nfExpanded) && current->FirstChild) {
      current = current->FirstChild;
      continue;
    }
    while (current != node && !current->NextSibling) current = current->Parent;
    if (current == node) break;
    current = current->NextSibling;
  }
  return count;
}

void TBaseLazyTree::AdjustTotalHeights(TLTNode* node, std::int64_t delta) {
  // A node's total counts in its parent's only while the parent shows its
  // children; a node filtered away still passes on its children's.
  while (node) {
    node->TotalHeight = static_cast<std::uint32_t>(node->TotalHeight + delta);
    if (node == root_ || !node->Has(nfVisible)) break;
    node = node->Parent;
    if (node != root_ && !node->Has(nfExpanded)) break;
  }
}

void TBaseLazyTree::AdjustTotalCounts(TLTNode* node, std::int64_t delta) {
  for (; node; node = node == root_ ? nullptr : node->Parent)
    node->TotalCount = static_cast<std::uint32_t>(node->TotalCount + delta);
}

void TBaseLazyTree::SetChildCount(TLTNode* node, std::uint32_t count) {
  if (ReadOnly()) return;
  if (!node) node = root_;
  if (count == 0) {
    DeleteChildren(node, false);
    return;
  }
  if (count == node->ChildCount) return;
  InterruptValidation();
  if (count < node->ChildCount) {
    while (node->ChildCount > count) DeleteNode(node->LastChild, false);
  } else {
    if (node->ChildCount == 0) node->Set(nfHasChildren);
    node->Clear(nfAllChildrenHidden | nfHeightMeasured);
    std::uint32_t added = count - node->ChildCount;
    std::int64_t heights = 0;
    for (std::uint32_t i = 0; i < added; ++i) heights += AppendNewChild(node)->NodeHeight;
    node->ChildCount = count;
    if (node == root_ || node->Has(nfExpanded)) AdjustTotalHeights(node, heights);
    if (InVisibleExpandedPath(node)) visibleCount_ += added;
    AdjustTotalCounts(node, added);
    if (AutoSort() && change_.UpdateCount == 0 && SortColumn() >= -1) SortNode(node, SortColumn(), SortDirection(), false);
  }
  DropCache();
  if (change_.UpdateCount == 0) {
    InvalidateCacheAndQueue();
    RefreshScrollBars(true);
    Invalidate();
  }
  StructureChange(node == root_ ? nullptr : node, crChildAdded);
}

TLTNode* TBaseLazyTree::AddChild(TLTNode* parent, void* userValue) {
  if (ReadOnly()) return nullptr;
  CancelEditNode();
  if (!parent) parent = root_;
  if (parent != root_ && !parent->Has(nfInitialized)) InitNodeNow(parent);
  if (userValue) {
    // Refused before anything changes, so a failed add leaves no node behind.
    if (nodeDataSize_ == -1) AskNodeDataSize();
    if (nodeDataSize_ < static_cast<int>(sizeof(void*)))
      throw ELazyTreeError(2008, u"Cannot set initial user data because there is not enough user data space allocated.");
  }
  ++change_.UpdateCount;
  SetChildCount(parent, parent->ChildCount + 1);
  --change_.UpdateCount;
  parent->Clear(nfAllChildrenHidden);
  TLTNode* node = parent->LastChild;
  if (userValue) {
    std::memcpy(reinterpret_cast<char*>(node) + sizeof(TLTNode) + internalDataSize_, &userValue, sizeof(void*));
    node->Set(nfFreeNodeEventRequired);
  }
  DropCache();
  if (change_.UpdateCount == 0) {
    InvalidateCacheAndQueue();
    RefreshScrollBars(true);
    if (states_.Has(tsStructureChangePending)) StructureChange(parent == root_ ? nullptr : parent, crChildAdded);
    if (AutoSort() && SortColumn() > -2) SortNode(parent, SortColumn(), SortDirection(), false);
    Invalidate();
  }
  return node;
}

void TBaseLazyTree::FreeSubtree(TLTNode* node) {
  // Children go first, last to first, without any bookkeeping: the caller
  // settles the totals of what remains. Each is unlinked before it is freed,
  // so no link leads to a freed node.
  TLTNode* current = node;
  while (true) {
    while (current->LastChild) current = current->LastChild;
    TLTNode* next = current == node ? nullptr : current->Parent;
    if (next) {
      next->LastChild = current->PrevSibling;
      if (next->LastChild)
        next->LastChild->NextSibling = nullptr;
      else
        next->FirstChild = nullptr;
    }
    current->Set(nfDeleting);
    FreeNode(current);
    if (!next) return;
    current = next;
  }
}

void TBaseLazyTree::DeleteChildren(TLTNode* node, bool resetHasChildren) {
  if (!node) node = root_;
  if (!CloseEditUnder(node, false, false)) return;
  if (!node->FirstChild || (ReadOnly() && !destroying_)) {
    if (resetHasChildren) node->Clear(nfHasChildren);
    return;
  }
  TreeAssert(!states_.Has(tsIterating), u"Deleting nodes during tree iteration leads to invalid pointers.");
  TreeAssert(!change_.Loading, u"Deleting nodes while nodes are loaded leads to invalid pointers.");
  ++change_.UpdateCount;
  InterruptValidation();
  node->Set(nfClearing);
  // Each child leaves whole, unlinked and counted out before it is freed:
  // an owner walking the tree from OnFreeNode meets only live nodes, with
  // their totals right.
  const bool settle = !node->Has(nfDeleting);
  while (TLTNode* child = node->LastChild) {
    if (settle) {
      AdjustTotalHeights(node, -HeightContribution(child));
      visibleCount_ -= VisibleContribution(child);
      AdjustTotalCounts(node, -static_cast<std::int64_t>(child->TotalCount));
    }
    UnlinkNode(child, false);
    FreeSubtree(child);
  }
  node->Clear(nfClearing);
  if (resetHasChildren) node->Clear(nfHasChildren);
  if (node == root_) {
    root_->NodeHeight = static_cast<std::uint16_t>(defaultNodeHeight_);
    root_->TotalHeight = root_->NodeHeight;
  } else if (settle) {
    node->Clear(nfExpanded);
  }
  --change_.UpdateCount;
  DropCache();
  if (change_.UpdateCount == 0) {
    CompactSelection();
    InvalidateCacheAndQueue();
    RefreshScrollBars(true);
    Invalidate();
  }
  StructureChange(node == root_ ? nullptr : node, crChildDeleted);
}

void TBaseLazyTree::UnlinkNode(TLTNode* node, bool reindex) {
  TreeAssert(node && node != root_, u"Node must neither be nil nor the root node.");
  TLTNode* parent = node->Parent;
  if (node->PrevSibling)
    node->PrevSibling->NextSibling = node->NextSibling;
  else
    parent->FirstChild = node->NextSibling;
  if (node->NextSibling)
    node->NextSibling->PrevSibling = node->PrevSibling;
  else
    parent->LastChild = node->PrevSibling;
  // Renumbered from the node's place rather than shifted by one, so that
  // later siblings unlinked before without renumbering come right too.
  if (reindex) {
    std::uint32_t index = node->Index;
    for (TLTNode* n = node->NextSibling; n; n = n->NextSibling) n->Index = index++;
  }
  --parent->ChildCount;
  node->PrevSibling = node->NextSibling = nullptr;
}

namespace {

// Watches a node while the owner hears of its deletion: a handler may
// delete it, or what holds it, and the deletion then has nothing left to do.
class TDeletionTold {
 public:
  TDeletionTold(std::vector<TLTNode*>& told, TLTNode* node) : told_(told), slot_(told.size()) { told.push_back(node); }
  ~TDeletionTold() { told_.resize(slot_); }
  TDeletionTold(const TDeletionTold&) = delete;
  TDeletionTold& operator=(const TDeletionTold&) = delete;
  bool Gone() const { return told_[slot_] == nullptr; }

 private:
  std::vector<TLTNode*>& told_;
  std::size_t slot_;
};

}  // namespace

void TBaseLazyTree::DeleteNode(TLTNode* node, bool reindex) {
  if (!node || node == root_ || ReadOnly()) return;
  // A node whose deletion is being told (or that is being freed) is not
  // deleted again from a handler.
  const std::vector<TLTNode*>& telling = change_.DeletionsTold;
  if (node->Has(nfDeleting) || std::find(telling.begin(), telling.end(), node) != telling.end()) return;
  if (!CloseEditUnder(node, true, false)) return;
  TreeAssert(!states_.Has(tsIterating), u"Deleting nodes during tree iteration leads to invalid pointers.");
  TreeAssert(!change_.Loading, u"Deleting nodes while nodes are loaded leads to invalid pointers.");
  const TDeletionTold told(change_.DeletionsTold, node);
  // Told while the node is still there, so the owner may look at it once more.
  if (!node->Parent->Has(nfClearing)) StructureChange(node->Parent == root_ ? nullptr : node->Parent, crChildDeleted);
  if (told.Gone()) return;
  if (node->Has(nfSelected)) {
    if (change_.UpdateCount == 0) {
      bool synch = states_.Has(tsSynchMode);
      if (!synch) ChangeStates({tsSynchMode}, {});
      DropFromSelection(node, true);
      if (!synch) ChangeStates({}, {tsSynchMode});
    } else {
      RemoveFromSelection(node);
    }
    if (told.Gone()) return;
  }
  // The owner's handlers may have moved the node meanwhile.
  TLTNode* parent = node->Parent;
  const bool parentClearing = parent->Has(nfClearing);
  // A hint shown for the node would ask for its text once it is gone.
  if (states_.Has(tsHint)) {
    TheApplication().CancelHint();
    ChangeStates({}, {tsHint});
  }
  ++change_.UpdateCount;
  if (!parentClearing) InterruptValidation();
  // The subtree leaves whole: the report above covers its children too.
  AdjustTotalHeights(parent, -HeightContribution(node));
  visibleCount_ -= VisibleContribution(node);
  AdjustTotalCounts(parent, -static_cast<std::int64_t>(node->TotalCount));
  UnlinkNode(node, reindex);
  FreeSubtree(node);
  --change_.UpdateCount;
  if (parentClearing) return;
  if (change_.UpdateCount == 0) CompactSelection();
  bool anyShown = false;
  for (TLTNode* n = parent->FirstChild; n && !anyShown; n = n->NextSibling) anyShown = IsEffectivelyVisible(n);
  if (anyShown || (!parent->FirstChild && parent->Has(nfHasChildren)))
    parent->Clear(nfAllChildrenHidden);
  else
    parent->Set(nfAllChildrenHidden);
  DropCache();
  if (change_.UpdateCount == 0) {
    InvalidateCacheAndQueue();
    RefreshScrollBars(true);
    Invalidate();
  }
}

void TBaseLazyTree::FreeNodeEvent(TLTNode* node) { OnFreeNode(this, node); }

void TBaseLazyTree::FreeNode(TLTNode* node) {
  ForgetNode(node);
  // Marked, not erased: the array is packed once the deletion is done.
  if (node->Has(nfSelected)) DropFromSelection(node, false);
  if (node->Has(nfInitialized | nfFreeNodeEventRequired)) FreeNodeEvent(node);
  nodePool_.Release(node);
}

void TBaseLazyTree::Clear() {
  if (ReadOnly() && !destroying_) return;
  TreeAssert(!change_.Loading, u"Deleting nodes while nodes are loaded leads to invalid pointers.");
  const TLTUpdateBracket bracket(*this);
  InterruptValidation();
  CancelEditNode();
  // The data object on the clipboard would render nodes that are gone.
  if (states_.Has(tsCopyPending) || states_.Has(tsCutPending)) CurrentBackend().SetClipboardObject(nullptr);
  ChangeStates({}, {tsCopyPending, tsCutPending});
  ClearSelection();
  focusedNode_ = change_.LastChangedNode = change_.StructureChangeNode = nullptr;
  ResetRangeAnchor();
  DeleteChildren(root_, true);
  scroll_.OffsetX = scroll_.OffsetY = 0;
}

void TBaseLazyTree::ResetNode(TLTNode* node) {
  if (!node || node == root_) return Clear();
  const TLTNodeHold held(NodeHolds(), node);
  CancelEditNode();
  if (!held.Node()) return;
  OnResetNode(this, node);
  if (!held.Node()) return;
  DeleteChildren(node, false);
  node->Clear(nfInitialized | nfChecking | nfCutOrCopy | nfDeleting | nfExpanded | nfHasChildren | nfHeightMeasured);
  Invalidate();
}

namespace {

// The node after a node's subtree in tree order, nil at the end.
TLTNode* AfterSubtree(TLTNode* node, const TLTNode* root) {
  while (node != root && !node->NextSibling) node = node->Parent;
  return node == root ? nullptr : node->NextSibling;
}

}  // namespace

// Nodes under a selected node go with it. The rest go from the last to the
// first, each run of siblings renumbered once, by its first node.
void TBaseLazyTree::DeleteSelectedNodes() {
  if (SelectedCount() == 0 || ReadOnly()) return;
  std::vector<TLTNode*> nodes;
  for (TLTNode* node = FirstSelectedNode(); node;) {
    nodes.push_back(node);
    TLTNode* after = AfterSubtree(node, root_);
    node = after && !after->Has(nfSelected) ? NextSelectedNode(after) : after;
  }
  const TLTUpdateBracket bracket(*this);
  for (std::size_t i = nodes.size(); i-- > 1;) DeleteNode(nodes[i], nodes[i]->Parent != nodes[i - 1]->Parent);
  DeleteNode(nodes[0], true);
}

void TBaseLazyTree::InitChildCount(TLTNode* node) {
  // A node whose children are being deleted is not asked for new ones.
  if (!node || node == root_ || !node->Has(nfHasChildren) || node->Has(nfClearing | nfDeleting)) return;
  std::uint32_t count = node->ChildCount;
  OnInitChildren(this, node, count);
  if (count != node->ChildCount) SetChildCount(node, count);
  if (count == 0) node->Clear(nfHasChildren);
}

void TBaseLazyTree::InitNodeNow(TLTNode* node) {
  TLazyNodeInitStates states;
  if (node->Has(nfInitialized)) states.Include(ivsReInit);
  node->Set(nfInitialized);
  TLTNode* parent = node->Parent;
  OnInitNode(this, parent == root_ ? nullptr : parent, node, states);
  if (states.Has(ivsDisabled)) node->Set(nfDisabled);
  if (states.Has(ivsHasChildren)) node->Set(nfHasChildren);
  if (states.Has(ivsMultiline)) node->Set(nfMultiline);
  if (states.Has(ivsSelected)) AddNodeToSelection(node);
  if (states.Has(ivsFiltered) && !node->Has(nfFiltered)) {
    // Only the node's own row goes; its children keep theirs.
    const std::int64_t height = HeightContribution(node);
    const std::int64_t visible = VisibleContribution(node);
    node->Set(nfFiltered);
    if (FilteredAway(node)) {
      AdjustTotalHeights(parent, HeightContribution(node) - height);
      visibleCount_ = static_cast<std::uint32_t>(visibleCount_ + VisibleContribution(node) - visible);
      DropCache();
      if (change_.UpdateCount == 0) {
        InvalidateCacheAndQueue();
        RefreshScrollBars(true);
      }
    }
  }
  if (states.Has(ivsExpanded) != node->Has(nfExpanded)) {
    if (states.Has(ivsExpanded))
      ToggleNode(node);
    else if (node->Has(nfHasChildren))
      InitChildCount(node);
  }
}

void TBaseLazyTree::SetNodeVisible(TLTNode* node, bool visible) {
  if (!node || node == root_ || visible == node->Has(nfVisible)) return;
  TLTNode* parent = node->Parent;
  const std::int64_t height = HeightContribution(node);
  const std::int64_t shown = VisibleContribution(node);
  if (visible)
    node->Set(nfVisible);
  else
    node->Clear(nfVisible);
  AdjustTotalHeights(parent, HeightContribution(node) - height);
  visibleCount_ = static_cast<std::uint32_t>(visibleCount_ + VisibleContribution(node) - shown);
  DropCache();
  if (change_.UpdateCount == 0) {
    InvalidateCacheAndQueue();
    RefreshScrollBars(true);
    Invalidate();
  }
}

void TBaseLazyTree::SetNodeHeight(TLTNode* node, int height) {
  if (!node || node == root_ || ReadOnly()) return;
  height = std::clamp(height, 0, kMaxNodeHeight);
  if (height == node->NodeHeight) return;
  std::int64_t delta = height - node->NodeHeight;
  node->NodeHeight = static_cast<std::uint16_t>(height);
  if (FilteredAway(node)) {
    node->TotalHeight = static_cast<std::uint32_t>(node->TotalHeight + delta);
    return;
  }
  AdjustTotalHeights(node, delta);
  DropCache();
  if (change_.UpdateCount == 0) {
    InvalidateCacheAndQueue();
    RefreshScrollBars(true);
    Invalidate();
  }
}

void* TBaseLazyTree::NodeUserData(TLTNode* node) {
  TreeAssert(nodeDataSize_ >= 1, u"NodeDataSize not initialized.");
  if (!node || node == root_) return nullptr;
  if (!node->Has(nfFreeNodeEventRequired)) node->Set(nfFreeNodeEventRequired);
  return reinterpret_cast<char*>(node) + sizeof(TLTNode) + internalDataSize_;
}

int TBaseLazyTree::NodeDepth(TLTNode* node) const {
  if (!node || node == root_) return 0;
  int depth = 0;
  for (TLTNode* p = node->Parent; p != root_; p = p->Parent) ++depth;
  return depth;
}

TLTNode* TBaseLazyTree::FirstChildOf(TLTNode* node) {
  TLTNode* result;
  if (!node || node == root_) {
    result = root_->FirstChild;
  } else {
    if (!node->Has(nfInitialized)) InitNodeNow(node);
    if (node->Has(nfHasChildren) && node->ChildCount == 0) InitChildCount(node);
    result = node->Has(nfHasChildren) ? node->FirstChild : nullptr;
  }
  if (result && !result->Has(nfInitialized)) InitNodeNow(result);
  return result;
}

}  // namespace treeview
