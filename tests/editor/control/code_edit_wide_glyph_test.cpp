// Glyphs wider than one cell (here the CJK range, two cells on the headless
// backend, and one range three cells wide) take a column for each of their
// cells: in painting, caret moves, mouse hits, the selection in its three
// modes, column blocks, word wrap and the gutter. The caret never stops
// between a glyph's cells.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "code_edit_fixture.h"
#include "toolkit/graphics/bitmap.h"
#include "toolkit/headless/glyph_widths.h"
#include "toolkit/headless/headless_backend.h"

namespace code_edit_wide_glyph_test {

using namespace editor;
using toolkit::headless::DrawCall;

namespace {

class WideGlyphTest : public CodeEditTest {
 protected:
  void SetUp() override {
    CodeEditTest::SetUp();
    cell = edit->CharWidth();
    // 中, 文 and the rest two cells; ⺀ (U+2E80) a pixel more, so three.
    toolkit::headless::SetGlyphWidths({{0x3000, 0x9FFF, 2 * cell}, {0x2E80, 0x2EFF, 2 * cell + 1}});
    edit->SetTabWidth(4);
  }
  void TearDown() override {
    toolkit::headless::SetGlyphWidths({});
    CodeEditTest::TearDown();
  }

  int CaretColumn() const { return edit->BufferToDisplayPos(edit->CaretXY()).Column; }
  // The client x of a column's left edge, and the y inside a screen row.
  int X(int column) const { return edit->Gutter().Width() + 2 + (column - 1) * cell; }
  int Y(int row) const { return (row - 1) * edit->LineHeight() + 1; }
  void Click(int x, int y) {
    edit->Perform(toolkit::msg::LButtonDown, toolkit::mkLButton, toolkit::PackPoint(x, y));
    edit->Perform(toolkit::msg::LButtonUp, 0, toolkit::PackPoint(x, y));
  }
  // The text runs painted into a fresh bitmap.
  std::vector<DrawCall> PaintedRuns() {
    bitmap.SetSize(edit->ClientWidth(), edit->ClientHeight());
    backend->OffscreenDrawing().clear();
    edit->PaintTo(bitmap.GetCanvas());
    std::vector<DrawCall> runs;
    for (const DrawCall& call : backend->OffscreenDrawing())
      if (call.op == "ExtTextOut" && call.points[0].x >= edit->Gutter().Width()) runs.push_back(call);
    return runs;
  }
  static int Advance(const DrawCall& run) { return std::accumulate(run.advances.begin(), run.advances.end(), 0); }

