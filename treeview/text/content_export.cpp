// What the text tree's renderings share: the nodes of a source, the export
// filter, the columns, and the clipboard renderings built from them.
#include <cstring>

#include "platform/locale_info.h"
#include "toolkit/controls/clipboard.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/cf_html.h"
#include "treeview/text/lazy_string_tree.h"

namespace treeview {

using namespace toolkit;

// Each source uses its own walk and an empty tree gives an empty list; the renderings then work
// from this list.
std::vector<TLTNode*> TCustomLazyStringTree::ExportNodes(TLTTextSourceType source) {
  std::vector<TLTNode*> nodes;
  switch (source) {
    case tstAll:
      for (TLTNode* node = FirstNode(); node; node = NextNode(node)) nodes.push_back(node);
      break;
    case tstInitialized:
      for (TLTNode* node = FirstInitializedNode(); node; node = NextInitializedNode(node)) nodes.push_back(node);
      break;
    case tstSelected:
      // The selection is kept by address; the export wants tree order.
      for (TLTNode* node = FirstNodeNoInit(); node; node = NextNodeNoInit(node))
        if (Selected(node)) nodes.push_back(node);
      break;
    case tstCutCopySet:
      for (TLTNode* node = FirstCutCopyNode(); node; node = NextCutCopyNode(node)) nodes.push_back(node);
      break;
    case tstVisible:
      for (TLTNode* node = FirstVisibleNode(); node; node = NextVisibleNode(node)) nodes.push_back(node);
      break;
    case tstChecked:
      for (TLTNode* node = FirstCheckedNode(); node; node = NextCheckedNode(node)) nodes.push_back(node);
      break;
  }
  return nodes;
}

// The node filter shared by the renderings. The export mode is checked first: only csCheckedNormal
// or csUncheckedNormal pass their mode, so other check states are left out, and the owner's veto
// runs only for nodes that pass.
bool TCustomLazyStringTree::ExportsNode(TLTNode* node, TLTExportType type) {
  switch (TreeOptions().ExportMode()) {
    case emChecked:
      if (node->CheckState != csCheckedNormal) return false;
      break;
    case emUnchecked:
      if (node->CheckState != csUncheckedNormal) return false;
      break;
    case emAll: break;
  }
  bool exported = true;
  OnBeforeNodeExport(this, type, node, exported);
  return exported;
}

std::vector<int> TCustomLazyStringTree::ExportColumns() const {
  // Without columns one NoColumn entry stands for the tree's single text, so the column loops
  // still run once per node.
  if (!Header().UseColumns()) return {NoColumn};
  return Header().Columns().VisibleColumns();
}

// The deepest level among the nodes, 0 for none. With filtered set the export mode's check filter
// applies as in ExportsNode, but the owner's veto does not.
int TCustomLazyStringTree::ExportMaxLevel(const std::vector<TLTNode*>& nodes, bool filtered) const {
  const TLTExportMode mode = TreeOptions().ExportMode();
  int level = 0;
  for (TLTNode* node : nodes) {
    if (filtered && mode == emChecked && node->CheckState != csCheckedNormal) continue;
    if (filtered && mode == emUnchecked && node->CheckState != csUncheckedNormal) continue;
    level = std::max(level, NodeDepth(node));
  }
  return level;
}

String TCustomLazyStringTree::ListSeparator() const { return platform::ListSeparator(); }

bool TCustomLazyStringTree::MetricPaper() const { return platform::MeasuresMetric(); }

// Returns the rendering as a zero-terminated block, or an empty one for a format it does not make.
// CSV uses the locale's list separator, and both RTF formats get the same RTF.
std::vector<std::uint8_t> TCustomLazyStringTree::ContentToGlobal(ClipboardFormat format, TLTTextSourceType source) {
  std::string bytes;
  if (format == cfText) {
    bytes = ContentToText(source, u'\t');
  } else if (format == cfUnicodeText) {
    const String text = ContentToUnicode(source, u'\t');
    // The block is one char16_t longer than the text and starts zeroed, so the copy leaves a
    // two-byte terminator.
    std::vector<std::uint8_t> block((text.size() + 1) * sizeof(char16_t), 0);
    std::memcpy(block.data(), text.data(), text.size() * sizeof(char16_t));
    return block;
  } else if (format == Clipboard::RegisterFormat(u"CSV")) {
    bytes = ContentToText(source, ListSeparator());
  } else if (format == Clipboard::RegisterFormat(u"Rich Text Format") ||
             format == Clipboard::RegisterFormat(u"Rich Text Format Without Objects")) {
    bytes = ContentToRTF(source);
  } else if (format == Clipboard::RegisterFormat(u"HTML Format")) {
    bytes = WrapAsCFHtml(ContentToHTML(source));
  } else {
    return {};
  }
  std::vector<std::uint8_t> block(bytes.begin(), bytes.end());
  block.push_back(0);
  return block;
}

bool TCustomLazyStringTree::RenderTreeData(ClipboardFormat format, std::vector<std::uint8_t>& data,
                                           bool forClipboard) {
  // The base tree's formats come first. For the clipboard the cut or copy set is rendered,
  // otherwise the selection; an empty block means the format was not handled.
  if (TBaseLazyTree::RenderTreeData(format, data, forClipboard)) return true;
  std::vector<std::uint8_t> block = ContentToGlobal(format, forClipboard ? tstCutCopySet : tstSelected);
  if (block.empty()) return false;
  data = std::move(block);
  return true;
}

}  // namespace treeview
