// F1 in a tree: the help topic of the focused node, else of the control.
#pragma once

namespace treeview {

class TBaseLazyTree;

// OnGetHelpContext for the focused node and then its ancestors up to the
// top level (with the focused column, 0 when none) until one gives a
// context; without one, the first help context of the control and its
// parents. 0 when none has one.
int TreeHelpContext(TBaseLazyTree& tree);
// Opens the application's help at that context, when there is one.
void ShowTreeHelp(TBaseLazyTree& tree);

}  // namespace treeview
