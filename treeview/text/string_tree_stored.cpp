// What the text tree stores beyond its plain properties: its default text,
// and the string options of older forms.
#include "toolkit/core/filer.h"
#include "treeview/model/stored_values.h"
#include "treeview/text/lazy_string_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

constexpr const char16_t* kStringOptionNames[] = {u"toSaveCaptions", u"toShowStaticText", u"toAutoAcceptEditChange"};
constexpr const char16_t kStandardDefaultText[] = u"Node";

}  // namespace

void TCustomLazyStringTree::DefineProperties(Filer& filer) {
  TBaseLazyTree::DefineProperties(filer);
  const String owner = Name().empty() ? ClassName() : Name();
  filer.DefineProperty(
      u"WideDefaultText",
      [this, owner](const String& text) {
        ReadStoredProperty(owner, u"WideDefaultText", [&] { SetDefaultText(ParseStoredValue(text).AsText()); });
      },
      [this] { return FormatStoredValue(TLTStoredValue::OfText(DefaultText())); },
      DefaultText() != kStandardDefaultText);
  // Read only: older forms kept the string options under this name; of
  // them only the first two still mean what they meant.
  filer.DefineProperty(
      u"StringOptions",
      [this, owner](const String& text) {
        ReadStoredProperty(owner, u"StringOptions", [&] {
          const TLTStringOptions stored = TLTStringOptions::FromBits(ParseStoredValue(text).AsSet(kStringOptionNames));
          TreeOptions().SetStringOptions(stored & TLTStringOptions{toSaveCaptions, toShowStaticText});
        });
      },
      nullptr, false);
}

}  // namespace treeview
