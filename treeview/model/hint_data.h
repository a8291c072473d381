// What a tree hands its hint window: which node and column the hint is
// for, where it goes, its text and how it is drawn.
#pragma once
#include "toolkit/controls/control.h"
#include "treeview/model/column_types.h"
#include "treeview/model/node.h"

namespace treeview {

class TBaseLazyTree;

enum TLTHintKind { vhkText, vhkOwnerDraw };
// Where a tree's hints come from: the control's Hint, the node's, both,
// or a node's text when it is cut off (a tooltip).
enum TLTHintMode { hmDefault, hmHint, hmHintAndDefault, hmTooltip };

struct TLTHintData {
  TBaseLazyTree* Tree = nullptr;
  TLTNode* Node = nullptr;
  TColumnIndex Column = NoColumn;
  toolkit::Rect HintRect;
  toolkit::String HintText;
  toolkit::BiDiMode BidiMode = toolkit::BiDiMode::LeftToRight;
  TAlignment Alignment = taLeftJustify;
  TLTHintKind HintKind = vhkText;
};

}  // namespace treeview
