// Dragging between controls: one drag at a time. It is pending until the
// mouse has moved beyond the threshold; then the source's OnStartDrag may
// supply a drag object (else the loop makes one), and every move asks the
// window under the mouse for the target (cm::Drag FindTarget) and tells the
// target that the drag entered, moved or left (its answer: whether it would
// accept the drop). A button release drops on a target that accepts it to
// the last; Escape, a lost capture or a release elsewhere cancels.
#pragma once
#include <cstdint>

#include "toolkit/controls/drag_object.h"

namespace toolkit {

class WinControl;

class DragTracker {
 public:
  static void Begin(Control* source, bool immediate, int threshold, Point screenStart);
  static void Move(Point screen);
  // Drops on the accepting target when drop is true; ends the drag either way.
  static void Finish(bool drop);
  // A control going away leaves any drag it takes part in.
  static void Forget(Control* control);
  static Control* Source();
  // The window that holds the mouse for the source.
  static WinControl* Host();
  // True once the threshold was passed (or the drag began immediately).
  static bool Active();
  static Control* Target();
  static DragObject* CurrentObject();

 private:
  static void Start();
  static std::intptr_t Send(Control* target, DragMessage kind, Point screen);
  static void ReleaseHost(WinControl* host);
};

// The control at a screen point: the deepest visible one, windowed or not.
Control* FindControlAt(Point screen);
// The control a drag at a screen point reaches: the window there answers
// cm::Drag FindTarget; nil over no control of this program.
Control* FindDragTarget(Point screen);

}  // namespace toolkit
