/*
 * Keeps one process-wide list of clipboard formats, each with a description, tree class and
 * priority. The list stays sorted by ascending priority, with equal priorities in entry order.
 * Lookups by description scan from the high end; listing for a tree runs from the low end. Named
 * formats ask the clipboard for their id on every use, while the first predefined ones keep their
 * fixed ids. TClipboardFormats keeps a tree's chosen descriptions sorted, with no duplicates.
 */
#include "treeview/transfer/clipboard_formats.h"

#include <algorithm>
#include <iterator>

#include "toolkit/controls/clipboard.h"
#include "treeview/model/base_lazy_tree.h"
#include "treeview/text/lazy_string_tree.h"

namespace treeview {

using toolkit::ClipboardFormat;
using toolkit::String;

namespace {

// A named format's id is asked of the clipboard whenever it is needed: the
// system answers the same id for the same name, also after a backend changed.
struct Registered {
  // Description, tree class, priority and the format record offered to the clipboard.
  TClipboardFormatEntry entry;
  // True when the id is looked up by name each time; false for a predefined format whose stored id
  // is used.
  bool named;
};

std::vector<Registered>& Registry() {
  static std::vector<Registered> registry;
  return registry;
}

ClipboardFormat IdOf(const Registered& r) {
  return r.named ? toolkit::Clipboard::RegisterFormat(r.entry.Description) : r.entry.FormatEtc.Format;
}

void Enter(Registered r) {
  auto& registry = Registry();
  registry.push_back(std::move(r));
  // The stable sort keeps equal priorities in the order they were entered.
  std::stable_sort(registry.begin(), registry.end(), [](const Registered& a, const Registered& b) {
    return a.entry.Priority < b.entry.Priority;
  });
}

const char16_t* const kPredefinedNames[] = {
    u"Plain text", u"Windows bitmap", u"Windows metafile", u"Symbolic link", u"Data interchange format",
    u"Tiff image", u"OEM text", u"DIB image", u"Palette data", u"Pen data", u"Riff audio data",
    u"Wav audio data", u"Unicode text", u"Enhanced metafile image", u"File name(s)", u"Locale descriptor"};

}  // namespace

ClipboardFormat TClipboardFormatList::RegisterTreeFormat(const String& description, TLTTreeClass treeClass,
                                                         std::int32_t priority, std::int32_t index,
                                                         std::uint32_t aspect, std::uint32_t tymed) {
  const ClipboardFormat id = toolkit::Clipboard::RegisterFormat(description);
  Enter({{description, treeClass, priority, {id, aspect, index, tymed}}, true});
  return id;
}

void TClipboardFormatList::RegisterPredefinedFormat(ClipboardFormat format, TLTTreeClass treeClass,
                                                    std::int32_t priority) {
  if (format < 1) return;
  // Format n in this range gets the nth name of kPredefinedNames and is stored unnamed, with its
  // fixed id.
  if (format <= std::size(kPredefinedNames)) {
    Enter({{kPredefinedNames[format - 1], treeClass, priority, {format, kAspectContent, -1, kTymedHGlobal}}, false});
    return;
  }
  // A registered format goes under the system's name for it; a format the
  // system cannot name could never be asked for by description.
  const String name = toolkit::Clipboard::FormatName(format);
  if (name.empty()) return;
  Enter({{name, treeClass, priority, {format, kAspectContent, -1, kTymedHGlobal}}, true});
}

bool TClipboardFormatList::LookupFormat(const String& description, TLTTreeClass& treeClass, ClipboardFormat& format,
                                        String* registered) {
  const auto& registry = Registry();
  // The scan runs from the highest priority, and from the latest entry among equals; descriptions
  // match ignoring letter case.
  for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
    if (toolkit::CompareTextIgnoringCase(it->entry.Description, description) != 0) continue;
    treeClass = it->entry.TreeClass;
    format = IdOf(*it);
    if (registered) *registered = it->entry.Description;
    return true;
  }
  return false;
}

std::vector<TLTFormatEtc> TClipboardFormatList::ListFormatsFor(const TBaseLazyTree& tree,
                                                               const std::vector<String>* allowed) {
  std::vector<TLTFormatEtc> formats;
  for (const Registered& r : Registry()) {
    if (!r.entry.TreeClass.Includes(&tree)) continue;
    // With an allowed list, only its exact descriptions pass; with none, every format the tree's
    // class includes passes.
    if (allowed && std::find(allowed->begin(), allowed->end(), r.entry.Description) == allowed->end()) continue;
    TLTFormatEtc format = r.entry.FormatEtc;
    format.Format = IdOf(r);
    formats.push_back(format);
  }
  return formats;
}

const std::vector<TClipboardFormatEntry>& TClipboardFormatList::Entries() {
  // One shared vector is rebuilt on each call, so a reference from an earlier call shows the
  // newest contents.
  static std::vector<TClipboardFormatEntry> entries;
  entries.clear();
  for (const Registered& r : Registry()) entries.push_back(r.entry);
  return entries;
}

void TClipboardFormatList::Clear() { Registry().clear(); }

ClipboardFormat TreeDataFormat() { return toolkit::Clipboard::RegisterFormat(u"Lazy Tree Data"); }

ClipboardFormat TreeReferenceFormat() { return toolkit::Clipboard::RegisterFormat(u"Lazy Tree Reference"); }

void RegisterStandardTreeFormats() {
  // Earlier registrations are dropped, so calling this again does not duplicate entries.
  TClipboardFormatList::Clear();
  const TLTTreeClass base = TreeClassOf<TBaseLazyTree>(u"TBaseLazyTree");
  const TLTTreeClass text = TreeClassOf<TCustomLazyStringTree>(u"TCustomLazyStringTree");
  TClipboardFormatList::RegisterTreeFormat(u"Lazy Tree Data", base, 50);
  TClipboardFormatList::RegisterTreeFormat(u"HTML Format", text, 80);
  TClipboardFormatList::RegisterTreeFormat(u"Rich Text Format Without Objects", text, 84);
  TClipboardFormatList::RegisterTreeFormat(u"Rich Text Format", text, 85);
  TClipboardFormatList::RegisterTreeFormat(u"CSV", text, 90);
  TClipboardFormatList::RegisterPredefinedFormat(toolkit::cfText, text, 100);
  TClipboardFormatList::RegisterPredefinedFormat(toolkit::cfUnicodeText, text, 95);
  // Only registers the name with the clipboard; this format is not entered in the list.
  TreeReferenceFormat();
}

int TClipboardFormats::Add(const String& given) {
  TLTTreeClass treeClass;
  ClipboardFormat format = 0;
  // Kept as registered, whatever the letter case given: the formats offered
  // are matched by that name.
  String description;
  // -1 when the description is unknown or its tree class does not include the owning tree.
  if (!TClipboardFormatList::LookupFormat(given, treeClass, format, &description) || !treeClass.Includes(&owner_))
    return -1;
  const auto at = std::lower_bound(descriptions_.begin(), descriptions_.end(), description);
  const auto index = static_cast<int>(at - descriptions_.begin());
  // A duplicate is not inserted again; its existing index is returned.
  if (at == descriptions_.end() || *at != description) descriptions_.insert(at, description);
  return index;
}

void TClipboardFormats::Assign(const std::vector<String>& descriptions) {
  Clear();
  // Descriptions that Add rejects are skipped without notice.
  for (const String& description : descriptions) Add(description);
}

}  // namespace treeview
