// A form with a text tree of three columns: folders with files below them,
// tree lines and expand buttons, check boxes, one folder open, a selected
// node and, through a posted mouse move, a hot node. With the argument
// "grow" the shown tree gets 200 more folders and opens the one at the
// bottom of the view: the scroll bar appears and its files scroll into view.
// A right click on a node shows that node's menu, named after the node.
#include <cstring>

#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/win32/windows_api.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

using namespace toolkit;
using namespace treeview;

namespace {

const char16_t* const kFolders[] = {u"docs", u"runtime", u"treeview", u"examples", u"tests"};
const char16_t* const kFiles[] = {u"overview.md", u"paint_tree.cpp", u"notes.txt"};

// Answers the tree: five folders of three files each.
struct Owner {
  void InitNode(TBaseLazyTree*, TLTNode* parent, TLTNode* node, TLazyNodeInitStates& states) {
    if (!parent) states.Include(ivsHasChildren);
    node->CheckType = ctCheckBox;
    if (node->Index % 2 == 1) node->CheckState = csCheckedNormal;
  }
  void InitChildren(TBaseLazyTree*, TLTNode*, std::uint32_t& count) { count = 3; }
  void GetText(TBaseLazyTree* tree, TLTNode* node, int column, TVSTTextType, String& text) {
    const bool folder = node->Parent == tree->RootNode();
    switch (column) {
      case 0: text = folder ? kFolders[node->Index % 5] : kFiles[node->Index % 3]; break;
      case 1: text = folder ? u"folder" : u"file"; break;
      default: text = IntToString(folder ? 3 : 1200 + 345 * static_cast<int>(node->Index)); break;
    }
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
  PopupMenu* menu = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  Form form(nullptr);
  form.SetCaption(u"Tree demo");
  form.SetBounds(40, 40, 520, 360);
  Owner owner;

  auto* tree = new TLazyStringTree(&form);
  tree->SetParent(&form);
  tree->SetBounds(10, 10, 490, 300);
  tree->OnInitNode = {&owner, &Owner::InitNode};
  tree->OnInitChildren = {&owner, &Owner::InitChildren};
  tree->OnGetText = {&owner, &Owner::GetText};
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
  TLazyTreeColumns& columns = tree->Header().Columns();
  const char16_t* captions[] = {u"Name", u"Kind", u"Size"};
  const int widths[] = {220, 120, 120};
  for (int i = 0; i < 3; ++i) {
    TLazyTreeColumn* column = columns.Add();
    column->SetText(captions[i]);
    column->SetWidth(widths[i]);
  }
  TLTHeaderOptions header = tree->Header().Options();
  header.Include(hoVisible);
  tree->Header().SetOptions(header);
  tree->SetRootNodeCount(5);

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
  POINT hot{60, 6 * 18 + 9};
  ::ClientToScreen(reinterpret_cast<HWND>(tree->Handle()), &hot);
  ::SetCursorPos(hot.x, hot.y);
  // The system reports the move when it gets to it.
  for (int i = 0; i < 10; ++i) {
    ::Sleep(30);
    TheApplication().ProcessMessages();
  }
  if (argc > 1 && std::strcmp(argv[1], "grow") == 0) {
    for (int i = 0; i < 200; ++i) tree->AddChild(nullptr);
    TLTNode* last = tree->NodeAtPosition(tree->ClientHeight() - 1, true);
    if (last) tree->SetNodeExpanded(last, true);
  }
  TheApplication().Run();
  return 0;
}
