// Pumping the real message queue in the Windows GUI tests.
#pragma once
#include "toolkit/controls/application.h"
#include "toolkit/win32/windows_api.h"

// A loaded CI machine running Wine (emulated, at worst) can take many
// seconds for a step a desktop does at once; the limit only bounds a
// failure, so it is generous.
constexpr DWORD kPumpPatience = 30000;

// Pumps until done() or kPumpPatience has passed.
template <class Done>
bool PumpUntil(Done done) {
  const DWORD start = ::GetTickCount();
  while (!done()) {
    if (::GetTickCount() - start > kPumpPatience) return false;
    toolkit::TheApplication().ProcessMessages();
    ::Sleep(1);
  }
  return true;
}
