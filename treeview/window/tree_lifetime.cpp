// The tree's construction and destruction: the one place that sees every
// part the tree holds, from the header to the drag image.
#include <cstdlib>

#include "toolkit/controls/application.h"
#include "toolkit/core/exceptions.h"
#include "treeview/graphics/drag_image.h"
#include "treeview/header/lt_header.h"
#include "treeview/hints/lazy_tree_hint_window.h"
#include "treeview/input/panning_window.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/worker_thread.h"
#include "treeview/transfer/clipboard_formats.h"
#include "treeview/transfer/lazy_trees_unit.h"
#include "treeview/window/tree_accessibility.h"

namespace treeview {

using namespace toolkit;

TBaseLazyTree::TBaseLazyTree(Component* owner) : CustomControl((LazyTreesStartUp(), owner)), colors_(this) {
  SetBounds(Left(), Top(), 200, 100);
  TabStop = true;
  // A press starts a drag only where the tree's mouse handling allows one.
  ControlStyle |= csOwnAutoDrag;
  options_ = CreateOptions();
  header_ = CreateHeader();
  transfer_.DragImage = TLTDragImage::ForTree(this);
  paint_.Background->OnChange = NotifyEvent(this, &TBaseLazyTree::BackgroundChanged);
  // After the header: a colour change is a message the header hears first.
  SetParentColor(false);
  SetColor(clWindow);
  root_ = static_cast<TLTNode*>(std::calloc(1, RootBlockSize()));
  if (!root_) throw OutOfResources(u"Out of memory");
  root_->TotalCount = 1;
  root_->NodeHeight = static_cast<std::uint16_t>(defaultNodeHeight_);
  root_->TotalHeight = root_->NodeHeight;
  root_->States = nfInitialized | nfExpanded | nfHasChildren | nfVisible;
  root_->Align = 50;
  root_->NextSibling = root_;
  root_->Parent = reinterpret_cast<TLTNode*>(this);
  AcquireWorkerThread();
  RegisterTreeAccessibility();
}

TBaseLazyTree::~TBaseLazyTree() {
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
  input_.EditLink.reset();
  Clear();
  input_.ReleasedLinks.clear();
  header_.reset();
  std::free(root_);
}

void TBaseLazyTree::ForgetNode(TLTNode* node) {
  // An editor must not outlive the node it edits; deletions close it before
  // they start, so this catches the other ways a node goes.
  if (input_.EditNode == node && input_.EditLink) CancelEditNode();
  const bool focused = focusedNode_ == node;
  if (focused) focusedNode_ = nullptr;
  // Each part drops its own pointers, so that a new one cannot be missed here.
  change_.Forget(node);
  selection_.Forget(node);
  transfer_.Forget(node);
  if (input_.Forget(node)) ChangeStates({}, {tsNodeHeightTracking, tsNodeHeightTrackPending});
  const bool hinted = hint_.Forget(node);
  if (TLazyTreeHintWindow::ForgetNode(this, node) || hinted) {
    TheApplication().CancelHint();
    ChangeStates({}, {tsHint});
  }
  // An owner that follows the focus must not keep the node that goes.
  if (focused) NotifyFocusChanged(nullptr, focusedColumn_);
}

}  // namespace treeview
