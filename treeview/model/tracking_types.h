// What the tree's mouse tracking asks its owner.
#pragma once
#include "toolkit/core/geometry.h"
#include "toolkit/core/method.h"
#include "toolkit/core/shortcut.h"
#include "treeview/model/node.h"

namespace treeview {

class TBaseLazyTree;

// A node's height follows the mouse: the owner may move the track point or refuse.
using TLTNodeHeightTrackingEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column, toolkit::ShiftState shift,
                         toolkit::Point& trackPoint, toolkit::Point mouse, bool& allowed)>;
// A double click on a node's edge resets its height unless the owner refuses.
using TLTNodeHeightDblClickResizeEvent = toolkit::Method<void(
    TBaseLazyTree* sender, TLTNode* node, int column, toolkit::ShiftState shift, toolkit::Point p, bool& allowed)>;
// A press on a node with a manual drag mode: the owner may let the drag start.
using TLTDragAllowedEvent =
    toolkit::Method<void(TBaseLazyTree* sender, TLTNode* node, int column, bool& allowed)>;

}  // namespace treeview
