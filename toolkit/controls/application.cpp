/*
 * Runs the message pump, reports exceptions that escape handlers, and drives hover and hints for
 * controls. Mouse moves arrive through ControlMouseMove, which updates the hovered control and
 * passes the move to HintMouseMessage. HintMouseMessage sets the status hint and, when the hint
 * target changes, arms the show timer. When that timer fires, ActivateHint asks the control
 * (cm::HintShow) and then OnShowHint, shows the hint window, and arms the hide timer.
 * ControlDestroyed clears every stored pointer to a control that goes away, so later moves and
 * timers do not reach it.
 */
#include "toolkit/controls/application.h"

#include <algorithm>

#include "toolkit/controls/drag_tracker.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/screen.h"
#include "toolkit/controls/thread.h"
#include "toolkit/core/exceptions.h"

namespace toolkit {

namespace {

// The default hint window factory, also restored when SetHintWindowClass gets nullptr.
HintWindow* MakeHintWindow(Component* owner) { return new HintWindow(owner); }

// The control whose hint shows: the control itself, or the nearest parent
// with a hint (or hints of its own), as long as hints are switched on along
// the way.
Control* HintTarget(Control* control) {
  // A control with ShowHint off ends the search with nullptr, even if a parent higher up has a
  // hint. For example, a hintless button with ShowHint on, inside a panel with a hint, gives the
  // panel; the same button with ShowHint off gives nullptr.
  for (Control* c = control; c; c = c->Parent()) {
    if (!c->ShowHint()) return nullptr;
    if (!c->Hint().empty() || c->HasOwnHints()) return c;
  }
  return nullptr;
}

// The hint a control stands under: its own, or its nearest parent's.
const String* HintTextOf(Control* control) {
  // ShowHint is not consulted here, so the status hint follows the mouse even where pop-up hints
  // are switched off.
  for (Control* c = control; c; c = c->Parent())
    if (!c->Hint().empty()) return &c->Hint();
  return nullptr;
}

// An exception that escaped a window's handler inside the platform's own
// message dispatch, where it may not unwind.
void ReportWindowException() { TheApplication().HandleException(nullptr); }

// Toolkit exceptions carry their own message; any other std::exception has its what() converted
// from UTF-8.
String MessageOf(const std::exception& error) {
  if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message();
  return FromUtf8(error.what());
}

}  // namespace

String GetShortHint(StringView hint) {
  // "Save|Save the file" gives "Save"; with no bar, the whole hint is used.
  const std::size_t bar = hint.find(u'|');
  return String(bar == StringView::npos ? hint : hint.substr(0, bar));
}

String GetLongHint(StringView hint) {
  // "Save|Save the file" gives "Save the file"; "Save|" gives an empty long hint; with no bar, the
  // whole hint is used.
  const std::size_t bar = hint.find(u'|');
  return String(bar == StringView::npos ? hint : hint.substr(bar + 1));
}

// Both timers start disabled and are armed only by the hint machinery. The application also
// becomes the control watcher and the window exception handler, and the destructor removes both.
Application::Application() : Component(nullptr), hintWindowClass_(&MakeHintWindow) {
  showTimer_ = new Timer(this);
  showTimer_->SetEnabled(false);
  showTimer_->SetOnTimer(NotifyEvent(this, &Application::ShowTimerFired));
  hideTimer_ = new Timer(this);
  hideTimer_->SetEnabled(false);
  hideTimer_->SetOnTimer(NotifyEvent(this, &Application::HideTimerFired));
  SetControlWatcher(this);
  SetWindowExceptionHandler(&ReportWindowException);
}

void Application::ControlMouseMove(Control* control, Point client) {
  MouseOver(control);
  HintMouseMessage(control, client);
}

Application::~Application() {
  SetWindowExceptionHandler(nullptr);
  SetControlWatcher(nullptr);
}

Application& TheApplication() {
  // Never freed: controls may outlive any order of static destruction.
  static Application* application = new Application();
  return *application;
}

void Application::ProcessMessages() {
  // An exception from one message is reported and processed stays true, so the loop goes on to the
  // next message instead of stopping.
  Backend& backend = CurrentBackend();
  CheckSynchronize();
  for (;;) {
    bool processed = true;
    try {
      processed = backend.ProcessMessage();
    } catch (...) {
      HandleException(this);
    }
    if (!processed) break;
    CheckSynchronize();
  }
}

// A processed message skips the idle work. Only with none waiting does it run Idle. If Idle
// reports done false, the wait is skipped and true is returned so the caller pumps again. False
// comes only from WaitMessage.
bool Application::PumpOnce() {
  Backend& backend = CurrentBackend();
  bool processed = true;
  try {
    processed = backend.ProcessMessage();
  } catch (...) {
    HandleException(this);
  }
  bool arrived = true;
  if (!processed) {
    CheckSynchronize();
    bool done = true;
    // An idle handler that keeps failing must not keep the pump from waiting.
    try {
      done = Idle();
    } catch (...) {
      HandleException(this);
    }
    // On an idle exception, done stays true, so the pump still waits.
    if (done) arrived = backend.WaitMessage();
  }
  CheckSynchronize();
  return arrived;
}

bool Application::Idle() {
  bool done = true;
  OnIdle(this, done);
  // A handler may free a form: walk a copy and skip those gone.
  const std::vector<Form*> forms = AllForms();
  for (Form* form : forms)
    if (std::find(AllForms().begin(), AllForms().end(), form) != AllForms().end() && form->Visible())
      form->UpdateActions();
  return done;
}

void Application::HandleException(Object* sender) {
  try {
    // Rethrows the exception in flight, so this must run inside a catch block. Anything not
    // derived from std::exception is reported as an InvalidOperation reading "Unknown exception".
    throw;
  } catch (const std::exception& error) {
    if (OnException)
      OnException(sender, error);
    else
      ShowException(error);
  } catch (...) {
    const InvalidOperation unknown(u"Unknown exception");
    if (OnException)
      OnException(sender, unknown);
    else
      ShowException(unknown);
  }
}

void Application::ShowException(const std::exception& error) {
  String text = MessageOf(error);
  // "File not found" is shown as "File not found."; an empty message gets no period.
  if (!text.empty() && text.back() != u'.') text += u'.';
  CurrentBackend().ShowErrorMessage(Title, text);
}

void Application::Run() {
  // terminated_ is reset first, so Run can be entered again after an earlier Terminate.
  terminated_ = false;
  while (!terminated_) HandleMessage();
}

void Application::SetMainForm(Form* form) {
  mainForm_ = form;
  // ControlDestroyed clears mainForm_ when this form goes.
  if (form) form->FreeNotification(this);
}

void Application::SetShowHint(bool show) {
  if (show == showHint_) return;
  showHint_ = show;
  if (!show) {
    CancelHint();
    // The window is deleted rather than hidden; ActivateHint makes a fresh one once hints are on
    // again.
    delete hintWindow_;
    hintWindow_ = nullptr;
  }
}

void Application::SetHintWindowClass(HintWindowClass factory) {
  hintWindowClass_ = factory ? factory : &MakeHintWindow;
}

void Application::StartShowTimer(unsigned pause) {
  showTimer_->SetEnabled(false);
  // A pause of 0 becomes 1 ms, so even an immediate hint shows through the timer's callback.
  showTimer_->SetInterval(pause == 0 ? 1 : pause);
  showTimer_->SetEnabled(true);
}

void Application::StopTimers() {
  showTimer_->SetEnabled(false);
  hideTimer_->SetEnabled(false);
}

bool Application::HelpContext(int context) {
  // Context 0 stands for no topic, and OnHelp is not called for it.
  if (context == 0) return false;
  bool handled = false;
  OnHelp(this, context, handled);
  return handled;
}

void Application::SetHint(const String& hint) {
  // OnHint fires only when the text really changes, not on every mouse move.
  if (hint == hint_) return;
  hint_ = hint;
  OnHint(this);
}

// The status hint is set before the showHint_ check, so it is kept up to date even when pop-ups
// are off.
void Application::HintMouseMessage(Control* control, Point clientPos) {
  const String* text = HintTextOf(control);
  SetHint(text ? GetLongHint(*text) : String());
  if (!showHint_) return;
  Control* target = HintTarget(control);
  const Point screen = control->ClientToScreen(clientPos);
  if (target != hintControl_) {
    const bool wasShowing = HintShowing();
    HideHint();
    StopTimers();
    hintControl_ = target;
    if (!target) return;
    // The control may ask for a pause of its own.
    int pause = static_cast<int>(wasShowing ? HintShortPause : HintPause);
    target->Perform(cm::HintShowPause, wasShowing ? 1 : 0, reinterpret_cast<std::intptr_t>(&pause));
    StartShowTimer(static_cast<unsigned>(pause < 0 ? 0 : pause));
    return;
  }
  // hintCursorRect_ is in screen coordinates, which is why the move is converted above. Leaving
  // the rect hides the hint and re-arms the short pause, so the part now under the mouse gets its
  // own hint.
  if (HintShowing() && !hintCursorRect_.Contains(screen)) {
    // The hint belongs to a part of the control the mouse has left.
    HideHint();
    StartShowTimer(HintShortPause);
  }
}

void Application::ShowTimerFired(Object*) {
  // The timer disables itself to act once. It uses the cursor position at firing time, not the
  // position of the move that armed it.
  showTimer_->SetEnabled(false);
  ActivateHint(CurrentBackend().CursorPos());
}

void Application::HideTimerFired(Object*) {
  hideTimer_->SetEnabled(false);
  HideHint();
}

void Application::ActivateHint(Point screenPos) {
  // A remembered target is used first; only without one is the control under the cursor looked up.
  Control* control = hintControl_ ? hintControl_ : HintTarget(FindControlAt(screenPos));
  if (!control || !showHint_) return;
  hintControl_ = control;
  HintInfo info;
  info.hintControl = control;
  info.hintWindowClass = hintWindowClass_;
  // Defaults: 20 px below the cursor, as wide as the screen, the whole client area as the cursor
  // rect, and the short hint. Any nonzero answer to cm::HintShow vetoes the hint, and OnShowHint
  // may then veto it or rewrite the fields.
  info.hintPos = {screenPos.x, screenPos.y + 20};
  info.hintMaxWidth = TheScreen().Width();
  info.hintColor = HintColor;
  info.cursorRect = control->ClientRect();
  info.cursorPos = control->ScreenToClient(screenPos);
  info.hideTimeout = static_cast<int>(HintHidePause);
  info.hintStr = GetShortHint(control->Hint());
  bool canShow = control->Perform(cm::HintShow, 0, reinterpret_cast<std::intptr_t>(&info)) == 0;
  if (canShow) OnShowHint(info.hintStr, canShow, info);
  if (!canShow || info.hintStr.empty()) {
    HideHint();
    return;
  }
  // The cursor rect is moved from client to screen coordinates. For example, {0,0,100,20} with the
  // client origin at screen (300,200) becomes {300,200,400,220}.
  const Point origin = control->ClientToScreen({info.cursorRect.left, info.cursorRect.top});
  hintCursorRect_ = info.cursorRect.Offset(origin.x - info.cursorRect.left, origin.y - info.cursorRect.top);
  HintWindowClass factory = info.hintWindowClass ? info.hintWindowClass : hintWindowClass_;
  // A window made by a different factory than the one now asked for is replaced, so a per-hint
  // class from the handler takes effect.
  if (hintWindow_ && factory != hintWindowFactoryUsed_) {
    delete hintWindow_;
    hintWindow_ = nullptr;
  }
  if (!hintWindow_) {
    hintWindow_ = factory(this);
    hintWindowFactoryUsed_ = factory;
  }
  hintWindow_->SetColor(info.hintColor);
  Rect rect = hintWindow_->CalcHintRect(info.hintMaxWidth, info.hintStr, info.hintData);
  rect = rect.Offset(info.hintPos.x, info.hintPos.y);
  hintWindow_->ActivateHintData(rect, info.hintStr, info.hintData);
  // With a timeout of 0 or less, the hint stays until a mouse move or a cancel hides it.
  hideTimer_->SetEnabled(false);
  if (info.hideTimeout > 0) {
    hideTimer_->SetInterval(static_cast<unsigned>(info.hideTimeout));
    hideTimer_->SetEnabled(true);
  }
  // A positive reshowTimeout re-arms the show timer, so the hint is rebuilt later with fresh info.
  if (info.reshowTimeout > 0) StartShowTimer(static_cast<unsigned>(info.reshowTimeout));
}

void Application::HideHint() {
  // Only the window's handle is released; the object is kept for the next hint.
  if (hintWindow_ && hintWindow_->Active()) hintWindow_->ReleaseHandle();
}

void Application::CancelHint() {
  StopTimers();
  HideHint();
  // Forgetting the control makes the next move pick its target anew.
  hintControl_ = nullptr;
}

void Application::MouseOver(Control* control) {
  if (control == mouseControl_) return;
  Control* old = mouseControl_;
  // mouseControl_ changes before either message goes out. If the leave handler moves the hover
  // elsewhere, the check below skips the now-stale MouseEnter. Leave gets the new control and
  // enter gets the old one.
  mouseControl_ = control;
  if (old) old->Perform(cm::MouseLeave, 0, reinterpret_cast<std::intptr_t>(control));
  if (control && mouseControl_ == control) control->Perform(cm::MouseEnter, 0, reinterpret_cast<std::intptr_t>(old));
}

bool Application::ControlShortCut(Control* control, std::uint16_t key, ShiftState shift) {
  Control* top = control;
  while (top->Parent()) top = top->Parent();
  auto* form = dynamic_cast<Form*>(top);
  return form && form->IsShortCut(MakeShortCut(key, shift));
}

void Application::ControlDestroyed(Control* control) {
  if (control == mouseControl_) mouseControl_ = nullptr;
  if (control == hintControl_) CancelHint();
  if (control == hintWindow_) hintWindow_ = nullptr;
  if (control == mainForm_) mainForm_ = nullptr;
}

}  // namespace toolkit
