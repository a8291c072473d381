/*
 * Walks a tree's nodes and checks their links, counts and heights, the rows on display, the
 * position cache and the selection array. It returns the first broken rule as text, or an empty
 * string when every check passes. Run calls Subtree first, which fills nodes_, flagged_ and
 * lastVisited_. The display walk then fills display_ and tops_. Cache reads the display and tops,
 * and Selection reads the nodes and flagged count, so the order of these steps matters.
 * FindBrokenInvariant settles validation and then runs a new Checker each time, so no state
 * carries over from one check to the next.
 */
#include "tests/treeview/invariant_checker.h"

#include <cstdint>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "treeview/model/worker_thread.h"

namespace treeview_test {

using namespace treeview;

namespace {

class Checker {
 public:
  explicit Checker(const TBaseLazyTree& tree) : tree_(tree), root_(tree.RootNode()) {}

  std::string Run() {
    // The hidden root must point to itself as its next sibling.
    if (root_->NextSibling != root_) return "the hidden root's next sibling is not itself";
    if (TBaseLazyTree::TreeOfNode(root_) != &tree_) return "the hidden root does not name its tree";
    std::uint64_t count = 0, height = 0;
    if (!Subtree(root_, count, height)) return problem_.str();
    if (root_->TotalCount != count) return Say("root total count", root_->TotalCount, count);
    if (root_->TotalHeight != height) return Say("root total height", root_->TotalHeight, height);
    std::uint32_t visible = 0;
    std::uint64_t top = 0;
    display_.clear();
    tops_.clear();
    // The walk uses the NoInit variants, so checking initializes no node. No walk can yield more
    // rows than there are nodes, so exceeding count means the walk loops.
    for (TLTNode* n = tree_.FirstVisibleNodeNoInit(nullptr, true); n; n = tree_.NextVisibleNodeNoInit(n, true)) {
      if (++visible > count) return "the display walk does not end";
      display_.push_back(n);
      tops_.push_back(top);
      // tops_ holds each row's absolute top. Rows 18 high give tops of 0, 18 and 36.
      top += n->NodeHeight;
    }
    if (tree_.VisibleCount() != visible) return Say("visible count", tree_.VisibleCount(), visible);
    // Without children above, the rows add up to the root's total height minus the hidden root's
    // own height.
    if (!tree_.TreeOptions().PaintOptions().Has(toChildrenAbove) && top != root_->TotalHeight - root_->NodeHeight)
      return Say("content height", root_->TotalHeight - root_->NodeHeight, top);
    std::string cache = Cache();
    return cache.empty() ? Selection() : cache;
  }

 private:
  std::string Say(const char* what, std::uint64_t has, std::uint64_t expected) {
    std::ostringstream s;
    s << what << " is " << has << ", expected " << expected;
    return s.str();
  }

  // A visible node gives a row unless it is filtered and filtered nodes are not painted.
  bool Shown(TLTNode* n) const {
    return n->Has(nfVisible) &&
           (!n->Has(nfFiltered) || tree_.TreeOptions().PaintOptions().Has(toShowFilteredNodes));
  }

  // Checks a node's links, counts and totals; iterative, for deep trees.
  bool Subtree(TLTNode* top, std::uint64_t& count, std::uint64_t& height) {
    struct Frame {
      TLTNode* node;
      TLTNode* child;
      std::uint32_t index;
      std::uint64_t count;
      std::uint64_t height;
    };
    std::vector<Frame> stack{{top, top->FirstChild, 0, 1, top->NodeHeight}};
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.child) {
        TLTNode* c = f.child;
        if (c->Parent != f.node) return Fail(c, "parent link");
        if (c->Index != f.index) return Fail(c, "index");
        // Siblings are visited in order, so a child's previous sibling must be the child visited
        // just before it under the same parent. A first child must have none.
        if (c->PrevSibling != (f.index == 0 ? nullptr : FrameLastVisited(f))) return Fail(c, "previous sibling");
        if (c->PrevSibling && c->PrevSibling->NextSibling != c) return Fail(c, "next sibling of previous");
        if (c->Has(nfDeleting | nfClearing)) return Fail(c, "deleting or clearing flag left");
      // Collects every node below the root, and how many carry the selected flag, for Selection to
      // compare against.
      nodes_.insert(c);
      if (c->Has(nfSelected)) ++flagged_;
        f.child = c->NextSibling;
        // Recorded after the check, so the next sibling is compared with this child. Once the
        // frame is popped, the entry names the last child.
        lastVisited_[f.node] = c;
        stack.push_back({c, c->FirstChild, 0, 1, c->NodeHeight});
        continue;
      }
      // Copied before pop_back, because pop_back invalidates the reference f.
      Frame done = f;
      stack.pop_back();
      TLTNode* n = done.node;
      // done.index has counted each child visited, so it must equal ChildCount.
      if (n->ChildCount != done.index) return Fail(n, "child count");
      if ((n->FirstChild == nullptr) != (n->ChildCount == 0)) return Fail(n, "first child");
      if (n->ChildCount && n->LastChild != lastVisited_[n]) return Fail(n, "last child");
      if (!n->ChildCount && n->LastChild) return Fail(n, "last child of a childless node");
      if (n->ChildCount && !n->Has(nfHasChildren)) return Fail(n, "children without the has-children flag");
      if (n->TotalCount != done.count) return Fail(n, "total count");
      if (n->TotalHeight != done.height) return Fail(n, "total height");
      if (stack.empty()) {
        count = done.count;
        height = done.height;
        break;
      }
      Frame& parent = stack.back();
      ++parent.index;
      parent.count += done.count;
      // The count always goes up to the parent, but the height only when the parent is expanded
      // (the root always is) and the child is visible.
      bool expanded = parent.node == root_ || parent.node->Has(nfExpanded);
      // A node filtered away gives no row of its own; its children show.
      if (expanded && n->Has(nfVisible)) parent.height += Shown(n) ? n->TotalHeight : n->TotalHeight - n->NodeHeight;
    }
    return true;
  }

