// A form with a text tree laid out right to left in the explorer's look:
// three columns whose order follows the layout (the main column at the
// right), the vertical bar at the left, one folder open, a selected node,
// the focus on another one (the item view's focus) and, through the mouse
// put over it, a hot node.
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/win32/windows_api.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

using namespace toolkit;
using namespace treeview;

namespace {

const char16_t* const kFolders[] = {u"docs", u"runtime", u"treeview", u"examples", u"tests", u"toolkit",
                                    u"editor", u"ide", u"host", u"runner", u"platform", u"scripts"};
const char16_t* const kFiles[] = {u"overview.md", u"paint_tree.cpp", u"notes.txt", u"header_paint.cpp"};

struct Owner {
  void InitNode(TBaseLazyTree*, TLTNode* parent, TLTNode*, TLazyNodeInitStates& states) {
    if (!parent) states.Include(ivsHasChildren);
  }
  void InitChildren(TBaseLazyTree*, TLTNode*, std::uint32_t& count) { count = 4; }
  void GetText(TBaseLazyTree* tree, TLTNode* node, int column, TVSTTextType, String& text) {
    const bool folder = node->Parent == tree->RootNode();
    switch (column) {
      case 0: text = folder ? kFolders[node->Index % 12] : kFiles[node->Index % 4]; break;
      case 1: text = folder ? u"folder" : u"file"; break;
      default: text = IntToString(folder ? 4 : 1200 + 345 * static_cast<int>(node->Index)); break;
    }
  }
};

}  // namespace

int main() {
  Form form(nullptr);
  form.SetCaption(u"Tree theme demo");
  form.SetBounds(40, 40, 520, 360);
  Owner owner;

  auto* tree = new TLazyStringTree(&form);
  tree->SetParent(&form);
  tree->SetBounds(10, 10, 490, 300);
  tree->OnInitNode = {&owner, &Owner::InitNode};
  tree->OnInitChildren = {&owner, &Owner::InitChildren};
  tree->OnGetText = {&owner, &Owner::GetText};
  TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
  paint.Include(toHotTrack);
  paint.Include(toUseExplorerTheme);
  tree->TreeOptions().SetPaintOptions(paint);
  TLTAutoOptions autoOptions = tree->TreeOptions().AutoOptions();
  autoOptions.Include(toAutoBidiColumnOrdering);
  tree->TreeOptions().SetAutoOptions(autoOptions);
  TLazyTreeColumns& columns = tree->Header().Columns();
  const char16_t* captions[] = {u"Name", u"Kind", u"Size"};
  const int widths[] = {180, 90, 90};
  for (int i = 0; i < 3; ++i) {
    TLazyTreeColumn* column = columns.Add();
    column->SetText(captions[i]);
    column->SetWidth(widths[i]);
  }
  TLTHeaderOptions header = tree->Header().Options();
  header.Include(hoVisible);
  header.Include(hoShowSortGlyphs);
  tree->Header().SetOptions(header);
  tree->Header().SetSortColumn(0);
  tree->SetRootNodeCount(12);
  tree->SetBiDiMode(BiDiMode::RightToLeft);

  form.Show();
  tree->SetFocus();
  TLTNode* folder = tree->NextVisibleNode(tree->FirstVisibleNode());
  tree->SetNodeExpanded(folder, true);
  TLTNode* selected = tree->NextVisibleNode(folder);
  tree->SetSelected(selected, true);
  tree->SetFocusedColumn(0);
  tree->SetFocusedNode(tree->NextVisibleNode(tree->NextVisibleNode(selected)));
  TheApplication().ProcessMessages();
  tree->SetFocus();
  // The mouse over the "examples" folder's caption (right of the client) makes it the hot node.
  POINT hot{tree->ClientWidth() - 60, 8 * 18 + 9};
  ::ClientToScreen(reinterpret_cast<HWND>(tree->Handle()), &hot);
  ::SetCursorPos(hot.x, hot.y);
  for (int i = 0; i < 10; ++i) {
    ::Sleep(30);
    TheApplication().ProcessMessages();
  }
  TheApplication().Run();
  return 0;
}
