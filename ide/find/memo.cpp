#include "ide/find/memo.h"

#include "ide/syntax/regex_syntax.h"
#include "toolkit/core/virtual_keys.h"

using toolkit::String;

namespace ide {

namespace {

constexpr toolkit::Color kActiveLineColor = 0xF4F8F8;
constexpr int kFontSize = 8;
constexpr int kWrapLineLimit = 1000;

}  // namespace

TMemo::TMemo(toolkit::Component* owner) : TCustomCodeEdit(owner), syntax_(new TRegexSyntax(this)) {
  // The caret stops at a line's end, as in the system's edit box: a click
  // past it must not pad a console line or a pattern with blanks.
  SetOptions((Options() | editor::eoAltSetsColumnMode | editor::eoHideShowScrollbars) & ~editor::eoScrollPastEol);
  SetWordWrap(true);
  GetFont().SetSize(kFontSize);
  SetActiveLineColor(kActiveLineColor);
  Gutter().SetVisible(false);
}

bool TMemo::RegexHighlighting() const { return Highlighter() == syntax_; }

void TMemo::SetRegexHighlighting(bool on) {
  SetHighlighter(on ? syntax_ : nullptr);
  SetActiveLineColor(on ? toolkit::clNone : kActiveLineColor);
}

void TMemo::ShowText(const String& text) {
  BeginUpdate();
  try {
    SetWordWrap(false);
    SetText(text);
    SetWordWrap(Lines().Count() < kWrapLineLimit);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TMemo::CreateParams(toolkit::CreateParams& params) {
  TCustomCodeEdit::CreateParams(params);
  params.exStyle &= ~toolkit::ws::ExClientEdge;
}

void TMemo::KeyDown(std::uint16_t& key, toolkit::ShiftState shift) {
  if (key == toolkit::vk::Return && OnEnterLine) {
    bool handled = false;
    OnEnterLine(this, String(LineText(CaretY())), handled);
    if (handled && CaretX() != 1) key = 0;
  }
  TCustomCodeEdit::KeyDown(key, shift);
}

}  // namespace ide
