#include "treeview/model/base_lazy_tree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "treeview/model/lazy_tree_error.h"
#include "treeview/model/update_bracket.h"
#include "treeview/model/worker_thread.h"

namespace treeview {

using namespace toolkit;

namespace {
constexpr int kStandardNodeHeight = 18;

// Lifts toReadOnly while the tree itself rebuilds its nodes.
class TWritableScope {
 public:
  explicit TWritableScope(TCustomLazyTreeOptions& options) : options_(options), misc_(options.MiscOptions()) {
    TLTMiscOptions writable = misc_;
    writable.Exclude(toReadOnly);
    options_.SetMiscOptions(writable);
  }
  ~TWritableScope() { options_.SetMiscOptions(misc_); }
  TWritableScope(const TWritableScope&) = delete;
  TWritableScope& operator=(const TWritableScope&) = delete;

 private:
  TCustomLazyTreeOptions& options_;
  TLTMiscOptions misc_;
};
}  // namespace

std::unique_ptr<TCustomLazyTreeOptions> TBaseLazyTree::CreateOptions() {
  return std::make_unique<TCustomLazyTreeOptions>(this);
}

void TBaseLazyTree::ReplaceOptions(std::unique_ptr<TCustomLazyTreeOptions> options) {
  options->Assign(options_.get());
  options_ = std::move(options);
}

TBaseLazyTree* TBaseLazyTree::TreeOfNode(TLTNode* node) {
  TreeAssert(node != nullptr, u"Node must not be nil.");
  while (node->NextSibling != node) node = node->Parent;
  return reinterpret_cast<TBaseLazyTree*>(node->Parent);
}

void TBaseLazyTree::SetNodeDataSize(int value) {
  value = std::max(value, -1);
  if (value == nodeDataSize_) return;
  nodeDataSize_ = value;
  // Nodes made for the old size go whatever the state, read-only or loading:
  // user data of a larger size would run past their blocks.
  if ((ComponentState() & (csLoading | csDesigning)) && !root_->FirstChild) return;
  const std::uint32_t count = RootNodeCount();
  const TWritableScope writable(*options_);
  Clear();
  SetRootNodeCount(count);
}

void TBaseLazyTree::SetDefaultNodeHeight(int value) {
  // 0 (and any other height a node cannot have) means the standard height.
  if (value <= 0) value = kStandardNodeHeight;
  value = std::min(value, kMaxNodeHeight);
  if (value == defaultNodeHeight_) return;
  int delta = value - root_->NodeHeight;
  defaultNodeHeight_ = value;
  root_->NodeHeight = static_cast<std::uint16_t>(value);
  root_->TotalHeight = static_cast<std::uint32_t>(root_->TotalHeight + delta);
  DropCache();
  if (change_.UpdateCount > 0 || !HandleAllocated() || (ComponentState() & csLoading)) return;
  InvalidateCacheAndQueue();
  RefreshScrollBars(true);
  if (focusedNode_) ScrollIntoView(focusedNode_, options_->SelectionOptions().Has(toCenterScrollIntoView), true);
  Invalidate();
}

void TBaseLazyTree::SetRootNodeCount(std::uint32_t value) {
  if (ComponentState() & csLoading) {
    change_.PendingRootCount = value;
    ChangeStates({tsNeedRootCountUpdate}, {});
    return;
  }
  if (value == root_->ChildCount) return;
  const TLTUpdateBracket bracket(*this);
  InterruptValidation();
  SetChildCount(root_, value);
}

void TBaseLazyTree::Loaded() {
  CustomControl::Loaded();
  if (!states_.Has(tsNeedRootCountUpdate)) return;
  ChangeStates({}, {tsNeedRootCountUpdate});
  const TWritableScope writable(*options_);
  const TLTUpdateBracket bracket(*this);
  SetChildCount(root_, change_.PendingRootCount);
}

void TBaseLazyTree::SetIndent(int value) {
  if (value == indent_) return;
  indent_ = value;
  if (change_.UpdateCount > 0 || !HandleAllocated() || (ComponentState() & csLoading)) return;
  // Without columns the content's width follows the indentation.
  RefreshScrollBars(true);
  Invalidate();
}

void TBaseLazyTree::SetBottomSpace(int value) {
  if (value == bottomSpace_) return;
  bottomSpace_ = value;
  UpdateVerticalScrollBar(true);
}

void TBaseLazyTree::SetAnimationDuration(int value) {
  if (value == paint_.AnimationDuration) return;
  paint_.AnimationDuration = value;
  TLTAnimationOptions animation = options_->AnimationOptions();
  if (value != 0)
    animation.Include(toAnimatedToggle);
  else
    animation.Exclude(toAnimatedToggle);
  options_->SetAnimationOptions(animation);
}

void TBaseLazyTree::SetIncrementalSearch(TLTIncrementalSearch value) {
  if (value == input_.IncrementalSearch) return;
  input_.IncrementalSearch = value;
  if (value == isNone) {
    KillTreeTimer(SearchTimer);
    input_.SearchBuffer.clear();
    ChangeStates({}, {tsIncrementalSearching, tsIncrementalSearchPending});
  }
}

void TBaseLazyTree::SetMargin(int value) {
  if (value == margin_) return;
  margin_ = value;
  Invalidate();
}

void TBaseLazyTree::SetTextMargin(int value) {
  if (value == textMargin_) return;
  textMargin_ = value;
  Invalidate();
}

void TBaseLazyTree::ChangeStates(TLazyTreeStates enter, TLazyTreeStates leave) {
  if (OnStateChange && !((enter - states_) | (states_ & leave)).Empty()) OnStateChange(this, enter, leave);
  states_ = (states_ | enter) - leave;
  positionCache_.StopValidation.store(states_.Has(tsStopValidation), std::memory_order_release);
}

void TBaseLazyTree::NotifyUpdating(TLTUpdateState state) { OnUpdating(this, state); }

void TBaseLazyTree::BeginUpdate() {
  if (!destroying_) {
    NotifyUpdating(change_.UpdateCount == 0 ? usBegin : usUpdate);
    if (change_.UpdateCount == 0 && HandleAllocated() && Visible()) {
      CurrentBackend().SendMessage(Handle(), msg::SetRedraw, 0, 0);
      change_.RedrawOff = true;
    }
  }
  ++change_.UpdateCount;
  ChangeStates({tsUpdating}, {});
}

void TBaseLazyTree::EndUpdate() {
  if (change_.UpdateCount > 0) --change_.UpdateCount;
  if (destroying_) return;
  if (change_.UpdateCount == 0 && states_.Has(tsUpdating)) {
    ChangeStates({}, {tsUpdating, tsUpdateHiddenChildrenNeeded});
    CompactSelection();
    ChangeStates({tsValidationNeeded}, {tsUseCache});
    RefreshScrollBars(false);
    // The owner hears of the changes before the sort, which then also
    // orders what its handlers added.
    if (states_.Has(tsStructureChangePending)) FireStructureChange();
    if (states_.Has(tsChangePending)) FireChange(change_.LastChangedNode);
    if (AutoSort()) {
      // Held open so that the cache is queued once, after the sort.
      ++change_.UpdateCount;
      SortAll(SortColumn(), SortDirection(), false);
      --change_.UpdateCount;
    }
    InvalidateCacheAndQueue();
    // Switched on only where it was switched off and the tree still shows:
    // on Windows it also makes a hidden window visible.
    if (change_.RedrawOff && HandleAllocated() && Visible()) {
      CurrentBackend().SendMessage(Handle(), msg::SetRedraw, 1, 0);
      // Bars set while the window did not draw still show their old thumbs.
      RefreshScrollBars(true);
    }
    change_.RedrawOff = false;
    if (HandleAllocated()) Invalidate();
  }
  NotifyUpdating(change_.UpdateCount > 0 ? usUpdate : usEnd);
}

void TBaseLazyTree::NoteStructureChange(bool structural, TLTNode* node, TChangeReason reason) {
  if (structural) {
    if (states_.Has(tsStructureChangePending)) {
      KillTreeTimer(StructureChangeTimer);
      // A second change, also of the same kind elsewhere, would be lost
      // behind the first; the same change noted again (an add noted by the
      // child count and by AddChild) stays what it is.
      const bool repeated = reason == change_.StructureChangeReason && node == change_.StructureChangeNode;
      if (change_.StructureChangeReason == crIgnore)
        change_.StructureChangeReason = reason;
      else if (reason != crIgnore && !repeated)
        change_.StructureChangeReason = crAccumulated;
    } else {
      ChangeStates({tsStructureChangePending}, {});
      change_.StructureChangeReason = reason;
    }
    change_.StructureChangeNode = node;
  } else {
    if (states_.Has(tsChangePending))
      KillTreeTimer(ChangeTimer);
    else
      ChangeStates({tsChangePending}, {});
    change_.LastChangedNode = node;
  }
}

// Timers need the window; without one the change is reported at once.
static bool DelaysChanges(const TBaseLazyTree& tree) {
  return tree.ChangeDelay() > 0 && !tree.TreeStates().Has(tsSynchMode) && tree.HandleAllocated();
}

void TBaseLazyTree::StructureChange(TLTNode* node, TChangeReason reason) {
  NoteStructureChange(true, node, reason);
  if (change_.UpdateCount > 0) return;
  if (DelaysChanges(*this))
    SetTreeTimer(StructureChangeTimer, change_.Delay);
  else
    FireStructureChange();
}

void TBaseLazyTree::FireStructureChange() {
  KillTreeTimer(StructureChangeTimer);
  TLTNode* const node = change_.StructureChangeNode;
  const TChangeReason reason = change_.StructureChangeReason;
  ChangeStates({}, {tsStructureChangePending});
  change_.StructureChangeNode = nullptr;
  change_.StructureChangeReason = crIgnore;
  OnStructureChange(this, node, reason);
}

void TBaseLazyTree::NoteChange(TLTNode* node) {
  NoteStructureChange(false, node, crIgnore);
  if (change_.UpdateCount > 0) return;
  if (DelaysChanges(*this))
    SetTreeTimer(ChangeTimer, change_.Delay);
  else
    FireChange(node);
}

void TBaseLazyTree::FireChange(TLTNode* node) {
  KillTreeTimer(ChangeTimer);
  ChangeStates({}, {tsChangePending});
  change_.LastChangedNode = nullptr;
  OnChange(this, node);
}

void TBaseLazyTree::AskNodeDataSize() {
  int size = 4;
  OnGetNodeDataSize(this, size);
  nodeDataSize_ = std::max(size, 0);
}

}  // namespace treeview
