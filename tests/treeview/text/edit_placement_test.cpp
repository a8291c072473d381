// Where the in-place editor lies: over the column being edited (not the
// focused one), after a resize, and following its cell when the content
// scrolls sideways beside a fixed column, in both reading orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "toolkit/core/virtual_keys.h"
#include "toolkit/headless/headless_backend.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"
#include "treeview/text/string_edit_link.h"

namespace edit_placement_test {

using namespace treeview;
using toolkit::Rect;

namespace {

class EditPlacementTest : public ::testing::Test {
 protected:
  // The border is removed so the client area is the whole 250 × 150 window. The three 100-pixel
  // columns add up to 300 pixels, wider than the window. A second root node is added after the
  // edited one.
  void SetUp() override {
    backend = &toolkit::headless::Install();
    tree = std::make_unique<TLazyStringTree>(nullptr);
    tree->SetBounds(0, 0, 250, 150);
    tree->SetBorderStyle(toolkit::BorderStyle::None);
    TLTMiscOptions misc = tree->TreeOptions().MiscOptions();
    misc.Include(toEditable);
    misc.Include(toGridExtensions);  // the editor takes the whole cell
    tree->TreeOptions().SetMiscOptions(misc);
    TLTSelectionOptions selection = tree->TreeOptions().SelectionOptions();
    selection.Include(toExtendedFocus);
    tree->TreeOptions().SetSelectionOptions(selection);
    tree->HandleNeeded();
    TLazyTreeColumns& columns = tree->Header().Columns();
    for (int i = 0; i < 3; ++i) columns.Add()->SetWidth(100);
    tree->Header().SetOptions(tree->Header().Options() | TLTHeaderOptions{hoVisible});
    node = tree->AddChild(nullptr);
    tree->AddChild(nullptr);
  }
  void TearDown() override { tree.reset(); }

  // Null dereference if no edit is open, so this is only called between StartEdit and
  // CancelEditNode.
  Rect Editor() { return dynamic_cast<TStringEditLink*>(tree->EditLink())->EditorBounds(); }
  // The node's rectangle for one column, which the editor's position is compared against.
  Rect Cell(int column) { return tree->DisplayRect(node, column, false); }

  toolkit::headless::HeadlessBackend* backend = nullptr;
  std::unique_ptr<TLazyStringTree> tree;
  TLTNode* node = nullptr;
};

// Column 0 stays focused while columns 1 and 2 are edited. This shows the editor follows the
// edited column, not the focused one, in both reading orders.
TEST_F(EditPlacementTest, TheEditorLiesOverTheEditedColumnAlsoAfterAResize) {
  for (toolkit::BiDiMode order : {toolkit::BiDiMode::LeftToRight, toolkit::BiDiMode::RightToLeft}) {
    SCOPED_TRACE(order == toolkit::BiDiMode::LeftToRight ? "left to right" : "right to left");
    tree->SetBiDiMode(order);
    tree->SetFocusedColumn(0);
    for (int column : {1, 2}) {
      SCOPED_TRACE(column);
      ASSERT_TRUE(tree->StartEdit(node, column));
      EXPECT_EQ(tree->FocusedColumn(), 0);
      EXPECT_EQ(Editor().left, Cell(column).left);
      // The window narrows: the cells move right to left, and the editor with them.
      tree->SetBounds(0, 0, 220, 150);
      // The editor is clamped to the client area, so a cell pushed past the left edge is compared
      // against 0.
      EXPECT_EQ(Editor().left, std::max(0, Cell(column).left));
      // Restores the width so the next column starts from the same layout.
      tree->SetBounds(0, 0, 250, 150);
      tree->CancelEditNode();
      backend->PumpAll();
    }
  }
}

TEST_F(EditPlacementTest, TheEditorFollowsItsCellScrolledBesideAFixedColumn) {
  TLazyTreeColumns& columns = tree->Header().Columns();
  // Column 0 stays in place while the content scrolls. Widening column 2 to 200 makes the content
  // 400 pixels wide, so a sideways offset is possible.
  columns[0]->SetOptions(columns[0]->Options() | TLTColumnOptions{coFixed});
  columns[2]->SetWidth(200);
  for (int column : {1, 2}) {
    SCOPED_TRACE(column);
    // Every column's case starts unscrolled.
    tree->SetOffsetX(0);
    ASSERT_TRUE(tree->StartEdit(node, column));
    const Rect before = Editor();
    EXPECT_EQ(before.left, Cell(column).left);
    // Scrolls the content 60 pixels sideways. The cells move, and the editor must move with them
    // while keeping its vertical position.
    tree->SetOffsetX(-60);
    EXPECT_EQ(Editor().left, std::max(0, Cell(column).left));
    EXPECT_EQ(Editor().top, before.top);
    tree->CancelEditNode();
    backend->PumpAll();
  }
}

}  // namespace

}  // namespace edit_placement_test
