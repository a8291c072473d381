// A windowed control the platform may show with one of its own controls (a
// button, an edit box, a list). The toolkit keeps the model; the platform
// control shows it and handles the mouse and keys first, its notices coming
// back as cn::WidgetNotice. Headless, DefaultHandler plays the platform
// control's part on the model.
#pragma once
#include "toolkit/controls/native_widgets.h"
#include "toolkit/controls/win_control.h"

namespace toolkit {

class Widget : public WinControl {
 public:
  Widget(Component* owner, WidgetKind kind);

  WidgetKind Kind() const { return kind_; }

 protected:
  void CreateParams(toolkit::CreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void Dispatch(Message& message) override;
  void PaintHandler(Message& message) override;
  // The widgets showing this control's window; nullptr headless or before
  // the window exists.
  NativeWidgets* Native();
  // The model changed: the platform control shows it again.
  void ModelChanged();
  // Runs a change of the platform control made from the model; the notices
  // it raises are the model's own echo and are not heard.
  template <class Change>
  void Push(Change change) {
    if (NativeWidgets* native = Native()) {
      ++pushing_;
      try {
        change(*native);
      } catch (...) {
        --pushing_;
        throw;
      }
      --pushing_;
    }
  }
  // A notice of the platform control (never one the model caused itself).
  virtual void Notice(WidgetNotice notice, std::intptr_t argument, std::intptr_t& result) {
    (void)notice;
    (void)argument;
    (void)result;
  }
  // Before the window goes: what the user changed there becomes the model's.
  virtual void KeepNativeState(NativeWidgets& native) { (void)native; }

 private:
  WidgetKind kind_;
  int pushing_ = 0;
};

}  // namespace toolkit
