// The editor control's window: creation, the text messages, scroll bars,
// the wheel, focus and the input method.
#include <algorithm>
#include <cstring>

#include "editor/control/code_edit.h"
#include "toolkit/controls/screen.h"
#include "toolkit/core/virtual_keys.h"
#include "toolkit/graphics/backend.h"

namespace editor {

namespace {

constexpr std::uint32_t kWmSysChar = 0x0106;
constexpr std::uint32_t kWmImeChar = 0x0286;
constexpr std::intptr_t kImeResultString = 0x0800;

// The values run 0 to 8 in declared order and are compared with the low word of wParam.
enum ScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumbPosition, kThumbTrack, kTop, kBottom, kEndScroll };

}  // namespace

void TCustomCodeEdit::CreateParams(toolkit::CreateParams& params) {
  CustomControl::CreateParams(params);
  using toolkit::ScrollStyle;
  params.style |= toolkit::ws::TabStop | toolkit::ws::ClipChildren;
  if (scrollBars_ == ScrollStyle::Vertical || scrollBars_ == ScrollStyle::Both) params.style |= toolkit::ws::VScroll;
  if (scrollBars_ == ScrollStyle::Horizontal || scrollBars_ == ScrollStyle::Both) params.style |= toolkit::ws::HScroll;
  if (borderStyle_ == toolkit::BorderStyle::Single) params.exStyle |= toolkit::ws::ExClientEdge;
  // Without the class redraw styles, a resize does not force the whole window to repaint.
  params.classStyle &= ~(toolkit::ws::ClassHRedraw | toolkit::ws::ClassVRedraw);
}

void TCustomCodeEdit::SetScrollBars(toolkit::ScrollStyle bars) {
  if (bars == scrollBars_) return;
  scrollBars_ = bars;
  UpdateScrollBars();
}

void TCustomCodeEdit::SetBorderStyle(toolkit::BorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  // The border's extended style is only applied in CreateParams, so an existing window is
  // recreated.
  if (HandleAllocated()) RecreateWnd();
}

void TCustomCodeEdit::CreateHandleDone() {
  CustomControl::CreateHandleDone();
  // A new window has fresh scroll bars, so the cached states are reset before sizing.
  for (ScrollBarState& state : scrollBarStates_) state = {};
  if (HasOption(eoDropFiles)) SetAcceptsFiles(true);
  SizeOrFontChanged();
}

void TCustomCodeEdit::WindowProc(toolkit::Message& message) {
  switch (message.msg) {
    case toolkit::msg::GetDlgCode:
      message.result = toolkit::dlgc::WantArrows | toolkit::dlgc::WantChars | (WantTabs ? toolkit::dlgc::WantTab : 0) |
                       (WantReturns ? toolkit::dlgc::WantAllKeys : 0);
      return;
    case toolkit::msg::EraseBkgnd:
      // Reports the background as erased without drawing it.
      message.result = 1;
      return;
    case toolkit::msg::SetText:
      SetText(message.lParam ? toolkit::StringView(reinterpret_cast<const toolkit::Char*>(message.lParam))
                             : toolkit::StringView());
      message.result = 1;
      return;
    case toolkit::msg::GetText: {
      // At most size - 1 characters and the terminator; a size of 0 gets nothing.
      const auto size = static_cast<std::size_t>(message.wParam);
      auto* buffer = reinterpret_cast<toolkit::Char*>(message.lParam);
      if (size == 0 || !buffer) {
        message.result = 0;
        return;
      }
      const toolkit::String text = Text();
      const std::size_t copied = std::min(text.size(), size - 1);
      std::memcpy(buffer, text.data(), copied * sizeof(toolkit::Char));
      buffer[copied] = 0;
      message.result = static_cast<std::intptr_t>(copied);
      return;
    }
    case toolkit::msg::GetTextLength:
      // Reports 0 while destroying instead of reading the text.
      message.result = destroying_ ? 0 : static_cast<std::intptr_t>(Text().size());
      return;
    case toolkit::msg::Copy:
      CopySelection();
      message.result = 1;
      return;
    case toolkit::msg::Cut:
      if (!ReadOnly()) CutSelection();
      message.result = 1;
      return;
    case toolkit::msg::Paste:
      if (!ReadOnly()) PasteText();
      message.result = 1;
      return;
    case toolkit::msg::Clear:
      if (!ReadOnly()) ReplaceSelection(u"");
      return;
    case toolkit::msg::Undo:
      Undo();
      message.result = 1;
      return;
    case toolkit::msg::SetCursor:
      // The low word of lParam is the hit-test code. Other areas, or a screen cursor other than
      // the default, fall through to default handling.
      if ((message.lParam & 0xFFFF) == toolkit::ht::Client && toolkit::TheScreen().Cursor() == toolkit::cr::Default) {
        UpdateCursorShape();
        message.result = 1;
        return;
      }
      break;
    case toolkit::msg::ImeComposition:
      // Only a composition carrying a result string runs ecImeStr, with the string fetched from
      // the backend.
      if (message.lParam & kImeResultString) {
        const toolkit::String text = toolkit::CurrentBackend().ImeResultString(Handle());
        if (!text.empty()) RunCommand(ecImeStr, 0, text.c_str());
      }
      break;
    case kWmImeChar:
      // The composition's text came with its result string; its characters
      // one by one would type it twice.
      message.result = 0;
      return;
    case kWmSysChar:
      // A system character for Backspace returns without default handling.
      if (message.wParam == toolkit::vk::Back) return;
      break;
    case toolkit::msg::VScroll:
    case toolkit::msg::HScroll: {
      const bool vertical = message.msg == toolkit::msg::VScroll;
      // The low word is the scroll code and the high word is the thumb position.
      const int code = static_cast<int>(message.wParam & 0xFFFF);
      const int thumb = static_cast<int>(message.wParam >> 16 & 0xFFFF);
      const int page = (vertical ? linesInWindow_ : charsInWindow_) - (HasOption(eoScrollByOneLess) ? 1 : 0);
      const int current = vertical ? topLine_ : leftChar_;
      int target = current;
      switch (code) {
        case kLineUp: target = current - 1; break;
        case kLineDown: target = current + 1; break;
        case kPageUp: target = current - page; break;
        case kPageDown: target = current + page; break;
        case kTop: target = 1; break;
        case kBottom: target = vertical ? RowCount() : maxScrollWidth_; break;
        case kThumbPosition:
        case kThumbTrack: {
          if (vertical) {
            // scrolling_ stays true through a vertical thumb drag and is cleared at kEndScroll
            // below.
            scrolling_ = true;
            target = TopLineOfThumb(thumb);
          } else {
            target = LeftCharOfThumb(thumb);
          }
          break;
        }
        default: break;
      }
      if (vertical)
        SetTopLine(target);
      else
        SetLeftChar(target);
      if (vertical && code == kThumbTrack && HasOption(eoShowScrollHint)) ShowScrollHint();
      if (vertical && code == kEndScroll) {
        scrolling_ = false;
        if (scrollHint_) scrollHint_->ReleaseHandle();
      }
      Update();
      // Bar 1 means vertical and 0 means horizontal, the same as in MouseWheelBy.
      OnScrolled(this, vertical ? 1 : 0);
      message.result = 0;
      return;
    }
    default:
      break;
  }
  CustomControl::WindowProc(message);
}

