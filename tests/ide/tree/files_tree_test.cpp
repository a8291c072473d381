// The side tree over script editors on the headless backend: the nodes made
// from the registry and the marks, the tree rebuilt as they change, clearing
// marks from the tree, and focusing a node.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../toolkit/headless_fixture.h"
#include "ide/documents/file_registry.h"
#include "ide/tree/files_tree.h"
#include "toolkit/controls/form.h"
#include "treeview/header/lazy_tree_column.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"

using namespace ide;
using toolkit::String;
using treeview::TLTNode;

namespace {

// Puts a TfTree on a headless form and links it both ways to one TfFiles registry. Every registry
// change rebuilds the tree, and every tab the tree brings forward is recorded in selected_, so
// tests can check which editor was chosen and how often.
class FilesTree : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    form_ = std::make_unique<toolkit::Form>(nullptr);
    form_->SetBounds(0, 0, 600, 400);
    tree_ = std::make_unique<TfTree>(nullptr);
    tree_->SetParent(form_.get());
    tree_->SetBounds(0, 0, 200, 400);
    tree_->HandleNeeded();
    tree_->SetFiles(&files_);
    tree_->OnSelectTab = {this, &FilesTree::SelectTab};
    // Without this link, marks and opened or closed tabs would not reach the tree until something
    // else refreshed it.
    files_.OnChanged = {tree_.get(), &TfTree::RefreshTree};
  }
  void TearDown() override {
    edits_.clear();
    // The callback is cleared before tree_ is destroyed, so the registry can never call into a
    // freed tree. The editors go first, while the tree still exists to react to them.
    files_.OnChanged = {};
    tree_.reset();
    form_.reset();
    HeadlessTest::TearDown();
  }

  // A tab's editor with ten lines; a name links it as an open file does.
  TfEdit& Open(const String& name, const String& title = u"") {
    auto edit = std::make_unique<TfEdit>(nullptr);
    edit->SetParent(form_.get());
    edit->SetFiles(&files_);
    edit->SetTabTitle(title);
    edit->SetText(u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    if (!name.empty()) {
      edit->SetFileName(name);
      files_.Register(name, edit.get(), false);
    }
    // The editor lives in a unique_ptr, so the returned reference stays valid when edits_ grows.
    edits_.push_back(std::move(edit));
    return *edits_.back();
  }
  // Closing a tab means destroying its editor. The loop returns right after erase because erase
  // invalidates the iterator.
  void Close(TfEdit& edit) {
    for (auto it = edits_.begin(); it != edits_.end(); ++it)
      if (it->get() == &edit) {
        edits_.erase(it);
        return;
      }
  }

  // FirstChildOf(nullptr) gives the first top-level node. Walking sibling links gives the index-th
  // file node, or nullptr when there are fewer files.
  TLTNode* FileNode(int index) {
    TLTNode* node = tree_->FirstChildOf(nullptr);
    for (; node && index > 0; --index) node = tree_->NextSibling(node);
    return node;
  }
  TLTNode* LineNode(int file, int index) {
    TLTNode* node = tree_->FirstChildOf(FileNode(file));
    for (; node && index > 0; --index) node = tree_->NextSibling(node);
    return node;
  }
  // Every node in tree order as "text/image", files at the left, lines
  // indented.
  std::vector<std::string> Shown() {
    std::vector<std::string> rows;
    for (TLTNode* node = tree_->FirstNode(); node; node = tree_->NextNode(node)) {
      const int image = tree_->GetImageIndex(node, treeview::ikNormal, 0);
      rows.push_back(std::string(tree_->NodeDepth(node) > 0 ? "  " : "") + toolkit::ToUtf8(tree_->NodeText(node, 0)) +
                     "/" + std::to_string(image));
    }
    return rows;
  }
  // The loop relies on NextMarkedLine returning a value of 0 or less when no mark remains.
  // Breakpoints are negated, so bookmarks on 3 and 7 and a breakpoint on 5 give {3, -5, 7}.
  std::vector<int> MarkedLines(const TfEdit& edit) const {
    std::vector<int> lines;
    for (int line = edit.NextMarkedLine(1); line > 0; line = edit.NextMarkedLine(line + 1))
      lines.push_back(line * (edit.MarkAt(line) == kBreakpoint ? -1 : 1));
    return lines;
  }

  void SelectTab(TfEdit& edit) { selected_.push_back(&edit); }

  std::unique_ptr<toolkit::Form> form_;
  std::unique_ptr<TfTree> tree_;
  TfFiles files_;
  std::vector<std::unique_ptr<TfEdit>> edits_;
  // Non-owning pointers into edits_, valid only while those editors live.
  std::vector<TfEdit*> selected_;
};

