// Copies of columns: a header, a tree or a column collection assigned from
// another, and the width limits through every copy and both stored forms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/treeview/header/header_stream_replay.h"
#include "toolkit/core/filer.h"
#include "toolkit/core/stream.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace column_copies_test {

using namespace treeview;

namespace {

// Each SetUp makes a fresh source and target tree. The tests call SetUp again inside their loops
// to start each case over.
class ColumnCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    toolkit::headless::Install();
    source = std::make_unique<TLazyStringTree>(nullptr);
    target = std::make_unique<TLazyStringTree>(nullptr);
  }
  // Source() and Target() re-read the header through the unique_ptr, so they follow target after
  // it is replaced.
  TLazyTreeColumns& Source() { return source->Header().Columns(); }
  TLazyTreeColumns& Target() { return target->Header().Columns(); }
  // Three columns of their own widths shown in the order given.
  void PlantColumns(std::vector<TColumnIndex> order) {
    // The columns get widths 40, 50 and 60 and the captions "A", "B" and "C".
    for (int i = 0; i < 3; ++i) {
      TLazyTreeColumn* column = Source().Add();
      column->SetWidth(40 + 10 * i);
      column->SetText(toolkit::String(1, static_cast<char16_t>(u'A' + i)));
    }
    // order[p] is the column index to show at position p. Positions are given in rising p, and the
    // assertion checks that PositionToIndex() reproduces order.
    for (std::size_t p = 0; p < order.size(); ++p) Source()[order[p]]->SetPosition(static_cast<TColumnPosition>(p));
    ASSERT_EQ(Source().PositionToIndex(), order);
  }

  std::unique_ptr<TLazyStringTree> source;
  std::unique_ptr<TLazyStringTree> target;
};

using Copy = std::function<void(TLazyStringTree& from, TLazyStringTree& to)>;

// Four ways of copying columns from one tree to another. Each test runs every one of them against
// a fresh target.
const struct {
  const char* name;
  Copy copy;
} kCopies[] = {
    {"header assigned", [](TLazyStringTree& from, TLazyStringTree& to) { to.Header().Assign(&from.Header()); }},
    {"tree assigned", [](TLazyStringTree& from, TLazyStringTree& to) { to.Assign(&from); }},
    {"SetHeader", [](TLazyStringTree& from, TLazyStringTree& to) { to.SetHeader(from.Header()); }},
    {"Columns setter", [](TLazyStringTree& from, TLazyStringTree& to) {
       // The setter receives the source's column collection.
       to.Header().SetColumns(from.Header().Columns());
     }},
};

TEST_F(ColumnCopiesTest, EveryCopyGivesEqualColumnsInTheSameOrder) {
  for (const std::vector<TColumnIndex>& order :
       {std::vector<TColumnIndex>{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {2, 0, 1}}) {
    SetUp();
    PlantColumns(order);
    for (const auto& c : kCopies) {
      SCOPED_TRACE(c.name);
      // The fresh target gets one column of its own before the copy, so a count of 3 afterwards
      // shows the copy replaced the columns rather than appending to them.
      target = std::make_unique<TLazyStringTree>(nullptr);
      target->Header().Columns().Add();
      c.copy(*source, *target);
      ASSERT_EQ(Target().Count(), 3);
      EXPECT_TRUE(Target().Equals(Source()));
      EXPECT_EQ(Target().PositionToIndex(), order);
      // An empty report from FindHeaderProblem is expected after every copy.
      EXPECT_EQ(treeview_test::FindHeaderProblem(target->Header()), "");
    }
  }
}

// A maximum below a new column's minimum of 10, and a minimum above its
// maximum of 10000.
const struct {
  // Each row gives the limits and width to set on a single new column, and the values every copy
  // must keep.
  int minWidth;
  int maxWidth;
  int width;
} kLimits[] = {{2, 8, 5}, {0, 4, 4}, {20000, 30000, 25000}, {10, 10000, 50}};

TEST_F(ColumnCopiesTest, WidthLimitsSurviveCopiesAndBothStoredForms) {
  for (const auto& limits : kLimits) {
    SCOPED_TRACE(limits.maxWidth);
    SetUp();
    TLazyTreeColumn* column = Source().Add();
    // Set in the order the values allow.
    if (limits.maxWidth < column->MinWidth()) column->SetMinWidth(limits.minWidth);
    // For {2, 8, 5} the maximum 8 is below the default minimum 10, so the minimum is lowered
    // first. For {20000, 30000, 25000} the maximum is raised to 30000 before the minimum passes
    // the old 10000.
    column->SetMaxWidth(limits.maxWidth);
    column->SetMinWidth(limits.minWidth);
    column->SetWidth(limits.width);
    ASSERT_EQ(column->MaxWidth(), limits.maxWidth);
    ASSERT_EQ(column->MinWidth(), limits.minWidth);
    auto expectSame = [&](const char* how) {
      SCOPED_TRACE(how);
      ASSERT_EQ(Target().Count(), 1);
      EXPECT_EQ(Target()[0]->MinWidth(), limits.minWidth);
      EXPECT_EQ(Target()[0]->MaxWidth(), limits.maxWidth);
      EXPECT_EQ(Target()[0]->Width(), limits.width);
    };
    for (const auto& c : kCopies) {
      target = std::make_unique<TLazyStringTree>(nullptr);
      c.copy(*source, *target);
      expectSame(c.name);
    }
    target = std::make_unique<TLazyStringTree>(nullptr);
    // Round trip through the form stream: the defined properties are written from the source and
    // read into the fresh target.
    toolkit::ReadDefinedProperties(*target, toolkit::WriteDefinedProperties(*source));
    expectSame("form stream");
    // Hand-written, the minimum may come first.
    target = std::make_unique<TLazyStringTree>(nullptr);
    // The minimum comes before the maximum here, so in the {20000, …} row it exceeds the default
    // maximum of 10000 when read. The reader must still end with the stored values.
    target->Header().ReadColumns(u"<item MinWidth = " + toolkit::IntToString(limits.minWidth) + u" Width = " +
                                 toolkit::IntToString(limits.width) + u" MaxWidth = " +
                                 toolkit::IntToString(limits.maxWidth) + u" end>");
    expectSame("form stream, minimum first");
    toolkit::MemoryStream stream;
    // Binary header stream; it is rewound before the fresh target reads it.
    source->Header().WriteHeaderStream(stream);
    stream.SetPosition(0);
    target = std::make_unique<TLazyStringTree>(nullptr);
    target->Header().ReadHeaderStream(stream);
    expectSame("header stream");
  }
}

}  // namespace

}  // namespace column_copies_test
