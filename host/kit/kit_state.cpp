/*
 * Keeps the kit's process-wide state in one static record, reached only through these accessors.
 * SetMainForm holds a reference on the recorded form and takes it before releasing the old one.
 */
#include "host/kit/kit_state.h"

#include <windows.h>

#include "host/kit/kit_api.h"
#include "host/kit/kit_control.h"

using namespace runtime;

namespace host::kit {

namespace {

struct KitState {
  TKitControl* mainForm = nullptr;
  TKitControl* creating = nullptr;
  uint8_t running = 0;
  uint8_t terminated = 0;
  int loops = 0;
};

KitState state;

}  // namespace

TKitControl* MainForm() { return state.mainForm; }

void SetMainForm(TKitControl* form) {
  if (form == state.mainForm) return;
  // The new form's reference is taken before the old one is released, so the record never points
  // at a form already let go.
  AddRefObject(form);
  TKitControl* old = state.mainForm;
  state.mainForm = form;
  ReleaseObject(old);
}

TKitControl* ControlUnderCreation() { return state.creating; }
void SetControlUnderCreation(TKitControl* control) { state.creating = control; }

uint8_t RunningCount() { return state.running; }
void SetRunningCount(uint8_t count) { state.running = count; }
bool Terminated() { return state.terminated != 0; }
void SetTerminated() { state.terminated = 1; }

bool EndRunning() {
  // The old flag is read before it is overwritten, so CloseMainForm can tell whether the loop had
  // already ended.
  const bool was = Terminated();
  state.running = 0;
  state.terminated = 1;
  return was;
}

bool LoopRunning() { return state.loops > 0; }
void EnterLoop() { ++state.loops; }
void LeaveLoop() { --state.loops; }

void ResetKitState() {
  SetMainForm(nullptr);
  state.creating = nullptr;
  state.running = 0;
  state.terminated = 0;
  DropQuitMessages();
}

void DropQuitMessages() {
  MSG quit;
  // Every queued WM_QUIT is removed, not just the first; other messages stay in the queue.
  while (api::Peek(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace host::kit
