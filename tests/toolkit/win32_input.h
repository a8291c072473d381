// The mouse and keys the system sees in the Windows GUI tests: events go
// through SendInput, so presses, the capture and moves arrive as real input
// messages at whatever window lies under the cursor.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/toolkit/win32_pump.h"
#include "toolkit/controls/win_control.h"

// Input is handled in order, and the next event only after the last one.
inline bool InputHandled() {
  return PumpUntil([] {
    toolkit::TheApplication().ProcessMessages();
    return HIWORD(::GetQueueStatus(QS_INPUT)) == 0;
  });
}

// A mouse event at a screen point (with MOUSEEVENTF_ABSOLUTE); a press or a
// release is awaited, a move is not.
inline void SendMouse(DWORD flags, toolkit::Point at = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = static_cast<LONG>((at.x * 65536LL + width / 2) / width);
    input.mi.dy = static_cast<LONG>((at.y * 65536LL + height / 2) / height);
  }
  ::SendInput(1, &input, sizeof input);
  if (!(flags & MOUSEEVENTF_MOVE)) InputHandled();
}

// A key going down or up, not awaited: a key held for a mouse event rides
// along with it.
inline void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &input, sizeof input);
}

// A key pressed and released, each awaited.
inline void PressKey(WORD key) {
  SendKey(key, false);
  InputHandled();
  SendKey(key, true);
  InputHandled();
}

// The absolute coordinates are scaled to 0..65535, so a pixel may be lost.
inline bool CursorAt(toolkit::Point at) {
  POINT cursor{};
  return ::GetCursorPos(&cursor) && std::abs(cursor.x - at.x) <= 1 && std::abs(cursor.y - at.y) <= 1;
}

// Moves the cursor in steps, as a hand would, letting each move arrive.
inline bool MoveMouse(toolkit::Point from, toolkit::Point to) {
  constexpr int kSteps = 12;
  for (int i = 1; i <= kSteps; ++i) {
    const toolkit::Point at{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps};
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
    if (!PumpUntil([&] { return CursorAt(at); }) || !InputHandled()) return false;
  }
  return true;
}

// Waits until the control's window is the one at a screen point: presses go
// to whatever window lies under the cursor, and a form just shown may come
// up on top late.
inline bool WindowUnder(toolkit::WinControl& control, toolkit::Point at) {
  return PumpUntil(
      [&] { return ::WindowFromPoint(POINT{at.x, at.y}) == reinterpret_cast<HWND>(control.Handle()); });
}

// Presses the left button at a point of the control, waits until the
// control captures the mouse and carries the cursor to another point with
// the button held.
inline ::testing::AssertionResult PressAndCarry(toolkit::WinControl& control, toolkit::Point from,
                                                toolkit::Point to) {
  if (!MoveMouse(from, from)) return ::testing::AssertionFailure() << "the cursor did not follow SendInput";
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  if (!PumpUntil([&] { return ::GetCapture() == reinterpret_cast<HWND>(control.Handle()); }))
    return ::testing::AssertionFailure() << "the press did not capture the mouse";
  if (!MoveMouse(from, to)) return ::testing::AssertionFailure() << "the cursor did not reach the drag's end";
  return ::testing::AssertionSuccess();
}
