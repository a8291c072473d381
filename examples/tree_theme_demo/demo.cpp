// A form with a text tree laid out right to left in the explorer's look:
// three columns whose order follows the layout (the main column at the
// right), the vertical bar at the left, one folder open, a selected node,
// the focus on another one (the item view's focus) and, through the mouse
// put over it, a hot node.
#include "examples/common/folder_tree.h"

using namespace toolkit;
using namespace treeview;

int main() {
  Form form(nullptr);
  form.SetCaption(u"Tree theme demo");
  form.SetBounds(40, 40, 520, 360);
  examples::FolderListing listing{12, 4};
  TLazyStringTree* tree = examples::NewFolderTree(form, listing, 180, 90);
  TLTPaintOptions paint = tree->TreeOptions().PaintOptions();
  paint.Include(toHotTrack);
  paint.Include(toUseExplorerTheme);
  tree->TreeOptions().SetPaintOptions(paint);
  TLTAutoOptions autoOptions = tree->TreeOptions().AutoOptions();
  autoOptions.Include(toAutoBidiColumnOrdering);
  tree->TreeOptions().SetAutoOptions(autoOptions);
  TLTHeaderOptions header = tree->Header().Options();
  header.Include(hoShowSortGlyphs);
  tree->Header().SetOptions(header);
  tree->Header().SetSortColumn(0);
  tree->SetRootNodeCount(listing.folders);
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
  examples::HoverOver(*tree, tree->ClientWidth() - 60, 8 * 18 + 9);
  TheApplication().Run();
  return 0;
}
