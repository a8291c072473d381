// The text tree the tree demos show: folders with files below them in three
// columns (name, kind and size) under a visible header, and the mouse put
// over a node to make it hot.
#pragma once
#include <cstdint>

#include "toolkit/controls/application.h"
#include "toolkit/controls/form.h"
#include "toolkit/win32/windows_api.h"
#include "treeview/header/lazy_tree_columns.h"
#include "treeview/header/lt_header.h"
#include "treeview/text/lazy_string_tree.h"

namespace examples {

// Answers a text tree of folders, each holding the same number of files.
struct FolderListing {
  int folders;
  int files;

  void InitNode(treeview::TBaseLazyTree*, treeview::TLTNode* parent, treeview::TLTNode*,
                treeview::TLazyNodeInitStates& states) {
    if (!parent) states.Include(treeview::ivsHasChildren);
  }
  void InitChildren(treeview::TBaseLazyTree*, treeview::TLTNode*, std::uint32_t& count) {
    count = static_cast<std::uint32_t>(files);
  }
  void GetText(treeview::TBaseLazyTree* tree, treeview::TLTNode* node, int column, treeview::TVSTTextType,
               toolkit::String& text) {
    static const char16_t* const kFolders[] = {u"docs",   u"runtime", u"treeview", u"examples",
                                               u"tests",  u"toolkit", u"editor",   u"ide",
                                               u"host",   u"runner",  u"platform", u"scripts"};
    static const char16_t* const kFiles[] = {u"overview.md", u"paint_tree.cpp", u"notes.txt", u"header_paint.cpp"};
    const bool folder = node->Parent == tree->RootNode();
    switch (column) {
      case 0: text = folder ? kFolders[node->Index % folders] : kFiles[node->Index % files]; break;
      case 1: text = folder ? u"folder" : u"file"; break;
      default: text = toolkit::IntToString(folder ? files : 1200 + 345 * static_cast<int>(node->Index)); break;
    }
  }
};

// A text tree filling the form, answered by the listing, with its name
// column and the two others as wide as given. The caller sets its folders
// once it has the options it wants.
inline treeview::TLazyStringTree* NewFolderTree(toolkit::Form& form, FolderListing& listing, int nameWidth,
                                                int otherWidth) {
  auto* tree = new treeview::TLazyStringTree(&form);
  tree->SetParent(&form);
  tree->SetBounds(10, 10, 490, 300);
  tree->OnInitNode = {&listing, &FolderListing::InitNode};
  tree->OnInitChildren = {&listing, &FolderListing::InitChildren};
  tree->OnGetText = {&listing, &FolderListing::GetText};
  treeview::TLazyTreeColumns& columns = tree->Header().Columns();
  const char16_t* captions[] = {u"Name", u"Kind", u"Size"};
  for (int i = 0; i < 3; ++i) {
    treeview::TLazyTreeColumn* column = columns.Add();
    column->SetText(captions[i]);
    column->SetWidth(i == 0 ? nameWidth : otherWidth);
  }
  treeview::TLTHeaderOptions header = tree->Header().Options();
  header.Include(treeview::hoVisible);
  tree->Header().SetOptions(header);
  return tree;
}

// Puts the mouse over a point of the tree's client area, which makes the
// node there hot once the system reports the move.
inline void HoverOver(treeview::TLazyStringTree& tree, int x, int y) {
  POINT at{x, y};
  ::ClientToScreen(reinterpret_cast<HWND>(tree.Handle()), &at);
  ::SetCursorPos(at.x, at.y);
  // The system reports the move when it gets to it.
  for (int i = 0; i < 10; ++i) {
    ::Sleep(30);
    toolkit::TheApplication().ProcessMessages();
  }
}

}  // namespace examples
