// The tree's window procedure in front of its own handlers: the header sees
// the messages first (all of them while it tracks or drags), paints itself
// into the non-client area, and a press there takes the focus.
#include "treeview/header/lt_header.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

bool TBaseLazyTree::HeaderWindowProc(Message& message) {
  switch (message.msg) {
    case msg::NcPaint:
      CustomControl::Dispatch(message);
      PaintHeaderFrame();
      return true;
    case WM_PAINTHEADER:
      header_->PaintInvalidArea();
      return true;
    default:
      break;
  }
  // While the header tracks or drags, it has every message first.
  const bool headerBusy = !header_->States().Empty();
  if (headerBusy && header_->DispatchHeaderMessage(message)) return true;
  const bool designing = ComponentState() & csDesigning;
  // An automatic drag starts in the tree's own press handling, not in the
  // control's (a press on a child control went to that child already).
  if (!designing && (message.msg == msg::LButtonDown || message.msg == msg::LButtonDblClk) &&
      GetDragMode() == DragMode::Automatic && GetDragKind() == DragKind::Drag) {
    ControlState |= csLButtonDown;
    if (!HandleTreeMessage(message)) CustomControl::Dispatch(message);
    return true;
  }
  if (!headerBusy && header_->DispatchHeaderMessage(message)) return true;
  if ((message.msg == msg::NcLButtonDown || message.msg == msg::NcRButtonDown || message.msg == msg::NcMButtonDown) &&
      HandleAllocated() && !Focused() && CanFocus())
    SetFocus();
  return false;
}

}  // namespace treeview
