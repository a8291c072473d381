// One tree with a visible header of three columns: "Name" sorted
// descending, "Size" right-aligned, "Date" with a check box in the header.
#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

using namespace toolkit;
using namespace treeview;

// Every column gets the same width, so the three columns span 330 of the tree's 380 pixels.
int main() {
  Form form(nullptr);
  form.SetCaption(u"Tree header demo");
  form.SetBounds(40, 40, 420, 240);

  auto* tree = new TBaseLazyTree(&form);
  tree->SetParent(&form);
  tree->SetBounds(10, 10, 380, 180);
  TLTHeader& header = tree->Header();
  // The options are copied out by value, so including flags in the copy changes nothing until
  // SetOptions writes it back.
  TLTHeaderOptions options = header.Options();
  options.Include(hoVisible);
  options.Include(hoShowImages);
  options.Include(hoHotTrack);
  header.SetOptions(options);
  const char16_t* captions[] = {u"Name", u"Size", u"Date"};
  for (const char16_t* caption : captions) {
    TLazyTreeColumn* column = header.Columns().Add();
    column->SetText(caption);
    column->SetWidth(110);
  }
  // Columns are indexed in the order they were added: 0 is "Name", 1 is "Size" and 2 is "Date".
  header.Columns()[1]->SetAlignment(taRightJustify);
  header.Columns()[2]->SetCheckBox(true);
  header.Columns()[2]->SetCheckState(csCheckedNormal);
  // Sort column 0 is the "Name" column.
  header.SetSortColumn(0);
  header.SetSortDirection(sdDescending);
  tree->SetRootNodeCount(4);

  form.Show();
  TheApplication().Run();
  return 0;
}
