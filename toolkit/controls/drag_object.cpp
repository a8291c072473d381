/*
 * Gives drag objects their default cursor and end behaviour, and maps a drag record to the source
 * that handlers are shown.
 */
#include "toolkit/controls/drag_object.h"

#include "toolkit/controls/control.h"

namespace toolkit {

int DragObject::GetDragCursor(bool accepted, int, int) {
  return accepted && target_ ? target_->DragCursor() : cr::NoDrop;
}

void DragObject::Finished(Object*, int, int, bool) {}

// A DragControlObject made by the application counts as the application's object, not as its
// control.
Object* DraggedObject(const DragRec& rec) {
  auto* own = dynamic_cast<DragControlObject*>(rec.source);
  if (own && own->madeByLoop_) return own->GetControl();
  return rec.source;
}

}  // namespace toolkit
