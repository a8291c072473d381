#include "host/ui/form_library.h"

#include <algorithm>
#include <vector>

#include "host/error_relay.h"
#include "host/kit/appearance.h"
#include "host/kit/kit_state.h"
#include "host/native_call.h"
#include "host/ui/form_browser.h"
#include "runtime/builtin/builtin_args.h"
#include "runtime/builtin/text_storage.h"
#include "runtime/error.h"
#include "runtime/lib/run_state.h"
#include "runtime/tree/value_node.h"

using namespace runtime;

namespace host::ui {

namespace {

CFormLibrary* ReceiverForm(CNode* receiver) { return FormObjectOf(ReceiverValue(receiver)); }

// A form that has gone with the end of its loop or run is never touched again.
kit::TKitForm* LiveForm(CNode* receiver) {
  kit::TKitForm* form = ReceiverForm(receiver)->Form();
  return form && !form->IsDestroyed() ? form : nullptr;
}

// alpha (0; 255): 1..255 shows with that opacity, 0 hides, below 0 posts a
// close, 256 and above change nothing but "ontop" (1; false). Answers the
// visibility.
void DoShow(CContext&, CNode* receiver, CValueList* args, Value& result) {
  const int32_t alpha = CValueList::GetInt(args, QT("alpha"), 255, 0);
  const bool onTop = CValueList::GetBool(args, QT("ontop"), false, 1);
  result.SetBool(false);
  kit::TKitForm* form = LiveForm(receiver);
  if (kit::Terminated() || !form) return;
  const auto keep = Retain(form);
  // From now on a refused close is honoured.
  kit::SetRunningCount(1);
  if (alpha >= 1 && alpha <= 255) kit::SetAlphaBlend(*form, alpha);
  kit::SetTopMost(*form, onTop);
  if (alpha < 0) {
    kit::PostClose(*form);
  } else if (alpha == 0) {
    kit::HideControl(*form);
  } else if (alpha <= 255 && !kit::IsControlVisible(*form)) {
    kit::ShowAndActivate(*form);
  }
  result.SetBool(kit::IsControlVisible(*form));
}

// 0 while the form has no window, and for good once it is destroyed.
void DoHwnd(CContext&, CNode* receiver, CValueList*, Value& result) {
  kit::TKitForm* form = LiveForm(receiver);
  SetAddress(result, form ? form->Window() : nullptr);
}

void DoHtml(CContext&, CNode* receiver, CValueList*, Value& result) {
  if (!LiveForm(receiver)) RaiseError(QT("html: the form is closed"));
  BrowserAutomation(ReceiverForm(receiver)->Browser(), result);
}

// The callbacks run through the native call path, which puts the stack
// pointer back whatever the callee removed: a callback made with the wrong
// number of arguments cannot unbalance the window procedure's stack.
NativeWord CallCode(void* code, const std::vector<NativeWord>& words) { return CallExport(code, words, 'i'); }

// A run whose forms hear only their own messages, once at a time. A form
// stays busy while its callback runs, also when the callback raised.
struct TGuardedRun : CRunPart {
  bool guarded = false;
  std::vector<const kit::TKitControl*> busy;
};

TGuardedRun& GuardedRun() { return ActiveRunPart<TGuardedRun>(); }

class TBusyForm {
public:
  TBusyForm(TGuardedRun& run, const kit::TKitControl& form) : run_(run) { run_.busy.push_back(&form); }
  ~TBusyForm() { run_.busy.pop_back(); }
  TBusyForm(const TBusyForm&) = delete;
  TBusyForm& operator=(const TBusyForm&) = delete;

private:
  TGuardedRun& run_;
};

bool Busy(const TGuardedRun& run, const kit::TKitControl& form) {
  return std::find(run.busy.begin(), run.busy.end(), &form) != run.busy.end();
}

NativeWord CallMessageCode(void* code, const kit::TKitMessage& message) {
  return CallCode(code, {reinterpret_cast<NativeWord>(message.window), NativeWord(message.message),
                         NativeWord(message.wParam), NativeWord(message.lParam)});
}

}  // namespace

CFormLibrary::CFormLibrary() {
  AddHandler(QT("show"), &DoShow);
  AddHandler(QT("hwnd"), &DoHwnd);
  AddHandler(QT("html"), &DoHtml);
}

bool CFormLibrary::Accepts(CNode* receiver) {
  CValue* value = receiver ? receiver->AsValue() : nullptr;
  return value && FormObjectOf(value->ValueRef());
}

bool CFormLibrary::Call(CContext& context, CNode* receiver, CallKind kind, Value& result, CValueList* args,
                  TextView name) {
  return ErrorRelay::RaisingKept([&] { return CLibrary::Call(context, receiver, kind, result, args, name); });
}

void CFormLibrary::SetOnCloseCode(uintptr_t code) {
  onClose_ = code;
  if (form_ && code) kit::SetOnClose(*form_, &FormOnClose, reinterpret_cast<void*>(code));
}

void CFormLibrary::SetOnMessageCode(uintptr_t code) {
  onMessage_ = code;
  if (form_ && code) kit::SetOnMessage(*form_, &FormOnMessage, reinterpret_cast<void*>(code));
}

CFormLibrary* FormObjectOf(const Value& value) { return dynamic_cast<CFormLibrary*>(value.AsObject()); }

void FormOnClose(void* code, kit::TKitControl&, bool& accept) { accept = (CallCode(code, {}) & 0xFF) != 0; }

void GuardFormMessages() { GuardedRun().guarded = true; }

bool FormOnMessage(void* code, kit::TKitControl& form, kit::TKitMessage& message) {
  TGuardedRun& run = GuardedRun();
  NativeWord answer = 0;
  if (!run.guarded) {
    answer = CallMessageCode(code, message);
  } else {
    if (message.window != form.Window() || Busy(run, form)) return false;
    const TBusyForm busy(run, form);
    answer = CallMessageCode(code, message);
  }
  if ((answer & 0xFF) == 0) return false;
  message.result = LRESULT(int32_t(uint32_t(answer)));
  return true;
}

}  // namespace host::ui
