// The settings of the tree's search by typing.
#pragma once

namespace treeview {

enum TLTSearchDirection { sdForward, sdBackward };
// Where a new search starts: at the first node, after the last hit or after
// the focused node.
enum TLTSearchStart { ssAlwaysStartOver, ssLastHit, ssFocusedNode };

}  // namespace treeview
