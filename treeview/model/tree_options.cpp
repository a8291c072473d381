#include "treeview/model/tree_options.h"

#include "treeview/model/base_lazy_tree.h"

namespace treeview {

void TCustomLazyTreeOptions::SetPaintOptions(TLTPaintOptions value) {
  // A fixed indent needs the root's level shown.
  if (value.Has(toFixedIndent)) value.Include(toShowRoot);
  if (value == paint_) return;
  TLTPaintOptions before = paint_;
  paint_ = value;
  if (owner_) owner_->PaintOptionsChanged(before, value);
}

void TCustomLazyTreeOptions::SetAutoOptions(TLTAutoOptions value) {
  if (value == auto_) return;
  bool spanChanged = value.Has(toAutoSpanColumns) != auto_.Has(toAutoSpanColumns);
  auto_ = value;
  if (spanChanged && owner_) owner_->Invalidate();
}

void TCustomLazyTreeOptions::SetSelectionOptions(TLTSelectionOptions value) {
  if (value == selection_) return;
  TLTSelectionOptions before = selection_;
  selection_ = value;
  if (owner_) owner_->SelectionOptionsChanged(before, value);
}

void TCustomLazyTreeOptions::SetMiscOptions(TLTMiscOptions value) {
  if (value == misc_) return;
  bool editableChanged = value.Has(toEditable) != misc_.Has(toEditable);
  // The window registers its drop target and takes its class style when it
  // is made, so a change of either is a new window.
  const bool windowChanged = value.Has(toAcceptOLEDrop) != misc_.Has(toAcceptOLEDrop) ||
                             value.Has(toFullRepaintOnResize) != misc_.Has(toFullRepaintOnResize);
  misc_ = value;
  if (editableChanged && owner_) owner_->Invalidate();
  if (windowChanged && owner_ && owner_->HandleAllocated() && !(owner_->ComponentState() & toolkit::csLoading))
    owner_->RecreateWnd();
}

void TCustomLazyTreeOptions::Assign(const toolkit::Persistent* source) {
  auto* other = dynamic_cast<const TCustomLazyTreeOptions*>(source);
  if (!other) return Persistent::Assign(source);
  SetPaintOptions(other->paint_);
  SetAnimationOptions(other->animation_);
  SetAutoOptions(other->auto_);
  SetSelectionOptions(other->selection_);
  SetMiscOptions(other->misc_);
}

void TCustomStringTreeOptions::SetStringOptions(TLTStringOptions value) {
  if (value == string_) return;
  const bool staticChanged = value.Has(toShowStaticText) != string_.Has(toShowStaticText);
  string_ = value;
  if (staticChanged && Owner() && Owner()->HandleAllocated() && !(Owner()->ComponentState() & toolkit::csLoading))
    Owner()->Invalidate();
}

void TCustomStringTreeOptions::Assign(const toolkit::Persistent* source) {
  TCustomLazyTreeOptions::Assign(source);
  if (auto* other = dynamic_cast<const TCustomStringTreeOptions*>(source)) SetStringOptions(other->string_);
}

}  // namespace treeview
