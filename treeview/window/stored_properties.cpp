// What the tree stores beyond its plain properties: the header's columns,
// and the one option set of older forms, read into today's five sets.
#include "toolkit/core/filer.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/model/stored_values.h"

namespace treeview {

using namespace toolkit;

void TBaseLazyTree::DefineProperties(Filer& filer) {
  CustomControl::DefineProperties(filer);
  const String owner = Name().empty() ? ClassName() : Name();
  filer.DefineProperty(
      u"Columns",
      [this, owner](const String& text) {
        ReadStoredProperty(owner, u"Columns", [&] { header_->ReadColumns(text); });
      },
      [this] { return header_->WriteColumns(); }, header_->CanWriteColumns());
  // Read only: the sets are stored as they are now.
  filer.DefineProperty(
      u"Options",
      [this, owner](const String& text) {
        ReadStoredProperty(owner, u"Options", [&] {
          const std::uint32_t bits = ParseStoredValue(text).AsSet(kOldLTOptionNames);
          options_->AssignOldOptions(TOldLTOptions::FromBits(bits));
        });
      },
      nullptr, false);
}

}  // namespace treeview