// Where thumb tracking has taken the view: the top buffer line, or the
// first and last visible ones.
void TCustomCodeEdit::ShowScrollHint() {
  // Created on first use and kept for later drags. kEndScroll only releases its handle.
  if (!scrollHint_) scrollHint_ = std::make_unique<toolkit::HintWindow>(nullptr);
  scrollHint_->SetColor(scrollHintColor_);
  const int first = DisplayToBufferPos({1, topLine_}).Line;
  toolkit::String text;
  // Format 1 shows the first and last visible buffer lines, with the last row clamped to RowCount.
  // Any other value shows the top line alone.
  if (scrollHintFormat_ == 1) {
    const int last = DisplayToBufferPos({1, std::min(topLine_ + linesInWindow_ - 1, RowCount())}).Line;
    text = toolkit::IntToString(first) + u" - " + toolkit::IntToString(last);
  } else {
    text = u"Top Line: " + toolkit::IntToString(first);
  }
  const toolkit::Rect size = scrollHint_->CalcHintRect(200, text, nullptr);
  int y = 10;
  if (HasOption(eoScrollHintFollows)) {
    // Level with the thumb, between the two arrows.
    const int arrow = toolkit::CurrentBackend().SystemMetricValue(toolkit::SystemMetric::ScrollBarHeight);
    const toolkit::ScrollInfo info = VerticalScrollInfo();
    // The span is at least 1, so an empty range cannot divide by zero. With client height 400,
    // arrow 17, range 0 to 100 and pos 50, y is 17 + 366 * 50 / 100 = 200, less half the hint's
    // height.
    const std::int64_t span = std::max(info.max - info.min, 1);
    y = arrow + static_cast<int>(static_cast<std::int64_t>(ClientHeight() - 2 * arrow) * (info.pos - info.min) / span) -
        size.Height() / 2;
  }
  // Right-aligned 4 pixels inside the client edge.
  const toolkit::Point at = ClientToScreen({ClientWidth() - size.Width() - 4, y});
  scrollHint_->ActivateHint(size.Offset(at.x, at.y), text);
}

bool TCustomCodeEdit::DoMouseWheel(toolkit::ShiftState shift, int wheelDelta, toolkit::Point mousePos) {
  // The base handler gets the first chance. Otherwise the editor scrolls and always reports the
  // wheel as handled.
  if (CustomControl::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  MouseWheelBy(wheelDelta, shift);
  return true;
}

void TCustomCodeEdit::MouseWheelBy(int delta, toolkit::ShiftState shift) {
  // A notch moves 3 lines, or with Ctrl a page or half page. std::max keeps at least one line when
  // the window is very short.
  int step = 3;
  if (shift & toolkit::ssCtrl) step = HasOption(eoHalfPageScroll) ? linesInWindow_ / 2 : linesInWindow_;
  wheelAccumulator_ += delta;
  const int notches = wheelAccumulator_ / toolkit::kWheelDelta;
  // The remainder keeps partial notches across calls, so two half deltas make one notch. A
  // positive delta lowers topLine_.
  wheelAccumulator_ %= toolkit::kWheelDelta;
  if (notches != 0) SetTopLine(topLine_ - notches * std::max(step, 1));
  Update();
  OnScrolled(this, 1);
}

void TCustomCodeEdit::DoEnter() {
  CustomControl::DoEnter();
  // Hooks and events see ecGotFocus before the caret is created.
  RunCommand(ecGotFocus);
  CreateCaret();
  if (hideSelection_) InvalidateSelection();
}

void TCustomCodeEdit::DoExit() {
  CustomControl::DoExit();
  RunCommand(ecLostFocus);
  // The caret is only torn down while a window handle exists.
  if (HandleAllocated()) {
    toolkit::CurrentBackend().HideCaret(Handle());
    toolkit::CurrentBackend().DestroyCaret();
  }
  if (hideSelection_) InvalidateSelection();
}

}  // namespace editor
