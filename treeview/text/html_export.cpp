// The text tree as an HTML table: a style sheet from the tree's and the
// header's fonts, a header row, then one row per node with a cell per level
// of indentation before the main column's text.
#include <cstdio>

#include "toolkit/graphics/canvas.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace treeview {

using namespace toolkit;

namespace {

const std::string kHtmlLineBreak = "\r\n";


std::string HtmlColor(Color color) {
  // System colours become RGB first; eight bytes hold the '#', six hex digits and the terminator.
  const Color rgb = ColorToRgb(color);
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
  return text;
}

// Cell texts and captions are text, never markup: "<" or "&" in a caption
// would otherwise change the table.
std::string Escaped(const String& text) {
  std::string result;
  // Works byte by byte on UTF-8; every byte of a multi-byte character is 0x80 or above, so those
  // pass unchanged.
  for (char c : ToUtf8(text)) {
    switch (c) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '"': result += "&quot;"; break;
      default: result += c;
    }
  }
  return result;
}

// A font name inside a quoted style value and a style element.
std::string FontFamily(const String& name) {
  std::string result;
  // Drops quotes, angle brackets, ampersands and backslashes, any of which could end the quoted
  // value or the style element.
  for (char c : ToUtf8(name))
    if (c != '\'' && c != '"' && c != '<' && c != '>' && c != '&' && c != '\\') result += c;
  return result;
}

// The style block of a font: a class rule with a name, else a style attribute.
std::string StyleOf(const Font& font, const std::string& className) {
  std::string style = className.empty() ? " style=\"{" : "." + className + "{";
  style += "font-family: '" + FontFamily(font.Name()) + "'; ";
  // A non-negative size is in points; a negative one falls back to the height in pixels.
  if (font.Size() >= 0)
    style += "font-size: " + ExportNumber(font.Size()) + "pt; ";
  else
    style += "font-size: " + ExportNumber(font.Height()) + "px; ";
  style += std::string("font-style: ") + ((font.Style() & fsItalic) ? "italic" : "normal") + "; ";
  style += std::string("font-weight: ") + ((font.Style() & fsBold) ? "bold" : "normal") + "; ";
  style += std::string("text-decoration: ") + ((font.Style() & fsUnderline) ? "underline" : "none") + "; ";
  style += "color: " + HtmlColor(font.FontColor()) + ";}";
  if (className.empty()) style += "\"";
  return style;
}

// Right to left swaps left and right and adds dir, while centre stays. Example: taLeftJustify with
// rightToLeft gives dir="rtl" align=right.
std::string AlignmentAttributes(TAlignment alignment, bool rightToLeft) {
  std::string result;
  if (rightToLeft) {
    if (alignment == taLeftJustify)
      alignment = taRightJustify;
    else if (alignment == taRightJustify)
      alignment = taLeftJustify;
    result = " dir=\"rtl\"";
  }
  switch (alignment) {
    case taRightJustify: return result + " align=right";
    case taCenter: return result + " align=center";
    case taLeftJustify: break;
  }
  return result + " align=left";
}

}  // namespace

