// Virtual-key codes and the answers to msg::GetDlgCode, with the platform's
// values: key messages carry them as they are on every backend.
#pragma once
#include <cstdint>

namespace toolkit {

namespace vk {
inline constexpr std::uint16_t Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12,
                               Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24,
                               Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E, Eight = '8',
                               A = 'A', LowerA = 'a', Apps = 0x5D, Numpad0 = 0x60, Numpad9 = 0x69, Multiply = 0x6A,
                               Add = 0x6B, Subtract = 0x6D, Divide = 0x6F, F1 = 0x70, F2 = 0x71, F3 = 0x72,
                               F4 = 0x73, F5 = 0x74, F6 = 0x75, F7 = 0x76, F8 = 0x77, F9 = 0x78, F10 = 0x79,
                               F11 = 0x7A, F12 = 0x7B, OemPlus = 0xBB, OemMinus = 0xBD, OemSlash = 0xBF;
}  // namespace vk

namespace dlgc {
inline constexpr std::intptr_t WantArrows = 0x01, WantTab = 0x02, WantAllKeys = 0x04, WantChars = 0x80;
}  // namespace dlgc

}  // namespace toolkit
