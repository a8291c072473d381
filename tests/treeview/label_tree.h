// A tree whose nodes carry a one-letter label in their user data, saved and
// loaded with the node, so that moved and copied nodes can be told apart.
#pragma once
#include <string>

#include "treeview/model/base_lazy_tree.h"

class LabelTree : public treeview::TBaseLazyTree {
 public:
  explicit LabelTree(toolkit::Component* owner) : TBaseLazyTree(owner) {
    SetNodeDataSize(1);
    OnSaveNode = {this, &LabelTree::Save};
    OnLoadNode = {this, &LabelTree::Load};
  }
  char& Label(treeview::TLTNode* node) { return *static_cast<char*>(NodeUserData(node)); }
  // Adds labelled children: "ab" adds a and b; a letter followed by
  // parentheses gets children: "a(bc)d".
  void Build(const std::string& shape, treeview::TLTNode* parent = nullptr) {
    std::size_t at = 0;
    BuildFrom(shape, at, parent);
  }
  // The labels in tree order, children in parentheses.
  std::string Shape(treeview::TLTNode* parent = nullptr) {
    std::string text;
    for (treeview::TLTNode* n = parent ? parent->FirstChild : RootNode()->FirstChild; n; n = n->NextSibling) {
      text += Label(n);
      if (n->FirstChild) {
        // Appended piece by piece: MinGW's g++ 12 misreads a concatenation.
        text += '(';
        text += Shape(n);
        text += ')';
      }
    }
    return text;
  }
  treeview::TLTNode* Find(char label) {
    for (treeview::TLTNode* n = FirstNodeNoInit(); n; n = NextNodeNoInit(n))
      if (Label(n) == label) return n;
    return nullptr;
  }

 private:
  void BuildFrom(const std::string& shape, std::size_t& at, treeview::TLTNode* parent) {
    treeview::TLTNode* last = nullptr;
    while (at < shape.size()) {
      const char c = shape[at++];
      if (c == ')') return;
      if (c == '(') {
        BuildFrom(shape, at, last);
        continue;
      }
      last = AddChild(parent);
      Label(last) = c;
    }
  }
  void Save(TBaseLazyTree*, treeview::TLTNode* node, toolkit::Stream& stream) { stream.WriteBuffer(&Label(node), 1); }
  void Load(TBaseLazyTree*, treeview::TLTNode* node, toolkit::Stream& stream) { stream.ReadBuffer(&Label(node), 1); }
};

// Makes a label tree a target of the system's drags and drops (OLE).
inline void AcceptOleDrops(LabelTree& tree) {
  auto misc = tree.TreeOptions().MiscOptions();
  misc.Include(treeview::toAcceptOLEDrop);
  tree.TreeOptions().SetMiscOptions(misc);
}

// Makes a label tree start the class library's drag by itself. It paints no
// text, so its rows are hit and dragged as a whole.
inline void DragRowsWithTheClassLibrary(LabelTree& tree) {
  tree.DragType = treeview::dtVCL;
  tree.SetDragMode(toolkit::DragMode::Automatic);
  auto selection = tree.TreeOptions().SelectionOptions();
  selection.Include(treeview::toFullRowSelect);
  tree.TreeOptions().SetSelectionOptions(selection);
  auto misc = tree.TreeOptions().MiscOptions();
  misc.Include(treeview::toFullRowDrag);
  tree.TreeOptions().SetMiscOptions(misc);
}
