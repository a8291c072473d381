/*
 * Checks the tab-expansion helpers against tables of lines. An expanded line holds one character
 * per screen column, so its length must match ColumnsOfLine, and whichever routine
 * BestExpandTabsRoutine picks must give the same text as ExpandTabsAny. The column tables map
 * 1-based character indices to 1-based columns and back, with tab stops at 1, 1 + width, 1 + 2 ×
 * width, and so on. A few position helpers are then checked by value.
 */
#include <gtest/gtest.h>

#include "editor/base/positions.h"
#include "editor/text/tab_expansion.h"

namespace tab_column_test {

using namespace editor;

namespace {

// One expansion case. Where expanded is null the text is too long to spell out, so only its length
// and hasTabs are checked.
struct ExpansionCase {
  const char16_t* line;
  int tabWidth;
  const char16_t* expanded;
  bool hasTabs;
};

// "\t" in an expanded line is one blank column the tab covers.
const ExpansionCase kExpansions[] = {
    {u"a\tb", 4, u"a\t\t\tb", true},
    {u"\t", 4, u"\t\t\t\t", true},
    {u"abcd\te", 4, u"abcd\t\t\t\te", true},
    {u"a\t\tb", 4, u"a\t\t\t\t\t\t\tb", true},
    {u"a\tb", 1, u"a b", true},
    {u"a\tb", 0, u"a b", true},
    {u"ab\tc", 3, u"ab\tc", true},
    {u"\tx\t", 3, u"\t\t\tx\t\t", true},
    {u"abc", 4, u"abc", false},
    {u"", 8, u"", false},
    // A wide character is one character here; its filler comes later.
    {u"\u4E2D\tz", 4, u"\u4E2D\t\t\tz", true},
    // A filler standing for a wide character's second cell is a column too.
    {u"\u4E2D\uE000\tz", 4, u"\u4E2D\uE000\t\tz", true},
    {u"a\tb", 65536, nullptr, true},
};

TEST(TabExpansion, EveryRoutineExpandsEachLineAlike) {
  for (const ExpansionCase& c : kExpansions) {
    SCOPED_TRACE(testing::Message() << "width " << c.tabWidth << " line " << toolkit::ToUtf8(c.line));
    // Starts hasTabs at the opposite of the expected value, so the check fails unless the routine
    // writes it.
    bool hasTabs = !c.hasTabs;
    const String expanded = BestExpandTabsRoutine(c.tabWidth)(c.line, c.tabWidth, hasTabs);
    EXPECT_EQ(hasTabs, c.hasTabs);
    if (c.expanded) {
      EXPECT_EQ(expanded, c.expanded);
    }
    EXPECT_EQ(static_cast<int>(expanded.size()), ColumnsOfLine(c.line, c.tabWidth));
    // ExpandTabsAny is compared only from width 2 up; at widths 0 and 1 a tab becomes one space,
    // as the "a b" rows show.
    if (c.tabWidth >= 2) {
      bool anyTabs = false;
      EXPECT_EQ(ExpandTabsAny(c.line, c.tabWidth, anyTabs), expanded);
      EXPECT_EQ(anyTabs, c.hasTabs);
    }
  }
}

TEST(TabExpansion, TheRoutineFollowsTheTabWidth) {
  EXPECT_EQ(BestExpandTabsRoutine(1), &ExpandTabsSingle);
  EXPECT_EQ(BestExpandTabsRoutine(-3), &ExpandTabsSingle);
  EXPECT_EQ(BestExpandTabsRoutine(2), &ExpandTabsPow2);
  EXPECT_EQ(BestExpandTabsRoutine(8), &ExpandTabsPow2);
  // 65536 still takes the power-of-two routine, while 131072 falls to ExpandTabsAny because IsPow2
  // is expected to be false for it.
  EXPECT_EQ(BestExpandTabsRoutine(65536), &ExpandTabsPow2);
  EXPECT_EQ(BestExpandTabsRoutine(3), &ExpandTabsAny);
  EXPECT_EQ(BestExpandTabsRoutine(131072), &ExpandTabsAny);
  for (int n : {1, 0, -2, 6, 131072}) EXPECT_FALSE(IsPow2(n)) << n;
  for (int n : {2, 4, 1024, 65536}) EXPECT_TRUE(IsPow2(n)) << n;
}

TEST(TabExpansion, FindFirstTabCountsWhatComesBefore) {
  std::int32_t count = -1;
  EXPECT_TRUE(FindFirstTab(u"ab\tc\t", count));
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(FindFirstTab(u"abc", count));
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(FindFirstTab(u"\t", count));
  EXPECT_EQ(count, 0);
}

struct ColumnCase {
  const char16_t* line;
  int tabWidth;
  int index;
  int column;
};

// For "a\tb" at width 4 the tab sits at column 2 and covers 2 to 4, so b lands on 5. Index 10 is 7
// past b and gives 12, and any index of 0 or below gives column 1.
const ColumnCase kColumns[] = {
    {u"a\tb", 4, 3, 5},
    {u"a\tb", 4, 10, 12},  // past the end one column each
    {u"a\tb", 4, 2, 2},    // at the tab itself
    {u"a\tb", 4, 1, 1},
    {u"a\tb", 4, 0, 1},
    {u"a\tb", 4, -7, 1},
    {u"a\tb", 1, 3, 3},
    {u"abc", 4, 3, 3},
    {u"abc", 4, 9, 9},
    {u"\t\tx", 4, 3, 9},
    {u"ab\tc", 3, 4, 4},
    {u"abcd\t", 4, 6, 9},
    {u"", 4, 5, 5},
    {u"\u4E2D\uE000\tz", 4, 4, 5},
};

TEST(TabExpansion, CharIndexToColumnTable) {
  for (const ColumnCase& c : kColumns) {
    EXPECT_EQ(CharIndexToColumn(c.index, c.tabWidth, c.line), c.column)
        << toolkit::ToUtf8(c.line) << " width " << c.tabWidth << " index " << c.index;
  }
}

// The reverse of CharIndexToColumn: a column inside a tab gives the
// character after it, also at the end of the line.
TEST(TabExpansion, ColumnToCharIndexTable) {
  struct Case {
    const char16_t* line;
    int tabWidth;
    int column;
    int index;
  };
  // A column inside a tab, such as 3 in "a\tb", gives index 3, the b after it. In "x\t" at width 8
  // the tab covers columns 2 to 8, so columns 4 and 9 both give 3, the index just past the line.
  const Case cases[] = {
      {u"a\tb", 4, 1, 1}, {u"a\tb", 4, 2, 2}, {u"a\tb", 4, 3, 3}, {u"a\tb", 4, 5, 3},
      {u"a\tb", 4, 6, 4}, {u"a\tb", 4, 9, 7}, {u"x\t", 8, 4, 3},  {u"x\t", 8, 9, 3},
      {u"x\t", 8, 12, 6}, {u"abc", 8, 7, 7},   {u"a\tb", 1, 3, 3}, {u"\t", 4, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColumnToCharIndex(c.column, c.tabWidth, c.line), c.index)
        << toolkit::ToUtf8(c.line) << " width " << c.tabWidth << " column " << c.column;
  }
  EXPECT_EQ(PreviousTabStop(1, 4), 1);
  EXPECT_EQ(PreviousTabStop(5, 4), 1);
  EXPECT_EQ(PreviousTabStop(6, 4), 5);
  EXPECT_EQ(ColumnsToNextTabStop(5, 4), 3);
}

// MinPos orders by the second coordinate first and uses the first only on a tie: (9, 2) is smaller
// than (5, 3).
TEST(Positions, MinPosAndClamp) {
  EXPECT_EQ(MinPos(MakeBufferPos(5, 2), MakeBufferPos(1, 3)), MakeBufferPos(5, 2));
  EXPECT_EQ(MinPos(MakeBufferPos(5, 3), MakeBufferPos(9, 2)), MakeBufferPos(9, 2));
  EXPECT_EQ(MinPos(MakeBufferPos(4, 2), MakeBufferPos(3, 2)), MakeBufferPos(3, 2));
  EXPECT_EQ(ClampInt(5, 2, 256), 5);
  EXPECT_EQ(ClampInt(1, 2, 256), 2);
  EXPECT_EQ(ClampInt(1000, 2, 256), 256);
  std::int32_t a = 1, b = 2;
  SwapInts(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(MakeDisplayPos(3, 4), (DisplayPos{3, 4}));
}

}  // namespace

}  // namespace tab_column_test
