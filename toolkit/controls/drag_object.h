// What a drag between controls carries: a drag object, made by the drag
// loop for the dragged control or supplied by the application from
// OnStartDrag, and the record each cm::Drag message points at.
#pragma once
#include "toolkit/core/geometry.h"
#include "toolkit/core/method.h"

namespace toolkit {

class Control;

// The wParam of cm::Drag. Enter, Leave and Move answer non-zero when the
// control would accept the drop; FindTarget answers the Control* under the
// point (a child, or the control itself).
enum class DragMessage { Enter, Leave, Move, Drop, Cancel, FindTarget };

class DragObject;

// What cm::Drag's lParam points at.
struct DragRec {
  // The mouse on the screen.
  Point pos;
  DragObject* source = nullptr;
  Control* target = nullptr;
  // Docking is not built: always false.
  bool docking = false;
};

class DragObject : public Object {
 public:
  // The cursor shown over the target: its DragCursor while it accepts,
  // cr::NoDrop else (also with no target). Screen coordinates.
  virtual int GetDragCursor(bool accepted, int x, int y);
  // The drag ended: dropped on an accepting target, or cancelled (nil target).
  virtual void Finished(Object* target, int x, int y, bool accepted);

  // The control under the mouse and the mouse on the screen.
  Control* DragTarget() const { return target_; }
  Point DragPos() const { return pos_; }
  // The mouse in the target's client coordinates.
  Point DragTargetPos() const { return targetPos_; }
  // True while the drag is being cancelled (Escape, a lost capture, a
  // release where nothing accepts).
  bool Cancelling() const { return cancelling_; }
  // True once the target took the drop.
  bool Dropped() const { return dropped_; }

 private:
  friend class DragTracker;
  Control* target_ = nullptr;
  Point pos_;
  Point targetPos_;
  bool cancelling_ = false;
  bool dropped_ = false;
  bool madeByLoop_ = false;
  friend Object* DraggedObject(const DragRec& rec);
};

// The drag object of a dragged control. The drag loop makes one when
// OnStartDrag supplies none; an application may derive its own.
class DragControlObject : public DragObject {
 public:
  explicit DragControlObject(Control* control) : control_(control) {}
  Control* GetControl() const { return control_; }

 private:
  Control* control_;
};

// What the handlers of a drag are told its source is: the dragged control
// when the drag loop made the drag object, else the application's object.
Object* DraggedObject(const DragRec& rec);

}  // namespace toolkit
