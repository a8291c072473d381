/*
 * Routes each window message of the kit to the control bound to its window, offering it in a fixed
 * order to script message events, installed handlers, the kit's built-in handling and finally
 * default processing; the first that claims it sets the result. The window procedure binds the
 * control under creation at the first message of its new window and falls back to the main form
 * for unbound windows. Each stage retains the control so that script code cannot free it
 * mid-message. Closing or destroying the main form marks the program terminated, and no exception
 * leaves the procedure.
 */
#include "host/kit/window_proc.h"

#include "host/error_relay.h"
#include "host/kit/appearance.h"
#include "host/kit/dialog_keys.h"
#include "host/kit/kit_api.h"
#include "host/kit/kit_control.h"
#include "host/kit/kit_state.h"
#include "runtime/base/ref.h"

using namespace runtime;

namespace host::kit {

namespace {

// Script code behind an event runs guarded: its error is kept for the script
// side and the message goes on as if the event had not claimed it.
bool RunMessageEvent(TKitControl& owner, TKitMessage& message) {
  const TKitMessageEvent code = owner.MessageEvent();
  if (!code) return false;
  void* data = owner.MessageEventData();
  return ErrorRelay::Guard(false, [&] { return code(data, owner, message); });
}

bool RunHandlers(TKitControl& control, TKitMessage& message) {
  // By index: a handler may install another.
  for (size_t i = 0; i < control.Handlers().size(); ++i)
    if (control.Handlers()[i](control, message)) return true;
  return false;
}

// A control without the focus swallows key messages with result 0; Ctrl or Alt combinations go on
// unclaimed.
bool HandleKey(TKitControl& control, TKitMessage& message) {
  if (::GetFocus() != control.Window()) {
    message.result = 0;
    return true;
  }
  if (control.KeyboardHook(message)) return true;
  // A negative key state means the key is held down.
  if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0) return false;
  if (message.message == WM_CHAR) {
    if (message.wParam != '\t') return false;
    // Cleared so that AfterMessage sees no tab either.
    message.wParam = 0;
    message.result = 0;
    return true;
  }
  // True for key-up and character messages, for example WM_KEYUP or WM_SYSCHAR.
  const bool isChar = message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN;
  if (!control.Navigate(message.wParam, isChar)) return false;
  message.result = 0;
  return true;
}

// The kit's own handling; true when it has set the result.
bool HandleBuiltIn(TKitControl& control, TKitMessage& message) {
  // False when KitWndProc fell back to the main form for a window that has no control of its own.
  const bool own = message.window == control.Window();
  switch (message.message) {
    case WM_CLOSE:
      if (own && &control == MainForm()) {
        if (LoopRunning()) ::PostQuitMessage(0);
        SetTerminated();
      }
      // Unclaimed, so default processing still goes on to destroy the window.
      return false;
    case WM_DESTROY:
      if (!own) return false;
      // Marked before default processing, so anything reached from there already sees the control
      // as destroyed.
      TKitWindowBinding::MarkDestroyed(control);
      message.result = DefaultProcessing(control, message);
      // Gone is as final as closed, inside the loop or before it.
      if (MainForm() == &control) {
        SetMainForm(nullptr);
        SetTerminated();
      }
      TKitWindowBinding::Teardown(control);
      return true;
    case WM_NCDESTROY:
      // The window's last message: only now does it let go of the control.
      if (!own) return false;
      message.result = DefaultProcessing(control, message);
      TKitWindowBinding::Unbind(control);
      return true;
    case WM_SIZE:
      if (own) {
        ReadBounds(control);
        LayoutChildren(control);
      }
      return false;
    case WM_MOVE:
      if (own) ReadBounds(control);
      return false;
    case WM_SETFOCUS:
      // The form gives it back the focus when the form gets it again.
      if (own && !control.IsForm()) {
        if (TKitControl* form = FormOf(control)) form->focusedChild = &control;
      }
      return false;
    case WM_SYSCOMMAND: {
      // Minimizing another top-level form minimizes the main form: the
      // program goes to the taskbar as one.
      TKitControl* main = MainForm();
      // The low four bits of the SC_ value are used by the system, hence the mask.
      if (!own || (message.wParam & 0xFFF0) != SC_MINIMIZE || !control.IsForm() || control.Parent() ||
          !main || main == &control || !main->Window())
        return false;
      message.result = api::Send(main->Window(), message.message, message.wParam, message.lParam);
      return true;
    }
    case WM_COMMAND: {
      HWND child = reinterpret_cast<HWND>(message.lParam);
      // Only kit controls get the reflection, and never the sending window itself, which would
      // receive it again endlessly.
      if (!ControlOfWindow(child) || child == message.window) return false;
      message.result = api::Send(child, kReflectedCommand, message.wParam, message.lParam);
      return true;
    }
    default:
      break;
  }
  if (message.message >= WM_CTLCOLORMSGBOX && message.message <= WM_CTLCOLORSTATIC) {
    HWND child = reinterpret_cast<HWND>(message.lParam);
    if (!ControlOfWindow(child) || child == message.window) return false;
    message.result = api::Send(child, message.message + kReflectOffset, message.wParam, message.lParam);
    // A zero answer leaves the colour message to the parent's default processing.
    return message.result != 0;
  }
  if (message.message >= WM_KEYFIRST && message.message <= 0x109) return HandleKey(control, message);
  return false;
}

}  // namespace

LRESULT DefaultProcessing(TKitControl& control, const TKitMessage& message) {
  // The previous procedure belongs to the control's own window; a message for another window takes
  // the system default.
  if (control.previousProc && message.window == control.Window())
    return api::CallProc(control.previousProc, message.window, message.message, message.wParam, message.lParam);
  return api::DefaultProc(message.window, message.message, message.wParam, message.lParam);
}

bool OfferToMessageEvents(TKitControl& control, TKitMessage& message) {
  const auto keep = Retain(&control);
  TKitControl* main = MainForm();
  // While a loop runs, the main form's message event sees messages of every other control first.
  if (RunningCount() != 0 && main && main != &control) {
    const auto keepMain = Retain(main);
    if (RunMessageEvent(*main, message)) return true;
  }
  return RunMessageEvent(control, message);
}

void HandleKitMessage(TKitControl& control, TKitMessage& message) {
  const auto keep = Retain(&control);
  if (OfferToMessageEvents(control, message)) return;
  if (RunHandlers(control, message)) return;
  if (HandleBuiltIn(control, message)) return;
  message.result = DefaultProcessing(control, message);
}

LRESULT CALLBACK KitWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  TKitMessage message{window, msg, wParam, lParam, 0};
  try {
    TKitControl* control = ControlOfWindow(window);
    TKitControl* creating = ControlUnderCreation();
    // Messages sent during window creation arrive before the control knows its handle; the first
    // one binds it.
    if (!control && creating && !creating->Window()) {
      control = creating;
      TKitWindowBinding::Bind(*control, window);
      SetControlUnderCreation(nullptr);
    }
    if (!control) control = MainForm();
    if (!control) return api::DefaultProc(window, msg, wParam, lParam);
    // Script code in events or handlers may release the control, which must outlive this message.
    const auto keep = Retain(control);
    if (!control->AnswerFirst(message)) HandleKitMessage(*control, message);
    // Once terminated, the kit's state may be gone, so no after-message work runs.
    if (!Terminated()) control->AfterMessage(message);
    return message.result;
  } catch (...) {
    ErrorRelay::Keep(std::current_exception());
    return 0;
  }
}

}  // namespace host::kit
