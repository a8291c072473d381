// Walking the nodes: tree order (parents first, or children above their
// parents with toChildrenAbove), display order, siblings, and the filters on
// initialised and checked nodes. The initialising forms create children and
// initialise nodes as they pass; the no-init forms only follow what exists.
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/lazy_tree_error.h"

namespace treeview {

// The walks behind the navigation operations. With init they initialise the
// nodes they pass and ask for children; without it they only follow what
// exists and never change the tree, so the no-init forms share them.
class TLTNodeWalks {
 public:
  // Casts away const so the const no-init forms can share these walks. With init false, Prepare
  // and PrepareChildren do nothing, so the tree is only read.
  explicit TLTNodeWalks(const TBaseLazyTree& tree)
      : tree_(const_cast<TBaseLazyTree&>(tree)), root_(tree.root_) {}

  bool UseChildrenAbove(bool asked) const;
  void AssertNotRoot(TLTNode* node) const;
  void Prepare(TLTNode* node, bool init);
  void PrepareChildren(TLTNode* node, bool init);
  bool Shown(TLTNode* node, bool includeFiltered) const;
  bool FullyShown(TLTNode* node, bool includeFiltered) const;
  int HiddenStart(TLTNode*& node) const;
  TLTNode* FirstShownChild(TLTNode* node, bool includeFiltered, bool init);
  TLTNode* LastShownChild(TLTNode* node, bool includeFiltered, bool init);
  TLTNode* WalkNext(TLTNode* node, bool childrenAbove, bool init);
  TLTNode* WalkPrevious(TLTNode* node, bool childrenAbove, bool init);
  TLTNode* WalkLast(TLTNode* node, bool childrenAbove, bool init);
  TLTNode* WalkFirstVisible(TLTNode* node, bool childrenAbove, bool includeFiltered, bool init);
  // Steps on from a node filtered away to the next that shows a row.
  TLTNode* SkipFilteredAway(TLTNode* node, bool childrenAbove, bool init);
  TLTNode* WalkNextVisible(TLTNode* node, bool childrenAbove, bool init);
  TLTNode* StepNextVisible(TLTNode* node, bool childrenAbove, bool init, bool skipChildren);
  TLTNode* WalkPreviousVisible(TLTNode* node, bool childrenAbove, bool init);
  TLTNode* StepPreviousVisible(TLTNode* node, bool childrenAbove, bool init, int hidden);
  TLTNode* WalkLastVisible(TLTNode* node, bool childrenAbove, bool includeFiltered, bool init);

