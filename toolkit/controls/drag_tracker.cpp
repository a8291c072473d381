/*
 * Runs one mouse drag between controls at a time, keeping its state in a single static
 * DragSession. Begin captures the mouse on the source. Move starts the drag once the mouse passes
 * the threshold, finds the target through cm::Drag FindTarget, sends it Enter, Move and Leave, and
 * sets the cursor. Finish sends Leave, then Drop or Cancel, and tells the drag object and the
 * source. Because a handler may end the drag, steps check State().source after sending.
 */
#include "toolkit/controls/drag_tracker.h"

#include <cstdlib>
#include <memory>

#include "toolkit/controls/win_control.h"
#include "toolkit/graphics/backend.h"

namespace toolkit {

namespace {

// finishing blocks Move and any nested Finish while Finish is sending its messages.
struct DragSession {
  Control* source = nullptr;
  WinControl* host = nullptr;
  Control* target = nullptr;
  DragObject* object = nullptr;
  // The object the loop made when OnStartDrag supplied none.
  std::unique_ptr<DragControlObject> own;
  bool active = false;
  bool accepted = false;
  bool finishing = false;
  int threshold = 0;
  Point start;
  Point last;
};

DragSession& State() {
  static DragSession state;
  return state;
}

// The loop's last object outlives its drag until the next one begins, so a
// handler that ended the drag may still look at the record it was given.
std::unique_ptr<DragControlObject>& Retired() {
  static std::unique_ptr<DragControlObject> retired;
  return retired;
}

}  // namespace

// Descends from the platform window under the point into the last visible child that contains it,
// while the current control is windowed; it stops at the first non-windowed control. Enabled is
// ignored.
Control* FindControlAt(Point screen) {
  WinControl* window = WinControl::FromHandle(CurrentBackend().WindowFromPoint(screen));
  if (!window) return nullptr;
  Control* found = window;
  bool deeper = true;
  while (deeper) {
    deeper = false;
    auto* container = dynamic_cast<WinControl*>(found);
    if (!container) break;
    const Point client = container->ScreenToClient(screen);
    for (int i = container->ControlCount() - 1; i >= 0; --i) {
      Control* child = container->Controls(i);
      if (child->Visible() && child->BoundsRect().Contains(client)) {
        found = child;
        deeper = true;
        break;
      }
    }
  }
  return found;
}

Control* FindDragTarget(Point screen) {
  WinControl* window = WinControl::FromHandle(CurrentBackend().WindowFromPoint(screen));
  if (!window) return nullptr;
  // The record carries the current object but no target; the window's handler chooses the answer.
  DragRec rec{screen, State().object, nullptr, false};
  return reinterpret_cast<Control*>(
      window->Perform(cm::Drag, static_cast<std::uintptr_t>(DragMessage::FindTarget), reinterpret_cast<std::intptr_t>(&rec)));
}

void DragTracker::Begin(Control* source, bool immediate, int threshold, Point screenStart) {
  // A drag still under way is first finished as a cancel, and the previous loop object is freed.
  if (State().source) Finish(false);
  Retired().reset();
  DragSession& s = State();
  s = DragSession{};
  s.source = source;
  s.host = source->HostWindow();
  s.threshold = threshold;
  s.start = s.last = screenStart;
  source->SetMouseCapture(true);
  // Without immediate, the drag starts only once Move sees the threshold passed.
  if (immediate) Start();
}

void DragTracker::Start() {
  DragSession& s = State();
  Control* source = s.source;
  s.active = true;
  DragObject* supplied = nullptr;
  source->DoStartDrag(supplied);
  // The handler may have ended the drag.
  if (s.source != source) return;
  // An object from OnStartDrag is used as it is and is not owned. Otherwise the loop makes one and
  // marks it, so that DraggedObject reports the control.
  if (supplied) {
    s.object = supplied;
  } else {
    s.own = std::make_unique<DragControlObject>(source);
    s.own->madeByLoop_ = true;
    s.object = s.own.get();
  }
}

std::intptr_t DragTracker::Send(Control* target, DragMessage kind, Point screen) {
  DragSession& s = State();
  if (s.object) {
    s.object->target_ = target;
    s.object->pos_ = screen;
    // The object is updated before the message so that handlers read the current target and
    // position from it.
    s.object->targetPos_ = target->ScreenToClient(screen);
  }
  DragRec rec{screen, s.object, target, false};
  return target->Perform(cm::Drag, static_cast<std::uintptr_t>(kind), reinterpret_cast<std::intptr_t>(&rec));
}

void DragTracker::Move(Point screen) {
  DragSession& s = State();
  if (!s.source || s.finishing) return;
  s.last = screen;
  if (!s.active) {
    // The threshold is checked per axis. With threshold 5 and a start of (100,100), a move to
    // (104,103) does nothing, while (105,100) starts the drag.
    if (std::abs(screen.x - s.start.x) < s.threshold && std::abs(screen.y - s.start.y) < s.threshold) return;
    Start();
    if (!s.source) return;
  }
  Control* target = FindDragTarget(screen);
  if (!s.source) return;
  // When the target changes, the old target hears Leave before the new one hears Enter. s.target
  // is cleared first, so a Finish called from Leave does not send to the old target again.
  if (target != s.target) {
    Control* old = s.target;
    s.target = nullptr;
    s.accepted = false;
    if (old) Send(old, DragMessage::Leave, screen);
    if (!s.source) return;
    s.target = target;
    if (target) s.accepted = Send(target, DragMessage::Enter, screen) != 0;
  } else if (target) {
    s.accepted = Send(target, DragMessage::Move, screen) != 0;
  }
  if (!s.source || !s.object) return;
  s.object->target_ = s.target;
  s.object->pos_ = screen;
  // The object chooses the cursor; by default that is the target's DragCursor while the drop is
  // accepted.
  CurrentBackend().SetCursorShape(s.object->GetDragCursor(s.accepted, screen.x, screen.y));
}

void DragTracker::ReleaseHost(WinControl* host) {
  Backend& backend = CurrentBackend();
  // The capture is released only when the host still holds it.
  if (host && host->HandleAllocated() && backend.Capture() == host->Handle()) backend.ReleaseCapture();
}

void DragTracker::Finish(bool drop) {
  DragSession& s = State();
  if (!s.source || s.finishing) return;
  // A drag that never passed the threshold ends quietly, with no messages and no callbacks.
  if (!s.active) {
    WinControl* host = s.host;
    s = DragSession{};
    ReleaseHost(host);
    return;
  }
  s.finishing = true;
  const Point screen = s.last;
  bool accepted = false;
  // The target hears the drag leave first; its answer there decides the drop.
  if (s.target) {
    const bool willing = Send(s.target, DragMessage::Leave, screen) != 0;
    // A drop needs the caller to ask for it, the last Enter or Move to have accepted, and Leave to
    // still accept. s.target is checked again because a Leave handler may have made Forget clear
    // it.
    accepted = drop && s.accepted && willing && s.target;
    if (s.object) {
      s.object->dropped_ = accepted;
      s.object->cancelling_ = !accepted;
    }
    if (s.target) Send(s.target, accepted ? DragMessage::Drop : DragMessage::Cancel, screen);
    accepted = accepted && s.target;
  } else if (s.object) {
    s.object->cancelling_ = true;
  }
  // The session is moved out and reset before the callbacks. done.own goes to Retired, so the
  // loop's object outlives this call.
  DragSession done = std::move(s);
  s = DragSession{};
  Retired() = std::move(done.own);
  ReleaseHost(done.host);
  CurrentBackend().SetCursorShape(cr::Default);
  Control* target = accepted ? done.target : nullptr;
  const Point client = target ? target->ScreenToClient(screen) : Point{};
  if (done.object) done.object->Finished(target, client.x, client.y, accepted);
  // Forget may have cleared the source during Finish; in that case the source hears nothing.
  if (!done.source) return;
  // The source hears DragCanceled only when the drop was not accepted, then DoEndDrag with the
  // target, or null.
  if (!accepted) done.source->DragCanceled();
  done.source->DoEndDrag(target, client.x, client.y);
}

void DragTracker::Forget(Control* control) {
  DragSession& s = State();
  // During Finish only the pointers are cleared, because Finish still holds the session; otherwise
  // the session is dropped without any messages.
  if (s.source == control || s.host == control) {
    if (s.finishing) {
      s.source = nullptr;
      s.host = nullptr;
    } else {
      Retired() = std::move(s.own);
      s = DragSession{};
    }
  }
  if (s.target == control) {
    s.target = nullptr;
    s.accepted = false;
  }
  if (s.object && s.object->target_ == control) s.object->target_ = nullptr;
}

Control* DragTracker::Source() { return State().source; }

WinControl* DragTracker::Host() { return State().host; }

bool DragTracker::Active() { return State().active; }

Control* DragTracker::Target() { return State().target; }

DragObject* DragTracker::CurrentObject() { return State().object; }

}  // namespace toolkit
