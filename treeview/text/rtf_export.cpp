// The text tree as an RTF table: one row per node, every character written
// as a Unicode escape, fonts and colours collected into the document's
// tables as the cells use them.
#include <algorithm>
#include <cmath>

#include "toolkit/controls/screen.h"
#include "toolkit/graphics/canvas.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace treeview {

using namespace toolkit;

namespace {


std::string UnicodeEscape(char16_t c) { return "\\u" + ExportNumber(static_cast<std::int16_t>(c)) + "\\'3f"; }

// The state of one document: its font and colour tables and what the text
// written last switched on.
class RtfWriter {
 public:
  // The RTF body, which the exporter appends to directly between Text calls.
  std::string body;

  // Style switches are turned on before the text and off after it. The font, colour and size are
  // only written when they differ from the last text's, because those settings stay in effect in
  // the body.
  void Text(const String& text, const Font& font) {
    if (text.empty()) return;
    const FontStyles style = font.Style();
    if (style & fsUnderline) body += "\\ul";
    if (style & fsItalic) body += "\\i";
    if (style & fsBold) body += "\\b";
    // Font indices start at 0. Colour indices start at 1, because the colour table begins with an
    // empty default entry.
    Select(fonts_, font.Name(), currentFont_, "\\f", 0);
    Select(colors_, ColorToRgb(font.FontColor()), currentColor_, "\\cf", 1);
    if (font.Size() != currentSize_) {
      currentSize_ = font.Size();
      // RTF font sizes are in half-points, so size 10 is written as \fs20.
      body += "\\fs" + ExportNumber(2LL * currentSize_);
    }
    body += " ";
    for (char16_t c : text) {
      // A line feed becomes a paragraph break and a carriage return is dropped, so CRLF yields one
      // break.
      if (c == u'\n')
        body += "{\\par}";
      else if (c != u'\r')
        body += UnicodeEscape(c);
    }
    if (style & fsUnderline) body += "\\ul0";
    if (style & fsItalic) body += "\\i0";
    if (style & fsBold) body += "\\b0";
  }

  // The tables only fill as Text runs, so the header must be built after the whole body is
  // written.
  std::string DocumentHeader() const {
    std::string header = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) header += "{\\f" + ExportNumber(i) + " " + FontName(fonts_[i]) + ";}";
    header += "}{\\colortbl;";
    for (Color color : colors_)
      header += "\\red" + ExportNumber(RedOf(color)) + "\\green" + ExportNumber(GreenOf(color)) + "\\blue" + ExportNumber(BlueOf(color)) +
                ";";
    return header + "}";
  }

 private:
  template <class T>
  void Select(std::vector<T>& table, const T& value, int& current, const char* word, int base) {
    // An unseen value is appended, and its index is then the table's former size.
    auto found = std::find(table.begin(), table.end(), value);
    const int index = static_cast<int>(found - table.begin());
    if (found == table.end()) table.push_back(value);
    if (index == current) return;
    current = index;
    body += word + ExportNumber(index + base);
  }

  // A font table entry: the name's characters that would end or open a
  // group are escaped, everything beyond ASCII written as an escape.
  static std::string FontName(const String& name) {
    std::string result;
    for (char16_t c : name) {
      // A semicolon is dropped, because a font-table entry ends with one.
      if (c == u'\\' || c == u'{' || c == u'}')
        result += std::string("\\") + static_cast<char>(c);
      else if (c == u';')
        continue;
      else if (c >= 32 && c < 127)
        result += static_cast<char>(c);
      else
        result += UnicodeEscape(c);
    }
    return result;
  }

  std::vector<String> fonts_;
  std::vector<Color> colors_;
  // -1 matches no index or size, so the first text always writes its font, colour and size.
  int currentFont_ = -1;
  int currentColor_ = -1;
  int currentSize_ = -1;
};

TAlignment Swapped(TAlignment alignment, bool rightToLeft) {
  // Right-to-left reading mirrors left and right; centre stays unchanged.
  if (!rightToLeft || alignment == taCenter) return alignment;
  return alignment == taLeftJustify ? taRightJustify : taLeftJustify;
}

