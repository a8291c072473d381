/*
 * Keeps a windowed control's window in step with its model. Handle creates the window from
 * CreateParams on first use, records it in a process-wide map so FromHandle can find the control,
 * and then makes windows for visible windowed children. A window counts as allocated only while
 * the backend generation it was made in is still current, so once BackendGeneration() moves on
 * every handle is stale and the next Handle call builds a new one. Messages enter through
 * WindowProc, which sends mouse input to non-windowed children, and Dispatch, which turns backend
 * messages into events and passes the rest to DefaultHandler. InsertControl and RemoveControl keep
 * the child list and tabList_ together.
 */
#include "toolkit/controls/win_control.h"

#include <algorithm>
#include <unordered_map>

#include "toolkit/controls/screen.h"
#include "toolkit/core/exceptions.h"

namespace toolkit {

namespace {

// One map for every window, keyed by handle; CreateWnd adds entries and DestroyWnd erases them.
// The function-local static is built on first use.
std::unordered_map<WindowHandle, WinControl*>& Windows() {
  static std::unordered_map<WindowHandle, WinControl*> windows;
  return windows;
}

// Compared with the low 16 bits of a SetCursor message's lParam in Dispatch.
constexpr std::intptr_t kHitClient = 1;

}  // namespace

WinControl::WinControl(Component* owner) : Control(owner) {}

WinControl::~WinControl() {
  // Children go with their parent; each one leaves the list as it is freed.
  while (!controls_.empty()) delete controls_.back();
  // By now the children are gone, so only this control's own window is left to destroy.
  DestroyHandle();
}

// A nonzero handle from an earlier backend generation counts as not allocated.
bool WinControl::HandleAllocated() const { return handle_ != 0 && backendGeneration_ == BackendGeneration(); }

WindowHandle WinControl::Handle() {
  if (!HandleAllocated()) {
    // A stale handle is dropped here; CreateWnd sets the new one.
    handle_ = 0;
    CreateWnd();
    // The client area is the window's now, less its frame.
    Realign();
    // Only visible windowed children get windows now; a hidden one creates its window later, when
    // SetVisible(true) calls Handle.
    for (Control* child : controls_)
      if (auto* windowed = dynamic_cast<WinControl*>(child); windowed && windowed->Visible()) windowed->HandleNeeded();
  }
  return handle_;
}

WinControl* WinControl::FromHandle(WindowHandle handle) {
  const auto it = Windows().find(handle);
  // A handle still in the map but made under an older backend generation gives nullptr.
  return it != Windows().end() && it->second->HandleAllocated() ? it->second : nullptr;
}

void WinControl::SetParentWindow(WindowHandle window) {
  if (window == parentWindow_) return;
  parentWindow_ = window;
  // The parent is fixed when the window is made, so a live window is rebuilt under the new one.
  if (HandleAllocated()) RecreateWnd();
}

WindowHandle WinControl::ParentHandle() {
  // A parent control wins over parentWindow_; asking for its Handle creates the parent's window if
  // it has none.
  if (Parent()) return Parent()->Handle();
  return parentWindow_;
}

void WinControl::CreateParams(toolkit::CreateParams& params) {
  params.caption = Caption();
  params.windowClassName = u"Toolkit";
  params.windowClassName += ClassName();
  params.style = ws::ClipChildren | ws::ClipSiblings;
  if (Parent() || parentWindow_) params.style |= ws::Child;
  if (TabStop) params.style |= ws::TabStop;
  if (Visible()) params.style |= ws::Visible;
  params.bounds = bounds_;
  params.parent = ParentHandle();
}

void WinControl::CreateWnd() {
  // Asking for the parent's Handle creates the parent's window first, so windows are made from the
  // outermost parent inward.
  if (Parent() && !Parent()->HandleAllocated() && !Parent()->Handle())
    throw InvalidOperation(FormatText(messages::kParentRequired, Name()));
  toolkit::CreateParams params;
  CreateParams(params);
  Backend& backend = CurrentBackend();
  // csCreating is set only while the backend makes the window. It is cleared before the null
  // check, so a failed creation does not leave it set.
  ControlState |= csCreating;
  handle_ = backend.CreateWindow(*this, params);
  ControlState &= ~csCreating;
  if (!handle_) throw OutOfResources(messages::kOutOfResources);
  // The generation is recorded only after success, which ties the handle to the current backend.
  backendGeneration_ = BackendGeneration();
  // Registered before FrameChanged and CreateHandleDone, so FromHandle finds this control while
  // they run.
  Windows()[handle_] = this;
  // Now that the control hears its window, it may reserve a non-client area.
  backend.FrameChanged(handle_);
  // State set before the window existed (disabled, accepting dropped files) is applied to the new
  // window here.
  if (!Enabled()) backend.EnableWindow(handle_, false);
  if (acceptsFiles_) backend.AcceptFiles(handle_, true);
  CreateHandleDone();
}

void WinControl::DestroyWnd() {
  // With no window there is nothing to do, so a second call is harmless.
  if (handle_ == 0) return;
  const WindowHandle handle = handle_;
  // handle_ and the map entry are cleared before the backend call, so messages raised during
  // destruction find no live control.
  handle_ = 0;
  Windows().erase(handle);
  // A handle from an older backend generation is only forgotten; it is not passed to the current
  // backend.
  if (backendGeneration_ == BackendGeneration()) CurrentBackend().DestroyWindow(handle);
}

void WinControl::DestroyHandle() {
  // Children first, so their windows go before the parent's.
  for (Control* child : controls_)
    if (auto* windowed = dynamic_cast<WinControl*>(child)) windowed->DestroyHandle();
  DestroyWnd();
}

void WinControl::RecreateWnd() {
  if (!HandleAllocated()) return;
  DestroyHandle();
  HandleNeeded();
}

Control* WinControl::Controls(int index) const {
  // Valid indices are 0 to ControlCount()-1. For example, index 3 with three children throws a
  // list index error.
  if (index < 0 || index >= ControlCount()) ThrowListIndexError(index);
  return controls_[static_cast<std::size_t>(index)];
}

void WinControl::InsertControl(Control* control) {
  // Inserting a control that is already here does nothing. A control from another parent is first
  // removed there, which also destroys its windows.
  if (control->parent_ == this) return;
  if (control->parent_) control->parent_->RemoveControl(control);
  controls_.push_back(control);
  control->parent_ = this;
  auto* windowed = dynamic_cast<WinControl*>(control);
  // Windowed children are appended to tabList_, so a new one comes last among its windowed
  // siblings.
  if (windowed) tabList_.push_back(windowed);
  // These messages let the child take on this control's colour, font and bidi mode.
  control->Perform(cm::ParentColorChanged);
  control->Perform(cm::ParentFontChanged);
  control->Perform(cm::ParentBiDiModeChanged);
  // The child's window is made now only if this control already has one; otherwise it comes when
  // this window is created.
  if (windowed && HandleAllocated() && windowed->Visible()) windowed->HandleNeeded();
  control->Invalidate();
  // Only aligned children affect the layout.
  if (control->GetAlign() != Align::None) Realign();
}

void WinControl::RemoveControl(Control* control) {
  const auto it = std::find(controls_.begin(), controls_.end(), control);
  // A control that is not a child is ignored.
  if (it == controls_.end()) return;
  control->Invalidate();
  if (auto* windowed = dynamic_cast<WinControl*>(control)) {
    // Its windows were created as children of this window, so they are destroyed with the removal.
    windowed->DestroyHandle();
    tabList_.erase(std::find(tabList_.begin(), tabList_.end(), windowed));
  }
  controls_.erase(it);
  control->parent_ = nullptr;
  if (control->GetAlign() != Align::None) Realign();
}

void WinControl::SetBounds(int left, int top, int width, int height) {
  const Rect old = bounds_;
  // Constrain may change width and height. An unchanged rectangle then stops here, with no backend
  // call and no realign.
  Constrain(width, height);
  bounds_ = MakeBounds(left, top, width, height);
  if (bounds_ == old) return;
  if (HandleAllocated()) CurrentBackend().SetWindowBounds(handle_, bounds_);
  // A pure move skips Realign and Resize; RequestAlign runs for both moves and resizes.
  if (bounds_.Width() != old.Width() || bounds_.Height() != old.Height()) {
    Realign();
    Resize();
  }
  RequestAlign();
}

void WinControl::SetVisible(bool visible) {
  if (visible == Visible()) return;
  Control::SetVisible(visible);
  // When shown with no parent or under a parent that has a window, Handle creates the window if
  // needed. Otherwise only an existing window is shown or hidden.
  if (visible && (Parent() ? Parent()->HandleAllocated() : true)) {
    CurrentBackend().ShowWindow(Handle(), true);
  } else if (HandleAllocated()) {
    CurrentBackend().ShowWindow(handle_, visible);
  }
}

Rect WinControl::ClientRect() const {
  // Without a window, Control's own answer is used.
  if (HandleAllocated()) return CurrentBackend().ClientRect(handle_);
  return Control::ClientRect();
}

Point WinControl::ClientOrigin() const {
  if (HandleAllocated()) return CurrentBackend().ClientToScreen(handle_, {0, 0});
  return Control::ClientOrigin();
}

bool WinControl::CanFocus() const {
  // Walks up through every parent: one hidden or disabled ancestor makes the control unable to
  // take the focus.
  for (const Control* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

bool WinControl::Focused() const { return HandleAllocated() && CurrentBackend().Focus() == handle_; }

void WinControl::SetFocus() {
  if (!CanFocus()) throw InvalidOperation(messages::kCannotFocus);
  // Handle creates the window first if it is missing, as the scroll-bar calls below also do.
  CurrentBackend().SetFocus(Handle());
}

void WinControl::SetScrollInfo(ScrollBarKind bar, const ScrollInfo& info, bool redraw) {
  CurrentBackend().SetScrollInfo(Handle(), bar, info, redraw);
}

ScrollInfo WinControl::GetScrollInfo(ScrollBarKind bar) { return CurrentBackend().GetScrollInfo(Handle(), bar); }

void WinControl::ShowScrollBar(ScrollBarKind bar, bool show) { CurrentBackend().ShowScrollBar(Handle(), bar, show); }

void WinControl::Invalidate() {
  // An opaque control asks the backend not to erase the background.
  if (HandleAllocated()) CurrentBackend().Invalidate(handle_, nullptr, !(ControlStyle & csOpaque));
}

void WinControl::Update() {
  if (HandleAllocated()) CurrentBackend().UpdateWindow(handle_);
}

void WinControl::WindowProc(Message& message) {
  // This relies on every mouse message lying numerically between MouseMove and MButtonDblClk.
  const bool mouse = message.msg >= msg::MouseMove && message.msg <= msg::MButtonDblClk;
  // While this window holds the mouse capture, mouse messages stay with it.
  if (mouse && CurrentBackend().Capture() != handle_) {
    // Mouse messages over a non-windowed child go to that child.
    const Point client{PointX(message.lParam), PointY(message.lParam)};
    // Searches from the last child, so where children overlap the later one wins. For example, if
    // children 0 and 1 both contain the point, child 1 gets the message.
    for (int i = ControlCount() - 1; i >= 0; --i) {
      Control* child = controls_[static_cast<std::size_t>(i)];
      if (dynamic_cast<WinControl*>(child) || !child->Visible() || !child->BoundsRect().Contains(client)) continue;
      Message forwarded = message;
      // The point becomes child-relative: client (50,30) over a child at Left 40, Top 10 becomes
      // (10,20).
      forwarded.lParam = PackPoint(client.x - child->Left(), client.y - child->Top());
      child->WindowProc(forwarded);
      // The child's result is copied back, and Control::WindowProc does not run for this message.
      message.result = forwarded.result;
      return;
    }
  }
  Control::WindowProc(message);
}

void WinControl::Dispatch(Message& message) {
  Backend& backend = CurrentBackend();
  switch (message.msg) {
    case msg::Paint:
      PaintHandler(message);
      return;
    case msg::Move:
    case msg::Size: {
      // The window may have been moved or sized by the user or the system.
      const Rect actual = backend.WindowBounds(handle_);
      if (actual != bounds_) {
        const bool resized = actual.Width() != bounds_.Width() || actual.Height() != bounds_.Height();
        bounds_ = actual;
        if (resized) Resize();
      }
      // The client area may change without the window's size (a scroll bar).
      if (message.msg == msg::Size) Realign();
      DefaultHandler(message);
      return;
    }
    case msg::SetFocus:
      DoEnter();
      DefaultHandler(message);
      return;
    case msg::KillFocus:
      DoExit();
      DefaultHandler(message);
      return;
    case msg::KeyDown:
    case msg::SysKeyDown: {
      auto key = static_cast<std::uint16_t>(message.wParam);
      // A handler may change the key or set it to 0. Zero swallows the message; any other value is
      // what DefaultHandler receives. KeyUp and Character work the same way.
      KeyDown(key, backend.KeyboardShiftState());
      if (key == 0) return;
      message.wParam = key;
      DefaultHandler(message);
      return;
    }
    case msg::KeyUp:
    case msg::SysKeyUp: {
      auto key = static_cast<std::uint16_t>(message.wParam);
      KeyUp(key, backend.KeyboardShiftState());
      if (key == 0) return;
      message.wParam = key;
      DefaultHandler(message);
      return;
    }
    case msg::Character: {
      auto key = static_cast<Char>(message.wParam);
      KeyPress(key);
      if (key == 0) return;
      message.wParam = key;
      DefaultHandler(message);
      return;
    }
    case msg::SetCursor:
      // Only the client-area hit code is handled here; other codes go to the default handler.
      if ((message.lParam & 0xFFFF) == kHitClient) {
        int cursor = TheScreen().Cursor();
        // A screen-wide cursor overrides everything. Otherwise the topmost visible non-windowed
        // child under the mouse, or this control itself, supplies the cursor.
        if (cursor == cr::Default) {
          const Point client = ScreenToClient(backend.CursorPos());
          Control* under = this;
          for (int i = ControlCount() - 1; i >= 0; --i) {
            Control* child = controls_[static_cast<std::size_t>(i)];
            if (!dynamic_cast<WinControl*>(child) && child->Visible() && child->BoundsRect().Contains(client)) {
              under = child;
              break;
            }
          }
          cursor = under->Cursor();
        }
        // A result of 1 marks the cursor as set. A default cursor falls through, leaving the
        // choice to the default handler.
        if (cursor != cr::Default) {
          backend.SetCursorShape(cursor);
          message.result = 1;
          return;
        }
      }
      DefaultHandler(message);
      return;
    case cm::EnabledChanged:
      // Invalidate follows, so the window is redrawn in its new enabled state.
      if (HandleAllocated()) backend.EnableWindow(handle_, Enabled());
      Invalidate();
      return;
    case cm::FontChanged:
      // This control handles its own change first, then each child is told that its parent's font
      // changed.
      Control::Dispatch(message);
      NotifyControls(cm::ParentFontChanged);
      return;
    case cm::ColorChanged:
      Control::Dispatch(message);
      NotifyControls(cm::ParentColorChanged);
      return;
    case cm::BiDiModeChanged:
      Control::Dispatch(message);
      NotifyControls(cm::ParentBiDiModeChanged);
      return;
    case msg::SysColorChange:
      // The backend's notice becomes cm::SysColorChange on this control, and the case below passes
      // it on to each child, and so on down the tree.
      Perform(cm::SysColorChange);
      DefaultHandler(message);
      return;
    case cm::SysColorChange:
      NotifyControls(cm::SysColorChange);
      return;
    case msg::DropFiles:
      HandleDropFiles(message);
      return;
    case cm::TextChanged:
      if (HandleAllocated()) backend.SetWindowText(handle_, Caption());
      Invalidate();
      return;
    default:
      Control::Dispatch(message);
  }
}

void WinControl::DefaultHandler(Message& message) {
  // Without a live window the result is left unchanged.
  if (HandleAllocated()) message.result = CurrentBackend().DefaultWindowProc(handle_, message);
}

void WinControl::PaintHandler(Message&) {
  // The BeginPaint/EndPaint pair validates the window; nothing is drawn.
  Rect update;
  CurrentBackend().EndPaint(handle_, CurrentBackend().BeginPaint(handle_, update));
}

// Each of these hooks only fires its event, and an empty event calls nothing. Subclasses override
// the hooks to act before or instead of the event.
void WinControl::KeyDown(std::uint16_t& key, ShiftState shift) { OnKeyDown(this, key, shift); }

void WinControl::KeyUp(std::uint16_t& key, ShiftState shift) { OnKeyUp(this, key, shift); }

void WinControl::KeyPress(Char& key) { OnKeyPress(this, key); }

void WinControl::DoEnter() { OnEnter(this); }

void WinControl::DoExit() { OnExit(this); }

void WinControl::NotifyControls(std::uint32_t msg) {
  // A handler may add or remove children: walk a copy.
  const std::vector<Control*> children = controls_;
  for (Control* child : children) child->Perform(msg);
}

void WinControl::SetAcceptsFiles(bool accept) {
  // Unchanged: no backend call. Without a window, the flag is stored and CreateWnd applies it
  // later.
  if (accept == acceptsFiles_) return;
  acceptsFiles_ = accept;
  if (HandleAllocated()) CurrentBackend().AcceptFiles(handle_, accept);
}

// The drop is released whatever the handler does, and the message answers 0.
void WinControl::HandleDropFiles(Message& message) {
  Backend& backend = CurrentBackend();
  const std::uintptr_t drop = message.wParam;
  try {
    FilesDropped(backend.ReadDroppedFiles(drop));
  } catch (...) {
    backend.ReleaseDrop(drop);
    throw;
  }
  backend.ReleaseDrop(drop);
  message.result = 0;
}

// Fires OnFilesDropped with the list read from the drop.
void WinControl::FilesDropped(const DroppedFiles& files) { OnFilesDropped(this, files); }

}  // namespace toolkit
