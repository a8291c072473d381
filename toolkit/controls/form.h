// A top-level window with a caption that hosts controls: shown on its own or
// modally with a result, asked before it closes, kept normal or maximised.
#pragma once
#include <vector>

#include "toolkit/controls/custom_control.h"

namespace toolkit {

enum class CloseAction { None, Hide, Free };
using CloseEvent = Method<void(Object* sender, CloseAction& action)>;
using CloseQueryEvent = Method<void(Object* sender, bool& canClose)>;

// What ended a modal form; mrNone keeps it open.
using ModalResult = int;
inline constexpr ModalResult mrNone = 0;
inline constexpr ModalResult mrOk = 1;
inline constexpr ModalResult mrCancel = 2;
inline constexpr ModalResult mrAbort = 3;
inline constexpr ModalResult mrRetry = 4;
inline constexpr ModalResult mrIgnore = 5;
inline constexpr ModalResult mrYes = 6;
inline constexpr ModalResult mrNo = 7;

class Form : public CustomControl {
 public:
  explicit Form(Component* owner);
  ~Form() override;
  String ClassName() const override { return u"Form"; }

  void Show();
  void Hide() { SetVisible(false); }
  void SetVisible(bool visible) override;
  // Asks OnCloseQuery, then OnClose; hides the form, or ends the application
  // for the main form. A modal form only takes the result mrCancel.
  void Close();
  // OnCloseQuery's answer (true without a handler).
  virtual bool CloseQuery();

  // Shows the form with every other form disabled and pumps messages until
  // a result is set (by a handler, or by closing the form) and the form
  // agrees to close; answers the result. The headless backend, which has no
  // user, fails once nothing is queued and no result was set.
  ModalResult ShowModal();
  ModalResult GetModalResult() const { return modalResult_; }
  void SetModalResult(ModalResult result) { modalResult_ = result; }
  bool Modal() const { return modal_; }

  // Lets the actions of the form's action lists update themselves.
  void UpdateActions();
  // Executes the action of the form's action lists that has the short-cut;
  // true when one ran.
  virtual bool IsShortCut(ShortCut shortCut);

  WindowState GetWindowState() const { return windowState_; }
  void SetWindowState(WindowState state);

  // The window class the form's window is made of (another program may look
  // for it); empty leaves the toolkit's own.
  const String& WindowClassName() const { return windowClassName_; }
  void SetWindowClassName(const String& name);

  // Whenever the form is about to become visible.
  NotifyEvent OnShow;
  CloseQueryEvent OnCloseQuery;
  CloseEvent OnClose;

 protected:
  void CreateParams(toolkit::CreateParams& params) override;
  void Dispatch(Message& message) override;
  void Paint() override;
  virtual void DoShow();

 private:
  // Asks whether the modal form may close now; clears the result if not.
  void CloseModal();

  ModalResult modalResult_ = mrNone;
  bool modal_ = false;
  WindowState windowState_ = WindowState::Normal;
  String windowClassName_;
};

// Every form alive, in the order they were made.
const std::vector<Form*>& AllForms();

}  // namespace toolkit
