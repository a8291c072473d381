/*
 * Connects a script's windows to the IDE through the kit. The installed hook runs the toolkit's
 * queued calls from the kit's loops, and the debugger's stop check while a debugger is set. Each
 * quit message found waiting is removed and marks the kit terminated.
 */
#include <windows.h>

#include "host/kit/kit_state.h"
#include "host/kit/message_loop.h"
#include "host/ui/form_library.h"
#include "host/ui/ui_state.h"
#include "ide/debug/debugger.h"
#include "ide/main/script_host.h"
#include "toolkit/controls/thread.h"

namespace ide {

namespace {

TfDebugger* hostDebugger = nullptr;

void LoopHook() {
  toolkit::CheckSynchronize();
  if (hostDebugger) hostDebugger->CheckStopped();
}

}  // namespace

void InstallScriptHost(TfDebugger& debugger) {
  hostDebugger = &debugger;
  host::kit::SetLoopHook(&LoopHook);
}

void RemoveScriptHost() {
  host::kit::SetLoopHook(nullptr);
  hostDebugger = nullptr;
}

void ResetScriptHost() {
  host::ui::ResetRunState();
  host::ui::GuardFormMessages();
}

void TakeScriptQuit() {
  MSG quit;
  while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) host::kit::SetTerminated();
}

}  // namespace ide
