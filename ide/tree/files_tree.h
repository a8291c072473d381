// The side tree of files and marks: one node per file open in a tab and,
// under it, one node per marked line. It keeps no copy of the marks: nodes
// are made on demand from the file registry and the editors, and all of them
// are dropped and made again whenever the registry or a mark changes.
#pragma once
#include <cstdint>
#include <optional>

#include "ide/documents/script_edit.h"
#include "treeview/text/lazy_string_tree.h"

namespace ide {

class TfFiles;

// The data of a node.
struct TfTreeNode {
  // 32-bit boolean: a line node (level 1) rather than a file node.
  std::int32_t isLine;
  // A line node's 1-based line; a file node's index in the registry.
  std::int32_t number;
  // A line node's mark; kFileKind for a file node.
  std::int32_t kind;
  TfEdit* editor;
};

// Brings the tab that holds the editor to the front.
using TfSelectTabEvent = toolkit::Method<void(TfEdit& edit)>;

class TfTree : public treeview::TLazyStringTree {
public:
  static constexpr std::int32_t kFileKind = 5;
  static constexpr int kHeaderHeight = 18;

  explicit TfTree(toolkit::Component* owner);
  toolkit::String ClassName() const override { return u"TfTree"; }

  // The registry the nodes are made from; the tree is rebuilt at once.
  TfFiles* Files() const { return files_; }
  void SetFiles(TfFiles* files);
  // Copied out: a text tree's node data is not pointer-aligned. None for no
  // node.
  std::optional<TfTreeNode> NodeData(treeview::TLTNode* node);

  // Drops every node; they are made again on demand. Asked inside an update,
  // it happens when the outermost update ends, so that no walk of the nodes
  // loses them underfoot.
  void RefreshTree();
  // On a line node: its mark goes when kind is kNoMark or that mark. On a
  // file node: the file's marks of that kind (kNoMark: all). No node: every
  // file's.
  void ClearMarksAt(treeview::TLTNode* node, TfMark kind);
  // With a line node focused only its file; otherwise every file.
  void ClearMarksOfSelection(TfMark kind);

  // The side tree's actions.
  void FullExpand() { ExpandAll(nullptr); }
  void FullCollapse() { CollapseAll(nullptr); }
  void ClearFocused();
  void ClearAllMarks() { ClearMarksOfSelection(kNoMark); }
  void ClearAllBookmarks() { ClearMarksOfSelection(kBookmark); }
  void ClearAllBreakpoints() { ClearMarksOfSelection(kBreakpoint); }

  void EndUpdate() override;

  // Fired when a node takes the focus, before a line node moves the caret.
  TfSelectTabEvent OnSelectTab;

private:
  class RebuildScope;

  void InitTreeNode(treeview::TBaseLazyTree* sender, treeview::TLTNode* parent, treeview::TLTNode* node,
                    treeview::TLazyNodeInitStates& states);
  void InitTreeChildren(treeview::TBaseLazyTree* sender, treeview::TLTNode* node, std::uint32_t& childCount);
  void GetTreeText(treeview::TBaseLazyTree* sender, treeview::TLTNode* node, int column,
                   treeview::TVSTTextType textType, toolkit::String& text);
  void GetTreeImage(treeview::TBaseLazyTree* sender, treeview::TLTNode* node, treeview::TLTImageKind kind,
                    int column, bool& ghosted, int& imageIndex);
  void TreeFocusChanged(treeview::TBaseLazyTree* sender, treeview::TLTNode* node, int column);
  void SetNodeData(treeview::TLTNode* node, const TfTreeNode& data);
  // The data of the sibling before, when that one is made already.
  std::optional<TfTreeNode> PreviousData(treeview::TLTNode* node);
  TfTreeNode FileNodeData(treeview::TLTNode* node);
  TfTreeNode LineNodeData(treeview::TLTNode* parent, treeview::TLTNode* node);

  TfFiles* files_ = nullptr;
  bool refreshPending_ = false;
};

}  // namespace ide
