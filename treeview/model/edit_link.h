// The interface between a tree and the in-place editor of a cell.
#pragma once
#include "toolkit/core/geometry.h"
#include "toolkit/core/messages.h"
#include "treeview/model/node.h"

namespace treeview {

class TBaseLazyTree;

// Posted by a tree to itself: the links of ended edits may go now.
inline constexpr std::uint32_t WM_RELEASEEDITLINKS = toolkit::msg::App + 33;

class ILTEditLink {
 public:
  virtual ~ILTEditLink() = default;
  // Shows the editor and gives it the focus; false refuses the edit.
  virtual bool StartEditing() = 0;
  // Ends the edit without keeping its text; false keeps it open.
  virtual bool AbortEditing() = 0;
  // Ends the edit and hands its text to the tree; false keeps it open.
  virtual bool FinishEditing() = 0;
  virtual toolkit::Rect EditorBounds() = 0;
  // Takes the node and column to edit; false when the editor cannot edit them.
  virtual bool PrepareEditor(TBaseLazyTree* tree, TLTNode* node, int column) = 0;
  virtual void ForwardMessage(toolkit::Message& message) = 0;
  // The cell rectangle in the tree's client coordinates.
  virtual void PlaceEditor(const toolkit::Rect& rect) = 0;
};

}  // namespace treeview
