// Check boxes: a parent's state from its children's, and which image of a
// check strip shows a node's state.
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

bool Checked(TCheckState state) { return state == csCheckedNormal || state == csCheckedPressed; }
bool Pressed(TCheckState state) {
  return state == csUncheckedPressed || state == csCheckedPressed || state == csMixedPressed;
}

}  // namespace

// Recounts the parent's children that have a box (ctCheckBox or ctTriStateCheckBox only). It uses
// newState in place of node's stored state, then offers the result to OnChecking.
bool TBaseLazyTree::UpdateParentCheckState(TLTNode* node, TCheckState newState) {
  TLTNode* parent = node->Parent;
  int boxes = 0, checked = 0;
  bool mixed = false;
  for (TLTNode* child = parent->FirstChild; child; child = child->NextSibling) {
    if (child->CheckType != ctTriStateCheckBox && child->CheckType != ctCheckBox) continue;
    const TCheckState state = child == node ? newState : child->CheckState;
    ++boxes;
    if (Checked(state)) ++checked;
    if (state == csMixedNormal) mixed = true;
  }
  // Example: with three boxes and one checked, checked is 1, so the parent is not unchecked, and 3
  // > 1 makes it mixed. With all three checked it stays checked. A mixed child with none checked
  // also gives mixed.
  TCheckState state = csCheckedNormal;
  if (checked == 0 && !mixed)
    state = csUncheckedNormal;
  else if (boxes > checked)
    state = csMixedNormal;
  bool allowed = true;
  OnChecking(this, parent, state, allowed);
  // A veto from OnChecking leaves the parent as it is and returns false.
  if (allowed) ApplyCheckClick(parent, state);
  return allowed;
}

int TBaseLazyTree::CheckImageIndex(TLTNode* node, TCheckType type, TCheckState state, bool enabled) {
  bool hot = false;
  if (node) {
    type = node->CheckType;
    state = node->CheckState;
    enabled = !node->Has(nfDisabled) && Enabled();
    hot = node == input_.HotNode;
  }
  if (type == ctNone) return -1;
  if (type == ctTriStateCheckBox) type = ctCheckBox;
  int group;
  if (state == csMixedNormal || state == csMixedPressed)
    group = 16;
  else if (type == ctButton)
    group = 20;
  else
    group = (type == ctRadioButton ? 0 : 8) + (Checked(state) ? 4 : 0);
  // Disabled wins over pressed, and pressed wins over hot. Example: an enabled, hot, unpressed
  // checked check box gives group 8 + 4 = 12, plus offset 2, so index 14.
  const int offset = !enabled ? 4 : Pressed(state) ? 3 : hot ? 2 : 1;
  return group + offset;
}

}  // namespace treeview
