/*
 * Holds the one unit state for the process. Start-up fills it once; shut-down clears the format
 * registry and resets it, so the next start-up repeats.
 */
#include "treeview/transfer/lazy_trees_unit.h"

#include "toolkit/controls/clipboard.h"
#include "treeview/model/accessibility.h"
#include "treeview/transfer/clipboard_formats.h"

namespace treeview {

namespace {
LazyTreesUnit unit;
}  // namespace

LazyTreesUnit& LazyTreesStartUp() {
  if (unit.StartedUp) return unit;
  unit.StartedUp = true;
  unit.TreeReferenceFormat = toolkit::Clipboard::RegisterFormat(u"Lazy Tree Reference");
  RegisterStandardTreeFormats();
  return unit;
}

void LazyTreesShutDown() {
  TClipboardFormatList::Clear();
  TLTAccessibilityFactory::FreeInstance();
  // Resetting clears StartedUp as well, so the next LazyTreesStartUp registers everything again.
  unit = LazyTreesUnit{};
}

const LazyTreesUnit& LazyTrees() { return unit; }

}  // namespace treeview
