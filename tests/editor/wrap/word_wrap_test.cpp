/*
 * Tests the word wrap plug-in against FakeEditor, which supplies the lines, the width in
 * characters, the word break characters and the widening of wide glyphs. Wrap holds one reference
 * to the plug-in for its scope and lists the length of every row. The tests cover how single lines
 * split into rows and how buffer and display positions map both ways. They check that the Note
 * calls rewrap only changed lines and report the change in row count. A zero or very large width
 * is covered too.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/wrap/word_wrap.h"

namespace word_wrap_test {

namespace {

using editor::BufferPos;
using editor::DisplayPos;
using editor::TCodeEditStringList;
using editor::TCodeWordWrapPlugin;
using toolkit::String;

// An editor as word wrap sees it: blanks and punctuation break words, and
// characters from U+3000 up are two cells wide, but for the halves of
// surrogate pairs.
class FakeEditor : public toolkit::Object, public editor::WordWrapOwner {
 public:
  // The line list gets Widen as its callback, which widens text the same way ExpandAtWideGlyphs
  // does.
  explicit FakeEditor(int width) : lines({this, &FakeEditor::Widen}), width(width) {}
  const TCodeEditStringList& Lines() const override { return lines; }
  int CharsInWindow() const override { return width; }
  bool IsWordBreakChar(char16_t c) const override { return c == u' ' || c == u'\t' || c == u',' || c == u'.'; }
  bool ExpandAtWideGlyphs(toolkit::StringView expanded, String& filled) const override {
    // Each text wrap asks to expand is recorded, so tests can see which lines were built.
    expanded_.emplace_back(expanded);
    return WidenText(expanded, filled);
  }
  bool Widen(toolkit::StringView expanded, String& filled) { return WidenText(expanded, filled); }
  static bool WidenText(toolkit::StringView expanded, String& filled) {
    String result;
    for (char16_t c : expanded) {
      // A filler goes before each character from U+3000 up, surrogate halves excepted, so that
      // character takes two cells.
      if (c >= u'\x3000' && (c < u'\xD800' || c > u'\xDFFF')) result += editor::kWideGlyphFiller;
      result += c;
    }
    // Nothing widened: returns false and leaves filled alone.
    if (result.size() == expanded.size()) return false;
    filled = result;
    return true;
  }

  // The texts wrap has built, and forgetting them.
  std::vector<String> Built() {
    std::vector<String> built;
    built.swap(expanded_);
    return built;
  }

  TCodeEditStringList lines;
  int width;

 private:
  // mutable because the const ExpandAtWideGlyphs appends to it.
  mutable std::vector<String> expanded_;
};

// The plug-in as the editor holds it: one reference for its lifetime.
class Wrap {
 public:
  // The one reference is taken here and released in the destructor; copying is deleted so it is
  // released only once.
  explicit Wrap(FakeEditor& editor) : plugin_(new TCodeWordWrapPlugin(&editor)) { plugin_->AddRef(); }
  ~Wrap() { plugin_->Release(); }
  Wrap(const Wrap&) = delete;
  Wrap& operator=(const Wrap&) = delete;
  TCodeWordWrapPlugin* operator->() const { return plugin_; }
  std::vector<int> Rows() const {
    std::vector<int> rows;
    // Rows are numbered from 1 to TotalRows.
    for (int row = 1; row <= plugin_->TotalRows(); ++row) rows.push_back(plugin_->LengthOfRow(row));
    return rows;
  }

 private:
  TCodeWordWrapPlugin* plugin_;
};

struct WrapCase {
  const char* what;
  int width;
  int tabWidth;
  String line;
  std::vector<int> rows;
};

TEST(WordWrap, LinesBreakBeforeWordBreaksElseHard) {
  // Row lengths count cells: a wide glyph takes 2 with its filler, so at width 5 two glyphs fill 4
  // and the third starts a new row.
  const WrapCase cases[] = {
      {"three words: the blank at 9 starts the second row", 10, 8, u"AAAA BBBB CCCC", {9, 5}},
      {"no break characters", 10, 8, u"abcdefghijklmnopqrstuvwxy", {10, 10, 5}},
      {"a break at the candidate end keeps the full row", 10, 8, u"abcdefghij klm", {10, 4}},
      {"a break too near the row start is not taken", 10, 8, u"ab cdefghijklmn", {10, 5}},
      {"an empty line has one empty row", 10, 8, u"", {0}},
      {"a line as wide as the area", 10, 8, u"abcdefghij", {10}},
      {"a wide glyph whose filler would end the row moves with it", 10, 8, u"abcdefghi\x4E2Dz", {9, 3}},
      {"wide glyphs only", 5, 8, u"\x4E2D\x4E2D\x4E2D\x4E2D", {4, 4}},
      {"tabs count their columns", 10, 4, u"a\tb\tc\td", {10, 3}},
      {"width 1", 1, 8, u"abc", {1, 1, 1}},
      {"a surrogate pair at the row end begins the next row", 10, 8, u"aaaaaaaaa\xD83D\xDE00" u"bbbb", {9, 6}},
      {"pairs only", 3, 8, u"\xD83D\xDE00\xD83D\xDE00\xD83D\xDE00", {2, 2, 2}},
      {"a pair wider than the row stays whole", 1, 8, u"\xD83D\xDE00" u"a", {2, 1}},
      {"a pair after a wide glyph", 5, 8, u"ab\x4E2D\xD83D\xDE00", {4, 2}},
  };
  for (const WrapCase& c : cases) {
    FakeEditor editor(c.width);
    editor.lines.SetTabWidth(c.tabWidth);
    editor.lines.Add(c.line);
    Wrap wrap(editor);
    EXPECT_EQ(wrap.Rows(), c.rows) << c.what;
  }
  FakeEditor editor(10);
  Wrap wrap(editor);
  EXPECT_EQ(wrap->MaxRowLength(), 10);
  EXPECT_EQ(wrap->MinRowLength(), 7);
}

TEST(WordWrap, PositionsConvertBothWays) {
  FakeEditor editor(10);
  editor.lines.SetText(u"AAAA BBBB CCCC\nshort\n");
  Wrap wrap(editor);
  ASSERT_EQ(wrap.Rows(), (std::vector<int>{9, 5, 5, 0}));
  struct Case {
    BufferPos buffer;
    DisplayPos display;
  };
  const Case both[] = {
      {{1, 1}, {1, 1}}, {{9, 1}, {9, 1}}, {{10, 1}, {1, 2}}, {{14, 1}, {5, 2}},
      {{15, 1}, {6, 2}},  // just behind the line's end
      {{3, 2}, {3, 3}}, {{1, 3}, {1, 4}},
      {{4, 5}, {4, 6}},  // beyond the wrapped lines
  };
  for (const Case& c : both) {
    EXPECT_EQ(wrap->ToDisplayPosition(c.buffer), c.display) << c.buffer.Char << "," << c.buffer.Line;
    EXPECT_EQ(wrap->ToBufferPosition(c.display), c.buffer) << c.display.Column << "," << c.display.Row;
  }
  // Columns past a row's end stop one behind it; on a line's last row one
  // behind the widest row.
  EXPECT_EQ(wrap->ToBufferPosition({30, 1}), (BufferPos{10, 1}));
  EXPECT_EQ(wrap->ToBufferPosition({30, 2}), (BufferPos{20, 1}));
  EXPECT_EQ(wrap->ToDisplayPosition({20, 2}), (DisplayPos{20, 3}));
}

TEST(WordWrap, ChangedLinesAloneAreWrappedAgain) {
  FakeEditor editor(10);
  editor.lines.SetText(u"one\nAAAA BBBB CCCC\nthree");
  Wrap wrap(editor);
  EXPECT_EQ(wrap->TotalRows(), 4);

  editor.lines.Insert(1, u"abcdefghijklmnopqrstuvwxy");
  editor.Built();
  // The new 25-character line wraps into 3 rows, the count returned, and Built shows only that
  // line was expanded.
  EXPECT_EQ(wrap->NoteLinesInserted(1, 1), 3);
  EXPECT_EQ(editor.Built(), std::vector<String>{u"abcdefghijklmnopqrstuvwxy"});
  EXPECT_EQ(wrap.Rows(), (std::vector<int>{3, 10, 10, 5, 9, 5, 5}));

  editor.lines.Put(2, u"x");
  EXPECT_EQ(wrap->NoteLinesReplaced(2, 1), -1);
  EXPECT_EQ(wrap.Rows(), (std::vector<int>{3, 10, 10, 5, 1, 5}));

  editor.lines.RemoveLines(0, 2);
  // Removing "one" (1 row) and the long line (3 rows) removes 4 rows.
  EXPECT_EQ(wrap->NoteLinesDeleted(0, 2), 4);
  EXPECT_EQ(wrap.Rows(), (std::vector<int>{1, 5}));
  EXPECT_EQ(wrap->ToBufferPosition({1, 2}), (BufferPos{1, 2}));

  editor.Built();
  wrap->NoteDisplayChange();
  // With nothing changed, a display change keeps the two rows.
  EXPECT_EQ(wrap->TotalRows(), 2);
  editor.width = 3;
  wrap->NoteDisplayChange();
  // At width 3, x keeps one row and three splits into 3 and 2.
  EXPECT_EQ(wrap.Rows(), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(editor.Built(), std::vector<String>{u"three"});  // the line that fits is not built
}

// Edits at random places, each told to the plug-in, end in the rows of a
// fresh wrap of the same lines.
TEST(WordWrap, NotedEditsMatchAWholeRewrap) {
  // The fixed seed makes the 300 edits the same on every run.
  std::mt19937 random(108);
  auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  FakeEditor editor(12);
  Wrap wrap(editor);
  const String words[] = {u"alpha", u"be", u"\x4E2D\x6587", u"\t", u"gamma,delta", u" ", u"epsilonzetaeta"};
  for (int step = 0; step < 300; ++step) {
    String text;
    for (int n = pick(8); n > 0; --n) text += words[pick(7)];
    const int count = editor.lines.Count();
    switch (pick(3)) {
      case 0: {
        const int at = pick(count + 1);
        editor.lines.Insert(at, text);
        wrap->NoteLinesInserted(at, 1);
        break;
      }
      case 1:
        if (count > 0) {
          const int at = pick(count);
          editor.lines.Put(at, text);
          wrap->NoteLinesReplaced(at, 1);
        }
        break;
      case 2:
        if (count > 0) {
          const int at = pick(count);
          // Deletes 1 to 3 lines, never past the last line.
          const int lines = 1 + pick(std::min(3, count - at));
          editor.lines.RemoveLines(at, lines);
          wrap->NoteLinesDeleted(at, lines);
        }
        break;
    }
  }
  // A new plug-in wraps the final lines from scratch; the noted one must match its rows and where
  // each line starts.
  Wrap fresh(editor);
  EXPECT_EQ(wrap.Rows(), fresh.Rows());
  for (int line = 1; line <= editor.lines.Count(); ++line)
    ASSERT_EQ(wrap->ToDisplayPosition({1, line}), fresh->ToDisplayPosition({1, line}));
}

TEST(WordWrap, NeedsAnOwnerAndRowsInRange) {
  try {
    // The constructor throws when no owner is given.
    new TCodeWordWrapPlugin(nullptr);
    ADD_FAILURE() << "no owner was taken";
  } catch (const toolkit::Exception& error) {
    EXPECT_EQ(error.Message(), u"Owner of TCodeWordWrapPlugin must be a TCustomCodeEdit");
  }
  FakeEditor editor(10);
  editor.lines.Add(u"x");
  Wrap wrap(editor);
  // The list has one row, so 0 and 2 both lie outside 1 to TotalRows.
  for (int row : {0, 2}) {
    try {
      wrap->LengthOfRow(row);
      ADD_FAILURE() << "row " << row;
    } catch (const toolkit::ListError& error) {
      EXPECT_EQ(error.Message(), u"List index out of bounds (" + toolkit::FormatText(u"%d", row) + u")");
    }
  }
}

TEST(WordWrap, NoWidthMeansNoRows) {
  FakeEditor editor(0);
  editor.lines.SetText(u"a\nb");
  Wrap wrap(editor);
  // Width 0 makes no rows at all, and inserting a line adds none.
  EXPECT_EQ(wrap->TotalRows(), 0);
  editor.lines.Add(u"c");
  EXPECT_EQ(wrap->NoteLinesInserted(2, 1), 0);
  // With no rows, a buffer position maps to the same numbers on display.
  EXPECT_EQ(wrap->ToDisplayPosition({2, 3}), (DisplayPos{2, 3}));
  editor.width = 100000;  // wider than a row length holds
  wrap->NoteDisplayChange();
  // The row length is capped at 65535 however wide the window.
  EXPECT_EQ(wrap->MaxRowLength(), 65535);
  EXPECT_EQ(wrap.Rows(), (std::vector<int>{1, 1, 1}));
}

}  // namespace

}  // namespace word_wrap_test
