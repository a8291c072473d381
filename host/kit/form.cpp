/*
 * Makes forms over TKitControl and installs their message handlers. On focus, a form records
 * itself as the main form's active form and passes the focus to one of its controls. Its
 * background is filled with the control's brush. WM_CLOSE goes to a script's close event, which
 * may refuse the close. AttachToMainForm ties a form's lifetime to the main form through a release
 * pair that holds an extra reference.
 */
#include "host/kit/form.h"

#include "host/error_relay.h"
#include "host/kit/dialog_keys.h"
#include "host/kit/kit_state.h"
#include "host/kit/window_class.h"

using namespace runtime;

namespace host::kit {

namespace {

bool FormSetFocus(TKitControl& form, TKitMessage& message) {
  if (message.message != WM_SETFOCUS) return false;
  TKitControl* main = MainForm();
  if (main && main != &form) main->activeForm = &form;
  // The message is claimed only when a control took the focus; otherwise default handling runs.
  if (!FocusFormControl(form)) return false;
  message.result = 0;
  return true;
}

bool FormEraseBackground(TKitControl& form, TKitMessage& message) {
  if (message.message != WM_ERASEBKGND) return false;
  // Answering 1 tells the system the background is erased, even for a kind that paints itself, so
  // nothing else fills it.
  message.result = 1;
  if (form.PaintsItself()) return true;
  // For WM_ERASEBKGND, wParam is the device context to paint.
  HDC dc = reinterpret_cast<HDC>(message.wParam);
  RECT client{};
  ::GetClientRect(message.window, &client);
  ::SetBkMode(dc, OPAQUE);
  ::SetBkColor(dc, KitColor(form.background));
  ::SetBrushOrgEx(dc, 0, 0, nullptr);
  ::FillRect(dc, &client, form.BackgroundBrush());
  return true;
}

bool CloseHandler(TKitControl& control, TKitMessage& message) {
  // Only the control's own window is handled, not WM_CLOSE seen for other windows.
  if (message.message != WM_CLOSE || message.window != control.Window()) return false;
  bool accept = true;
  if (const TKitCloseEvent code = control.CloseEvent()) {
    void* data = control.CloseEventData();
    // A script error leaves accept as the event left it; the error ends the loop.
    ErrorRelay::Guard(0, [&] {
      code(data, control, accept);
      return 0;
    });
  }
  // A refusal counts only while RunningCount is not 0. Clearing the event before falling through
  // to default handling keeps it from running a second time as the window goes.
  if (accept || RunningCount() == 0) {
    control.SetCloseEvent(nullptr, nullptr);
    return false;
  }
  // Claiming the message with result 0 keeps the window open.
  message.result = 0;
  return true;
}

void DestroyAttachedForm(void* object) {
  auto* form = static_cast<TKitControl*>(object);
  // The form is destroyed first, then the reference that AttachToMainForm took is dropped.
  DestroyControl(*form);
  form->Release();
}

}  // namespace

TKitForm::TKitForm(TextView caption) {
  isForm_ = true;
  classStyle |= CS_DBLCLKS;
  this->caption = Text(caption);
  AddHandler(&FormSetFocus);
  AddHandler(&FormEraseBackground);
}

TKitForm* NewForm(TKitControl* parent, TextView caption) {
  auto* form = new TKitForm(caption);
  if (parent) form->SetParent(parent);
  return form;
}

void SetOnClose(TKitControl& control, TKitCloseEvent code, void* data) {
  control.SetCloseEvent(code, data);
  // The check keeps a repeated SetOnClose from installing the handler twice, which would run the
  // event twice per close.
  if (!control.HasHandler(&CloseHandler)) control.AddHandler(&CloseHandler);
}

void SetOnMessage(TKitControl& control, TKitMessageEvent code, void* data) { control.SetMessageEvent(code, data); }

void AttachToMainForm(TKitControl& form) {
  TKitControl* main = MainForm();
  if (!main || main == &form) return;
  // This reference is dropped by DestroyAttachedForm when the main form is destroyed.
  form.AddRef();
  main->AddReleaseOnDestroy(&DestroyAttachedForm, &form);
}

}  // namespace host::kit
