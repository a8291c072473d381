/*
 * Gives every control its base behaviour. Sizes pass through the constraints, and bounds,
 * alignment and visibility changes ask the parent to realign. Coordinates map to the screen by
 * adding offsets up the parent chain. Setters report changes as cm:: notices through Perform,
 * which runs them through WindowProc and Dispatch like platform messages; anything Dispatch does
 * not know reaches DefaultHandler. Mouse input handles capture, clicks and automatic drags, and it
 * is routed to the DragTracker while this control hosts a drag. The single file-wide watcher sees
 * mouse moves, short-cut keys and destruction.
 */
#include "toolkit/controls/control.h"

#include <algorithm>

#include "toolkit/controls/drag_tracker.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/controls/win_control.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/virtual_keys.h"
#include "toolkit/graphics/backend.h"

namespace toolkit {

namespace {
// The one watcher for every control, set by SetControlWatcher; while it is null there is no hover
// report and no short-cut check.
ControlWatcher* watcher = nullptr;
}  // namespace

void SetControlWatcher(ControlWatcher* newWatcher) { watcher = newWatcher; }

// Mouse messages carry no Alt bit, so Alt is read from the keyboard now. Example: keys
// mkShift|mkLButton give ssShift|ssLeft, plus ssAlt while Alt is held.
ShiftState ShiftStateFromKeys(std::uintptr_t keys) {
  ShiftState shift = 0;
  if (keys & mkShift) shift |= ssShift;
  if (keys & mkControl) shift |= ssCtrl;
  if (keys & mkLButton) shift |= ssLeft;
  if (keys & mkRButton) shift |= ssRight;
  if (keys & mkMButton) shift |= ssMiddle;
  if (CurrentBackend().KeyboardShiftState() & ssAlt) shift |= ssAlt;
  return shift;
}

Control::Control(Component* owner) : Component(owner) {
  font_.OnChange = NotifyEvent(this, &Control::FontChangedHandler);
}

// The drag tracker, the watcher and the parent are each told before the control goes, so none of
// them keeps a pointer to it.
Control::~Control() {
  DragTracker::Forget(this);
  if (watcher) watcher->ControlDestroyed(this);
  if (parent_) parent_->RemoveControl(this);
}

// Setting the same parent does nothing. The old parent lets go before the new one takes the
// control, and null only detaches it.
void Control::SetParent(WinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw InvalidOperation(u"A control cannot be its own parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

// Max limits apply first, then the min limits and 0, so a min above the max wins: with minWidth 50
// and maxWidth 30, a width of 100 becomes 30 and then 50.
void Control::Constrain(int& width, int& height) const {
  if (constraints_.maxWidth > 0) width = std::min(width, constraints_.maxWidth);
  if (constraints_.maxHeight > 0) height = std::min(height, constraints_.maxHeight);
  width = std::max({width, constraints_.minWidth, 0});
  height = std::max({height, constraints_.minHeight, 0});
}

void Control::SetConstraints(const SizeConstraints& constraints) {
  constraints_ = constraints;
  // Reapplies the current bounds so the new limits take effect at once.
  SetBounds(Left(), Top(), Width(), Height());
}

void Control::SetBounds(int left, int top, int width, int height) {
  Constrain(width, height);
  const Rect bounds = MakeBounds(left, top, width, height);
  // Nothing left to do after constraining: no repaint, no Resize and no realign.
  if (bounds == bounds_) return;
  // Invalidating before and after the change repaints both the old area and the new one.
  Invalidate();
  const bool resized = bounds.Width() != bounds_.Width() || bounds.Height() != bounds_.Height();
  bounds_ = bounds;
  Invalidate();
  // Resize fires only for a change of size, not for a move.
  if (resized) Resize();
  RequestAlign();
}

void Control::SetAlign(Align align) {
  if (align == align_) return;
  align_ = align;
  // Leaving an alignment frees room the other aligned children take.
  if (parent_) parent_->Realign();
}

void Control::RequestAlign() {
  // Only an aligned control affects its parent's layout.
  if (parent_ && align_ != Align::None) parent_->Realign();
}

// Adds this control's left and top to the parent's origin; a control without a parent uses its own
// bounds. Example: a child at (10, 5) in a parent whose origin is (100, 50) gets (110, 55).
Point Control::ClientOrigin() const {
  if (!parent_) return {bounds_.left, bounds_.top};
  const Point origin = parent_->ClientOrigin();
  return {origin.x + bounds_.left, origin.y + bounds_.top};
}

Point Control::ClientToScreen(Point point) const {
  const Point origin = ClientOrigin();
  return {point.x + origin.x, point.y + origin.y};
}

Point Control::ScreenToClient(Point point) const {
  const Point origin = ClientOrigin();
  return {point.x - origin.x, point.y - origin.y};
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Invalidate does nothing while the control is hidden, so the first call covers hiding and the
  // second covers showing.
  Invalidate();
  visible_ = visible;
  Invalidate();
  RequestAlign();
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // This setter and the ones below send their notice only when the value really changes; the
  // notice goes through WindowProc, so subclasses can handle it.
  Perform(cm::EnabledChanged);
}

void Control::SetCaption(const String& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Perform(cm::TextChanged);
}

void Control::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  parentColor_ = false;
  Perform(cm::ColorChanged);
}

void Control::SetCursor(int cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Perform(cm::CursorChanged);
}

bool Control::ShowHint() const {
  // Walks up while each control follows its parent; the first one that does not follow, or the top
  // control, decides.
  if (parentShowHint_ && parent_) return static_cast<const Control*>(parent_)->ShowHint();
  return showHint_;
}

// Unlike the other setters, it notifies even when the value is unchanged.
void Control::SetShowHint(bool show) {
  showHint_ = show;
  parentShowHint_ = false;
  Perform(cm::ShowHintChanged);
}

// Wraps the arguments in a Message whose result starts at 0, runs it through WindowProc like any
// incoming message, and answers the result the handlers left.
std::intptr_t Control::Perform(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  Message message{msg, wParam, lParam, 0};
  WindowProc(message);
  return message.result;
}

void Control::WindowProc(Message& message) {
  // The capture moving to any window other than the drag host's ends the drag as well.
  if (DragTracker::Source()) {
    // Escape anywhere, or the mouse taken from the drag, cancels it.
    if ((message.msg == msg::KeyDown && message.wParam == vk::Escape) ||
        (message.msg == msg::CaptureChanged && DragTracker::Host() == this &&
         message.lParam != static_cast<std::intptr_t>(DragTracker::Host()->Handle()))) {
      const bool key = message.msg == msg::KeyDown;
      DragTracker::Finish(false);
      // An Escape that cancels the drag is swallowed; a lost capture still goes on to normal
      // handling.
      if (key) return;
    }
  }
  // A key the watcher takes as a short-cut never reaches Dispatch, and its result is 0.
  if ((message.msg == msg::KeyDown || message.msg == msg::SysKeyDown) && watcher &&
      watcher->ControlShortCut(this, static_cast<std::uint16_t>(message.wParam), CurrentBackend().KeyboardShiftState())) {
    message.result = 0;
    return;
  }
  // The range covers every mouse move, button and double-click message; lParam packs the client
  // point.
  if (message.msg >= msg::MouseMove && message.msg <= msg::MButtonDblClk) {
    const Point client{PointX(message.lParam), PointY(message.lParam)};
    if (message.msg == msg::MouseMove) {
      if (watcher) watcher->ControlMouseMove(this, client);
    }
    // While this control hosts a drag, moves feed the tracker in screen coordinates instead of
    // firing MouseMove.
    if (DragTracker::Source() && DragTracker::Host() == this) {
      if (message.msg == msg::MouseMove) {
        DragTracker::Move(ClientToScreen(client));
        return;
      }
      if (message.msg == msg::LButtonUp || message.msg == msg::RButtonUp || message.msg == msg::MButtonUp) {
        Control* source = DragTracker::Source();
        const bool wasDragging = DragTracker::Active();
        DragTracker::Finish(true);
        // After a real drag the release must not become a click, so both this control and the
        // source forget the press.
        if (wasDragging) {
          ControlState &= ~(csLButtonDown | csClicked);
          source->ControlState &= ~(csLButtonDown | csClicked);
          return;
        }
        // Released before the drag started: a click, for the control under
        // the mouse now that the capture is gone.
        if (source != this) {
          WindowProc(message);
          return;
        }
      }
    }
  }
  Dispatch(message);
}

void Control::HandleMouseButton(Message& message, MouseButton button, bool down) {
  const int x = PointX(message.lParam);
  const int y = PointY(message.lParam);
  ShiftState shift = ShiftStateFromKeys(message.wParam);
  const bool doubleClick = message.msg == msg::LButtonDblClk || message.msg == msg::RButtonDblClk ||
                           message.msg == msg::MButtonDblClk;
  // A double-click counts as a press with ssDouble. Only the left button captures the mouse, sets
  // the press flags and may start an automatic drag.
  if (doubleClick) shift |= ssDouble;
  if (down) {
    if ((ControlStyle & csCaptureMouse) && button == MouseButton::Left) SetMouseCapture(true);
    if (button == MouseButton::Left) {
      if (doubleClick && (ControlStyle & csDoubleClicks)) DblClick();
      ControlState |= csLButtonDown | csClicked;
      // A pending drag starts on each plain left press, not a double-click, unless the control
      // opts out with csOwnAutoDrag; BeginDrag(false) waits for the threshold.
      if (dragMode_ == DragMode::Automatic && dragKind_ == DragKind::Drag && !doubleClick &&
          !(ControlStyle & csOwnAutoDrag))
        BeginDrag(false);
    }
    MouseDown(button, shift, x, y);
    return;
  }
  if (button == MouseButton::Left) {
    // A click needs the press to have been seen here and the release to fall inside the client
    // area: press, drag outside, release at x = -3 gives no Click. The flags are cleared either
    // way.
    const bool clicked = (ControlState & csClicked) && ClientRect().Contains({x, y});
    ControlState &= ~(csLButtonDown | csClicked);
    if (MouseCapture()) SetMouseCapture(false);
    if (clicked && (ControlStyle & csClickEvents)) Click();
  }
  MouseUp(button, shift, x, y);
}

void Control::Dispatch(Message& message) {
  // Maps each known message to its virtual method. Hint, cursor and show-hint notices are taken
  // with nothing done, and only unknown messages reach DefaultHandler.
  switch (message.msg) {
    case msg::LButtonDown:
    case msg::LButtonDblClk:
      HandleMouseButton(message, MouseButton::Left, true);
      return;
    case msg::RButtonDown:
    case msg::RButtonDblClk:
      HandleMouseButton(message, MouseButton::Right, true);
      return;
    case msg::MButtonDown:
    case msg::MButtonDblClk:
      HandleMouseButton(message, MouseButton::Middle, true);
      return;
    case msg::LButtonUp:
      HandleMouseButton(message, MouseButton::Left, false);
      return;
    case msg::RButtonUp:
      HandleMouseButton(message, MouseButton::Right, false);
      return;
    case msg::MButtonUp:
      HandleMouseButton(message, MouseButton::Middle, false);
      return;
    case msg::MouseMove:
      MouseMove(ShiftStateFromKeys(message.wParam), PointX(message.lParam), PointY(message.lParam));
      return;
    case msg::MouseWheel:
      HandleMouseWheel(message);
      return;
    case cm::MouseWheel:
      // The key bits sit in the low 16 bits of wParam. Left unhandled, the wheel climbs to the
      // parent; at the top the result stays 0.
      if (DoMouseWheel(ShiftStateFromKeys(message.wParam & 0xFFFF), WheelDeltaOf(message.wParam),
                       {PointX(message.lParam), PointY(message.lParam)}))
        message.result = 1;
      else if (parent_)
        message.result = parent_->Perform(cm::MouseWheel, message.wParam, message.lParam);
      return;
    case msg::ContextMenu:
      HandleContextMenu(message);
      return;
    case cm::FontChanged:
      FontChanged();
      return;
    case cm::ParentFontChanged:
      TakeParentFont();
      return;
    case cm::ParentColorChanged:
      TakeParentColor();
      return;
    case cm::ParentBiDiModeChanged:
      TakeParentBiDiMode();
      return;
    case cm::ColorChanged:
    case cm::EnabledChanged:
    case cm::TextChanged:
    case cm::BiDiModeChanged:
      Invalidate();
      return;
    case cm::Drag:
      HandleDragMessage(message);
      return;
    case cm::MouseEnter:
      OnMouseEnter(this);
      return;
    case cm::MouseLeave:
      OnMouseLeave(this);
      return;
    case cm::HintShow:
    case cm::CursorChanged:
    case cm::ShowHintChanged:
      return;
    default:
      DefaultHandler(message);
  }
}

void Control::DefaultHandler(Message&) {}

// The wheel goes to the focused control first, whichever window the platform
// sent it to; each control that leaves it unhandled passes it to its parent.
void Control::HandleMouseWheel(Message& message) {
  Control* target = WinControl::FromHandle(CurrentBackend().Focus());
  // With no focused toolkit window, the control that got the message handles it.
  if (!target) target = this;
  message.result = target->Perform(cm::MouseWheel, message.wParam, message.lParam);
}

bool Control::DoMouseWheel(ShiftState shift, int wheelDelta, Point mousePos) {
  bool handled = false;
  OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  return handled;
}

void Control::HandleContextMenu(Message& message) {
  Point screen{PointX(message.lParam), PointY(message.lParam)};
  // (-1, -1) marks a request from the keyboard; that point is passed on as it is rather than
  // converted.
  const bool fromKeyboard = screen.x == -1 && screen.y == -1;
  bool handled = false;
  DoContextPopup(fromKeyboard ? screen : ScreenToClient(screen), handled);
  if (handled) {
    message.result = 1;
    return;
  }
  PopupMenu* menu = GetPopupMenu();
  // No menu, or one that does not pop up by itself, leaves the message to DefaultHandler.
  if (!menu || !menu->AutoPopup) {
    DefaultHandler(message);
    return;
  }
  menu->SetPopupComponent(this);
  // A keyboard request pops the menu at this control's client top-left corner.
  if (fromKeyboard) screen = ClientToScreen({0, 0});
  menu->Popup(screen.x, screen.y);
  message.result = 1;
}

void Control::DoContextPopup(Point mousePos, bool& handled) { OnContextPopup(this, mousePos, handled); }

// These hooks only fire the matching event, so a subclass overrides them to act before the
// handlers or instead of them.
void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) { OnMouseDown(this, button, shift, x, y); }

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }

