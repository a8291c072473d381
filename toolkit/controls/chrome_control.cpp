#include "toolkit/controls/chrome_control.h"

#include "toolkit/graphics/canvas.h"

namespace toolkit {

NativeChrome* CurrentChrome() { return CurrentBackend().Chrome(); }

ChromeControl::ChromeControl(Component* owner, ChromeKind kind) : WinControl(owner), kind_(kind) {
  // The platform control tracks the mouse itself.
  ControlStyle &= ~csCaptureMouse;
}

void ChromeControl::CreateParams(toolkit::CreateParams& params) {
  WinControl::CreateParams(params);
  if (NativeChrome* chrome = CurrentChrome()) {
    params.windowClassName = chrome->WindowClass(kind_);
    params.style |= chrome->WindowStyle(kind_);
  }
}

void ChromeControl::CreateHandleDone() { ModelChanged(); }

NativeChrome* ChromeControl::Chrome() { return HandleAllocated() ? CurrentChrome() : nullptr; }

void ChromeControl::ModelChanged() {
  if (NativeChrome* chrome = Chrome()) ShowModel(*chrome);
  Invalidate();
}

void ChromeControl::Dispatch(Message& message) {
  const bool mouse = message.msg >= msg::MouseMove && message.msg <= msg::MButtonDblClk;
  if (mouse && Chrome()) DefaultHandler(message);
  if (message.msg == msg::EraseBkgnd && kind_ == ChromeKind::ToolBar && Chrome()) {
    Canvas canvas;
    canvas.SetDevice(CurrentBackend().WindowDevice(Handle()));
    canvas.GetBrush().SetColor(GetColor());
    canvas.FillRect(ClientRect());
    message.result = 1;
    return;
  }
  WinControl::Dispatch(message);
}

void ChromeControl::PaintHandler(Message& message) {
  if (Chrome()) {
    // A flat tool bar draws only its buttons and erases with a class brush
    // it does not have, and a move repaints it without an erase: it is
    // erased whole, in its colour, before every paint.
    if (kind_ == ChromeKind::ToolBar) CurrentBackend().Invalidate(Handle(), nullptr, true);
    DefaultHandler(message);
    return;
  }
  WinControl::PaintHandler(message);
}

}  // namespace toolkit
