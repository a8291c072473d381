#include "toolkit/controls/chrome_control.h"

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
  WinControl::Dispatch(message);
}

void ChromeControl::PaintHandler(Message& message) {
  if (Chrome()) {
    DefaultHandler(message);
    return;
  }
  WinControl::PaintHandler(message);
}

}  // namespace toolkit