void Control::MouseMove(ShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }

void Control::Click() { OnClick(this); }

void Control::DblClick() { OnDblClick(this); }

void Control::Resize() { OnResize(this); }

void Control::FontChanged() { Invalidate(); }

// The parent; while there is none, invalidation, updates and capture do nothing.
WinControl* Control::HostWindow() const { return parent_; }

// Skipped while the control is hidden, empty or has no window handle. bounds_ is already in the
// host's client coordinates, and the last argument is true unless the control is csOpaque.
void Control::Invalidate() {
  WinControl* host = HostWindow();
  if (!host || !visible_ || bounds_.IsEmpty() || !host->HandleAllocated()) return;
  const Rect rect = bounds_;
  CurrentBackend().Invalidate(host->Handle(), &rect, !(ControlStyle & csOpaque));
}

void Control::Repaint() {
  Invalidate();
  Update();
}

void Control::Update() {
  if (WinControl* host = HostWindow()) host->Update();
}

bool Control::MouseCapture() const {
  WinControl* window = HostWindow();
  return window && window->HandleAllocated() && CurrentBackend().Capture() == window->Handle();
}

void Control::SetMouseCapture(bool capture) {
  // Releasing lets go only while the host holds the capture, so it never takes the mouse from
  // another window.
  WinControl* window = HostWindow();
  if (!window || !window->HandleAllocated()) return;
  if (capture) {
    CurrentBackend().SetCapture(window->Handle());
  } else if (CurrentBackend().Capture() == window->Handle()) {
    CurrentBackend().ReleaseCapture();
  }
}