// Builds the table in one pass: the before-tree event, the header row with its per-column events,
// then per node its cells followed by the node events, and last the after-tree event. caption
// becomes an escaped attribute in the table tag.
std::string TCustomLazyStringTree::ContentToHTML(TLTTextSourceType source, const String& caption) {
  OnBeforeTreeExport(this, etHTML);
  const TLTPaintOptions paint = TreeOptions().PaintOptions();
  const bool horizontalLines = paint.Has(toShowHorzGridLines);
  const bool verticalLines = paint.Has(toShowVertGridLines);
  const std::string padding =
      "padding-left:" + ExportNumber(Margin()) + "px;padding-right:" + ExportNumber(Margin()) + "px;";
  const std::string lineStyle = LineStyle() == lsSolid ? "solid;" : "dotted;";
  TLTHeader& header = Header();
  const bool useColumns = header.UseColumns();
  const int mainColumn = header.MainColumn();
  const std::vector<int> columns = ExportColumns();

  std::string table = " ";
  if (!caption.empty()) table += "caption=\"" + Escaped(caption) + "\"";
  toolkit::CreateParams params;
  CreateParams(params);
  // A border or client edge on the window gives the table a box frame.
  if ((params.style & ws::Border) || (params.exStyle & ws::ExClientEdge)) table += " border=\"1\" frame=box";

  std::string html = "<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
  html += "<style type=\"text/css\">" + kHtmlLineBreak;
  html += StyleOf(GetFont(), "default") + kHtmlLineBreak;
  html += StyleOf(header.Font(), "header") + kHtmlLineBreak;
  if (horizontalLines)
    html += ".noborder{border-style:" + lineStyle + " border-bottom:1;border-left:0;border-right:0; border-top:0;" +
            padding + "}";
  else
    html += ".noborder{border-style:none;" + padding + "}";
  html += kHtmlLineBreak;
  html += ".normalborder {border-top:none; border-left:none; vertical-align:top;";
  html += verticalLines ? "border-right:1 " + lineStyle : std::string("border-right:none;");
  html += horizontalLines ? "border-bottom:1 " + lineStyle : std::string("border-bottom:none;");
  html += padding + "}" + "</style>" + kHtmlLineBreak;
  html += "<table class=\"default\" bgcolor=" + HtmlColor(GetColor()) + table +
          " cellspacing=\"0\" cellpadding=" + ExportNumber(Margin()) + ">" + kHtmlLineBreak;

  const std::vector<TLTNode*> nodes = ExportNodes(source);
  // The indent cells make the main column maxLevel + 1 cells wide, so its header cell spans that
  // many. Example: maxLevel 2 and a node at level 1 give one indent cell plus a text cell spanning
  // 2, three in all like the header.
  const int maxLevel = ExportMaxLevel(nodes, true);
  if (useColumns) {
    OnBeforeHeaderExport(this, etHTML);
    html += "<tr class=\"header\" style=\"" + padding + "\">" + kHtmlLineBreak;
    for (int index : columns) {
      const TLazyTreeColumn* column = header.Columns()[index];
      OnBeforeColumnExport(this, etHTML, index);
      html += "<th height=\"" + ExportNumber(header.Height()) + "px\"";
      html += AlignmentAttributes(column->CaptionAlignment(), column->UseRightToLeftReading());
      if (index == mainColumn && maxLevel > 0) html += " colspan=\"" + ExportNumber(maxLevel + 1) + "\"";
      html += " bgcolor=" + HtmlColor(clBtnFace);
      html += " width=\"" + ExportNumber(column->Width()) + "px\">";
      html += Escaped(column->Text()) + "</th>";
      OnColumnExport(this, etHTML, index);
      OnAfterColumnExport(this, etHTML, index);
    }
    html += "</tr>" + kHtmlLineBreak;
    OnAfterHeaderExport(this, etHTML);
  }

  Canvas canvas;
  // A scratch canvas on the measuring device lets PaintTextHook set a node's font; when it reports
  // a change the cell gets that font as an inline style.
  canvas.SetDevice(CurrentBackend().MeasuringDevice());
  for (TLTNode* node : nodes) {
    if (!ExportsNode(node, etHTML)) continue;
    const int level = NodeDepth(node);
    const std::string height = ExportNumber(node->NodeHeight) + "px";
    html += " <tr class=\"default\">" + kHtmlLineBreak;
    for (int index : columns) {
      const TLazyTreeColumn* column = useColumns ? header.Columns()[index] : nullptr;
      const bool ownColor = column && !column->Options().Has(coParentColor);
      const bool fontChanged = PaintTextHook(canvas, node, index, ttNormal);
      if (index == mainColumn) {
        // Indent cells for the main column: with the column's own colour each is a borderless cell
        // in that colour; otherwise the first carries the row height and the border class and the
        // rest are empty.
        for (int i = 0; i < level; ++i) {
          if (ownColor)
            html += "<td class=\"noborder\" width=\"" + ExportNumber(Indent()) + "\" height=\"" + height + "\"" +
                    " bgcolor=" + HtmlColor(column->Color()) + ">&nbsp;</td>";
          else if (i == 0)
            html += " <td height=\"" + height + "\" class=\"normalborder\">&nbsp;</td>";
          else
            html += " <td>&nbsp;</td>";
        }
      }
      if (fontChanged)
        html += " <td class=\"normalborder\" " + StyleOf(canvas.GetFont(), "") + " height=\"" + height + "\"";
      else
        html += " <td class=\"normalborder\"  height=\"" + height + "\"";
      // Without columns the tree's own alignment and reading order apply.
      html += column ? AlignmentAttributes(column->Alignment(), column->UseRightToLeftReading())
                     : AlignmentAttributes(Alignment(), UseRightToLeftReading());
      if (index == mainColumn && level < maxLevel) html += " colspan=\"" + ExportNumber(maxLevel - level + 1) + "\"";
      if (ownColor) html += " bgcolor=" + HtmlColor(column->Color());
      html += '>';
      html += Escaped(NodeText(node, index));
      html += "</td>";
    }
    // The node events fire after the node's cells are already in html.
    OnNodeExport(this, etHTML, node);
    OnAfterNodeExport(this, etHTML, node);
    html += " </tr>" + kHtmlLineBreak;
  }
  html += "</table>";
  OnAfterTreeExport(this, etHTML);
  return html;
}

}  // namespace treeview
