/*
 * Sets up a lazily filled tree and its update bookkeeping. The constructor allocates a zeroed root
 * block that points back to the tree, which TreeOfNode uses to find a node's tree. BeginUpdate and
 * EndUpdate count nesting: while the count is above zero, structure changes and changes are only
 * noted, and the last EndUpdate reports them, sorts when AutoSort is on, and invalidates.
 * ChangeStates is the single place states change; it also mirrors tsStopValidation into an atomic.
 * The property setters adjust the root or invalidate only when the value really changes.
 */
#include "treeview/base_lazy_tree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "treeview/drag_image.h"
#include "treeview/lazy_tree_error.h"
#include "treeview/lazy_trees_unit.h"
#include "treeview/lt_header.h"
#include "treeview/worker_thread.h"

namespace treeview {

using namespace toolkit;

namespace {
// The height used when SetDefaultNodeHeight gets 0 or less.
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

// The comma operator runs LazyTreesStartUp before the base class is built with owner.
TBaseLazyTree::TBaseLazyTree(Component* owner) : CustomControl((LazyTreesStartUp(), owner)), colors_(this) {
  SetBounds(Left(), Top(), 200, 100);
  TabStop = true;
  options_ = CreateOptions();
  header_ = CreateHeader();
  transfer_.DragImage = TLTDragImage::ForTree(this);
  // After the header: a colour change is a message the header hears first.
  SetParentColor(false);
  SetColor(clWindow);
  // calloc zeroes every field not set below; the destructor frees the block with std::free after
  // Clear.
  root_ = static_cast<TLTNode*>(std::calloc(1, RootBlockSize()));
  if (!root_) throw OutOfResources(u"Out of memory");
  root_->TotalCount = 1;
  root_->NodeHeight = static_cast<std::uint16_t>(defaultNodeHeight_);
  root_->TotalHeight = root_->NodeHeight;
  root_->States = nfInitialized | nfExpanded | nfHasChildren | nfVisible;
  root_->Align = 50;
  // The root is the only node that is its own next sibling, and its Parent holds the tree;
  // TreeOfNode stops on exactly this.
  root_->NextSibling = root_;
  root_->Parent = reinterpret_cast<TLTNode*>(this);
  AcquireWorkerThread();
}

TBaseLazyTree::~TBaseLazyTree() {
  // destroying_ comes first, so the BeginUpdate and EndUpdate calls made during Clear send no
  // notifications.
  destroying_ = true;
  ForgetTransfers();
  InterruptValidation();
  TLTMiscOptions misc = options_->MiscOptions();
  misc.Exclude(toReadOnly);
  options_->SetMiscOptions(misc);
  ReleaseWorkerThread(this);
  // What the worker queued for this tree must not run once it is gone.
  toolkit::Thread::RemoveQueuedEvents(this);
  CancelEditNode();
  editLink_.reset();
  Clear();
  releasedLinks_.clear();
  header_.reset();
  std::free(root_);
}

std::unique_ptr<TCustomLazyTreeOptions> TBaseLazyTree::CreateOptions() {
  return std::make_unique<TCustomLazyTreeOptions>(this);
}

void TBaseLazyTree::ReplaceOptions(std::unique_ptr<TCustomLazyTreeOptions> options) {
  // The new options copy the old settings before the old object is destroyed; options must not be
  // null.
  options->Assign(options_.get());
  options_ = std::move(options);
}

TBaseLazyTree* TBaseLazyTree::TreeOfNode(TLTNode* node) {
  TreeAssert(node != nullptr, u"Node must not be nil.");
  while (node->NextSibling != node) node = node->Parent;
  return reinterpret_cast<TBaseLazyTree*>(node->Parent);
}

void TBaseLazyTree::SetNodeDataSize(int value) {
  // Values below -1 are raised to -1.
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
  // Only the root changes here: root 18 and value 24 give a delta of 6, so TotalHeight grows by 6.
  int delta = value - root_->NodeHeight;
  defaultNodeHeight_ = value;
  root_->NodeHeight = static_cast<std::uint16_t>(value);
  root_->TotalHeight = static_cast<std::uint32_t>(root_->TotalHeight + delta);
  if (updateCount_ == 0 && !(ComponentState() & csLoading)) {
    InvalidateCacheAndQueue();
    Invalidate();
  }
}

void TBaseLazyTree::SetRootNodeCount(std::uint32_t value) {
  // During loading the count waits for Loaded, which applies it with read-only lifted.
  if (ComponentState() & csLoading) {
    pendingRootCount_ = value;
    ChangeStates({tsNeedRootCountUpdate}, {});
    return;
  }
  if (value == root_->ChildCount) return;
  BeginUpdate();
  InterruptValidation();
  SetChildCount(root_, value);
  EndUpdate();
}

void TBaseLazyTree::Loaded() {
  CustomControl::Loaded();
  if (!states_.Has(tsNeedRootCountUpdate)) return;
  ChangeStates({}, {tsNeedRootCountUpdate});
  const TWritableScope writable(*options_);
  BeginUpdate();
  SetChildCount(root_, pendingRootCount_);
  EndUpdate();
}

void TBaseLazyTree::SetIndent(int value) {
  if (value == indent_) return;
  indent_ = value;
  if (updateCount_ == 0) Invalidate();
}

void TBaseLazyTree::SetAnimationDuration(int value) {
  if (value == animationDuration_) return;
  animationDuration_ = value;
  TLTAnimationOptions animation = options_->AnimationOptions();
  // A duration of 0 turns animated toggling off; any other value turns it on.
  if (value != 0)
    animation.Include(toAnimatedToggle);
  else
    animation.Exclude(toAnimatedToggle);
  options_->SetAnimationOptions(animation);
}

void TBaseLazyTree::SetIncrementalSearch(TLTIncrementalSearch value) {
  if (value == incrementalSearch_) return;
  incrementalSearch_ = value;
  // Switching searching off stops the timer, empties the typed text and leaves both searching
  // states.
  if (value == isNone) {
    KillTreeTimer(SearchTimer);
    searchBuffer_.clear();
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

void TBaseLazyTree::PaintOptionsChanged(TLTPaintOptions before, TLTPaintOptions after) {
  if (before.Has(toShowFilteredNodes) != after.Has(toShowFilteredNodes) && !(ComponentState() & csLoading)) {
    bool show = after.Has(toShowFilteredNodes);
    BeginUpdate();
    // Tree order settles an outer filtered node before the ones inside it.
    for (TLTNode* node = FirstNodeNoInit(false); node; node = NextNodeNoInit(node, false)) {
      TLTNode* parent = node->Parent;
      // Only filtered nodes that are visible and whose parent is the root or expanded add or
      // remove their height.
      if (!node->Has(nfFiltered) || !node->Has(nfVisible) || (parent != root_ && !parent->Has(nfExpanded))) continue;
      // The 64-bit negation keeps the unsigned TotalHeight from wrapping before it becomes
      // negative.
      AdjustTotalHeights(parent, show ? node->TotalHeight : -std::int64_t(node->TotalHeight));
    }
    visibleCount_ = CountVisibleBelow(root_);
    DropCache();
    EndUpdate();
  }
  if (before.Has(toChildrenAbove) != after.Has(toChildrenAbove)) DropCache();
  Invalidate();
}

void TBaseLazyTree::ChangeStates(TLazyTreeStates enter, TLazyTreeStates leave) {
  // The event fires only when something really changes, and before states_ is updated. With states
  // {A}, entering {A} and leaving nothing fires nothing.
  if (OnStateChange && !((enter - states_) | (states_ & leave)).Empty()) OnStateChange(this, enter, leave);
  states_ = (states_ | enter) - leave;
  // The release store makes the stop flag visible to the worker thread.
  stopValidation_.store(states_.Has(tsStopValidation), std::memory_order_release);
}

void TBaseLazyTree::NotifyUpdating(TLTUpdateState state) { OnUpdating(this, state); }

void TBaseLazyTree::BeginUpdate() {
  if (!destroying_) NotifyUpdating(updateCount_ == 0 ? usBegin : usUpdate);
  ++updateCount_;
  ChangeStates({tsUpdating}, {});
}

void TBaseLazyTree::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate leaves the count at 0.
  if (updateCount_ > 0) --updateCount_;
  if (destroying_) return;
  if (updateCount_ == 0 && states_.Has(tsUpdating)) {
    ChangeStates({}, {tsUpdating, tsUpdateHiddenChildrenNeeded});
    CompactSelection();
    if (AutoSort()) {
      // Held open so that the sort leaves the cache to the lines below.
      ++updateCount_;
      SortAll(sortColumn_, sortDirection_, false);
      --updateCount_;
    }
    ChangeStates({tsValidationNeeded}, {tsUseCache});
    InvalidateCacheAndQueue();
    if (states_.Has(tsStructureChangePending)) StructureChange(structureChangeNode_, structureChangeReason_);
    if (states_.Has(tsChangePending)) {
      ChangeStates({}, {tsChangePending});
      NoteChange(lastChangedNode_);
    }
    if (HandleAllocated()) Invalidate();
  }
  NotifyUpdating(updateCount_ > 0 ? usUpdate : usEnd);
}

void TBaseLazyTree::StructureChange(TLTNode* node, TChangeReason reason) {
  // Notes the change; outside an update bracket it is reported at once.
  if (states_.Has(tsStructureChangePending)) {
    // Two different reasons within one bracket become crAccumulated; crIgnore never changes the
    // stored reason.
    if (reason != crIgnore && reason != structureChangeReason_) structureChangeReason_ = crAccumulated;
  } else {
    ChangeStates({tsStructureChangePending}, {});
    structureChangeReason_ = reason;
  }
  structureChangeNode_ = node;
  if (updateCount_ > 0) return;
  TChangeReason fired = structureChangeReason_;
  ChangeStates({}, {tsStructureChangePending});
  structureChangeNode_ = nullptr;
  structureChangeReason_ = crIgnore;
  // The event gets the node passed in this call, with the reason gathered so far.
  OnStructureChange(this, node, fired);
}

void TBaseLazyTree::NoteChange(TLTNode* node) {
  if (updateCount_ > 0) {
    ChangeStates({tsChangePending}, {});
    lastChangedNode_ = node;
    return;
  }
  OnChange(this, node);
}

void TBaseLazyTree::AskNodeDataSize() {
  int size = 4;
  OnGetNodeDataSize(this, size);
  // The event starts from 4; a negative answer becomes 0.
  nodeDataSize_ = std::max(size, 0);
}

}  // namespace treeview
