// The side tree on the main form: it follows the tabs and their marks, its
// nodes bring their tabs forward, and the tree's actions clear from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ide_form_fixture.h"

namespace ide_side_tree_test {

using namespace ide;
using ide_test::IdeFormTest;
using toolkit::String;
using treeview::TLTNode;

namespace {

// Helpers over the tree of the fixture's form_; every test here calls Start() before using them.
class IdeSideTree : public IdeFormTest {
protected:
  // The texts of every node in tree order, line nodes indented.
  std::vector<std::string> Shown() const {
    TfTree& tree = *form_->tree;
    std::vector<std::string> rows;
    for (TLTNode* node = tree.FirstNode(); node; node = tree.NextNode(node)) {
      String text = tree.NodeText(node, 0);
      // A file node's text begins with the folder path and one more character, so dropping
      // folder_'s length plus one turns it into something like "a.qel (1)".
      if (tree.NodeDepth(node) == 0) text = text.substr(folder_.u16string().size() + 1);
      // Line nodes get two leading spaces, which is what the "  2" rows in the expected lists rely
      // on.
      rows.push_back((tree.NodeDepth(node) > 0 ? "  " : "") + toolkit::ToUtf8(text));
    }
    return rows;
  }
  TLTNode* FileNode(int index) const {
    // FirstChildOf(nullptr) is the first top-level file node; walking `index` siblings gives the
    // file node at that position, or nullptr when there are fewer files.
    TLTNode* node = form_->tree->FirstChildOf(nullptr);
    for (; index > 0 && node; --index) node = form_->tree->NextSibling(node);
    return node;
  }
  TfEdit& Opened(const std::string& name) {
    form_->OpenFile(Write(name, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n"));
    return *form_->ActiveEditor();
  }
};

using Rows = std::vector<std::string>;

TEST_F(IdeSideTree, ListsTheOpenFilesWithTheirMarksUntilTheirTabsClose) {
  TfIDE& form = Start();
  EXPECT_EQ(form.tree->Parent(), form.prc);
  TfEdit& a = Opened("a.qel");
  TfEdit& b = Opened("b.qel");
  b.ToggleMark(9, kBookmark);
  b.ToggleMark(4, kBreakpoint);
  a.ToggleMark(2, kBookmark);
  // The number in parentheses is the file's mark count, bookmarks and breakpoints alike, and line
  // nodes come out in ascending line order even though 9 was marked before 4.
  EXPECT_EQ(Shown(), (Rows{"a.qel (1)", "  2", "b.qel (2)", "  4", "  9"}));
  // aClose acts on the active tab, so page 0 (a.qel) is brought forward first.
  form.tabs->SetActivePageIndex(0);
  form.aClose->Execute();
  EXPECT_EQ(Shown(), (Rows{"b.qel (2)", "  4", "  9"}));
}

TEST_F(IdeSideTree, AHundredMarksMakeTheTreeScroll) {
  TfIDE& form = Start();
  std::string text;
  for (int line = 1; line <= 100; ++line) text += std::to_string(line) + "\r\n";
  form.OpenFile(Write("many.qel", text));
  TfEdit& edit = *form.ActiveEditor();
  TfTree& tree = *form.tree;
  // The tree needs a handle before it can report scroll range and visible nodes.
  tree.HandleNeeded();
  for (int line = 1; line <= 100; ++line) edit.ToggleMark(line, kBookmark);
  ASSERT_EQ(edit.MarkCount(), 100);
  tree.SetNodeExpanded(FileNode(0), true);
  // 101 rows: one file node plus 100 line nodes, each of default height.
  EXPECT_EQ(tree.RangeY(), 101 * tree.DefaultNodeHeight());
  EXPECT_TRUE(tree.VerticalScrollBarShown());
  TLTNode* last = tree.LastVisibleNode();
  // Scrolling the last node into view gives a negative OffsetY and puts its bottom edge exactly at
  // the client height.
  EXPECT_TRUE(tree.ScrollIntoView(last, false));
  EXPECT_LT(tree.OffsetY(), 0);
  EXPECT_EQ(tree.DisplayRect(last, -1, false).bottom, tree.ClientHeight());
}

TEST_F(IdeSideTree, AFocusedNodeBringsItsTabForwardAndALineNodeMovesTheCaret) {
  TfIDE& form = Start();
  TfEdit& a = Opened("a.qel");
  Opened("b.qel");
  a.ToggleMark(7, kBookmark);
  a.SetCaretXY({2, 1});
  // b.qel was opened last, so its tab is active before the tree is used.
  ASSERT_EQ(form.tabs->ActivePageIndex(), 1);
  form.tree->SetFocusedNode(form.tree->FirstChildOf(FileNode(0)));
  EXPECT_EQ(form.tabs->ActivePageIndex(), 0);
  EXPECT_EQ(a.CaretXY(), (editor::BufferPos{2, 7}));
}

TEST_F(IdeSideTree, TheTreeActionsClearFromTheFocusedNode) {
  TfIDE& form = Start();
  TfEdit& a = Opened("a.qel");
  TfEdit& b = Opened("b.qel");
  for (TfEdit* edit : {&a, &b}) {
    edit->ToggleMark(1, kBookmark);
    edit->ToggleMark(3, kBreakpoint);
  }
  // A line node of a: only a.
  form.tree->SetFocusedNode(form.tree->FirstChildOf(FileNode(0)));
  form.aClearAll->Execute();
  EXPECT_EQ(Shown(), (Rows{"a.qel (0)", "b.qel (2)", "  1", "  3"}));
  // Nothing focused: every file.
  form.aClearBreakpoints->Execute();
  EXPECT_EQ(Shown(), (Rows{"a.qel (0)", "b.qel (1)", "  1"}));
  form.tree->SetFocusedNode(form.tree->FirstChildOf(FileNode(1)));
  // b's remaining bookmark is cleared through its focused line node.
  form.aClear->Execute();
  EXPECT_EQ(b.MarkCount(), 0);
  a.ToggleMark(5, kBookmark);
  // After the new mark, a has one line node and b has none, so collapsing leaves the 2 file nodes
  // and expanding shows 3.
  form.aCollapse->Execute();
  EXPECT_EQ(form.tree->VisibleCount(), 2u);
  form.aExpand->Execute();
  EXPECT_EQ(form.tree->VisibleCount(), 3u);
}

}  // namespace

}  // namespace ide_side_tree_test
