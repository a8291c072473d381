#include "toolkit/controls/widget.h"

namespace toolkit {

NativeWidgets* CurrentWidgets() { return CurrentBackend().Widgets(); }

Widget::Widget(Component* owner, WidgetKind kind) : WinControl(owner), kind_(kind) {
  // The platform control tracks the mouse itself.
  ControlStyle &= ~csCaptureMouse;
  TabStop = true;
}

void Widget::CreateParams(toolkit::CreateParams& params) {
  WinControl::CreateParams(params);
  if (NativeWidgets* widgets = CurrentWidgets()) widgets->Prepare(*this, params);
}

void Widget::CreateHandleDone() { ModelChanged(); }

void Widget::DestroyWnd() {
  if (NativeWidgets* native = Native()) KeepNativeState(*native);
  WinControl::DestroyWnd();
}

NativeWidgets* Widget::Native() { return HandleAllocated() ? CurrentWidgets() : nullptr; }

void Widget::ModelChanged() {
  Push([this](NativeWidgets& native) { native.ShowModel(*this); });
}

void Widget::Dispatch(Message& message) {
  if (message.msg == cn::WidgetNotice) {
    if (pushing_ == 0) Notice(static_cast<WidgetNotice>(message.wParam), message.lParam, message.result);
    return;
  }
  const bool mouse = message.msg >= msg::MouseMove && message.msg <= msg::MButtonDblClk;
  if (mouse) {
    // The platform control (or its headless part) takes the mouse first.
    DefaultHandler(message);
    if (Native()) {
      // It reports its clicks itself; the toolkit's mouse events still run.
      const unsigned style = ControlStyle;
      ControlStyle &= ~csClickEvents;
      WinControl::Dispatch(message);
      ControlStyle = style;
      return;
    }
  }
  WinControl::Dispatch(message);
}

void Widget::PaintHandler(Message& message) {
  if (Native()) {
    DefaultHandler(message);
    return;
  }
  WinControl::PaintHandler(message);
}

}  // namespace toolkit
