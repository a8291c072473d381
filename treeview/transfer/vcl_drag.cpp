// The tree in the class library's drag and drop (DragType dtVCL): as a drop
// target through cm::Drag, and as a source through the start, cancel and
// end notifications of its drag.
#include "toolkit/controls/drag_object.h"
#include "toolkit/graphics/backend.h"
#include "treeview/model/base_lazy_tree.h"

namespace treeview {

using namespace toolkit;

void TBaseLazyTree::HandleClassLibraryDrag(Message& message) {
  auto* rec = reinterpret_cast<DragRec*>(message.lParam);
  if (!rec || rec->docking) {
    CustomControl::Dispatch(message);
    return;
  }
  Object* source = DraggedObject(*rec);
  const auto kind = static_cast<DragMessage>(message.wParam);
  const ShiftState keyboard = CurrentBackend().KeyboardShiftState();
  switch (kind) {
    case DragMessage::Enter:
    case DragMessage::Leave:
    case DragMessage::Move: {
      if (kind == DragMessage::Enter) ChangeStates({tsVCLDragging}, {});
      if (kind == DragMessage::Leave) ChangeStates({tsVCLDragFinished}, {tsVCLDragging});
      if (kind == DragMessage::Move) AutoScrollCheck(ScreenToClient(rec->pos));
      std::uint32_t keys = 0;
      if (keyboard & ssShift) keys |= mkShift;
      if (keyboard & ssCtrl) keys |= mkControl;
      DropEffects effect = de::Copy | de::Move;
      DragOverAt(source, keys, static_cast<TDragState>(kind), rec->pos, effect);
      transfer_.VCLDragTarget = transfer_.DropTargetNode;
      transfer_.VCLDragEffect = effect & ~de::Scroll;
      if (kind == DragMessage::Leave) {
        // The mouse is elsewhere now: a scroll the drag started must not go on.
        KillTreeTimer(ScrollTimer);
        ChangeStates({}, {tsScrolling, tsScrollPending});
        RepaintDropTarget();
        transfer_.DropTargetNode = nullptr;
      }
      // Without a drop handler nobody would take the drop.
      message.result = transfer_.VCLDragEffect != de::None && OnDragDrop ? 1 : 0;
      return;
    }
    case DragMessage::Drop: {
      // The leave before the drop forgot the target; the drop lands there.
      transfer_.DropTargetNode = transfer_.VCLDragTarget;
      transfer_.VCLDragTarget = nullptr;
      RepaintDropTarget();
      DropEffects effect = transfer_.VCLDragEffect;
      OnDragDrop(this, source, nullptr, {}, keyboard, ScreenToClient(rec->pos), effect, transfer_.DropMode);
      RepaintDropTarget();
      transfer_.DropTargetNode = nullptr;
      return;
    }
    case DragMessage::FindTarget:
      CustomControl::Dispatch(message);
      // The drag has really begun once it looks for a target.
      if (states_.Has(tsVCLDragPending))
        ChangeStates({tsVCLDragging}, {tsClearPending, tsEditPending, tsVCLDragPending});
      return;
    case DragMessage::Cancel:
      transfer_.VCLDragTarget = nullptr;
      CustomControl::Dispatch(message);
      return;
  }
}

// The toolkit tells of the start once the threshold is passed: the drag has
// really begun, wherever the mouse is now.
void TBaseLazyTree::DoStartDrag(DragObject*& dragObject) {
  CustomControl::DoStartDrag(dragObject);
  if (dragObject) ChangeStates({tsUserDragObject}, {});
  if (states_.Has(tsVCLDragPending)) ChangeStates({tsVCLDragging}, {tsClearPending, tsEditPending, tsVCLDragPending});
}

void TBaseLazyTree::DragCanceled() {
  CustomControl::DragCanceled();
  DragEnded();
}

void TBaseLazyTree::DoEndDrag(Control* target, int x, int y) {
  CustomControl::DoEndDrag(target, x, y);
  DragEnded();
}

}  // namespace treeview
