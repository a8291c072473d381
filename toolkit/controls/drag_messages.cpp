// A control's default answers to the drag messages (cm::Drag).
#include "toolkit/controls/control.h"
#include "toolkit/controls/drag_object.h"
#include "toolkit/controls/win_control.h"

namespace toolkit {

// Answers cm::Drag, where lParam points at the DragRec and wParam names the step. The point is
// turned into this control's client coordinates once, for every step.
void Control::HandleDragMessage(Message& message) {
  const auto* rec = reinterpret_cast<const DragRec*>(message.lParam);
  if (!rec) return;
  const Point client = ScreenToClient(rec->pos);
  switch (static_cast<DragMessage>(message.wParam)) {
    case DragMessage::FindTarget: {
      // Windowed children answer for themselves: the platform finds them.
      Control* found = this;
      // Only non-windowed children are checked, topmost first (last in the list), and they must be
      // visible, enabled and under the point; otherwise the control answers for itself.
      if (auto* window = dynamic_cast<WinControl*>(this)) {
        for (int i = window->ControlCount() - 1; i >= 0; --i) {
          Control* child = window->Controls(i);
          if (!dynamic_cast<WinControl*>(child) && child->Visible() && child->Enabled() &&
              child->BoundsRect().Contains(client)) {
            found = child;
            break;
          }
        }
      }
      message.result = reinterpret_cast<std::intptr_t>(found);
      return;
    }
    case DragMessage::Enter:
    case DragMessage::Leave:
    case DragMessage::Move: {
      // Accepts unless DragOver says otherwise. The wParam is cast straight to DragState, so
      // Enter, Leave and Move must have matching values in both enums.
      bool accept = true;
      DragOver(DraggedObject(*rec), client.x, client.y, static_cast<DragState>(message.wParam), accept);
      message.result = accept ? 1 : 0;
      return;
    }
    // Drop passes the source through DraggedObject, so handlers see the dragged control when the
    // loop made the object.
    case DragMessage::Drop:
      DragDrop(DraggedObject(*rec), client.x, client.y);
      return;
    case DragMessage::Cancel:
      return;
  }
}

}  // namespace toolkit