 private:
  TBaseLazyTree& tree_;
  TLTNode* root_;
};

// True only when the caller asks and the tree's paint options hold toChildrenAbove; otherwise
// every walk uses parents-first order.
bool TLTNodeWalks::UseChildrenAbove(bool asked) const {
  return asked && tree_.options_->PaintOptions().Has(toChildrenAbove);
}

// Raises ELazyTreeAssertion when node is the hidden root, which no walk may start from.
void TLTNodeWalks::AssertNotRoot(TLTNode* node) const {
  TreeAssert(node != root_, u"Node must not be the hidden root node.");
}

// A nil node, the hidden root and a node already flagged nfInitialized are left alone, so calls on
// such nodes do nothing.
void TLTNodeWalks::Prepare(TLTNode* node, bool init) {
  if (init && node && node != root_ && !node->Has(nfInitialized)) tree_.InitNodeNow(node);
}

// Initialises the node before asking for its children. The count is asked only when nfHasChildren
// is set and no child exists yet, so a node whose children are already made is not asked again.
void TLTNodeWalks::PrepareChildren(TLTNode* node, bool init) {
  if (!init || node == root_) return;
  Prepare(node, true);
  if (node->Has(nfHasChildren) && node->ChildCount == 0) tree_.InitChildCount(node);
}

// Shown means nfVisible is set and, unless includeFiltered, the tree does not filter the node
// away; ancestors are not looked at here.
bool TLTNodeWalks::Shown(TLTNode* node, bool includeFiltered) const {
  return node->Has(nfVisible) && (includeFiltered || !tree_.FilteredAway(node));
}

// A parent filtered away hides only its own row, not its children's.
bool TLTNodeWalks::FullyShown(TLTNode* node, bool includeFiltered) const {
  if (!Shown(node, includeFiltered)) return false;
  // The loop stops at the hidden root, so a top-level node needs only its own flags. Any collapsed
  // or invisible ancestor fails the test, e.g. a collapsed grandparent above an expanded parent.
  for (TLTNode* p = node->Parent; p != root_; p = p->Parent)
    if (!p->Has(nfExpanded) || !p->Has(nfVisible)) return false;
  return true;
}

TLTNode* TLTNodeWalks::FirstShownChild(TLTNode* node, bool includeFiltered, bool init) {
  PrepareChildren(node, init);
  // Each child is prepared only as it is tried, so a hit early in the list leaves later siblings
  // uninitialised.
  for (TLTNode* child = node->FirstChild; child; child = child->NextSibling) {
    Prepare(child, init);
    if (Shown(child, includeFiltered)) return child;
  }
  return nullptr;
}

TLTNode* TLTNodeWalks::LastShownChild(TLTNode* node, bool includeFiltered, bool init) {
  PrepareChildren(node, init);
  for (TLTNode* child = node->LastChild; child; child = child->PrevSibling) {
    Prepare(child, init);
    if (Shown(child, includeFiltered)) return child;
  }
  return nullptr;
}

// --- tree order

TLTNode* TBaseLazyTree::FirstNode(bool childrenAbove) {
  TLTNodeWalks walks(*this);
  TLTNode* node = root_->FirstChild;
  walks.Prepare(node, true);
  // With children above, the first node is the deepest one along first children, since each parent
  // comes after its children. Children are created level by level on the way down.
  if (walks.UseChildrenAbove(childrenAbove))
    while (node) {
      walks.PrepareChildren(node, true);
      if (!node->FirstChild) break;
      node = node->FirstChild;
      walks.Prepare(node, true);
    }
  return node;
}

TLTNode* TBaseLazyTree::FirstNodeNoInit(bool childrenAbove) const {
  TLTNode* node = root_->FirstChild;
  // Follows only children already made, so on a partly built tree it may stop higher than
  // FirstNode would.
  if (TLTNodeWalks(*this).UseChildrenAbove(childrenAbove))
    while (node && node->FirstChild) node = node->FirstChild;
  return node;
}

TLTNode* TLTNodeWalks::WalkNext(TLTNode* node, bool childrenAbove, bool init) {
  if (!node) return nullptr;
  AssertNotRoot(node);
  TLTNode* result;
  // Example: top-level A with children B and C, then D. Children-above order is B, C, A, D. From
  // C, which has no next sibling, the result is A; from A it is D's deepest first descendant, here
  // D itself.
  if (UseChildrenAbove(childrenAbove)) {
    if (node->NextSibling) {
      result = node->NextSibling;
      for (;;) {
        PrepareChildren(result, init);
        if (!result->FirstChild) break;
        result = result->FirstChild;
      }
    } else {
      result = node->Parent == root_ ? nullptr : node->Parent;
    }
  } else {
    // Parents-first order is A, B, C, D. The node's children are made first, so an unopened parent
    // still leads to its first child.
    PrepareChildren(node, init);
    if (node->FirstChild) {
      result = node->FirstChild;
    } else {
      while (node != root_ && !node->NextSibling) node = node->Parent;
      // The climb ends at the first ancestor with a next sibling; reaching the root means the node
      // was last, so the result is nil.
      result = node == root_ ? nullptr : node->NextSibling;
    }
  }
  // Only the returned node is initialised here; the ancestors climbed past are not prepared.
  Prepare(result, init);
  return result;
}

TLTNode* TBaseLazyTree::NextNode(TLTNode* node, bool childrenAbove) { return TLTNodeWalks(*this).WalkNext(node, childrenAbove, true); }

TLTNode* TBaseLazyTree::NextNodeNoInit(TLTNode* node, bool childrenAbove) const {
  return TLTNodeWalks(*this).WalkNext(node, childrenAbove, false);
}

TLTNode* TLTNodeWalks::WalkPrevious(TLTNode* node, bool childrenAbove, bool init) {
  if (!node) return nullptr;
  AssertNotRoot(node);
  TLTNode* result;
  // With children above, a node is preceded by its last child, or else by the previous sibling of
  // its nearest ancestor that has one. From B in the example above the result is nil, and from D
  // it is A.
  if (UseChildrenAbove(childrenAbove)) {
    PrepareChildren(node, init);
    if (node->LastChild) {
      result = node->LastChild;
    } else {
      while (node != root_ && !node->PrevSibling) node = node->Parent;
      result = node == root_ ? nullptr : node->PrevSibling;
    }
  } else if (node->PrevSibling) {
    result = node->PrevSibling;
    for (;;) {
      PrepareChildren(result, init);
      if (!result->LastChild) break;
      result = result->LastChild;
    }
  } else {
    result = node->Parent == root_ ? nullptr : node->Parent;
  }
  Prepare(result, init);
  return result;
}

TLTNode* TBaseLazyTree::PreviousNode(TLTNode* node, bool childrenAbove) {
  return TLTNodeWalks(*this).WalkPrevious(node, childrenAbove, true);
}

TLTNode* TBaseLazyTree::PreviousNodeNoInit(TLTNode* node, bool childrenAbove) const {
  return TLTNodeWalks(*this).WalkPrevious(node, childrenAbove, false);
}

TLTNode* TLTNodeWalks::WalkLast(TLTNode* node, bool childrenAbove, bool init) {
  // Nil means the whole tree. With children above, the node's last child is already last in its
  // subtree; otherwise the walk descends along last children, making children as it goes.
  if (!node) node = root_;
  PrepareChildren(node, init);
  TLTNode* result = node->LastChild;
  if (!UseChildrenAbove(childrenAbove))
    while (result) {
      PrepareChildren(result, init);
      if (!result->LastChild) break;
      result = result->LastChild;
    }
  Prepare(result, init);
  return result;
}

TLTNode* TBaseLazyTree::LastNode(TLTNode* node, bool childrenAbove) { return TLTNodeWalks(*this).WalkLast(node, childrenAbove, true); }

TLTNode* TBaseLazyTree::LastNodeNoInit(TLTNode* node, bool childrenAbove) const {
  return TLTNodeWalks(*this).WalkLast(node, childrenAbove, false);
}

// Returns only the direct last child, creating the children first; it never descends.
TLTNode* TBaseLazyTree::LastChildOf(TLTNode* node) {
  TLTNodeWalks walks(*this);
  if (!node) node = root_;
  walks.PrepareChildren(node, true);
  TLTNode* result = node->LastChild;
  walks.Prepare(result, true);
  return result;
}

TLTNode* TBaseLazyTree::LastChildOfNoInit(TLTNode* node) const { return (node ? node : root_)->LastChild; }

TLTNode* TBaseLazyTree::NextSibling(TLTNode* node) {
  // A nil or root node raises ELazyTreeAssertion; the sibling found, if any, is initialised before
  // it is returned.
  TreeAssert(node && node != root_, u"Invalid parameter.");
  TLTNode* result = node->NextSibling;
  TLTNodeWalks(*this).Prepare(result, true);
  return result;
}

TLTNode* TBaseLazyTree::PreviousSibling(TLTNode* node) {
  TreeAssert(node && node != root_, u"Invalid parameter.");
  TLTNode* result = node->PrevSibling;
  TLTNodeWalks(*this).Prepare(result, true);
  return result;
}

TLTNode* TBaseLazyTree::FirstInitializedNode() const {
  // Searches in parents-first order without initialising anything, so only nodes already made are
  // seen.
  TLTNode* node = FirstNodeNoInit(false);
  return node && !node->Has(nfInitialized) ? NextInitializedNode(node) : node;
}

TLTNode* TBaseLazyTree::NextInitializedNode(TLTNode* node) const {
  do node = NextNodeNoInit(node, false);
  while (node && !node->Has(nfInitialized));
  return node;
}

TLTNode* TBaseLazyTree::FirstCheckedNode(TCheckState state) {
  TLTNode* node = FirstNodeNoInit(false);
  // The search reads CheckState as stored, without init, and only the node returned is
  // initialised. An empty tree gives nil, since the walk from nil returns nil.
  if (node && node->CheckState == state) {
    TLTNodeWalks(*this).Prepare(node, true);
    return node;
  }
  return NextCheckedNode(node, state);
}

TLTNode* TBaseLazyTree::NextCheckedNode(TLTNode* node, TCheckState state) {
  do node = NextNodeNoInit(node, false);
  while (node && node->CheckState != state);
  TLTNodeWalks(*this).Prepare(node, true);
  return node;
}

TLTNode* TBaseLazyTree::FirstCutCopyNode() const {
  // Both cut/copy walks return nil unless a copy or cut is pending, whatever the nodes'
  // nfCutOrCopy flags say.
  if (!states_.Has(tsCopyPending) && !states_.Has(tsCutPending)) return nullptr;
  TLTNode* node = FirstNodeNoInit(false);
  return node && !node->Has(nfCutOrCopy) ? NextCutCopyNode(node) : node;
}

TLTNode* TBaseLazyTree::NextCutCopyNode(TLTNode* node) const {
  if (!node || (!states_.Has(tsCopyPending) && !states_.Has(tsCutPending))) return nullptr;
  do node = NextNodeNoInit(node, false);
  while (node && !node->Has(nfCutOrCopy));
  return node;
}

// --- display order
// The steps see every node with the visible flag; the walks then step over
// the nodes filtered away, whose children still show.

int TLTNodeWalks::HiddenStart(TLTNode*& node) const {
  // The outermost node off the display stands for the asked one (1); when
  // its parent is collapsed, the parent does (2). Either's children are
  // skipped. One pass up: the highest node that is hidden or under a
  // collapsed parent is the outermost one off the display.
  TLTNode* hidden = nullptr;
  for (TLTNode* n = node; n != root_; n = n->Parent)
    if (!n->Has(nfVisible) || (n->Parent != root_ && !n->Parent->Has(nfExpanded))) hidden = n;
  // 0 means nothing on the path to the root is hidden, and node stays as it was.
  if (!hidden) return 0;
  TLTNode* parent = hidden->Parent;
  // Example: A is collapsed and holds B, and B is expanded and holds C. From C the highest match
  // is B, whose parent A is collapsed, so node becomes A and 2 is returned.
  if (parent != root_ && !parent->Has(nfExpanded)) {
    node = parent;
    return 2;
  }
  // 1 means a node with nfVisible cleared, under an expanded parent or the root, stands for the
  // asked node.
  node = hidden;
  return 1;
}

TLTNode* TLTNodeWalks::WalkFirstVisible(TLTNode* node, bool childrenAbove, bool includeFiltered, bool init) {
  if (!node) node = root_;
  // Searches with filtered nodes included, because a filtered parent's children still show; the
  // filtered ones are stepped over afterwards.
  TLTNode* result = FirstShownChild(node, true, init);
  if (UseChildrenAbove(childrenAbove))
    while (result && result->Has(nfExpanded)) {
      TLTNode* child = FirstShownChild(result, true, init);
      if (!child) break;
      result = child;
    }
  if (includeFiltered) return result;
  // Skipping can walk out of node's subtree into a later one, which the test below rejects.
  result = SkipFilteredAway(result, childrenAbove, init);
  // Only a node below the one asked for.
  return result && (node == root_ || tree_.HasAncestor(result, node)) ? result : nullptr;
}

TLTNode* TLTNodeWalks::SkipFilteredAway(TLTNode* node, bool childrenAbove, bool init) {
  while (node && tree_.FilteredAway(node)) node = StepNextVisible(node, childrenAbove, init, false);
  return node;
}

TLTNode* TBaseLazyTree::FirstVisibleNode(TLTNode* node, bool childrenAbove, bool includeFiltered) {
  return TLTNodeWalks(*this).WalkFirstVisible(node, childrenAbove, includeFiltered, true);
}

TLTNode* TBaseLazyTree::FirstVisibleNodeNoInit(TLTNode* node, bool childrenAbove, bool includeFiltered) const {
  return TLTNodeWalks(*this).WalkFirstVisible(node, childrenAbove, includeFiltered, false);
}

TLTNode* TLTNodeWalks::WalkNextVisible(TLTNode* node, bool childrenAbove, bool init) {
  if (!node) return nullptr;
  AssertNotRoot(node);
  // A node off the display continues after the ancestor that hides it.
  bool skipChildren = HiddenStart(node) != 0;
  // The skip passes no hidden state, so a filtered node's own children are the next candidates.
  return SkipFilteredAway(StepNextVisible(node, childrenAbove, init, skipChildren), childrenAbove, init);
}

TLTNode* TLTNodeWalks::StepNextVisible(TLTNode* node, bool childrenAbove, bool init, bool skipChildren) {
  // With children above, the next node is the next visible sibling's deepest first shown
  // descendant through expanded nodes. When no sibling follows, it is the parent.
  if (UseChildrenAbove(childrenAbove)) {
    for (;;) {
      if (!node->NextSibling) return node->Parent == root_ ? nullptr : node->Parent;
      node = node->NextSibling;
      Prepare(node, init);
      if (!node->Has(nfVisible)) continue;
      while (node->Has(nfExpanded)) {
        TLTNode* child = FirstShownChild(node, true, init);
        if (!child) break;
        node = child;
      }
      return node;
    }
  }
  // In parents-first order, an expanded node with a shown child continues into that child, unless
  // the node stands for a hidden one.
  if (!skipChildren && node->Has(nfExpanded)) {
    if (TLTNode* child = FirstShownChild(node, true, init)) return child;
  }
  for (;;) {
    while (node != root_ && !node->NextSibling) node = node->Parent;
    if (node == root_) return nullptr;
    // A sibling without nfVisible is passed over together with its subtree, because the climb
    // resumes from it.
    node = node->NextSibling;
    Prepare(node, init);
    if (node->Has(nfVisible)) return node;
  }
}

TLTNode* TBaseLazyTree::NextDisplayedNoInit(TLTNode* node) const {
  TLTNodeWalks walks(*this);
  // Takes node as displayed, without calling HiddenStart, and asks for children-above order, which
  // applies only if the tree's option is set.
  return walks.SkipFilteredAway(walks.StepNextVisible(node, true, false, false), true, false);
}

TLTNode* TBaseLazyTree::NextVisibleNode(TLTNode* node, bool childrenAbove) {
  return TLTNodeWalks(*this).WalkNextVisible(node, childrenAbove, true);
}

TLTNode* TBaseLazyTree::NextVisibleNodeNoInit(TLTNode* node, bool childrenAbove) const {
  return TLTNodeWalks(*this).WalkNextVisible(node, childrenAbove, false);
}

TLTNode* TLTNodeWalks::WalkPreviousVisible(TLTNode* node, bool childrenAbove, bool init) {
  if (!node) return nullptr;
  AssertNotRoot(node);
  // Only the first step uses the hidden state; the later steps past filtered nodes start from
  // shown nodes and pass 0.
  const int hidden = HiddenStart(node);
  TLTNode* result = StepPreviousVisible(node, childrenAbove, init, hidden);
  while (result && tree_.FilteredAway(result)) result = StepPreviousVisible(result, childrenAbove, init, 0);
  return result;
}

TLTNode* TLTNodeWalks::StepPreviousVisible(TLTNode* node, bool childrenAbove, bool init, int hidden) {
  // Under a collapsed parent, the parent itself comes just before.
  if (hidden == 2 && !UseChildrenAbove(childrenAbove)) return node;
  bool skipChildren = hidden != 0;
  if (UseChildrenAbove(childrenAbove)) {
    // With children above, an expanded node is preceded by its last shown child; otherwise the
    // climb finds the nearest previous sibling that is visible.
    if (!skipChildren && node->Has(nfExpanded)) {
      if (TLTNode* child = LastShownChild(node, true, init)) return child;
    }
    for (;;) {
      while (node != root_ && !node->PrevSibling) node = node->Parent;
      if (node == root_) return nullptr;
      node = node->PrevSibling;
      Prepare(node, init);
      if (node->Has(nfVisible)) return node;
    }
  }
  for (;;) {
    // In parents-first order, a node with no previous sibling is preceded by its parent, or by nil
    // at top level. Otherwise it is preceded by the previous visible sibling's deepest last shown
    // descendant.
    if (!node->PrevSibling) return node->Parent == root_ ? nullptr : node->Parent;
    node = node->PrevSibling;
    Prepare(node, init);
    if (!node->Has(nfVisible)) continue;
    while (node->Has(nfExpanded)) {
      TLTNode* child = LastShownChild(node, true, init);
      if (!child) break;
      node = child;
    }
    return node;
  }
}

TLTNode* TBaseLazyTree::PreviousVisibleNode(TLTNode* node, bool childrenAbove) {
  return TLTNodeWalks(*this).WalkPreviousVisible(node, childrenAbove, true);
}

TLTNode* TBaseLazyTree::PreviousVisibleNodeNoInit(TLTNode* node, bool childrenAbove) const {
  return TLTNodeWalks(*this).WalkPreviousVisible(node, childrenAbove, false);
}

TLTNode* TBaseLazyTree::NextVisibleSibling(TLTNode* node, bool includeFiltered) {
  TLTNodeWalks walks(*this);
  TreeAssert(node && node != root_, u"Invalid parameter.");
  // Invisible siblings are stepped over, each initialised as it is passed; the result is nil when
  // no shown sibling follows.
  do {
    node = node->NextSibling;
    walks.Prepare(node, true);
  } while (node && !walks.Shown(node, includeFiltered));
  return node;
}

TLTNode* TBaseLazyTree::PreviousVisibleSibling(TLTNode* node, bool includeFiltered) {
  TLTNodeWalks walks(*this);
  TreeAssert(node && node != root_, u"Invalid parameter.");
  do {
    node = node->PrevSibling;
    walks.Prepare(node, true);
  } while (node && !walks.Shown(node, includeFiltered));
  return node;
}

TLTNode* TBaseLazyTree::PreviousVisibleSiblingNoInit(TLTNode* node, bool includeFiltered) const {
  // The same walk without initialising, so a sibling not yet initialised is judged by its flags as
  // they stand.
  TreeAssert(node && node != root_, u"Invalid parameter.");
  do node = node->PrevSibling;
  while (node && !TLTNodeWalks(*this).Shown(node, includeFiltered));
  return node;
}

TLTNode* TBaseLazyTree::FirstVisibleChild(TLTNode* node, bool includeFiltered) {
  // Nil means the top level; filtered children count only when includeFiltered is set.
  return TLTNodeWalks(*this).FirstShownChild(node ? node : root_, includeFiltered, true);
}

TLTNode* TLTNodeWalks::WalkLastVisible(TLTNode* node, bool childrenAbove, bool includeFiltered, bool init) {
  if (!node) node = root_;
  TLTNode* start = node;
  // With children above the start comes after its subtree, so the walk back
  // never meets it: it ends where it would leave the subtree instead.
  auto previousWithin = [start](TLTNode* n) -> TLTNode* {
    if (n->LastChild) return n->LastChild;
    while (n != start && !n->PrevSibling) n = n->Parent;
    return n == start ? nullptr : n->PrevSibling;
  };
  const bool above = UseChildrenAbove(childrenAbove);
  // The search runs without init, so only nodes that already exist are judged; nodes are
  // initialised only once a result is found.
  TLTNode* result = WalkLast(node, childrenAbove, false);
  // Each candidate must pass FullyShown, so a node under a collapsed or invisible ancestor is
  // skipped even when its own flags are set.
  while (result && result != start && !FullyShown(result, includeFiltered))
    result = above ? previousWithin(result) : WalkPrevious(result, childrenAbove, false);
  // Reaching the start itself, or running out of nodes, means no shown node lies below it.
  if (!result || result == start) return nullptr;
  if (init) {
    // Initialises the result and every ancestor below the root, so the whole path of the returned
    // node is initialised.
    for (TLTNode* n = result; n != root_; n = n->Parent) Prepare(n, true);
  }
  return result;
}

TLTNode* TBaseLazyTree::LastVisibleNode(TLTNode* node, bool childrenAbove, bool includeFiltered) {
  return TLTNodeWalks(*this).WalkLastVisible(node, childrenAbove, includeFiltered, true);
}

TLTNode* TBaseLazyTree::LastVisibleNodeNoInit(TLTNode* node, bool childrenAbove, bool includeFiltered) const {
  return TLTNodeWalks(*this).WalkLastVisible(node, childrenAbove, includeFiltered, false);
}

}  // namespace treeview
