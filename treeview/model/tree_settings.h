// The plain values an owner sets on a tree directly: delays, the drag's
// size and kind, the search by typing's direction and start. The tree
// takes them over as a base, like its events.
#pragma once
#include "treeview/model/tree_types.h"

namespace treeview {

struct TLTTreeSettings {
  int AutoExpandDelay = 1000;
  int AutoScrollDelay = 1000;
  int AutoScrollInterval = 1;
  int EditDelay = 1000;
  int IncrementalSearchTimeout = 1000;
  int DragHeight = 350;
  int DragWidth = 200;
  // The cursor over the hot node with toHotTrack; 0 (cr::Default) keeps the control's.
  int HotCursor = 0;
  // The tree's name for accessibility clients; empty: the window's caption.
  toolkit::String AccessibleName;
  bool WantTabs = false;
  TLTSearchDirection IncrementalSearchDirection = sdForward;
  TLTSearchStart IncrementalSearchStart = ssFocusedNode;
  TLTNodeAttachMode DefaultPasteMode = amAddChildLast;
  TDragOperations DragOperations{doCopy, doMove};
  TLTDragType DragType = dtOLE;
  TLTDragImageKind DragImageKind = diComplete;
  // The application forces the theme's look whatever the system shows:
  // columns and buttons take the tree's colour, captions the theme's.
  bool ForcedTheme = false;
};

}  // namespace treeview
