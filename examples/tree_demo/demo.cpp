// A form with a text tree of three columns: folders with files below them,
// tree lines and expand buttons, check boxes, one folder open, a selected
// node and, through a posted mouse move, a hot node. With the argument
// "grow" the shown tree gets 200 more folders in one update and opens the
// last of them: the scroll bar appears, its thumb at the bottom where the
// view has scrolled to that folder's files. With "drag" a node dragged
// onto another moves there; the row under the mouse shows as the drop
// target meanwhile.
// A right click on a node shows that node's menu, named after the node.
#include <cstring>

#include "examples/common/folder_tree.h"
#include "toolkit/controls/popup_menu.h"

using namespace toolkit;
using namespace treeview;

namespace {

// Five folders of three files each, with check boxes.
struct Owner : examples::FolderListing {
  Owner() : FolderListing{5, 3} {}
  void InitNode(TBaseLazyTree* tree, TLTNode* parent, TLTNode* node, TLazyNodeInitStates& states) {
    FolderListing::InitNode(tree, parent, node, states);
    node->CheckType = ctCheckBox;
    if (node->Index % 2 == 1) node->CheckState = csCheckedNormal;
  }
  // One menu for every node; its items name the node asked for.
  void GetPopupMenu(TBaseLazyTree* tree, TLTNode* node, TColumnIndex, Point, bool&, PopupMenu*& result) {
    if (!node) return;
    String name;
    GetText(tree, node, 0, ttNormal, name);
    const bool folder = node->Parent == tree->RootNode();
    const String captions[] = {(folder ? u"Open folder \"" : u"Open file \"") + name + u"\"", u"Rename " + name,
                               u"Delete " + name};
    for (int i = 0; i < 3; ++i) menu->Items().Items(i)->SetCaption(captions[i]);
    result = menu;
  }
  // Moves the focused node to where it was dropped.
  void Drop(TBaseLazyTree* tree, Object*, DataObject*, const std::vector<ClipboardFormat>&, ShiftState, Point,
            DropEffects& effect, TDropMode mode) {
    TLTNode* target = tree->DropTargetNode();
    TLTNode* node = tree->FocusedNode();
    if (!target || !node || target == node) {
      effect = de::None;
      return;
    }
    const TLTNodeAttachMode attach = mode == dmAbove ? amInsertBefore : mode == dmBelow ? amInsertAfter : amAddChildLast;
    tree->MoveNode(node, target, attach, false);
  }
  PopupMenu* menu = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  Form form(nullptr);
  form.SetCaption(u"Tree demo");
  form.SetBounds(40, 40, 520, 360);
  Owner owner;

  TLazyStringTree* tree = examples::NewFolderTree(form, owner, 220, 120);
  // The nodes take their check boxes as they are made.
  tree->OnInitNode = {&owner, &Owner::InitNode};
  owner.menu = new PopupMenu(&form);
  for (int i = 0; i < 3; ++i) owner.menu->Items().Add(new MenuItem(owner.menu));
  tree->OnGetPopupMenu = {&owner, &Owner::GetPopupMenu};
  TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
  paint.Include(toHotTrack);
  paint.Include(toShowHorzGridLines);
  paint.Include(toShowVertGridLines);
  tree->TreeOptions().SetPaintOptions(paint);
  TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
  misc.Include(toCheckSupport);
  tree->TreeOptions().SetMiscOptions(misc);
  tree->SetRootNodeCount(owner.folders);

  form.Show();
  tree->SetFocus();
  TLTNode* folder = tree->NextVisibleNode(tree->FirstVisibleNode());
  tree->SetNodeExpanded(folder, true);
  TLTNode* selected = tree->NextVisibleNode(folder);
  tree->SetFocusedColumn(0);
  tree->SetFocusedNode(selected);
  tree->SetSelected(selected, true);
  TheApplication().ProcessMessages();
  tree->SetFocus();
  // The mouse over the "examples" folder's caption makes it the hot node.
  examples::HoverOver(*tree, 60, 6 * 18 + 9);
  if (argc > 1 && std::strcmp(argv[1], "drag") == 0) {
    tree->SetDragMode(DragMode::Automatic);
    tree->OnDragDrop = {&owner, &Owner::Drop};
  }
  if (argc > 1 && std::strcmp(argv[1], "grow") == 0) {
    tree->BeginUpdate();
    for (int i = 0; i < 200; ++i) tree->AddChild(nullptr);
    TLTNode* last = tree->LastChildOf(nullptr);
    tree->SetNodeExpanded(last, true);
    tree->ScrollIntoView(tree->LastChildOf(last), false);
    tree->EndUpdate();
  }
  TheApplication().Run();
  return 0;
}