using Rows = std::vector<std::string>;

TEST_F(FilesTree, IsSetUpWithOneFileColumnAndItsNodeData) {
  treeview::TLTHeader& header = tree_->Header();
  ASSERT_EQ(header.Columns().Count(), 1);
  EXPECT_EQ(header.Columns()[0]->Text(), u"File");
  EXPECT_EQ(header.Height(), 18);
  EXPECT_TRUE(header.Options().Has(treeview::hoVisible));
  EXPECT_TRUE(tree_->TreeOptions().SelectionOptions().Has(treeview::toFullRowSelect));
  EXPECT_FALSE(tree_->TreeOptions().PaintOptions().Has(treeview::toShowTreeLines));
  EXPECT_EQ(tree_->NodeDataSize(), int(sizeof(TfTreeNode)));
  EXPECT_EQ(tree_->GetBorderStyle(), toolkit::BorderStyle::None) << "the panel is the frame";
}

TEST_F(FilesTree, AFileListsItsMarkedLinesInOrderWithTheirImages) {
  TfEdit& edit = Open(u"C:\\s\\a.qel");
  for (int line : {9, 3}) edit.ToggleMark(line, kBookmark);
  edit.ToggleMark(5, kBreakpoint);
  // The marks were toggled on 9 and then 3, yet the rows come out as 3, 5, 9: line nodes are
  // ordered by line number.
  EXPECT_EQ(Shown(), (Rows{"C:\\s\\a.qel (3)/5", "  3/1", "  5/2", "  9/1"}));
  const std::optional<TfTreeNode> line = tree_->NodeData(LineNode(0, 1));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->isLine, 1);
  EXPECT_EQ(line->number, 5);
  EXPECT_EQ(line->kind, kBreakpoint);
  EXPECT_EQ(line->editor, &edit);
  // A bookmark turned into a breakpoint shows the new mark.
  edit.ToggleMark(9, kBreakpoint);
  EXPECT_EQ(Shown(), (Rows{"C:\\s\\a.qel (3)/5", "  3/1", "  5/2", "  9/2"}));
}

// The nodes are made on demand; one reached before its siblings before it
// must still find its own record and its own line.
TEST_F(FilesTree, NodesReachedOutOfOrderFindTheirOwnFileAndLine) {
  Open(u"a.qel");
  TfEdit& closed = Open(u"b.qel");
  TfEdit& last = Open(u"c.qel");
  for (int line : {2, 4, 8}) last.ToggleMark(line, kBookmark);
  Close(closed);
  ASSERT_EQ(tree_->RootNodeCount(), 2u);
  // The last file and its last line are reached directly, before any earlier node has been
  // visited. Each node must therefore resolve its own record and not depend on siblings made
  // before it.
  TLTNode* file = tree_->RootNode()->LastChild;
  EXPECT_EQ(tree_->NodeText(file, 0), u"c.qel (3)");
  EXPECT_EQ(tree_->NodeData(file)->number, 2);
  EXPECT_EQ(tree_->NodeText(file->LastChild, 0), u"8");
  EXPECT_EQ(tree_->NodeText(file->FirstChild->NextSibling, 0), u"4");
  EXPECT_EQ(Shown(), (Rows{"a.qel (0)/5", "c.qel (3)/5", "  2/1", "  4/1", "  8/1"}));
}

