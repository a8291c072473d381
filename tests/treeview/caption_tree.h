// A tree whose every caption is 40 pixels wide, so that hit tests, node
// rectangles and painted places do not hang on a font's measures.
#pragma once

#include "treeview/model/base_lazy_tree.h"

class CaptionTree : public treeview::TBaseLazyTree {
 public:
  using treeview::TBaseLazyTree::TBaseLazyTree;
  int CaptionWidth(treeview::TLTNode*, int, toolkit::Canvas*) override { return 40; }
};
