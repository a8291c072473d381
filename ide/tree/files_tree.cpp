/*
 * Builds the files-and-marks tree lazily. The tree holds only counts, and a node's record is
 * filled the first time the tree initialises it: root nodes from registry entries that have an
 * editor, child nodes from that editor's marked lines. Each record finds its entry by continuing
 * from the sibling before, or by counting from the start. RefreshTree resets the root count, which
 * drops every node; inside an update it only sets refreshPending_, and the overridden EndUpdate
 * runs it once the outermost update ends. Clearing marks runs under a RebuildScope, so the nodes
 * being walked survive until the walk is over.
 */
#include "ide/tree/files_tree.h"

#include <cstring>

#include "ide/documents/file_registry.h"
#include "treeview/header/lt_header.h"

using toolkit::String;
using treeview::TLTNode;

namespace ide {

namespace {

constexpr int kBookmarkImage = 1;
constexpr int kBreakpointImage = 2;

static_assert(sizeof(void*) != 4 || sizeof(TfTreeNode) == 16, "a node's data is 16 bytes in the 32-bit build");

}  // namespace

// Clears inside one update: the nodes walked stay until it ends, and the
// tree is rebuilt once then.
class TfTree::RebuildScope {
public:
  explicit RebuildScope(TfTree& tree) : tree_(tree) { tree_.BeginUpdate(); }
  ~RebuildScope() {
    // The flag is set before EndUpdate, so the tree is rebuilt once when the outermost update
    // ends, whether or not anything asked for a rebuild during the walk.
    tree_.refreshPending_ = true;
    tree_.EndUpdate();
  }
  RebuildScope(const RebuildScope&) = delete;
  RebuildScope& operator=(const RebuildScope&) = delete;

private:
  TfTree& tree_;
};

TfTree::TfTree(toolkit::Component* owner) : TLazyStringTree(owner) {
  // Each node's user data holds exactly one TfTreeNode record, which is copied in and out with
  // memcpy.
  SetNodeDataSize(int(sizeof(TfTreeNode)));
  SetBorderStyle(toolkit::BorderStyle::None);
  treeview::TLTHeader& header = Header();
  header.Columns().Add()->SetText(u"File");
  header.SetOptions({treeview::hoAutoResize, treeview::hoColumnResize, treeview::hoVisible});
  header.SetHeight(kHeaderHeight);
  TreeOptions().SetSelectionOptions({treeview::toFullRowSelect});
  TreeOptions().SetPaintOptions({treeview::toHideFocusRect, treeview::toShowButtons, treeview::toShowRoot,
                                 treeview::toThemeAware, treeview::toUseExplorerTheme});
  OnInitNode = {this, &TfTree::InitTreeNode};
  OnInitChildren = {this, &TfTree::InitTreeChildren};
  OnGetText = {this, &TfTree::GetTreeText};
  OnGetImageIndex = {this, &TfTree::GetTreeImage};
  OnFocusChanged = {this, &TfTree::TreeFocusChanged};
}

void TfTree::SetFiles(TfFiles* files) {
  files_ = files;
  RefreshTree();
}

std::optional<TfTreeNode> TfTree::NodeData(TLTNode* node) {
  if (!node || node == RootNode()) return std::nullopt;
  TfTreeNode data;
  std::memcpy(&data, NodeUserData(node), sizeof data);
  return data;
}

void TfTree::SetNodeData(TLTNode* node, const TfTreeNode& data) {
  std::memcpy(NodeUserData(node), &data, sizeof data);
}

std::optional<TfTreeNode> TfTree::PreviousData(TLTNode* node) {
  TLTNode* previous = node->PrevSibling;
  // An uninitialised sibling has no record filled yet, so its bytes cannot be used to continue the
  // search.
  return previous && previous->Has(treeview::nfInitialized) ? NodeData(previous) : std::nullopt;
}

void TfTree::RefreshTree() {
  if (UpdateCount() > 0) {
    refreshPending_ = true;
    return;
  }
  refreshPending_ = false;
  // Going to zero first drops the existing nodes, so they come back uninitialised even when the
  // count is unchanged.
  SetRootNodeCount(0);
  SetRootNodeCount(files_ ? std::uint32_t(files_->CountWithEdit()) : 0);
}

void TfTree::EndUpdate() {
  TLazyStringTree::EndUpdate();
  // The base runs first so that UpdateCount already reflects the ended update.
  if (UpdateCount() == 0 && refreshPending_) RefreshTree();
}

void TfTree::ClearMarksAt(TLTNode* node, TfMark kind) {
  if (!node) {
    // An empty tree returns before opening an update that would force a rebuild.
    if (RootNodeCount() == 0) return;
    const RebuildScope rebuild(*this);
    // Every recursive call opens a nested scope, so no rebuild happens until this outer scope
    // ends.
    for (TLTNode* file = FirstChildOf(nullptr); file; file = NextSibling(file)) ClearMarksAt(file, kind);
    return;
  }
  const std::optional<TfTreeNode> data = NodeData(node);
  // A file node whose search found no editor carries no marks to clear.
  if (!data || !data->editor) return;
  if (data->isLine) {
    // The toggle rebuilds the tree: the node is gone after it, its data kept.
    if (kind == kNoMark || kind == data->kind) data->editor->ToggleMark(data->number, TfMark(data->kind));
    return;
  }
  // A file node with no children has no marks, so no rebuild is forced.
  if (ChildCount(node) == 0) return;
  const RebuildScope rebuild(*this);
  data->editor->ClearMarks(kind);
}

void TfTree::ClearMarksOfSelection(TfMark kind) {
  TLTNode* focused = FocusedNode();
  const std::optional<TfTreeNode> data = NodeData(focused);
  // A focused line node narrows the clearing to its parent file; a focused file node, or no focus,
  // clears every file.
  ClearMarksAt(data && data->isLine ? focused->Parent : nullptr, kind);
}

void TfTree::ClearFocused() {
  if (TLTNode* focused = FocusedNode()) ClearMarksAt(focused, kNoMark);
}

void TfTree::InitTreeNode(treeview::TBaseLazyTree*, TLTNode* parent, TLTNode* node,
                          treeview::TLazyNodeInitStates& states) {
  // A node with no parent is a file node; any other node is a line node.
  if (parent) {
    SetNodeData(node, LineNodeData(parent, node));
    return;
  }
  states.Include(treeview::ivsExpanded);
  // File nodes start expanded and flagged as having children before their marks are counted.
  states.Include(treeview::ivsHasChildren);
  SetNodeData(node, FileNodeData(node));
}

// The search goes on after the record of the node before; a node whose
// sibling before is not made yet counts the linked records from the start.
TfTreeNode TfTree::FileNodeData(TLTNode* node) {
  TfTreeNode data{false, -1, kFileKind, nullptr};
  if (!files_) return data;
  const std::optional<TfTreeNode> previous = PreviousData(node);
  std::uint32_t skip = previous ? 0 : node->Index;
  // Suppose entry 0 has no editor and entries 1, 3 and 4 have one. Root node 2 with no initialised
  // sibling before it skips 1 and 3 and takes 4; with an initialised sibling at number 3, the
  // search starts at 4 and skips nothing.
  for (int index = previous ? previous->number + 1 : 0; index < files_->Count(); ++index) {
    TfDocument* edit = files_->Get(index)->Edit();
    if (!edit) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    data.number = index;
    // The editor stays null when the document is not a TfEdit.
    data.editor = dynamic_cast<TfEdit*>(edit);
    break;
  }
  return data;
}

TfTreeNode TfTree::LineNodeData(TLTNode* parent, TLTNode* node) {
  TfTreeNode data{true, 0, kNoMark, NodeData(parent)->editor};
  if (!data.editor) return data;
  const std::optional<TfTreeNode> previous = PreviousData(node);
  int line = data.editor->NextMarkedLine(previous ? previous->number + 1 : 0);
  for (std::uint32_t skip = previous ? 0 : node->Index; skip > 0 && line > 0; --skip)
    line = data.editor->NextMarkedLine(line + 1);
  // When no marked line is found, the record keeps number 0 and kNoMark.
  if (line > 0) {
    data.number = line;
    data.kind = data.editor->MarkAt(line);
  }
  return data;
}

void TfTree::InitTreeChildren(treeview::TBaseLazyTree*, TLTNode* node, std::uint32_t& childCount) {
  const std::optional<TfTreeNode> data = NodeData(node);
  // Only a file node that has an editor gets children, one per mark its editor counts.
  childCount = data && !data->isLine && data->editor ? std::uint32_t(data->editor->MarkCount()) : 0;
}

void TfTree::GetTreeText(treeview::TBaseLazyTree*, TLTNode* node, int, treeview::TVSTTextType textType,
                         String& text) {
  const std::optional<TfTreeNode> data = NodeData(node);
  if (!data || textType != treeview::ttNormal) return;
  if (data->isLine) {
    text = toolkit::IntToString(data->number);
    return;
  }
  text = data->editor ? data->editor->Title() : String();
  text += u" (";
  // A file node reads as its editor's title followed by its child count, as in "name (3)".
  text += toolkit::IntToString(ChildCount(node));
  text += u")";
}

void TfTree::GetTreeImage(treeview::TBaseLazyTree*, TLTNode* node, treeview::TLTImageKind kind, int, bool&,
                          int& imageIndex) {
  const std::optional<TfTreeNode> data = NodeData(node);
  if (!data || (kind != treeview::ikNormal && kind != treeview::ikSelected)) return;
  switch (data->kind) {
    case kNoMark:
      imageIndex = -1;
      break;
    case kBreakpoint:
      imageIndex = kBreakpointImage;
      break;
    case kBookmark:
      imageIndex = kBookmarkImage;
      break;
    default:
      // A file node's kFileKind of 5 falls through to here and uses image 5.
      imageIndex = data->kind;
  }
}

// The tab is found by its editor, not by file name: unnamed tabs with marks
// are listed too, and they all share the empty name.
void TfTree::TreeFocusChanged(treeview::TBaseLazyTree*, TLTNode* node, int) {
  const std::optional<TfTreeNode> data = NodeData(node);
  if (!data || !data->editor) return;
  // Bringing the tab forward may rebuild the tree: the node's data is kept.
  const TfTreeNode shown = *data;
  OnSelectTab(*shown.editor);
  // A line node keeps the caret's column and moves to its line; a line node with number 0 only
  // brings its tab forward.
  if (shown.isLine && shown.number > 0) shown.editor->SetCaretXY({shown.editor->CaretX(), shown.number});
}

}  // namespace ide