TEST_F(FilesTree, AnUnnamedTabIsListedUnderItsTitleOnceItHasAMark) {
  Open(u"a.qel");
  TfEdit& unnamed = Open(u"", u"none 1");
  EXPECT_EQ(Shown(), (Rows{"a.qel (0)/5"}));
  unnamed.ToggleMark(4, kBreakpoint);
  // An unnamed tab is listed once it has a mark. It stays listed with a count of 0 after the mark
  // is removed.
  EXPECT_EQ(Shown(), (Rows{"a.qel (0)/5", "none 1 (1)/5", "  4/2"}));
  unnamed.ToggleMark(4, kBreakpoint);
  EXPECT_EQ(Shown(), (Rows{"a.qel (0)/5", "none 1 (0)/5"}));
}

TEST_F(FilesTree, ClosingATabRemovesItsFileNode) {
  TfEdit& a = Open(u"a.qel");
  TfEdit& b = Open(u"b.qel");
  b.ToggleMark(2, kBookmark);
  a.ToggleMark(1, kBookmark);
  // Focus on a node of the closing file: the node goes with it.
  tree_->SetFocusedNode(LineNode(1, 0));
  Close(b);
  EXPECT_EQ(tree_->FocusedNode(), nullptr);
  EXPECT_EQ(Shown(), (Rows{"a.qel (1)/5", "  1/1"}));
  // The main form forgets a closed tab's name before the editor goes.
  files_.Register(u"a.qel", nullptr, true);
  EXPECT_EQ(tree_->RootNodeCount(), 0u);
}

struct ClearCase {
  const char* name;
  // The node focused: file 0 (A) or 1 (B), its first line node or the file
  // node; file -1 focuses nothing.
  int file;
  bool line;
  void (TfTree::*action)();
  // Expected MarkedLines of A and B after the action.
  std::vector<int> a, b;  // marked lines left; breakpoints negative
};

TEST_F(FilesTree, ClearingActionsReachTheFocusedLinesFileOrEveryFile) {
  // Every case starts from A with bookmarks on 3 and 7 and a breakpoint on 5, and B with a
  // bookmark on 1 and a breakpoint on 6. For the three clear-all actions, a focused line node
  // limits the action to that node's file, while a focused file node or no focus reaches every
  // file. ClearFocused takes the single mark of a line node or every mark of a file node, and does
  // nothing without focus.
  const ClearCase cases[] = {
      {"all, line of A", 0, true, &TfTree::ClearAllMarks, {}, {1, -6}},
      {"all, file node of A", 0, false, &TfTree::ClearAllMarks, {}, {}},
      {"all, nothing focused", -1, false, &TfTree::ClearAllMarks, {}, {}},
      {"bookmarks, line of B", 1, true, &TfTree::ClearAllBookmarks, {3, -5, 7}, {-6}},
      {"breakpoints, file node of B", 1, false, &TfTree::ClearAllBreakpoints, {3, 7}, {1}},
      {"clear, bookmark line 3 of A", 0, true, &TfTree::ClearFocused, {-5, 7}, {1, -6}},
      {"clear, file node of B", 1, false, &TfTree::ClearFocused, {3, -5, 7}, {}},
      {"clear, nothing focused", -1, false, &TfTree::ClearFocused, {3, -5, 7}, {1, -6}},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroying the previous case's editors leaves the tree with no files before the two new ones
    // are opened.
    edits_.clear();
    TfEdit& a = Open(u"a.qel");
    TfEdit& b = Open(u"b.qel");
    for (int line : {3, 7}) a.ToggleMark(line, kBookmark);
    a.ToggleMark(5, kBreakpoint);
    b.ToggleMark(1, kBookmark);
    b.ToggleMark(6, kBreakpoint);
    if (c.file >= 0) tree_->SetFocusedNode(c.line ? LineNode(c.file, 0) : FileNode(c.file));
    (tree_.get()->*c.action)();
    EXPECT_EQ(MarkedLines(a), c.a);
    EXPECT_EQ(MarkedLines(b), c.b);
    // Whatever BeginUpdate the clearing used must be balanced again, or later changes would never
    // rebuild the tree.
    EXPECT_EQ(tree_->UpdateCount(), 0);
    // The tree shows what is left.
    EXPECT_EQ(tree_->NodeText(FileNode(0), 0), u"a.qel (" + toolkit::IntToString(long(c.a.size())) + u")");
    EXPECT_EQ(tree_->NodeText(FileNode(1), 0), u"b.qel (" + toolkit::IntToString(long(c.b.size())) + u")");
  }
}

