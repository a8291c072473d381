// TCodeHotKey: an edit box that shows the key combination last pressed in it
// ("Ctrl+Shift+F5") and keeps it as a short-cut. Combinations marked invalid
// get the forced modifiers instead of their own.
#pragma once
#include <cstdint>

#include "toolkit/controls/custom_control.h"
#include "toolkit/core/shortcut.h"

namespace editor {

using THKModifiers = std::uint8_t;
enum THKModifier : THKModifiers { hkShift = 1, hkCtrl = 2, hkAlt = 4 };

// A set of modifier combinations, one bit per combination.
using THKInvalidKeys = std::uint8_t;
enum THKInvalidKey : std::uint8_t {
  hcNone,
  hcShift,
  hcCtrl,
  hcAlt,
  hcShiftCtrl,
  hcShiftAlt,
  hcCtrlAlt,
  hcShiftCtrlAlt,
};
constexpr THKInvalidKeys HotKeyCombinations(std::initializer_list<THKInvalidKey> combinations) {
  THKInvalidKeys set = 0;
  for (THKInvalidKey combination : combinations) set |= static_cast<THKInvalidKeys>(1u << combination);
  return set;
}

enum class TCodeBorderStyle { bsNone, bsSingle };

class TCodeHotKey : public toolkit::CustomControl {
 public:
  explicit TCodeHotKey(toolkit::Component* owner);
  toolkit::String ClassName() const override { return u"TCodeHotKey"; }

  TCodeBorderStyle BorderStyle() const { return borderStyle_; }
  // A change makes the window again.
  void SetBorderStyle(TCodeBorderStyle style);
  toolkit::ShortCut HotKey() const { return hotKey_; }
  void SetHotKey(toolkit::ShortCut value);
  THKInvalidKeys InvalidKeys() const { return invalidKeys_; }
  void SetInvalidKeys(THKInvalidKeys keys);
  THKModifiers Modifiers() const { return modifiers_; }
  void SetModifiers(THKModifiers modifiers);
  // The last key pressed was Shift, Ctrl or Alt itself.
  bool ModifierOnly() const { return modifierOnly_; }
  // What the box shows.
  const toolkit::String& Text() const { return text_; }

 protected:
  void CreateParams(toolkit::CreateParams& params) override;
  void WindowProc(toolkit::Message& message) override;
  void KeyDown(std::uint16_t& key, toolkit::ShiftState shift) override;
  void KeyUp(std::uint16_t& key, toolkit::ShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;
  void MouseDown(toolkit::MouseButton button, toolkit::ShiftState shift, int x, int y) override;
  void Paint() override;

 private:
  int BorderWidth() const { return borderStyle_ == TCodeBorderStyle::bsSingle ? 1 : 0; }
  // The modifiers to use: the forced ones when these form an invalid combination.
  toolkit::ShiftState ValidShift(toolkit::ShiftState shift) const;
  void ShowText(const toolkit::String& text);
  void PlaceCaret();

  TCodeBorderStyle borderStyle_ = TCodeBorderStyle::bsSingle;
  toolkit::ShortCut hotKey_ = 0;
  THKInvalidKeys invalidKeys_ = HotKeyCombinations({hcNone, hcShift});
  THKModifiers modifiers_ = hkAlt;
  bool modifierOnly_ = false;
  bool hasCaret_ = false;
  toolkit::String text_;
};

// The box's text for a key and modifiers: "Ctrl+", "Shift+", "Alt+" and the
// key's name; "(None)" when that is empty.
toolkit::String HotKeyText(std::uint16_t key, toolkit::ShiftState shift);

}  // namespace editor
