// Where the focused column goes when the selection options change and when
// a node is selected while the focused column cannot take the focus.
#include "tests/treeview/tree_fixture.h"
#include "treeview/header/lt_header.h"

namespace focused_column_rules_test {

using namespace treeview;

namespace {

// Every case starts with three columns and two top-level nodes, with toExtendedFocus switched on.
class FocusedColumnTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    for (int i = 0; i < 3; ++i) Columns().Add();
    Grow(nullptr, 2);
    ExtendedFocus(true);
  }
  TLazyTreeColumns& Columns() { return tree->Header().Columns(); }
  void ExtendedFocus(bool on) {
    tree->TreeOptions().SetSelectionOptions(Switched(tree->TreeOptions().SelectionOptions(), toExtendedFocus, on));
  }
  // Takes one option away from one column and leaves that column's other options as they were.
  void Without(int column, TLTColumnOption option) {
    TLTColumnOptions options = Columns()[column]->Options();
    options.Exclude(option);
    Columns()[column]->SetOptions(options);
  }
};

// Switching extended focus off moves the focused column to the main column, whether the main
// column is 1 or 0.
TEST_F(FocusedColumnTest, WithoutExtendedFocusTheFocusGoesToTheMainColumn) {
  tree->Header().SetMainColumn(1);
  tree->SetFocusedColumn(2);
  ASSERT_EQ(tree->FocusedColumn(), 2);
  ExtendedFocus(false);
  EXPECT_EQ(tree->FocusedColumn(), 1);
  // The main column may be the first one too.
  ExtendedFocus(true);
  tree->Header().SetMainColumn(0);
  tree->SetFocusedColumn(2);
  ExtendedFocus(false);
  EXPECT_EQ(tree->FocusedColumn(), 0);
}

TEST_F(FocusedColumnTest, SelectingMovesTheFocusToAColumnThatTakesIt) {
  const struct {
    const char* name;
    int focused;
    // The option is removed only after the column has been given the focus, so the focus sits on a
    // column that no longer takes it until the node is selected.
    TLTColumnOption taken;  // from the focused column
    bool mainTakesFocus;
    int expected;
  } cases[] = {
      {"a column that takes the focus keeps it", 2, coDraggable, true, 2},
      {"a column without coAllowFocus gives way to the main one", 2, coAllowFocus, true, 1},
      {"a hidden column gives way too", 2, coVisible, true, 1},
      {"past a main column without coAllowFocus to the first that takes it", 2, coAllowFocus, false, 0},
  };
  // Each case runs the fixture setup again before it sets its main column and options.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    tree->Header().SetMainColumn(1);
    // With the main column refused too, selecting moves the focus to column 0, the first column
    // that takes it.
    if (!c.mainTakesFocus) Without(1, coAllowFocus);
    tree->SetFocusedColumn(c.focused);
    Without(c.focused, c.taken);
    tree->SetSelected(At("1"), true);
    EXPECT_TRUE(tree->Selected(At("1")));
    EXPECT_EQ(tree->FocusedColumn(), c.expected);
  }
}

}  // namespace

}  // namespace focused_column_rules_test
