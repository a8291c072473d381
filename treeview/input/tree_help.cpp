/*
 * Finds the help topic for F1 in a tree and opens the application's help there. An owner answer
 * for a node comes before any help context set on a control.
 */
#include "treeview/input/tree_help.h"

#include "toolkit/controls/application.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

int TreeHelpContext(TBaseLazyTree& tree) {
  int context = 0;
  if (tree.OnGetHelpContext) {
    const int column = tree.FocusedColumn() >= 0 ? tree.FocusedColumn() : 0;
    // The hidden root is never asked. The walk ends at the first handler that sets a non-zero
    // context.
    for (TLTNode* node = tree.FocusedNode(); node && node != tree.RootNode() && context == 0; node = node->Parent)
      tree.OnGetHelpContext(&tree, node, column, context);
  }
  // Runs only when no node gave a context, climbing until a parentless control.
  for (Control* control = &tree; control && context == 0; control = control->Parent())
    context = control->HelpContext();
  return context;
}

void ShowTreeHelp(TBaseLazyTree& tree) {
  if (const int context = TreeHelpContext(tree)) TheApplication().HelpContext(context);
}

}  // namespace treeview
