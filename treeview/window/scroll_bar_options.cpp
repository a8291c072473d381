/*
 * Scroll bar settings of a tree. Each setter acts only on a real change. BarsChanged then
 * recreates the owner's window and refreshes its bars, except when there is no owner or window yet
 * or the owner is still loading.
 */
#include "treeview/model/scroll_bar_options.h"

#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

void TScrollBarOptions::SetAlwaysVisible(bool value) {
  if (alwaysVisible_ == value) return;
  alwaysVisible_ = value;
  BarsChanged();
}

void TScrollBarOptions::SetScrollBars(TScrollStyle value) {
  if (scrollBars_ == value) return;
  scrollBars_ = value;
  BarsChanged();
}

void TScrollBarOptions::BarsChanged() {
  if (!owner_ || !owner_->HandleAllocated() || (owner_->ComponentState() & csLoading)) return;
  // The window is made with the bars that always show; the refresh shows the others.
  owner_->RecreateWnd();
  owner_->RefreshScrollBars(true);
}

void TScrollBarOptions::Assign(const Persistent* source) {
  auto* other = dynamic_cast<const TScrollBarOptions*>(source);
  if (!other) return Persistent::Assign(source);
  SetHorizontalIncrement(other->horizontalIncrement_);
  SetVerticalIncrement(other->verticalIncrement_);
  SetScrollBarStyle(other->scrollBarStyle_);
  SetScrollBars(other->scrollBars_);
  // Bar style and visibility come last; each may recreate the window.
  SetAlwaysVisible(other->alwaysVisible_);
}

}  // namespace treeview