void Control::BeginDrag(bool immediate, int threshold) {
  // A Dock-kind control never starts a drag. A negative threshold uses the backend's, and the
  // start point is the cursor's screen position now.
  if (dragKind_ == DragKind::Dock) return;
  const Point screen = CurrentBackend().CursorPos();
  DragTracker::Begin(this, immediate, threshold < 0 ? CurrentBackend().DragThreshold() : threshold, screen);
}

void Control::EndDrag(bool drop) {
  // Only the source can end its own drag.
  if (DragTracker::Source() == this) DragTracker::Finish(drop);
}

// True only once a pending drag has become active, not while it still waits for the threshold.
bool Control::Dragging() const { return DragTracker::Source() == this && DragTracker::Active(); }

void Control::DragOver(Object* source, int x, int y, DragState state, bool& accept) {
  // The control accepts by default only when an OnDragOver handler is set; the handler may then
  // change accept.
  accept = static_cast<bool>(OnDragOver);
  OnDragOver(this, source, x, y, state, accept);
}

void Control::DragDrop(Object* source, int x, int y) { OnDragDrop(this, source, x, y); }

void Control::DoStartDrag(DragObject*& dragObject) { OnStartDrag(this, dragObject); }

void Control::DragCanceled() {}

void Control::DoEndDrag(Control* target, int x, int y) { OnEndDrag(this, target, x, y); }

}  // namespace toolkit
