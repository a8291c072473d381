// The header's columns: main column, removal, the position array, width
// sharing, fixed-area limits, auto-size and the header stream.
#include <gtest/gtest.h>

#include "tests/treeview/tree_fixture.h"
#include "toolkit/core/stream.h"
#include "treeview/header/lt_header.h"
#include "treeview/model/lazy_tree_error.h"

namespace header_columns_test {

using namespace treeview;

namespace {

// Adds columns 50 pixels wide by default. Widths() lists the widths in index order, not position
// order.
class HeaderTest : public TreeTest {
 protected:
  TLTHeader& Header() { return tree->Header(); }
  TLazyTreeColumns& Columns() { return Header().Columns(); }
  void AddColumns(int count, int width = 50) {
    for (int i = 0; i < count; ++i) Columns().Add()->SetWidth(width);
  }
  std::vector<int> Widths() {
    std::vector<int> widths;
    for (int i = 0; i < Columns().Count(); ++i) widths.push_back(Columns()[i]->Width());
    return widths;
  }
};

TEST_F(HeaderTest, NewColumnsHaveTheirDefaultsAndAreAppended) {
  // A tree without columns has no main column; adding the first one makes column 0 the main
  // column.
  EXPECT_EQ(Header().MainColumn(), NoColumn);
  AddColumns(3);
  TLazyTreeColumn* column = Columns()[2];
  EXPECT_EQ(column->Position(), 2u);
  EXPECT_EQ(column->Options(), kDefaultColumnOptions);
  EXPECT_EQ(column->MinWidth(), 10);
  EXPECT_EQ(column->MaxWidth(), 10000);
  // Column 2 starts after two 50-pixel columns, at 100.
  EXPECT_EQ(column->Left(), 100);
  EXPECT_EQ(Header().MainColumn(), 0);
  column->SetText(u"\u4e2d");
  EXPECT_EQ(column->DisplayName(), u"Column 2");
  Columns()[0]->SetText(u"Name");
  EXPECT_EQ(Columns()[0]->DisplayName(), u"Name");
}

TEST_F(HeaderTest, TheMainColumnStaysWithinTheColumns) {
  AddColumns(3);
  // SetMainColumn clamps: 7 becomes the last index, 2, and -4 becomes 0.
  Header().SetMainColumn(7);
  EXPECT_EQ(Header().MainColumn(), 2);
  Header().SetMainColumn(-4);
  EXPECT_EQ(Header().MainColumn(), 0);
  // Removing the main column, or one before it, leaves a valid main column.
  Header().SetMainColumn(2);
  // Trace: main is 2, and deleting column 0 shifts it to 1. Deleting column 1 removes the main
  // column itself, leaving 0. Deleting the last column leaves NoColumn.
  Columns().Delete(0);
  EXPECT_EQ(Header().MainColumn(), 1);
  Columns().Delete(1);
  EXPECT_EQ(Header().MainColumn(), 0);
  Columns().Delete(0);
  EXPECT_EQ(Header().MainColumn(), NoColumn);
}

TEST_F(HeaderTest, RemovingAColumnClosesTheGapInThePositions) {
  AddColumns(4);
  Columns()[2]->SetPosition(0);  // 2, 0, 1, 3
  Columns()[3]->SetPosition(0);  // 3, 2, 0, 1
  Columns()[1]->SetPosition(1);  // 3, 1, 2, 0
  Columns()[0]->SetPosition(2);  // 3, 1, 0, 2
  ASSERT_EQ(Columns().PositionToIndex(), (std::vector<int>{3, 1, 0, 2}));
  // Index 1 is shown second. Removing it leaves the old columns 3, 0 and 2, renumbered 2, 0 and 1
  // in that display order.
  Columns().Delete(1);
  EXPECT_EQ(Columns().PositionToIndex(), (std::vector<int>{2, 0, 1}));
  // Column 2 (formerly 3) is first, so column 0 follows it at 50.
  EXPECT_EQ(Columns()[2]->Left(), 0);
  EXPECT_EQ(Columns()[0]->Left(), 50);
  // x 60 falls in column 0 (50–100). x 160 lies past the 150-pixel total, so no column is hit.
  EXPECT_EQ(Columns().ColumnAtPoint({60, 5}, false), 0);
  EXPECT_EQ(Columns().ColumnAtPoint({160, 5}, false), InvalidColumn);
}

TEST_F(HeaderTest, StoredColumnIndexesFollowARemoval) {
  AddColumns(4);
  Header().SetSortColumn(3);
  Header().SetAutoSizeIndex(1);
  Columns().Delete(1);
  // The sort column 3 moves down to 2. The auto-size index pointed at the removed column and is
  // cleared.
  EXPECT_EQ(Header().SortColumn(), 2);
  EXPECT_EQ(Header().AutoSizeIndex(), NoColumn);
}

TEST_F(HeaderTest, AWidthChangeIsSharedPixelByPixel) {
  AddColumns(3, 100);
  const TLTColumnOptions resizable{coResizable};
  // DistributeColumnWidth(delta, first, last, options) returns the change it applied. 7 over three
  // columns gives 3, 2 and 2, with the spare pixel on column 0.
  EXPECT_EQ(Columns().DistributeColumnWidth(7, 0, 2, resizable), 7);
  EXPECT_EQ(Widths(), (std::vector<int>{103, 102, 102}));
  EXPECT_EQ(Columns().DistributeColumnWidth(1, 0, 2, resizable), 1);
  // The single pixel goes to column 1 here, not column 0.
  EXPECT_EQ(Widths(), (std::vector<int>{103, 103, 102}));
  Columns()[0]->SetMaxWidth(110);
  Columns()[1]->SetMaxWidth(105);
  Columns()[2]->SetMaxWidth(104);
  // Only 7 + 2 + 2 = 11 pixels fit under the new maximums, so 11 is returned and each column stops
  // at its maximum.
  EXPECT_EQ(Columns().DistributeColumnWidth(100, 0, 2, resizable), 11);
  EXPECT_EQ(Widths(), (std::vector<int>{110, 105, 104}));
  EXPECT_EQ(Columns().DistributeColumnWidth(-9, 0, 2, resizable), -9);
  // −9 is split evenly, −3 for each column.
  EXPECT_EQ(Widths(), (std::vector<int>{107, 102, 101}));
}

TEST_F(HeaderTest, TheFixedAreaKeepsWithinItsShareOfTheWidth) {
  tree->SetBounds(0, 0, 400, 200);
  tree->HandleNeeded();
  AddColumns(3, 300);
  Columns()[0]->SetOptions(Columns()[0]->Options() | TLTColumnOptions{coFixed});
  Columns()[1]->SetOptions(Columns()[1]->Options() | TLTColumnOptions{coFixed});
  const int client = tree->ClientWidth();
  Header().FixedAreaConstraints().SetMaxWidthPercent(50);
  // The two fixed 300-pixel columns shrink so that their sum is client/2. An odd pixel goes to
  // column 0, and the non-fixed column 2 keeps 300.
  EXPECT_EQ(Columns().FixedAreaWidth(), client / 2);
  EXPECT_EQ(Columns()[0]->Width(), Columns()[1]->Width() + (client / 2) % 2);
  EXPECT_EQ(Columns()[2]->Width(), 300);
  // A minimum above the maximum raises the maximum.
  Header().FixedAreaConstraints().SetMinWidthPercent(60);
  EXPECT_EQ(Header().FixedAreaConstraints().MaxWidthPercent(), 60);
  EXPECT_EQ(Columns().FixedAreaWidth(), client * 60 / 100);
}

TEST_F(HeaderTest, TheAutoSizeColumnTakesTheRemainingWidth) {
  tree->SetBounds(0, 0, 300, 100);
  AddColumns(3, 60);
  // Index 9 lies beyond the three columns, yet the checks expect column 2 to take the remaining
  // width.
  Header().SetAutoSizeIndex(9);
  Header().SetOptions(Header().Options() | TLTHeaderOptions{hoAutoResize});
  // 300 − 60 − 60 = 180. After column 0 grows to 100, 300 − 100 − 60 = 140.
  EXPECT_EQ(Columns()[2]->Width(), 300 - 120);
  Columns()[0]->SetWidth(100);
  EXPECT_EQ(Columns()[2]->Width(), 300 - 160);
}

TEST_F(HeaderTest, HeightsStayWithinTheirLimits) {
  Header().SetDefaultHeight(5);
  // A default height of 5 is raised to 10, and negative minimum and maximum heights become 0.
  EXPECT_EQ(Header().DefaultHeight(), 10);
  Header().SetMinHeight(-3);
  EXPECT_EQ(Header().MinHeight(), 0);
  Header().SetMaxHeight(-1);
  EXPECT_EQ(Header().MaxHeight(), 0);
}

TEST_F(HeaderTest, SpringColumnsShareTheChangeOfTheTreesWidth) {
  AddColumns(3, 100);
  Columns()[0]->SetOptions(Columns()[0]->Options() | TLTColumnOptions{coAutoSpring});
  Columns()[2]->SetOptions(Columns()[2]->Options() | TLTColumnOptions{coAutoSpring});
  Header().SetOptions(Header().Options() | TLTHeaderOptions{hoAutoSpring});
  // The first resize sets the width the spring columns share from. Going from 200 to 241 gives
  // each spring column 20 pixels, with the odd pixel kept as a half each.
  tree->SetBounds(0, 0, 200, 100);
  tree->SetBounds(0, 0, 241, 100);
  EXPECT_EQ(Widths(), (std::vector<int>{120, 100, 120}));
  tree->SetBounds(0, 0, 242, 100);  // half a pixel each is kept for later
  // 242 − 200 = 42 in all, so with the kept halves each spring column is now 21 wider: 121.
  EXPECT_EQ(Widths(), (std::vector<int>{121, 100, 121}));
}

TEST_F(HeaderTest, TheHeaderStreamRoundTrips) {
  AddColumns(3, 70);
  // A caption with non-ASCII characters, and a position change, so the round trip covers encoding
  // and the position array.
  Columns()[1]->SetText(u"Größe \u4e2d");
  Columns()[1]->SetHint(u"hint");
  Columns()[2]->SetPosition(0);
  Columns()[0]->SetOptions(Columns()[0]->Options() | TLTColumnOptions{coUseCaptionAlignment});
  Columns()[0]->SetCaptionAlignment(taCenter);
  Header().SetMainColumn(1);
  Header().SetSortColumn(2);
  Header().SetSortDirection(sdDescending);
  Header().Font().SetName(u"Fönt");
  Header().FixedAreaConstraints().SetMaxWidthPercent(40);
  toolkit::MemoryStream stream;
  Header().WriteHeaderStream(stream);

  TBaseLazyTree other(nullptr);
  stream.SetPosition(0);
  other.Header().ReadHeaderStream(stream);
  // The reader must consume exactly the bytes written.
  EXPECT_EQ(stream.Position(), stream.Size());
  EXPECT_TRUE(other.Header().Columns().Equals(Columns()));
  EXPECT_EQ(other.Header().MainColumn(), 1);
  EXPECT_EQ(other.Header().SortColumn(), 2);
  EXPECT_EQ(other.Header().SortDirection(), sdDescending);
  EXPECT_EQ(other.Header().Font().Name(), u"Fönt");
  EXPECT_EQ(other.Header().FixedAreaConstraints().MaxWidthPercent(), 40);
}

TEST_F(HeaderTest, DamagedHeaderStreamsFailCleanly) {
  AddColumns(2);
  toolkit::MemoryStream whole;
  Header().WriteHeaderStream(whole);
  // Every shortened copy fails with the tree's error and leaves a usable header.
  for (std::int64_t size = 0; size < whole.Size(); size += 7) {
    toolkit::MemoryStream part;
    part.WriteBuffer(whole.Memory(), size);
    part.SetPosition(0);
    TBaseLazyTree other(nullptr);
    // Every prefix must fail with ELazyTreeError, and adding a column afterwards shows the header
    // is still usable.
    EXPECT_THROW(other.Header().ReadHeaderStream(part), ELazyTreeError) << size;
    other.Header().Columns().Add();
  }
  // A column count far beyond the bytes present.
  toolkit::MemoryStream huge;
  const std::int32_t numbers[] = {-1, 6, 0x7FFFFFFF};
  // Only these twelve bytes follow, far fewer than the column count in them asks for.
  huge.WriteBuffer(numbers, sizeof numbers);
  huge.SetPosition(0);
  EXPECT_THROW(Header().ReadHeaderStream(huge), ELazyTreeError);
}

TEST_F(HeaderTest, AStreamWithoutMarkerIsReadAsTheOldestVersion) {
  toolkit::MemoryStream stream;
  auto put = [&](std::int32_t value) { stream.WriteBuffer(&value, 4); };
  // Caption length 1, followed by two bytes for its single UTF-16 character, then a zero length.
  put(1);  // one column
  put(1);
  stream.WriteBuffer("A\0", 2);
  put(0);
  for (std::int32_t value : {80, 10, 1000, 0, -1, 0, 4, 3, 0, 0xFF}) put(value);
  put(0);  // its position
  for (std::int32_t value : {0, static_cast<std::int32_t>(0xF0F0F0), 30, 0, 0, 0, -12}) put(value);
  put(0);  // empty font name
  put(0);
  put(0);
  stream.SetPosition(0);
  Header().ReadHeaderStream(stream);
  ASSERT_EQ(Columns().Count(), 1);
  EXPECT_EQ(Columns()[0]->Text(), u"A");
  EXPECT_EQ(Columns()[0]->Width(), 80);
  // The options word was written as 0xFF, and the read result is expected with bit 0x10 cleared.
  EXPECT_EQ(Columns()[0]->Options().ToBits(), 0xFFu & ~0x10u);
  // The column's colour is expected to be the tree's own colour.
  EXPECT_EQ(Columns()[0]->Color(), tree->GetColor());
  EXPECT_EQ(stream.Position(), stream.Size());
}

// An old stream (no marker): 48-byte column records, then the positions and
// the header's own values.
toolkit::MemoryStream OldHeaderStream(int columns) {
  toolkit::MemoryStream stream;
  auto put = [&](std::int32_t value) { stream.WriteBuffer(&value, 4); };
  put(columns);
  for (int i = 0; i < columns; ++i) {
    put(0);
    put(0);
    for (std::int32_t value : {40, 10, 1000, 0, -1, 0, 4, 3, 0, 0xFF}) put(value);
  }
  for (int i = 0; i < columns; ++i) put(i);
  for (std::int32_t value : {-1, 0, 20, 0, 0, 0, -12, 0, 0, 0}) put(value);
  stream.SetPosition(0);
  return stream;
}

TEST_F(HeaderTest, OldStreamsLoadWithAnyNumberOfColumns) {
  // Counts on both sides of 5 and 6, each of which must be read to the last byte.
  for (int count : {1, 5, 6, 10}) {
    TBaseLazyTree other(nullptr);
    toolkit::MemoryStream stream = OldHeaderStream(count);
    other.Header().ReadHeaderStream(stream);
    EXPECT_EQ(other.Header().Columns().Count(), count);
    EXPECT_EQ(stream.Position(), stream.Size()) << count;
  }
}

// The low byte of a kind is taken, but only one the kind has.
TEST_F(HeaderTest, KindsBeyondTheirMembersAreRefused) {
  const struct {
    std::int64_t offset;
    std::int32_t value;
    bool loads;
  } cases[] = {
      {24, 1, true},        // the column's style: owner-drawn
      {24, 2, false},       //   no third style
      {32, 0x103, true},    // the layout: the low byte is glyph bottom
      {32, 4, false},       //   no fifth layout
      {44, 3, true},        // the reading order: right to left, reading only
      {44, 0x7F, false},
      {72, 2, true},        // the header's style: plates
      {72, 3, false},
      {88, 2, true},        // the font's pitch: fixed
      {88, 9, false},
  };
  // Each case overwrites one 4-byte word of a fresh one-column stream. 0x103 loads because only
  // its low byte, 3, is taken.
  for (const auto& c : cases) {
    toolkit::MemoryStream stream = OldHeaderStream(1);
    stream.SetPosition(c.offset);
    stream.WriteBuffer(&c.value, 4);
    stream.SetPosition(0);
    TBaseLazyTree other(nullptr);
    if (c.loads)
      EXPECT_NO_THROW(other.Header().ReadHeaderStream(stream)) << c.offset;
    else
      EXPECT_THROW(other.Header().ReadHeaderStream(stream), ELazyTreeError) << c.offset;
  }
}

TEST_F(HeaderTest, AFailureAmongTheColumnsLeavesTheColumnsAsTheyWere) {
  AddColumns(2);
  toolkit::MemoryStream stream = OldHeaderStream(3);
  // The second column's caption claims more characters than there are bytes.
  const std::int32_t huge = 0x10000000;
  // Offset 4 + 48 skips the count and the first record, landing on the first word of the second
  // column's record.
  stream.SetPosition(4 + 48);
  stream.WriteBuffer(&huge, 4);
  stream.SetPosition(0);
  EXPECT_THROW(Header().ReadHeaderStream(stream), ELazyTreeError);
  // The two columns from before survive, and the update count is back to 0 after the failure.
  EXPECT_EQ(Columns().Count(), 2);
  EXPECT_EQ(Columns().UpdateCount(), 0);
  // Positions follow widths again.
  Columns()[0]->SetWidth(60);
  // Column 1's left edge follows column 0's new width.
  EXPECT_EQ(Columns()[1]->Left(), 60);
}

}  // namespace

namespace {

TEST_F(HeaderTest, ScrollingAColumnIntoViewBringsItsEdgeInside) {
  // Without columns, and for the invalid index 7, the call returns false.
  EXPECT_FALSE(tree->ScrollColumnIntoView(0, false));  // no columns
  AddColumns(4, 120);
  tree->SetBounds(0, 0, 200, 100);
  tree->HandleNeeded();
  tree->UpdateRanges();
  EXPECT_FALSE(tree->ScrollColumnIntoView(7, false));
  EXPECT_TRUE(tree->ScrollColumnIntoView(0, false));  // valid, nothing to move
  EXPECT_EQ(tree->EffectiveOffsetX(), 0);
  // Columns are 120 wide, so column 2 spans 240–360 in the content.
  EXPECT_TRUE(tree->ScrollColumnIntoView(2, false));
  // Its right edge (360 in the content) at the client's right edge.
  EXPECT_EQ(tree->EffectiveOffsetX(), 360 - tree->ClientWidth());
  // Scrolling back to column 0 returns the offset to 0.
  tree->ScrollColumnIntoView(0, false);
  EXPECT_EQ(tree->EffectiveOffsetX(), 0);
}

}  // namespace

}  // namespace header_columns_test