int Twips(int pixels) {
  // 1440 twips per inch: 100 pixels at 96 pixels per inch give 1500 twips.
  return static_cast<int>(std::lround(pixels * 1440.0 / TheScreen().PixelsPerInch()));
}

}  // namespace

std::string TCustomLazyStringTree::ContentToRTF(TLTTextSourceType source) {
  OnBeforeTreeExport(this, etRTF);
  TLTHeader& header = Header();
  const bool useColumns = header.UseColumns();
  const int mainColumn = header.MainColumn();
  const std::vector<int> columns = ExportColumns();
  RtfWriter rtf;
  // A single row definition is written once, and every header and node row uses it.
  rtf.body = "\\uc1\\trowd\\trgaph70";
  if (!useColumns) {
    rtf.body += "\\cellx" + ExportNumber(Twips(ClientWidth()));
  } else {
    int right = 0;
    // Cell boundaries are cumulative right edges: widths 100 and 150 give edges at 100 and 250
    // pixels.
    for (int index : columns) {
      right += header.Columns()[index]->Width();
      rtf.body += "\\cellx" + ExportNumber(Twips(right));
    }
  }
  if (useColumns) {
    OnBeforeHeaderExport(this, etRTF);
    rtf.body += "\\pard\\intbl";
    for (int index : columns) {
      const TLazyTreeColumn* column = header.Columns()[index];
      OnBeforeColumnExport(this, etRTF, index);
      // Header cells state every alignment, because \pard resets the paragraph to its defaults.
      switch (Swapped(column->CaptionAlignment(), column->UseRightToLeftReading())) {
        case taLeftJustify: rtf.body += "\\ql"; break;
        case taRightJustify: rtf.body += "\\qr"; break;
        case taCenter: rtf.body += "\\qc"; break;
      }
      rtf.Text(column->Text(), header.Font());
      rtf.body += "\\cell";
      OnColumnExport(this, etRTF, index);
      OnAfterColumnExport(this, etRTF, index);
    }
    rtf.body += "\\row";
    OnAfterHeaderExport(this, etRTF);
  }

  // A canvas on the measuring device. PaintTextHook sets it to the tree font and runs OnPaintText,
  // and the font that results is the one each cell is written in.
  Canvas canvas;
  canvas.SetDevice(CurrentBackend().MeasuringDevice());
  for (TLTNode* node : ExportNodes(source)) {
    if (!ExportsNode(node, etRTF)) continue;
    const int level = NodeDepth(node);
    for (int index : columns) {
      const TLazyTreeColumn* column = useColumns ? header.Columns()[index] : nullptr;
      rtf.body += "\\pard\\intbl";
      const TAlignment alignment = column ? Swapped(column->Alignment(), column->UseRightToLeftReading())
                                          : Swapped(Alignment(), UseRightToLeftReading());
      if (alignment == taRightJustify) rtf.body += "\\qr";
      if (alignment == taCenter) rtf.body += "\\qc";
      PaintTextHook(canvas, node, index, ttNormal);
      if (index == mainColumn && level > 0) {
        // Depth is shown as tabs in the main column: a node at level 2 gets two tabs and a space;
        // level 0 gets none.
        for (int i = 0; i < level; ++i) rtf.body += "\\tab";
        rtf.body += " ";
      }
      rtf.Text(NodeText(node, index), canvas.GetFont());
      rtf.body += "\\cell";
    }
    rtf.body += "\\row";
    OnNodeExport(this, etRTF, node);
    OnAfterNodeExport(this, etRTF, node);
  }
  // A plain paragraph after the last row ends the table.
  rtf.body += "\\pard\\par";
  OnAfterTreeExport(this, etRTF);
  // Page width and height in twips, chosen by whether the locale measures in metric units.
  const std::string page = MetricPaper() ? "\\paperw16840\\paperh11907" : "\\paperw15840\\paperh12240";
  // The document header comes first but is built last, once the body has filled the font and
  // colour tables; 720-twip margins are half an inch.
  return rtf.DocumentHeader() + page + "\\margl720\\margr720\\margt720\\margb720" + rtf.body + "}";
}

}  // namespace treeview
