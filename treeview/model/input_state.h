// What the tree remembers between input messages: the band the mouse
// draws, a pending check click, node height tracking, the hot node, the
// open edit and the search by typing.
#pragma once
#include <memory>
#include <vector>

#include "toolkit/core/geometry.h"
#include "toolkit/core/shortcut.h"
#include "toolkit/core/strings.h"
#include "treeview/model/node_hold.h"
#include "treeview/model/tree_types.h"

namespace treeview {

struct TLTInputState {
  // The selection band in content coordinates, now and at the last step.
  toolkit::Rect NewSelRect;
  toolkit::Rect LastSelRect;
  toolkit::Point LastClickPos;
  toolkit::ShiftState DrawSelShiftState = 0;
  TLTNode* CheckNode = nullptr;
  TCheckState PendingCheckState = csUncheckedNormal;
  TLTNode* HeightTrackNode = nullptr;
  int HeightTrackColumn = NoColumn;
  toolkit::Point HeightTrackPoint;
  TLTNode* HotNode = nullptr;
  int HotColumn = NoColumn;
  bool HotButton = false;
  int EditColumn = NoColumn;
  // The node under the open editor; nil once a handler deleted it.
  TLTNode* EditNode = nullptr;
  // Set while the link ends the edit: a close from its handlers does nothing.
  bool EditClosing = false;
  std::shared_ptr<ILTEditLink> EditLink;
  // Links whose edit ended; freed after the message that ended them.
  std::vector<std::shared_ptr<ILTEditLink>> ReleasedLinks;
  TLTIncrementalSearch IncrementalSearch = isNone;
  toolkit::String SearchBuffer;
  TLTNode* LastSearchHit = nullptr;
  TLTNodeHolds Holds;

  // Drops every pointer to a node going away; true when it was the node whose
  // height is tracked, whose tracking the tree ends.
  bool Forget(const TLTNode* node) {
    if (CheckNode == node) CheckNode = nullptr;
    if (HotNode == node) HotNode = nullptr;
    if (LastSearchHit == node) LastSearchHit = nullptr;
    if (EditNode == node) EditNode = nullptr;
    Holds.Forget(node);
    if (HeightTrackNode != node) return false;
    HeightTrackNode = nullptr;
    return true;
  }
};

}  // namespace treeview
