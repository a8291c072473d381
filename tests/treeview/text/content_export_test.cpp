// The text tree's renderings compared as text: delimited layout and quoting,
// the export filter across the clipboard formats, RTF escapes and page, the
// HTML table's cells and the CF_HTML envelope.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "tests/treeview/text/export_fixture.h"
#include "toolkit/controls/clipboard.h"
#include "treeview/text/cf_html.h"

namespace content_export_test {

using namespace treeview;
using toolkit::String;

namespace {

// Builds small text trees through ExportTest's Add and AddColumn. It then compares each export
// (delimited UTF-16 and 8-bit text, CSV, RTF, HTML and the CF_HTML wrapper) with exact expected
// text or with pieces the output must contain. Bytes turns a clipboard block into a std::string,
// so its closing NUL and any byte values compare as written. Contains looks for a piece anywhere
// in the output. Tests that change layout clear texts along with the tree before adding new rows.
// The event tests record the export events in order and let OnBeforeNodeExport drop nodes.
std::string Bytes(const std::vector<std::uint8_t>& block) { return std::string(block.begin(), block.end()); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CFHtml, HeaderGivesTheOffsetsOfDocumentAndFragment) {
  const std::string wrapped = WrapAsCFHtml(std::string(100, 'x'));
  // The header is 97 bytes, so StartHTML is 97. The 100-byte fragment runs from 269 to 369, and
  // the whole text is 401 bytes.
  EXPECT_EQ(wrapped.substr(0, 97),
            "Version:1.0\r\nStartHTML:00000097\r\nEndHTML:00000401\r\nStartFragment:00000269\r\n"
            "EndFragment:00000369\r\n");
  // Offsets count bytes: a multi-byte fragment still lands exactly.
  const std::string fragment = "<table><tr><td>\xE4\xB8\xAD & \xC3\xA9</td></tr></table>";
  const std::string html = WrapAsCFHtml(fragment);
  // Reads the eight digits that follow a label as a number.
  auto offset = [&](const std::string& label) { return std::stoul(html.substr(html.find(label) + label.size(), 8)); };
  EXPECT_EQ(html.substr(offset("StartHTML:"), 9), "<!DOCTYPE");
  EXPECT_EQ(offset("EndHTML:"), html.size());
  EXPECT_EQ(html.substr(offset("StartFragment:"), offset("EndFragment:") - offset("StartFragment:")), fragment);
  // The 20 bytes just before the fragment are the StartFragment marker.
  EXPECT_EQ(html.substr(offset("StartFragment:") - 20, 20), "<!--StartFragment-->");
}

TEST_F(ExportTest, DelimitedTextShiftsTheMainColumnByLevel) {
  TLTNode* a = Add({u"A"});
  Add({u"B"}, a);
  Add({u"C"});
  // Without columns, each level adds one leading separator before the caption.
  EXPECT_EQ(tree->ContentToUnicode(tstAll, u'\t'), u"A\r\n\tB\r\nC\r\n");

  texts.clear();
  tree->Clear();
  AddColumn(u"Name", 100);
  AddColumn(u"Size", 50);
  a = Add({u"A", u"1"});
  Add({u"B", u"2"}, a);
  Add({u"C", u"3"});
  // The header and every row keep the columns in line: the main column
  // takes one separator per level on one side or the other.
  const String table = u"Name\t\tSize\r\nA\t\t1\r\n\tB\t2\r\nC\t\t3\r\n";
  // With levels 0 and 1 in use, a level-0 main cell is followed by one extra separator and a
  // level-1 cell is preceded by one, as in A\t\t1 and \tB\t2.
  EXPECT_EQ(tree->ContentToUnicode(tstAll, u'\t'), table);
  // ContentToText gives the same table, as UTF-8 bytes.
  EXPECT_EQ(tree->ContentToText(tstAll, u'\t'), toolkit::ToUtf8(table));
  // Only visible nodes: the collapsed child is left out, its level still counts nowhere.
  EXPECT_EQ(tree->ContentToUnicode(tstVisible, u"; "), u"Name; Size\r\nA; 1\r\nC; 3\r\n");
}

TEST_F(ExportTest, CellsAreQuotedAsEachFormatNeeds) {
  struct Case {
    String cell;
    std::string csv;
    String unicodeText;
  } cases[] = {
      {u"plain", "plain", u"plain"},
      {u"a,b", "\"a,b\"", u"a,b"},
      {u"say \"hi\"", "\"say \"\"hi\"\"\"", u"\"say \"\"hi\"\"\""},
      {u"line\r\nbreak", "\"line\r\nbreak\"", u"\"line\r\nbreak\""},
      {u"a\tb", "a\tb", u"\"a\tb\""},
  };
  // CSV quotes a cell holding the separator, a quote or a line break, and doubles the quotes
  // inside. The tab-separated UTF-16 text quotes on a quote, a line break or a tab, but leaves a
  // comma alone.
  for (const Case& c : cases) {
    texts.clear();
    tree->Clear();
    Add({c.cell});
    EXPECT_EQ(tree->ContentToText(tstAll, u','), c.csv + "\r\n") << toolkit::ToUtf8(c.cell);
    EXPECT_EQ(tree->ContentToUnicode(tstAll, u'\t'), c.unicodeText + u"\r\n") << toolkit::ToUtf8(c.cell);
  }
  // A caption with the separator is quoted too.
  texts.clear();
  tree->Clear();
  AddColumn(u"Name, first", 100);
  AddColumn(u"Size", 50);
  Add({u"x", u"1"});
  EXPECT_EQ(tree->ContentToText(tstAll, u','), "\"Name, first\",Size\r\nx,1\r\n");
}

TEST_F(ExportTest, CheckedModeFiltersEveryFormatButUnicodeText) {
  tree->TreeOptions().SetExportMode(emChecked);
  TLTNode* kept = Add({u"Kept"});
  TLTNode* dropped = Add({u"Dropped"});
  kept->CheckState = csCheckedNormal;
  dropped->CheckState = csUncheckedNormal;
  using toolkit::Clipboard;
  const std::string text = Bytes(tree->ContentToGlobal(toolkit::cfText, tstAll));
  const std::string csv = Bytes(tree->ContentToGlobal(Clipboard::RegisterFormat(u"CSV"), tstAll));
  const std::string html = Bytes(tree->ContentToGlobal(Clipboard::RegisterFormat(u"HTML Format"), tstAll));
  const std::string rtf = Bytes(tree->ContentToGlobal(Clipboard::RegisterFormat(u"Rich Text Format"), tstAll));
  const std::vector<std::uint8_t> unicode = tree->ContentToGlobal(toolkit::cfUnicodeText, tstAll);
  // Only the checked node survives, and each 8-bit block ends in one NUL byte.
  EXPECT_EQ(text, std::string("Kept\r\n") + '\0');
  EXPECT_EQ(csv, std::string("Kept\r\n") + '\0');
  EXPECT_TRUE(Contains(html, ">Kept</td>"));
  EXPECT_FALSE(Contains(html, "Dropped"));
  EXPECT_TRUE(Contains(rtf, "\\u75\\'3f"));    // K
  EXPECT_FALSE(Contains(rtf, "\\u68\\'3f"));   // D
  EXPECT_EQ(rtf.back(), '\0');
  const String expected = u"Kept\r\nDropped\r\n";
  // The UTF-16 block keeps both nodes unfiltered, plus a two-byte NUL: 15 characters + 1, times 2,
  // gives 32 bytes.
  ASSERT_EQ(unicode.size(), (expected.size() + 1) * 2);
  EXPECT_EQ(String(reinterpret_cast<const char16_t*>(unicode.data()), expected.size()), expected);
  EXPECT_EQ(unicode[unicode.size() - 1] | unicode[unicode.size() - 2], 0);
  // A format the tree doesn't know gives an empty block.
  EXPECT_TRUE(tree->ContentToGlobal(Clipboard::RegisterFormat(u"Some Other Format"), tstAll).empty());
}

TEST_F(ExportTest, TransfersFallBackToTheSelectedNodesAsText) {
  Add({u"first"});
  TLTNode* second = Add({u"second"});
  tree->AddNodeToSelection(second);
  std::vector<std::uint8_t> data;
  // Only second is added to the selection, so the cfText rendering holds just that node.
  ASSERT_TRUE(tree->RenderTreeData(toolkit::cfText, data, false));
  EXPECT_EQ(Bytes(data), std::string("second\r\n") + '\0');
  // A format the tree can't render is reported as false.
  EXPECT_FALSE(tree->RenderTreeData(toolkit::Clipboard::RegisterFormat(u"Some Other Format"), data, false));
}

TEST_F(ExportTest, RtfEscapesEveryCharacterAndSizesCellsInTwips) {
  Add({u"A\u00E9\uFF21\r\nz"});
  const std::string rtf = tree->ContentToRTF(tstAll);
  // A 200 pixel client at 96 pixels an inch.
  EXPECT_TRUE(Contains(rtf, "\\uc1\\trowd\\trgaph70\\cellx3000\\pard\\intbl"));
  EXPECT_TRUE(Contains(rtf, " \\u65\\'3f\\u233\\'3f\\u-223\\'3f{\\par}\\u122\\'3f\\cell\\row\\pard\\par}"));
  EXPECT_TRUE(Contains(rtf, "{\\fonttbl{\\f0 Tahoma;}}{\\colortbl;\\red0\\green0\\blue0;}"));
  EXPECT_TRUE(Contains(rtf, "\\paperw16840\\paperh11907\\margl720\\margr720\\margt720\\margb720"));
  // Clearing metric changes the paper size the RTF declares.
  tree->metric = false;
  EXPECT_TRUE(Contains(tree->ContentToRTF(tstAll), "\\paperw15840\\paperh12240"));

  texts.clear();
  tree->Clear();
  AddColumn(u"Name", 100);
  AddColumn(u"Size", 50);
  tree->Header().Columns()[1]->SetAlignment(taRightJustify);
  TLTNode* parent = Add({u"p", u"1"});
  Add({u"c", u"2"}, parent);
  const std::string table = tree->ContentToRTF(tstAll);
  // Columns of 100 and 50 pixels give right edges of 1500 and 2250 twips.
  EXPECT_TRUE(Contains(table, "\\cellx1500\\cellx2250\\pard\\intbl\\ql"));
  // The child's main cell starts with a tab per level; the right-aligned cell says so.
  EXPECT_TRUE(Contains(table, "\\pard\\intbl\\tab  \\u99\\'3f\\cell\\pard\\intbl\\qr \\u50\\'3f\\cell\\row"));
}

TEST_F(ExportTest, RtfCollectsFontsAndColoursAsCellsUseThem) {
  Add({u"a"});
  Add({u"b"});
  struct Styler {
    void Paint(TBaseLazyTree*, toolkit::Canvas& canvas, TLTNode* node, int, TVSTTextType) {
      // Only the second node (Index 1) gets a different font, colour and style.
      if (node->Index != 1) return;
      canvas.GetFont().SetName(u"Courier");
      canvas.GetFont().SetColor(toolkit::clRed);
      canvas.GetFont().SetStyle(toolkit::fsBold);
    }
  } styler;
  tree->OnPaintText = {&styler, &Styler::Paint};
  const std::string rtf = tree->ContentToRTF(tstAll);
  // Fonts and colours enter their tables in order of first use: Courier becomes f1, and red
  // becomes colour 2 after the empty first entry and black.
  EXPECT_TRUE(Contains(rtf, "{\\fonttbl{\\f0 Tahoma;}{\\f1 Courier;}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"));
  // Bold is switched on before the text and off after it with \b0.
  EXPECT_TRUE(Contains(rtf, "\\pard\\intbl\\b\\f1\\cf2 \\u98\\'3f\\b0\\cell"));
}

TEST_F(ExportTest, HtmlIndentsByLevelAndSpansTheShallowerRows) {
  AddColumn(u"Name", 100);
  AddColumn(u"Size", 50);
  tree->Header().Columns()[0]->SetOptions(tree->Header().Columns()[0]->Options() | TLTColumnOptions{coParentColor});
  TLTNode* parent = Add({u"p", u"1"});
  Add({u"c", u"2"}, parent);
  const std::string html = tree->ContentToHTML(tstAll);
  // With two levels, the main column spans two cells, so the header's main caption and the level-0
  // row carry colspan 2.
  EXPECT_TRUE(Contains(html, "<th height=\"" + std::to_string(tree->Header().Height()) +
                                 "px\" align=left colspan=\"2\" bgcolor=#F0F0F0 width=\"100px\">Name</th>"));
  EXPECT_TRUE(Contains(html, " <td class=\"normalborder\"  height=\"18px\" align=left colspan=\"2\">p</td>"));
  // The child row gets a blank cell for its level, then its caption without colspan.
  EXPECT_TRUE(Contains(html, " <td height=\"18px\" class=\"normalborder\">&nbsp;</td> <td class=\"normalborder\"  "
                             "height=\"18px\" align=left>c</td>"));
  tree->SetColor(toolkit::clYellow);
  EXPECT_TRUE(Contains(tree->ContentToHTML(tstAll),
                       "<table class=\"default\" bgcolor=#FFFF00  border=\"1\" frame=box cellspacing=\"0\" cellpadding=4>"));
  // With no border style, the table's border and frame attributes are left out.
  tree->SetBorderStyle(toolkit::BorderStyle::None);
  EXPECT_TRUE(Contains(tree->ContentToHTML(tstAll), "<table class=\"default\" bgcolor=#FFFF00  cellspacing=\"0\" cellpadding=4>"));
}

TEST_F(ExportTest, ExportEventsBracketHeaderColumnsAndNodes) {
  AddColumn(u"Name", 100);
  Add({u"kept"});
  Add({u"skipped"});
  std::vector<std::string> events;
  struct Recorder {
    std::vector<std::string>* events;
    void Header(TBaseLazyTree*, TLTExportType) { events->push_back("header"); }
    void Column(TBaseLazyTree*, TLTExportType, int column) { events->push_back("column " + std::to_string(column)); }
    void Before(TBaseLazyTree*, TLTExportType type, TLTNode* node, bool& exported) {
      // Only Index 0 is exported. The handler still runs for Index 1, which then gets no after
      // event and no output.
      exported = node->Index == 0;
      events->push_back("before " + std::to_string(type) + " " + std::to_string(node->Index));
    }
    void After(TBaseLazyTree*, TLTExportType, TLTNode* node) { events->push_back("after " + std::to_string(node->Index)); }
  } recorder{&events};
  tree->OnBeforeHeaderExport = {&recorder, &Recorder::Header};
  tree->OnAfterHeaderExport = {&recorder, &Recorder::Header};
  tree->OnBeforeColumnExport = {&recorder, &Recorder::Column};
  tree->OnAfterColumnExport = {&recorder, &Recorder::Column};
  tree->OnBeforeNodeExport = {&recorder, &Recorder::Before};
  tree->OnAfterNodeExport = {&recorder, &Recorder::After};
  const std::string html = tree->ContentToHTML(tstAll);
  EXPECT_FALSE(Contains(html, "skipped"));
  // HTML wraps the header and each column in before and after events. The type passed for HTML is
  // 1.
  EXPECT_EQ(events, (std::vector<std::string>{"header", "column 0", "column 0", "header", "before 1 0", "after 0",
                                              "before 1 1"}));
  events.clear();
  EXPECT_EQ(tree->ContentToText(tstAll, u'\t'), "Name\r\nkept\r\n");
  // Text export raises no header or column events here, and its type is 2.
  EXPECT_EQ(events, (std::vector<std::string>{"before 2 0", "after 0", "before 2 1"}));
}

// The whole export is bracketed, and each caption and each node the export
// writes is told of after its cells, in every format that tells of nodes.
TEST_F(ExportTest, TreeColumnAndNodeEventsFollowWhatEachFormatWrites) {
  AddColumn(u"Name", 100);
  Add({u"kept"});
  Add({u"skipped"});
  std::vector<std::string> events;
  struct Recorder {
    std::vector<std::string>* events;
    void Tree(TBaseLazyTree*, TLTExportType type) { events->push_back("tree " + std::to_string(type)); }
    void Column(TBaseLazyTree*, TLTExportType, int column) { events->push_back("column " + std::to_string(column)); }
    void Node(TBaseLazyTree*, TLTExportType type, TLTNode* node) {
      events->push_back("node " + std::to_string(type) + " " + std::to_string(node->Index));
    }
    void Before(TBaseLazyTree*, TLTExportType, TLTNode* node, bool& exported) { exported = node->Index == 0; }
  } recorder{&events};
  tree->OnBeforeTreeExport = {&recorder, &Recorder::Tree};
  tree->OnAfterTreeExport = {&recorder, &Recorder::Tree};
  tree->OnColumnExport = {&recorder, &Recorder::Column};
  tree->OnNodeExport = {&recorder, &Recorder::Node};
  tree->OnBeforeNodeExport = {&recorder, &Recorder::Before};
  const toolkit::ClipboardFormat csv = toolkit::Clipboard::RegisterFormat(u"CSV");
  // The types seen are 1 for HTML, 0 for RTF, and 2 for text and CSV. The UTF-16 text export
  // raises none of these events, and the dropped node never gets a node event.
  const struct {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> expected;
  } cases[] = {
      {"HTML", [&] { tree->ContentToHTML(tstAll); }, {"tree 1", "column 0", "node 1 0", "tree 1"}},
      {"RTF", [&] { tree->ContentToRTF(tstAll); }, {"tree 0", "column 0", "node 0 0", "tree 0"}},
      {"text", [&] { tree->ContentToText(tstAll, u'\t'); }, {"tree 2", "column 0", "node 2 0", "tree 2"}},
      {"CSV", [&] { tree->ContentToGlobal(csv, tstAll); }, {"tree 2", "column 0", "node 2 0", "tree 2"}},
      {"UTF-16 text", [&] { tree->ContentToUnicode(tstAll, u'\t'); }, {}},
  };
  for (const auto& c : cases) {
    events.clear();
    c.run();
    EXPECT_EQ(events, c.expected) << c.name;
  }
}

#ifndef _WIN32
// The 8-bit rendering takes as many bytes as the code page needs, whatever
// the number of characters.
TEST_F(ExportTest, DoubleByteTextKeepsEveryByte) {
  ::setenv("QEL_CODEPAGE", "936", 1);
  // The environment variable picks the code page for the 8-bit block. It is removed right after
  // the export, before the check runs.
  Add({u"\u4E2D\u6587x"});
  const std::vector<std::uint8_t> block = tree->ContentToGlobal(toolkit::cfText, tstAll);
  ::unsetenv("QEL_CODEPAGE");
  // Each of the two characters takes two bytes and x one, followed by CRLF and the NUL.
  EXPECT_EQ(Bytes(block), std::string("\xD6\xD0\xCE\xC4x\r\n") + '\0');
}
#endif

}  // namespace

}  // namespace content_export_test
