// What the tree shows as a hint: how it picks the text, the window class it
// shows it in, and the hint on the screen now.
#pragma once
#include "toolkit/controls/hint_window.h"
#include "toolkit/core/geometry.h"
#include "treeview/model/hint_data.h"
#include "treeview/model/tree_types.h"

namespace treeview {

struct TLTHintState {
  TLTHintMode Mode = hmDefault;
  THintAnimationType Animation = hatSystemDefault;
  toolkit::HintWindowClass WindowClass = nullptr;
  TLTHintData Data;
  toolkit::Rect LastRect;

  // True when the hint was the node's: the tree then ends it.
  bool Forget(const TLTNode* node) {
    if (!node || Data.Node != node) return false;
    Data.Node = nullptr;
    LastRect = {};
    return true;
  }
};

}  // namespace treeview
