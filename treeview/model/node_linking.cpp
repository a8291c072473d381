// Attaching a node record to a place in a tree by attach mode, with the
// target tree's counts settled.
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

void TBaseLazyTree::LinkNode(TLTNode* node, TLTNode* target, TBaseLazyTree* destination, TLTNodeAttachMode mode) {
  TreeAssert(node && target, u"Both nodes must be Assigned.");
  // These flags are cleared even for amNoWhere, which then leaves the node unlinked.
  node->Clear(nfChecking | nfCutOrCopy | nfDeleting | nfClearing);
  if (mode == amNoWhere) return;
  // All links and counts go to destination when it is given, otherwise to this tree.
  TBaseLazyTree& tree = destination ? *destination : *this;
  tree.InterruptValidation();
  // The hidden root has no siblings.
  if (target == tree.root_ && mode == amInsertBefore) mode = amAddChildFirst;
  if (target == tree.root_ && mode == amInsertAfter) mode = amAddChildLast;
  // Inserting takes the target's parent; adding a child takes the target itself.
  TLTNode* parent = mode == amInsertBefore || mode == amInsertAfter ? target->Parent : target;
  TLTNode* previous = nullptr;
  TLTNode* next = nullptr;
  switch (mode) {
    case amInsertBefore:
      previous = target->PrevSibling;
      next = target;
      break;
    case amInsertAfter:
      previous = target;
      next = target->NextSibling;
      break;
    case amAddChildFirst:
      next = target->FirstChild;
      break;
    // amAddChildLast, and every other mode, appends after the last child.
    default:
      previous = target->LastChild;
      break;
  }
  node->Parent = parent;
  node->PrevSibling = previous;
  node->NextSibling = next;
  if (previous)
    previous->NextSibling = node;
  else
    parent->FirstChild = node;
  if (next)
    next->PrevSibling = node;
  else
    parent->LastChild = node;
  // Index follows the previous sibling: after index 3 the node gets 4, and each later sibling
  // moves up by one.
  node->Index = previous ? previous->Index + 1 : 0;
  for (TLTNode* n = next; n; n = n->NextSibling) ++n->Index;
  ++parent->ChildCount;
  parent->Set(nfHasChildren);
  // The node's whole subtree count is added to every ancestor up to the root.
  tree.AdjustTotalCounts(parent, node->TotalCount);
  // A node counts wherever its parent shows children, whatever lies above.
  tree.AdjustTotalHeights(parent, tree.HeightContribution(node));
  tree.visibleCount_ += tree.VisibleContribution(node);
  // The root keeps no all-hidden flag. A shown node clears the flag. A hidden node sets it only
  // when it is the sole child; otherwise the parent's flag stays as it was.
  if (parent != tree.root_) {
    if (tree.IsEffectivelyVisible(node))
      parent->Clear(nfAllChildrenHidden);
    else if (parent->ChildCount == 1)
      parent->Set(nfAllChildrenHidden);
  }
  tree.DropCache();
}

}  // namespace treeview
