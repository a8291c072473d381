// A windowed control that the platform may show with one of its own
// controls (a tab strip, a tool bar, a status bar). The toolkit keeps the
// model; the platform control paints it and handles the mouse first.
#pragma once
#include "toolkit/controls/native_chrome.h"
#include "toolkit/controls/win_control.h"

namespace toolkit {

class ChromeControl : public WinControl {
 public:
  ChromeControl(Component* owner, ChromeKind kind);

 protected:
  void CreateParams(toolkit::CreateParams& params) override;
  void CreateHandleDone() override;
  void Dispatch(Message& message) override;
  void PaintHandler(Message& message) override;
  // The chrome showing this control's window; nullptr headless or before
  // the window exists.
  NativeChrome* Chrome();
  // The model changed: the platform control shows it again.
  void ModelChanged();
  virtual void ShowModel(NativeChrome& chrome) = 0;

 private:
  ChromeKind kind_;
};

}  // namespace toolkit
