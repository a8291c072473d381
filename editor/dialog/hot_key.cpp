/*
 * Turns key presses into a short-cut and the text shown for it. KeyDown handles presses and
 * SetHotKey handles short-cuts set from code; both pass the modifiers through ValidShift, which
 * swaps in the forced modifiers when their combination is marked invalid. The shown text lives in
 * text_ and is repainted only when it changes. Paint draws it, and PlaceCaret keeps the caret just
 * after it. The caret exists only between DoEnter and DoExit, and hasCaret_ records whether
 * creating it succeeded.
 */
#include "editor/dialog/hot_key.h"

#include "editor/draw/text_measure.h"
#include "toolkit/core/virtual_keys.h"
#include "toolkit/graphics/backend.h"

namespace editor {

namespace {

constexpr toolkit::ShiftState kModifierKeys = toolkit::ssShift | toolkit::ssCtrl | toolkit::ssAlt;
const toolkit::String kNoShortcutText = u"(None)";

// Maps the three modifier bits to the enum's combination value, which is also the bit index in an
// invalid-keys set; for example Shift+Alt gives hcShiftAlt, bit 5.
THKInvalidKey CombinationOf(toolkit::ShiftState shift) {
  const bool s = shift & toolkit::ssShift;
  const bool c = shift & toolkit::ssCtrl;
  const bool a = shift & toolkit::ssAlt;
  if (s && c && a) return hcShiftCtrlAlt;
  if (c && a) return hcCtrlAlt;
  if (s && a) return hcShiftAlt;
  if (s && c) return hcShiftCtrl;
  if (a) return hcAlt;
  if (c) return hcCtrl;
  if (s) return hcShift;
  return hcNone;
}

toolkit::ShiftState ShiftOf(THKModifiers modifiers) {
  toolkit::ShiftState shift = 0;
  if (modifiers & hkShift) shift |= toolkit::ssShift;
  if (modifiers & hkCtrl) shift |= toolkit::ssCtrl;
  if (modifiers & hkAlt) shift |= toolkit::ssAlt;
  return shift;
}

bool IsModifierKey(std::uint16_t key) { return key == toolkit::vk::Shift || key == toolkit::vk::Control || key == toolkit::vk::Menu; }

}  // namespace

toolkit::String HotKeyText(std::uint16_t key, toolkit::ShiftState shift) {
  toolkit::String text;
  if (shift & toolkit::ssCtrl) text += u"Ctrl+";
  if (shift & toolkit::ssShift) text += u"Shift+";
  if (shift & toolkit::ssAlt) text += u"Alt+";
  // A modifier key alone adds no name, so pressing Ctrl gives just "Ctrl+".
  if (!IsModifierKey(key)) text += toolkit::KeyName(key);
  return text.empty() ? kNoShortcutText : text;
}

TCodeHotKey::TCodeHotKey(toolkit::Component* owner) : CustomControl(owner) {
  SetBounds(0, 0, 121, 25);
  SetColor(toolkit::clWindow);
  TabStop = true;
  // The initial short-cut goes through SetHotKey like any other, so it is checked against the
  // default invalid combinations before it is shown.
  SetHotKey(65);
}

void TCodeHotKey::SetBorderStyle(TCodeBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  RecreateWnd();
}

void TCodeHotKey::SetInvalidKeys(THKInvalidKeys keys) {
  invalidKeys_ = keys;
  // Both setters rerun SetHotKey on the stored short-cut so that it is validated again under the
  // new rules.
  SetHotKey(hotKey_);
}

void TCodeHotKey::SetModifiers(THKModifiers modifiers) {
  modifiers_ = modifiers;
  SetHotKey(hotKey_);
}

toolkit::ShiftState TCodeHotKey::ValidShift(toolkit::ShiftState shift) const {
  shift &= kModifierKeys;
  // With the defaults (hcNone and hcShift invalid, Alt forced), a bare F5 falls in hcNone and bit
  // 0 is set, so the result is Alt alone and the box shows Alt+F5. Ctrl+F5 is left as it is.
  return invalidKeys_ & (1u << CombinationOf(shift)) ? ShiftOf(modifiers_) : shift;
}

void TCodeHotKey::SetHotKey(toolkit::ShortCut value) {
  std::uint16_t key = 0;
  toolkit::ShiftState shift = 0;
  toolkit::ShortCutToKey(value, key, shift);
  shift = ValidShift(shift);
  hotKey_ = toolkit::MakeShortCut(key, shift);
  ShowText(HotKeyText(key, shift));
  PlaceCaret();
}

void TCodeHotKey::ShowText(const toolkit::String& text) {
  if (text == text_) return;
  text_ = text;
  Invalidate();
}

void TCodeHotKey::PlaceCaret() {
  if (!hasCaret_) return;
  toolkit::Canvas canvas;
  canvas.SetDevice(toolkit::CurrentBackend().MeasuringDevice());
  canvas.GetFont().Assign(&GetFont());
  // Measured on a separate measuring canvas, so this works outside Paint; the x offset matches
  // where Paint starts the text.
  toolkit::CurrentBackend().SetCaretPos({TextWidthOf(canvas, text_) + BorderWidth() + 1, BorderWidth() + 1});
}

void TCodeHotKey::CreateParams(toolkit::CreateParams& params) {
  CustomControl::CreateParams(params);
  if (borderStyle_ == TCodeBorderStyle::bsSingle) params.exStyle |= toolkit::ws::ExClientEdge;
}

void TCodeHotKey::WindowProc(toolkit::Message& message) {
  if (message.msg == toolkit::msg::GetDlgCode) {
    // Arrow keys and Tab are asked for so that they reach KeyDown as keys to capture rather than
    // moving focus.
    message.result = toolkit::dlgc::WantArrows | toolkit::dlgc::WantTab;
    return;
  }
  CustomControl::WindowProc(message);
}

void TCodeHotKey::KeyDown(std::uint16_t& key, toolkit::ShiftState shift) {
  CustomControl::KeyDown(key, shift);
  if (key == 0) return;
  // True only when the key pressed is a modifier and its own modifier flag is set; KeyUp and
  // DoExit then fall back to "(None)".
  modifierOnly_ = (key == toolkit::vk::Shift && (shift & toolkit::ssShift)) || (key == toolkit::vk::Control && (shift & toolkit::ssCtrl)) ||
                  (key == toolkit::vk::Menu && (shift & toolkit::ssAlt));
  shift = ValidShift(shift);
  if (IsModifierKey(key)) {
    // A modifier alone makes no short-cut, so the stored one is cleared while its prefix is shown.
    hotKey_ = 0;
    toolkit::String text;
    if (shift & toolkit::ssCtrl) text += u"Ctrl+";
    if (shift & toolkit::ssShift) text += u"Shift+";
    if (shift & toolkit::ssAlt) text += u"Alt+";
    ShowText(text.empty() ? kNoShortcutText : text);
  } else {
    hotKey_ = toolkit::MakeShortCut(key, shift);
    ShowText(HotKeyText(key, shift));
  }
  PlaceCaret();
  // Alt combinations would otherwise open the window menu.
  key = 0;
}

void TCodeHotKey::KeyUp(std::uint16_t& key, toolkit::ShiftState shift) {
  CustomControl::KeyUp(key, shift);
  if (!modifierOnly_) return;
  ShowText(kNoShortcutText);
  PlaceCaret();
}

void TCodeHotKey::DoEnter() {
  const int height = GetFont().Height();
  // A negative font height is made positive with two extra pixels, so -11 gives a caret 13 high.
  hasCaret_ = toolkit::CurrentBackend().CreateCaret(Handle(), 1, height < 0 ? 2 - height : height);
  PlaceCaret();
  if (hasCaret_) toolkit::CurrentBackend().ShowCaret(Handle());
  CustomControl::DoEnter();
}

void TCodeHotKey::DoExit() {
  if (modifierOnly_) ShowText(kNoShortcutText);
  if (hasCaret_) toolkit::CurrentBackend().DestroyCaret();
  hasCaret_ = false;
  CustomControl::DoExit();
}

void TCodeHotKey::MouseDown(toolkit::MouseButton button, toolkit::ShiftState shift, int x, int y) {
  // Taking focus on a click leads to DoEnter, which creates the caret.
  if (!Focused()) SetFocus();
  CustomControl::MouseDown(button, shift, x, y);
}

void TCodeHotKey::Paint() {
  toolkit::Canvas& canvas = GetCanvas();
  const int border = BorderWidth();
  toolkit::Rect area = ClientRect().Inflate(-border, -border);
  canvas.GetBrush().SetColor(GetColor());
  canvas.FillRect(area);
  canvas.GetFont().Assign(&GetFont());
  TextRectOut(canvas, area, border + 1, border + 1, text_);
}

}  // namespace editor
