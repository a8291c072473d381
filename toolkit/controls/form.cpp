/*
 * Keeps every Form in one process-wide list and makes each form a top-level overlapped window.
 * Close runs CloseQuery and OnClose, except on a modal form, where it only sets mrCancel.
 * ShowModal disables the other visible, enabled forms and pumps messages until a result survives
 * CloseModal; it restores those forms on every way out. The window state is passed to the backend
 * while the form is visible and read back after each resize.
 */
#include "toolkit/controls/form.h"

#include <algorithm>

#include "toolkit/controls/action_list.h"
#include "toolkit/controls/application.h"
#include "toolkit/core/exceptions.h"

namespace toolkit {

namespace {

std::vector<Form*>& Forms() {
  // A function-local static, so the list exists before any form is constructed, whatever the order
  // of static initialisation.
  static std::vector<Form*> forms;
  return forms;
}

}  // namespace

const std::vector<Form*>& AllForms() { return Forms(); }

Form::Form(Component* owner) : CustomControl(owner) {
  Forms().push_back(this);
  SetVisible(false);
  SetBounds(100, 100, 320, 240);
}

// Each constructor adds exactly one entry, so the find always locates this form.
Form::~Form() { Forms().erase(std::find(Forms().begin(), Forms().end(), this)); }

void Form::CreateParams(toolkit::CreateParams& params) {
  CustomControl::CreateParams(params);
  // Removing the child style makes the window top-level.
  params.style &= ~ws::Child;
  params.style |= ws::OverlappedWindow;
  if (!windowClassName_.empty()) params.windowClassName = windowClassName_;
}

void Form::SetWindowClassName(const String& name) {
  if (name == windowClassName_) return;
  windowClassName_ = name;
  RecreateWnd();
}

void Form::Show() {
  // The first form shown becomes the main form, and closing the main form ends the application.
  if (!TheApplication().MainForm()) TheApplication().SetMainForm(this);
  SetVisible(true);
}

void Form::SetVisible(bool visible) {
  if (visible == Visible()) return;
  // OnShow runs before the window becomes visible.
  if (visible) DoShow();
  // Hiding, and showing in the normal state, take the usual path. A form with any other state is
  // made visible at the Control level and then given its state by the backend.
  if (!visible || windowState_ == WindowState::Normal) {
    CustomControl::SetVisible(visible);
    return;
  }
  Control::SetVisible(true);
  CurrentBackend().SetWindowState(Handle(), windowState_);
}

void Form::DoShow() { OnShow(this); }

void Form::SetWindowState(WindowState state) {
  if (state == windowState_) return;
  windowState_ = state;
  // A hidden form only stores the state; SetVisible applies it when the form is next shown.
  if (Visible()) CurrentBackend().SetWindowState(Handle(), state);
}

bool Form::CloseQuery() {
  bool canClose = true;
  OnCloseQuery(this, canClose);
  return canClose;
}

void Form::Close() {
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // The default action is Free for the main form and Hide for others. OnClose may change it, and
  // None cancels the close. Any other action hides the form here.
  CloseAction action = TheApplication().MainForm() == this ? CloseAction::Free : CloseAction::Hide;
  OnClose(this, action);
  if (action == CloseAction::None) return;
  Hide();
  if (TheApplication().MainForm() == this) TheApplication().Terminate();
}

void Form::CloseModal() {
  CloseAction action = CloseAction::Hide;
  if (CloseQuery())
    OnClose(this, action);
  else
    action = CloseAction::None;
  // Only a refused close clears the result, and the loop in ShowModal then keeps running.
  if (action == CloseAction::None) modalResult_ = mrNone;
}

ModalResult Form::ShowModal() {
  // Fails if the form is already modal or already visible.
  if (modal_ || Visible()) throw InvalidOperation(messages::kCannotShowModal);
  Application& application = TheApplication();
  std::vector<Form*> disabled;
  // Only the forms that are visible and enabled now get disabled, so restore enables exactly those
  // again and leaves the others as they were.
  for (Form* form : AllForms())
    if (form != this && form->Visible() && form->Enabled()) disabled.push_back(form);
  for (Form* form : disabled) form->SetEnabled(false);
  modal_ = true;
  modalResult_ = mrNone;
  // Runs on a normal exit and before an exception is passed on, so the other forms are never left
  // disabled.
  const auto restore = [&] {
    modal_ = false;
    // Forms freed by a handler during the loop are not there to enable.
    for (Form* form : disabled)
      if (std::find(AllForms().begin(), AllForms().end(), form) != AllForms().end()) form->SetEnabled(true);
    Hide();
  };
  try {
    SetVisible(true);
    for (;;) {
      // A terminated application ends the loop with mrCancel without asking CloseModal.
      if (application.Terminated()) {
        modalResult_ = mrCancel;
        break;
      }
      if (modalResult_ != mrNone) {
        CloseModal();
        if (modalResult_ != mrNone) break;
      }
      // A failed pump with no result and no termination means nothing is left that could set a
      // result, so the loop fails instead of spinning.
      if (!application.PumpOnce() && modalResult_ == mrNone && !application.Terminated())
        throw InvalidOperation(FormatText(messages::kModalLoopStarved, Name()));
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return modalResult_;
}

void Form::UpdateActions() {
  // Only the owned components that are action lists take part.
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* list = dynamic_cast<ActionList*>(Components(i))) list->UpdateActions();
}

bool Form::IsShortCut(ShortCut shortCut) {
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* list = dynamic_cast<ActionList*>(Components(i)); list && list->IsShortCut(shortCut)) return true;
  return false;
}

void Form::Dispatch(Message& message) {
  switch (message.msg) {
    case msg::Close:
      Close();
      return;
    case msg::Size:
      CustomControl::Dispatch(message);
      // The user may maximise or restore the window.
      if (Visible() && HandleAllocated()) windowState_ = CurrentBackend().GetWindowState(Handle());
      return;
    default:
      CustomControl::Dispatch(message);
  }
}

void Form::Paint() { GetCanvas().FillRect(ClientRect()); }

}  // namespace toolkit
