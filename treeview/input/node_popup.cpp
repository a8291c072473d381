// Pop-up menus for nodes: OnGetPopupMenu answers the menu of a node and
// column, shown on a right-button release and for the Applications key.
#include "toolkit/controls/popup_menu.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

bool TBaseLazyTree::HasPopupMenu(TLTNode* node, int column, Point p) {
  if (GetPopupMenu()) return true;
  bool askParent = true;
  toolkit::PopupMenu* menu = nullptr;
  OnGetPopupMenu(this, node, column, p, askParent, menu);
  return menu != nullptr;
}

void TBaseLazyTree::ShowNodePopup(TLTNode* node, int column, Point p) {
  bool askParent = true;
  toolkit::PopupMenu* menu = nullptr;
  OnGetPopupMenu(this, node, column, p, askParent, menu);
  if (!menu) return;
  // The context-menu request that follows must not show a second menu.
  ChangeStates({tsPopupMenuShown}, {});
  KillTreeTimer(EditTimer);
  menu->SetPopupComponent(this);
  const Point screen = HandleAllocated() ? ClientToScreen(p) : p;
  menu->Popup(screen.x, screen.y);
}

}  // namespace treeview