  // For a parent with no child visited yet, operator[] inserts and returns nullptr.
  TLTNode* FrameLastVisited(const auto& f) { return lastVisited_[f.node]; }

  // Writes the message for Run and returns false, so Subtree stops at the first fault.
  bool Fail(TLTNode* n, const char* what) {
    problem_ << what << " wrong at node of depth " << tree_.NodeDepth(n) << " index " << n->Index;
    return false;
  }

  // For a threshold T, entry i must name display row i × T and carry that row's top. The final
  // entry may instead name the last row when i × T runs past the end.
  std::string Cache() {
    const auto& cache = tree_.PositionCache();
    std::uint32_t valid = tree_.ValidCacheCount();
    if (valid > cache.size()) return "more valid cache entries than entries";
    for (std::uint32_t i = 0; i < valid; ++i) {
      std::size_t step = std::size_t(i) * kCacheThreshold;
      bool closing = i + 1 == valid && step >= display_.size();
      std::size_t at = closing ? display_.size() - 1 : step;
      if (at >= display_.size()) return Say("cache entry beyond the display at", i, display_.size());
      if (cache[i].Node != display_[at]) return Say("cache entry's node at", i, at);
      if (cache[i].AbsoluteTop != tops_[at]) return Say("cache entry's top at", cache[i].AbsoluteTop, tops_[at]);
    }
    if (tree_.TreeStates().Has(tsUseCache)) {
      if (valid == 0) return "the cache is in use with no valid entry";
      // The cache needs one entry per started block of T rows. With 2T + 1 rows that is 3.
      std::size_t needed = (display_.size() + kCacheThreshold - 1) / kCacheThreshold;
      if (valid < needed) return Say("valid entries of a cache in use", valid, needed);
    }
    return "";
  }

  // Entries ascend by address; live ones name flagged nodes of this tree,
  // and every flagged node has one.
  std::string Selection() {
    const auto& entries = tree_.SelectionArray();
    std::uint32_t used = tree_.SelectionUsedCount(), live = 0;
    if (used > entries.size()) return "more used selection entries than entries";
    for (std::uint32_t i = 0; i < used; ++i) {
      TLTNode* entry = entries[i];
      if (i > 0 && reinterpret_cast<std::uintptr_t>(entries[i - 1]) >= reinterpret_cast<std::uintptr_t>(entry))
        return Say("selection entries out of order at", i, i);
      if (TBaseLazyTree::IsRemovedEntry(entry)) continue;
      ++live;
      if (!nodes_.count(entry)) return Say("selection entry of a node not in the tree at", i, i);
      if (!entry->Has(nfSelected)) return Say("selection entry without the selected flag at", i, i);
    }
    if (live != flagged_) return Say("live selection entries", live, flagged_);
    if (tree_.SelectedCount() != live) return Say("selected count", tree_.SelectedCount(), live);
    return "";
  }

  const TBaseLazyTree& tree_;
  // Every node below the root that Subtree reached.
  std::unordered_set<TLTNode*> nodes_;
  std::uint32_t flagged_ = 0;
  TLTNode* root_;
  std::ostringstream problem_;
  std::vector<TLTNode*> display_;
  std::vector<std::uint64_t> tops_;
  // For each parent, the child visited most recently.
  std::unordered_map<TLTNode*, TLTNode*> lastVisited_;
};

}  // namespace

// Settles validation first, then runs a new Checker, so each call starts with empty state.
std::string FindBrokenInvariant(const TBaseLazyTree& tree) {
  SettleValidation(tree);
  return Checker(tree).Run();
}

}  // namespace treeview_test
