// Exports read back by real readers: html5lib for the HTML table, Python's
// csv module for CSV, LibreOffice (when installed) for RTF.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/treeview/text/export_fixture.h"
#include "toolkit/controls/clipboard.h"

using namespace treeview;
using toolkit::String;

namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// Runs a shell command and returns everything it wrote to standard output. The exit status is
// ignored, and a failed popen gives an empty result.
std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

// The readers' lines of hex cells back to rows of UTF-8 texts.
Rows Decode(const std::string& output) {
  // Each line is a row, cells are separated by '|', and each cell is hex digit pairs. For example,
  // "6162|63" becomes {"ab", "c"}. A final newline adds no empty row, and empty output gives no
  // rows.
  Rows rows;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    const std::string line = output.substr(start, end - start);
    start = end == std::string::npos ? output.size() : end + 1;
    std::vector<std::string> row;
    std::size_t from = 0;
    for (;;) {
      const std::size_t bar = line.find('|', from);
      const std::string hex = line.substr(from, bar - from);
      std::string cell;
      // Each pair of hex digits becomes one byte. A trailing single digit is dropped.
      for (std::size_t i = 0; i + 1 < hex.size(); i += 2) cell += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      row.push_back(cell);
      if (bar == std::string::npos) break;
      from = bar + 1;
    }
    rows.push_back(row);
  }
  return rows;
}

class ReaderTest : public ExportTest {
 protected:
  void SetUp() override {
    ExportTest::SetUp();
    // The process id in the folder name keeps concurrent test processes apart. TearDown removes
    // the folder with everything in it.
    folder = fs::temp_directory_path() / ("qel-tree-export-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override {
    ExportTest::TearDown();
    fs::remove_all(folder);
  }
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder / name;
    // Binary mode writes the bytes unchanged, including CR LF.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // QEL_EXPORT_READERS comes from the build and names the folder that holds the reader scripts.
  static std::string Script(const std::string& name) { return std::string(QEL_EXPORT_READERS) + "/" + name; }
  // Captions that markup or quoting would otherwise swallow or split.
  const std::vector<String> captions = {u"a < b & c", u"say \"hi\" & 'bye'", u"</td><td>", u"\u00E9t\u00E9 \u4E2D",
                                        u"x,y;z", u"line\nbreak", u"tab\there"};
  fs::path folder;
};

TEST_F(ReaderTest, Html5libReadsTheCaptionsBack) {
  // The test is skipped rather than failed when python3 cannot import html5lib.
  if (std::system("/usr/bin/python3 -c 'import html5lib' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-html5lib is not installed (scripts/setup.sh installs it)";
  AddColumn(u"Name <1>", 100);
  AddColumn(u"Value & \"2\"", 100);
  TLTNode* parent = nullptr;
  // Each node is a child of the previous one, so the table has one header row plus seven nested
  // rows.
  for (const String& caption : captions) parent = Add({caption, caption + u"!"}, parent);
  // The caption with quotes and markup checks escaping outside the cells too.
  const fs::path html = Write("table.html", tree->ContentToHTML(tstAll, u"caption \"quoted\" <b>"));
  const Rows rows = Decode(RunCommand("/usr/bin/python3 " + Script("html_cells.py") + " " + html.string()));
  ASSERT_EQ(rows.size(), captions.size() + 1);
  // The header row carries the column captions, markup characters and all.
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Name <1>", "Value & \"2\""}));
  for (std::size_t i = 0; i < captions.size(); ++i) {
    // html5lib reads a line break as LF, as every HTML reader does.
    const std::string text = toolkit::ToUtf8(captions[i]);
    EXPECT_EQ(rows[i + 1], (std::vector<std::string>{text, text + "!"}));
  }
}

TEST_F(ReaderTest, CsvReaderGetsEveryCellBackFromBothTextWidths) {
  AddColumn(u"Name", 100);
  AddColumn(u"Other, \"quoted\"", 100);
  // The second cell starts with CR LF, so both a line break inside a field and the separator must
  // be quoted.
  for (const String& caption : captions) Add({caption, String(u"\r\n").append(caption)});
  // Uses a semicolon as the list separator, so the comma in a column caption must not split the
  // cell.
  tree->listSeparator = u';';
  // The CSV format in the code page (UTF-8 here), and CF_UNICODETEXT with tabs.
  for (const bool unicode : {false, true}) {
    SCOPED_TRACE(unicode ? "CF_UNICODETEXT" : "CSV");
    ::setenv("QEL_CODEPAGE", "65001", 1);
    const std::vector<std::uint8_t> block =
        tree->ContentToGlobal(unicode ? toolkit::cfUnicodeText : toolkit::Clipboard::RegisterFormat(u"CSV"), tstAll);
    ::unsetenv("QEL_CODEPAGE");
    // ASSERT stops the case before the terminator is trimmed from an empty block.
    ASSERT_FALSE(block.empty());
    // Drops the terminating zero: 2 bytes in the UTF-16 block, 1 byte in the code-page block.
    std::string bytes(block.begin(), block.end() - (unicode ? 2 : 1));
    if (unicode) {
      String text(bytes.size() / 2, u' ');
      // Reassembles little-endian UTF-16 units. For example, the bytes 0x41 0x00 become u'A'.
      for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) | static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
      bytes = toolkit::ToUtf8(text);
    }
    const fs::path csv = Write("table.csv", bytes);
    // The script is told the separator: a tab for the Unicode text and ';' for the CSV format.
    const Rows rows = Decode(RunCommand("/usr/bin/python3 " + Script("csv_cells.py") + " " + csv.string() +
                                        (unicode ? " '\t'" : " ';'")));
    ASSERT_EQ(rows.size(), captions.size() + 1);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Name", "Other, \"quoted\""}));
    for (std::size_t i = 0; i < captions.size(); ++i) {
      const std::string text = toolkit::ToUtf8(captions[i]);
      EXPECT_EQ(rows[i + 1], (std::vector<std::string>{text, std::string("\r\n").append(text)}));
    }
  }
}

TEST_F(ReaderTest, LibreOfficeReadsTheRtfTexts) {
  // The test is skipped when soffice is not on the PATH.
  if (std::system("command -v soffice >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "LibreOffice is not installed: the RTF export is not read back";
  Add({u"Plain"});
  Add({u"\u00C9t\u00E9 \u4E2D\u6587"});
  const fs::path rtf = Write("table.rtf", tree->ContentToRTF(tstAll));
  // The conversion writes table.txt into the folder. If it fails, the file is missing, text is
  // empty, and the expectations print that.
  RunCommand("cd " + folder.string() + " && soffice --headless --convert-to 'txt:Text (encoded):UTF8' " + rtf.string() + " >/dev/null 2>&1");
  std::ifstream in(folder / "table.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Plain"), std::string::npos) << text;
  // The UTF-8 encoding of the second node's text.
  EXPECT_NE(text.find("\xC3\x89t\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87"), std::string::npos) << text;
}

}  // namespace
