#include "host/kit/message_loop.h"

#include <windows.h>

#include <atomic>

#include "host/error_relay.h"
#include "host/kit/appearance.h"
#include "host/kit/dialog_keys.h"
#include "host/kit/kit_api.h"
#include "host/kit/kit_control.h"
#include "host/kit/kit_state.h"
#include "host/kit/window_class.h"
#include "runtime/base/ref.h"

using namespace runtime;

namespace host::kit {

namespace {

// One message; false when the queue is empty or the message was WM_NULL.
bool ProcessOneMessage() {
  MSG message;
  if (!api::Peek(&message, nullptr, 0, 0, PM_REMOVE)) return false;
  if (message.message == WM_QUIT) {
    SetTerminated();
    return true;
  }
  TKitControl* main = MainForm();
  const auto keep = Retain(main);
  if ((!main || !main->PreTranslate(message)) && !HandleDialogKey(message)) {
    ::TranslateMessage(&message);
    api::Dispatch(&message);
  }
  return message.message != WM_NULL;
}

// Stops early once script code has raised: nothing more of it should run.
void PumpQueue() {
  while (!ErrorRelay::Pending() && ProcessOneMessage()) {
  }
}

TLoopHook loopHook = nullptr;

// The thread whose loop waits for messages; 0 while none does.
std::atomic<DWORD> waitingThread{0};

// An error kept on another thread (a callback of a thread the script
// started) wakes the waiting loop, whose WaitMessage would not return on it.
void WakeWaitingLoop() noexcept {
  const DWORD thread = waitingThread.load();
  if (thread && thread != ::GetCurrentThreadId()) ::PostThreadMessageW(thread, WM_NULL, 0, 0);
}

class TLoopScope {
public:
  TLoopScope()
      : previousThread_(waitingThread.exchange(::GetCurrentThreadId())),
        previousWake_(ErrorRelay::SetWake(&WakeWaitingLoop)) {
    EnterLoop();
  }
  ~TLoopScope() {
    LeaveLoop();
    ErrorRelay::SetWake(previousWake_);
    waitingThread.store(previousThread_);
  }
  TLoopScope(const TLoopScope&) = delete;
  TLoopScope& operator=(const TLoopScope&) = delete;

private:
  DWORD previousThread_;
  ErrorRelay::TWake previousWake_;
};

}  // namespace

void SetLoopHook(TLoopHook hook) { loopHook = hook; }

bool HasLoopHook() { return loopHook != nullptr; }

void RunLoopHook() {
  if (loopHook) loopHook();
}

void RunMessageLoop(TKitControl& form) {
  if (Terminated()) return;
  const auto keep = Retain(&form);
  const TLoopScope loop;
  SetRunningCount(uint8_t(RunningCount() + 1));
  SetMainForm(&form);
  try {
    // A form the loop shows is activated and focused here, not left to the
    // system: its activation may come late (Wine without a window manager),
    // and until it comes the form's first control has no focus and takes no
    // keys. One already shown keeps what the script made of it; controls
    // added since get their windows.
    if (IsControlVisible(form)) {
      CreateControlWindow(form);
    } else {
      ShowAndActivate(form);
    }
  } catch (...) {
    // Making the window is best effort here: the loop runs regardless.
  }
  try {
    for (;;) {
      PumpQueue();
      // A window destroyed without a close (DestroyWindow) ends it too.
      if (Terminated() || ErrorRelay::Pending() || form.IsDestroyed()) break;
      RunLoopHook();
      ::WaitMessage();
    }
  } catch (...) {
    if (MainForm()) CloseMainForm();
    throw;
  }
  if (MainForm()) CloseMainForm();
  // Gone is as final as closed: later loops and shows end at once.
  if (form.IsDestroyed()) SetTerminated();
  // A quit the loop left when an error ended it would end the next dialog.
  DropQuitMessages();
  ErrorRelay::RaisePending();
}

void ProcessMessages() {
  PumpQueue();
  ErrorRelay::RaisePending();
  RunLoopHook();
}

void CloseMainForm() {
  TKitControl* form = MainForm();
  const auto keep = Retain(form);
  const bool wasTerminated = EndRunning();
  SetMainForm(nullptr);
  if (!form) return;
  if (!wasTerminated) {
    PumpQueue();
    if (form->Window()) api::Send(form->Window(), WM_CLOSE, 0, 0);
  }
  DestroyControl(*form);
}

}  // namespace host::kit