  int cell = 0;
  toolkit::Bitmap bitmap;
};

struct MoveCase {
  const char* name;
  const char* before;
  TCodeEditorCommand command;
  const char* after;
  int column;  // the caret's display column after
};

const MoveCase kMoves[] = {
    {"right over a glyph at the start", "|中ab", ecRight, "中|ab", 3},
    {"left back over it", "中|ab", ecLeft, "|中ab", 1},
    {"right over a glyph in the middle", "a|中b", ecRight, "a中|b", 4},
    {"to the end of a line ending in glyphs", "|ab中文", ecLineEnd, "ab中文|", 7},
    {"the brief's line to its end", "|?. \"中文ab\";", ecLineEnd, "?. \"中文ab\";|", 13},
    {"down onto a glyph's second cell lands after it", "a|bcd\n中文", ecDown, "abcd\n中|文", 3},
    {"down onto a glyph's first cell lands before it", "ab|cd\n中文", ecDown, "abcd\n中|文", 3},
    {"up from after a glyph keeps the column", "abcd\n中|文", ecUp, "ab|cd\n中文", 3},
    {"down to the end of a shorter line of glyphs", "abcde|f\n中文x", ecDown, "abcdef\n中文x|", 6},
    {"a tab after glyphs reaches the next tab stop", "|中中中\tx", ecLineEnd, "中中中\tx|", 10},
    {"a glyph after a tab", "\t|中x", ecRight, "\t中|x", 7},
    {"a glyph three cells wide", "|⺀x", ecRight, "⺀|x", 4},
    {"selecting takes the glyph whole", "|中ab", ecSelRight, "{中|ab", 3},
};

TEST_F(WideGlyphTest, TheCaretMovesOverAGlyphsCellsAtOnce) {
  for (const MoveCase& c : kMoves) {
    SCOPED_TRACE(c.name);
    Load(c.before);
    edit->RunCommand(c.command);
    EXPECT_EQ(Marked(), c.after);
    EXPECT_EQ(CaretColumn(), c.column);
    EXPECT_EQ(edit->RowColumnToPixels(edit->BufferToDisplayPos(edit->CaretXY())).x, X(c.column));
  }
}

// Every run is drawn inside its box, and the runs of a line end where the
// caret behind its last character stands.
TEST_F(WideGlyphTest, EveryRunFitsItsBoxAndTheLineEndsAtTheCaret) {
  const char* const lines[] = {"中ab", "ab中", "a中b", "\t中\tx", "?. \"中文ab\";", "⺀z"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    Load(std::string(line) + "|");
    const std::vector<DrawCall> runs = PaintedRuns();
    ASSERT_FALSE(runs.empty());
    toolkit::String drawn;
    for (const DrawCall& run : runs) {
      EXPECT_LE(run.points[0].x + Advance(run), run.rect.right) << toolkit::ToUtf8(run.text);
      drawn += run.text;
    }
    toolkit::String shown = toolkit::FromUtf8(line);
    for (char16_t& c : shown)
      if (c == u'\t') c = u' ';
    shown.erase(std::unique(shown.begin(), shown.end(), [](char16_t a, char16_t b) { return a == u' ' && b == u' '; }),
                shown.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end(), [](char16_t a, char16_t b) { return a == u' ' && b == u' '; }),
                drawn.end());
    EXPECT_EQ(toolkit::ToUtf8(drawn), toolkit::ToUtf8(shown));
    EXPECT_EQ(runs.back().points[0].x + Advance(runs.back()), X(CaretColumn()));
  }
}

// The selected glyph is drawn in one run whose box spans both its cells; in
// a column block a glyph is selected as its first cell is.
TEST_F(WideGlyphTest, SelectionsPaintWholeGlyphs) {
  edit->SelectedColor().SetBackground(toolkit::clNavy);
  Load("{中|ab");
  std::vector<DrawCall> runs = PaintedRuns();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(toolkit::ToUtf8(runs[0].text), "中");
  EXPECT_EQ(runs[0].brushColor, toolkit::clNavy);
  EXPECT_EQ(runs[0].rect.right, X(3));
  EXPECT_EQ(runs[1].points[0].x, X(3));

  Load("a{bcd\n中文|x");
  edit->SetActiveSelectionMode(smColumn);
  runs = PaintedRuns();
  std::string second;
  for (const DrawCall& run : runs)
    if (run.points[0].y >= edit->LineHeight())
      second += toolkit::ToUtf8(run.text) + (run.brushColor == toolkit::clNavy ? "*" : "") + " ";
  EXPECT_EQ(second, "中 文* x ");
}

struct BlockCase {
  const char* name;
  const char* text;  // the block from the anchor to the caret
  const char* selected;
  const char* afterDelete;
};

const BlockCase kBlocks[] = {
    {"a block as wide as a glyph", "{abcd\n中|文x", "ab\r\n中", "|cd\n文x"},
    {"a block edge inside a glyph takes the glyph after it", "a{bcd\n中文|x", "bcd\r\n文", "a|\n中x"},
    {"a block over a tab after a glyph", "{abcdef\n中\t|x", "abcd\r\n中\t", "|ef\nx"},
};

TEST_F(WideGlyphTest, ColumnBlocksCountAGlyphAsTwoColumns) {
  for (const BlockCase& c : kBlocks) {
    SCOPED_TRACE(c.name);
    Load(c.text);
    edit->SetActiveSelectionMode(smColumn);
    EXPECT_EQ(toolkit::ToUtf8(edit->SelectedText()), c.selected);
    edit->RunCommand(ecDeleteChar);
    EXPECT_EQ(Marked(), c.afterDelete);
  }
  // Pasted as a column beside a shorter line of glyphs: filled to the column.
  Load("abcd|ef\n中");
  edit->InsertInMode(smColumn, u"X\r\nY", true);
  EXPECT_EQ(Marked(), "abcdXef\n中  Y|");
}

TEST_F(WideGlyphTest, AClickOnAGlyphGoesToItsNearerEdge) {
  Load("中ab");
  struct Hit {
    int x;
    BufferPos caret;
  };
  const Hit hits[] = {{X(1) + cell / 4, {1, 1}},     {X(1) + 3 * cell / 4, {1, 1}}, {X(2) + cell / 4, {2, 1}},
                      {X(2) + 3 * cell / 4, {2, 1}}, {X(3) + 1, {2, 1}},            {X(4) + cell - 1, {4, 1}}};
  for (const Hit& hit : hits) {
    Click(hit.x, Y(1));
    EXPECT_EQ(edit->CaretXY(), hit.caret) << "x " << hit.x;
  }
}

TEST_F(WideGlyphTest, WordWrapAndTheGutterCountTheCells) {
  edit->Gutter().SetShowLineNumbers(true);
  SizeTo(6, 6);
  Load("abcde中f\n中中中中\n\tab|");
  edit->SetWordWrap(true);
  ASSERT_EQ(edit->CharsInWindow(), 6);
  // The glyph does not fit the first row beside "abcde" and moves on whole.
  EXPECT_EQ(edit->RowCount(), 5);
  EXPECT_EQ(edit->BufferToDisplayPos({6, 1}), (DisplayPos{1, 2}));
  EXPECT_EQ(edit->BufferToDisplayPos({7, 1}), (DisplayPos{3, 2}));
  EXPECT_EQ(edit->RowOfLine(2), 3);
  EXPECT_EQ(edit->RowOfLine(3), 5);
  EXPECT_EQ(edit->BufferToDisplayPos(edit->CaretXY()), (DisplayPos{7, 5}));
  edit->MoveCaretCollapse({1, 1});
  edit->RunCommand(ecDown);
  EXPECT_EQ(edit->CaretXY(), (BufferPos{6, 1}));
  edit->RunCommand(ecRight);
  EXPECT_EQ(edit->BufferToDisplayPos(edit->CaretXY()), (DisplayPos{3, 2}));
  edit->RunCommand(ecDown);
  EXPECT_EQ(edit->CaretXY(), (BufferPos{2, 2}));
  // The numbers stand on each line's first row.
  bitmap.SetSize(edit->ClientWidth(), edit->ClientHeight());
  backend->OffscreenDrawing().clear();
  edit->PaintTo(bitmap.GetCanvas());
  std::vector<int> numberRows;
  for (const DrawCall& call : backend->OffscreenDrawing())
    if (call.op == "ExtTextOut" && call.points[0].x < edit->Gutter().Width())
      numberRows.push_back(call.points[0].y / edit->LineHeight() + 1);
  EXPECT_EQ(numberRows, (std::vector<int>{1, 3, 5}));
}

}  // namespace

}  // namespace code_edit_wide_glyph_test
