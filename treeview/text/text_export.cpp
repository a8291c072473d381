// The text tree's delimited text: one line per node, the cells joined by a
// separator, the main column's text shifted right by one separator a level.
#include <algorithm>

#include "platform/codepage.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

const String kLineBreak = u"\r\n";

// CSV quoting, in both text widths: a line break inside a cell must not end
// the row either.
String Quoted(const String& text, const String& separator) {
  // A cell is quoted when it holds the separator, a quote, a carriage return or a line feed; an
  // empty separator never forces quoting.
  const bool quote = (!separator.empty() && text.find(separator) != String::npos) ||
                     text.find_first_of(u"\"\r\n") != String::npos;
  if (!quote) return text;
  String result = u"\"";
  for (char16_t c : text) {
    // Inner quotes are doubled, so a"b becomes "a""b".
    if (c == u'"') result += u'"';
    result += c;
  }
  return result + u"\"";
}

}  // namespace

String TCustomLazyStringTree::DelimitedContent(TLTTextSourceType source, const String& separator, bool forText) {
  const std::vector<TLTNode*> nodes = ExportNodes(source);
  const int maxLevel = ExportMaxLevel(nodes, false);
  String indent;
  // maxLevel separators: the widest indentation any exported row needs.
  for (int i = 0; i < maxLevel; ++i) indent += separator;
  auto quoted = [&](const String& text) { return Quoted(text, separator); };
  const std::vector<int> columns = ExportColumns();
  const int mainColumn = Header().MainColumn();
  String result;
  if (Header().UseColumns()) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      result += quoted(Header().Columns()[columns[i]]->Text());
      if (forText) OnColumnExport(this, etText, columns[i]);
      // The last header cell gets no separator after it.
      if (i + 1 == columns.size()) break;
      // The main column's header is followed by the whole indent, so the headers stay over their
      // columns in the rows.
      if (columns[i] == mainColumn) result += indent;
      result += separator;
    }
    result += kLineBreak;
  }
  for (TLTNode* node : nodes) {
    // Only the text export lets ExportsNode skip nodes; the Unicode export takes every node.
    if (forText && !ExportsNode(node, etText)) continue;
    const std::size_t level = static_cast<std::size_t>(NodeDepth(node));
    const std::size_t shift = level * separator.size();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const int column = columns[i];
      const String text = quoted(NodeText(node, column));
      if (column == mainColumn) {
        // The indent is split around the main cell. E.g. maxLevel 2, separator ",", level 1 gives
        // "," + text + ",", so every row holds the same number of separators.
        result += indent.substr(0, shift);
        result += text;
        // With columns off there are no later cells, so no trailing indent is added.
        if (Header().UseColumns()) result += indent.substr(0, indent.size() - std::min(shift, indent.size()));
      } else {
        result += text;
      }
      if (i + 1 < columns.size()) result += separator;
    }
    result += kLineBreak;
    if (forText) {
      OnNodeExport(this, etText, node);
      OnAfterNodeExport(this, etText, node);
    }
  }
  return result;
}

std::string TCustomLazyStringTree::ContentToText(TLTTextSourceType source, const String& separator) {
  OnBeforeTreeExport(this, etText);
  std::string bytes;
  platform::EncodeCodePage(0, DelimitedContent(source, separator, true), bytes);
  OnAfterTreeExport(this, etText);
  return bytes;
}

// Both char16_t overloads use a one-character separator string.
std::string TCustomLazyStringTree::ContentToText(TLTTextSourceType source, char16_t separator) {
  return ContentToText(source, String(1, separator));
}

String TCustomLazyStringTree::ContentToUnicode(TLTTextSourceType source, const String& separator) {
  // Unlike ContentToText, this fires no export events and applies no node filter.
  return DelimitedContent(source, separator, false);
}

String TCustomLazyStringTree::ContentToUnicode(TLTTextSourceType source, char16_t separator) {
  return ContentToUnicode(source, String(1, separator));
}

}  // namespace treeview
