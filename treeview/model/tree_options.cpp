/*
 * Setters store a new option set and tell the owning tree only what that change needs. Paint and
 * selection changes go to the tree with the old and new set; a toggled toAutoSpanColumns,
 * toEditable or toShowStaticText repaints; toggling toAcceptOLEDrop or toFullRepaintOnResize
 * recreates the window. Each setter here returns at once when the set is unchanged and skips the
 * tree when there is no owner. Assign and AssignOldOptions both go through these setters, so the
 * tree hears of every set that changes.
 */
#include "treeview/model/tree_options.h"

#include "treeview/model/base_lazy_tree.h"

namespace treeview {

// toShowRoot is forced in before the comparison. So a set that differs from the stored one only by
// lacking toShowRoot under toFixedIndent counts as unchanged.
void TCustomLazyTreeOptions::SetPaintOptions(TLTPaintOptions value) {
  // A fixed indent needs the root's level shown.
  if (value.Has(toFixedIndent)) value.Include(toShowRoot);
  if (value == paint_) return;
  TLTPaintOptions before = paint_;
  paint_ = value;
  if (owner_) owner_->PaintOptionsChanged(before, value);
}

// Only a toggle of toAutoSpanColumns repaints; any other change to the auto set is stored without
// telling the tree.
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
  // No recreation happens while the window has no handle or the owner is still loading.
  if (windowChanged && owner_ && owner_->HandleAllocated() && !(owner_->ComponentState() & toolkit::csLoading))
    owner_->RecreateWnd();
}

// A source of another class goes to Persistent::Assign. Otherwise the sets are copied in this
// order through their setters, so the owner's hooks run just as for a single change.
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

// The base copies the five sets first. String options follow only when the source is a string
// tree's options, so a plain TCustomLazyTreeOptions source leaves them as they are.
void TCustomStringTreeOptions::Assign(const toolkit::Persistent* source) {
  TCustomLazyTreeOptions::Assign(source);
  if (auto* other = dynamic_cast<const TCustomStringTreeOptions*>(source)) SetStringOptions(other->string_);
}

// Indexed by TOldLTOption value: entry i spells enumerator i, one entry for each of the 32
// enumerators.
const char16_t* const kOldLTOptionNames[32] = {
    u"voAcceptOLEDrop", u"voAnimatedToggle", u"voAutoDropExpand", u"voAutoExpand", u"voAutoScroll", u"voAutoSort",
    u"voAutoSpanColumns", u"voAutoTristateTracking", u"voCheckSupport", u"voDisableDrawSelection", u"voEditable",
    u"voExtendedFocus", u"voFullRowSelect", u"voGridExtensions", u"voHideFocusRect", u"voHideSelection",
    u"voHotTrack", u"voInitOnSave", u"voLevelSelectConstraint", u"voMiddleClickSelect", u"voMultiSelect",
    u"voRightClickSelect", u"voPopupMode", u"voShowBackground", u"voShowButtons", u"voShowDropmark",
    u"voShowHorzGridLines", u"voShowRoot", u"voShowTreeLines", u"voShowVertGridLines", u"voSiblingSelectConstraint",
    u"voToggleOnDblClick"};

// Every option absent from value ends cleared, defaults included. For example, {voShowRoot,
// voMultiSelect} leaves paint as {toShowRoot}, selection as {toMultiSelect}, and the animation,
// auto and misc sets empty.
void TCustomLazyTreeOptions::AssignOldOptions(TOldLTOptions value) {
  TLTPaintOptions paint;
  TLTAnimationOptions animation;
  TLTAutoOptions autoOptions;
  TLTSelectionOptions selection;
  TLTMiscOptions misc;
  // A generic lambda, since set and member have a different type for each of the five sets.
  auto move = [&](TOldLTOption old, auto& set, auto member) {
    if (value.Has(old)) set.Include(member);
  };
  move(voAcceptOLEDrop, misc, toAcceptOLEDrop);
  move(voAnimatedToggle, animation, toAnimatedToggle);
  move(voAutoDropExpand, autoOptions, toAutoDropExpand);
  move(voAutoExpand, autoOptions, toAutoExpand);
  move(voAutoScroll, autoOptions, toAutoScroll);
  move(voAutoSort, autoOptions, toAutoSort);
  move(voAutoSpanColumns, autoOptions, toAutoSpanColumns);
  move(voAutoTristateTracking, autoOptions, toAutoTristateTracking);
  move(voCheckSupport, misc, toCheckSupport);
  move(voDisableDrawSelection, selection, toDisableDrawSelection);
  move(voEditable, misc, toEditable);
  move(voExtendedFocus, selection, toExtendedFocus);
  move(voFullRowSelect, selection, toFullRowSelect);
  move(voGridExtensions, misc, toGridExtensions);
  move(voHideFocusRect, paint, toHideFocusRect);
  move(voHideSelection, paint, toHideSelection);
  move(voHotTrack, paint, toHotTrack);
  move(voInitOnSave, misc, toInitOnSave);
  move(voLevelSelectConstraint, selection, toLevelSelectConstraint);
  move(voMiddleClickSelect, selection, toMiddleClickSelect);
  move(voMultiSelect, selection, toMultiSelect);
  move(voRightClickSelect, selection, toRightClickSelect);
  move(voPopupMode, paint, toPopupMode);
  move(voShowBackground, paint, toShowBackground);
  move(voShowButtons, paint, toShowButtons);
  move(voShowDropmark, paint, toShowDropmark);
  move(voShowHorzGridLines, paint, toShowHorzGridLines);
  move(voShowRoot, paint, toShowRoot);
  move(voShowTreeLines, paint, toShowTreeLines);
  move(voShowVertGridLines, paint, toShowVertGridLines);
  move(voSiblingSelectConstraint, selection, toSiblingSelectConstraint);
  move(voToggleOnDblClick, misc, toToggleOnDblClick);
  SetPaintOptions(paint);
  SetAnimationOptions(animation);
  SetAutoOptions(autoOptions);
  SetSelectionOptions(selection);
  SetMiscOptions(misc);
}

}  // namespace treeview