TEST_F(FilesTree, ClearingALineNodeTakesOnlyItsOwnKindOfMark) {
  TfEdit& edit = Open(u"a.qel");
  edit.ToggleMark(2, kBookmark);
  edit.ToggleMark(4, kBreakpoint);
  tree_->ClearMarksAt(LineNode(0, 0), kBreakpoint);
  EXPECT_EQ(MarkedLines(edit), (std::vector<int>{2, -4}));
  tree_->ClearMarksAt(LineNode(0, 1), kBreakpoint);
  EXPECT_EQ(MarkedLines(edit), (std::vector<int>{2}));
  // A file without marks, and a tree without files, stay as they are.
  Open(u"b.qel");
  tree_->ClearMarksAt(FileNode(1), kNoMark);
  edits_.clear();
  tree_->ClearMarksAt(nullptr, kNoMark);
  EXPECT_EQ(tree_->RootNodeCount(), 0u);
}

TEST_F(FilesTree, ChangesInsideAnUpdateRebuildTheTreeWhenItEnds) {
  TfEdit& edit = Open(u"a.qel");
  tree_->BeginUpdate();
  edit.ToggleMark(3, kBookmark);
  Open(u"b.qel");
  // While the update is open, neither the new mark nor the new file is shown.
  EXPECT_EQ(tree_->RootNodeCount(), 1u);
  tree_->EndUpdate();
  EXPECT_EQ(Shown(), (Rows{"a.qel (1)/5", "  3/1", "b.qel (0)/5"}));
}

TEST_F(FilesTree, FocusingANodeBringsItsTabForwardAndALineNodeMovesTheCaret) {
  TfEdit& first = Open(u"", u"none 0");
  TfEdit& second = Open(u"", u"none 1");
  first.ToggleMark(2, kBookmark);
  second.ToggleMark(6, kBookmark);
  second.ToggleMark(9, kBreakpoint);
  second.SetCaretXY({2, 1});
  tree_->SetFocusedNode(FileNode(1));
  // Focusing a file node brings its tab forward without moving the caret.
  EXPECT_EQ(second.CaretXY(), (editor::BufferPos{2, 1}));
  tree_->SetFocusedNode(LineNode(1, 1));
  // A line node moves the caret to its line and keeps the column, so {2, 1} becomes {2, 9}.
  EXPECT_EQ(second.CaretXY(), (editor::BufferPos{2, 9}));
  // Both tabs are unnamed: each node still brings its own editor forward.
  tree_->SetFocusedNode(LineNode(0, 0));
  EXPECT_EQ(first.CaretY(), 2);
  // Each focus change records one selection, including repeats of the same tab.
  EXPECT_EQ(selected_, (std::vector<TfEdit*>{&second, &second, &first}));
}

TEST_F(FilesTree, ExpandAndCollapseReachEveryFile) {
  for (const char16_t* name : {u"a.qel", u"b.qel"}) Open(name).ToggleMark(4, kBookmark);
  EXPECT_EQ(Shown().size(), 4u);
  tree_->FullCollapse();
  // Collapsing leaves only the two file nodes visible, and expanding shows the line nodes of every
  // file again.
  EXPECT_EQ(tree_->VisibleCount(), 2u);
  tree_->FullExpand();
  EXPECT_EQ(tree_->VisibleCount(), 4u);
}

}  // namespace
