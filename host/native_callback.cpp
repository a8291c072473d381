#include "host/native_callback.h"

#include <vector>

#include "host/callback_threads.h"
#include "host/error_relay.h"
#include "host/native_call.h"
#include "runtime/builtin/text_storage.h"
#include "runtime/lib/run_state.h"
#include "runtime/tree/value_node.h"
#include "runtime/value/convert.h"
#include "runtime/base/ref.h"

using namespace runtime;

namespace host {

namespace {

// Callbacks whose addresses must stay valid for the rest of the process
// (made with "ptr" true, or alive when their run ended): nothing ever
// releases them.
std::vector<CNativeCallback*>& Immortals() {
  static auto* immortals = new std::vector<CNativeCallback*>();
  return *immortals;
}

}  // namespace

// The callbacks made in a run that are still alive; the run's end disarms
// them, since the program tree they call into goes with it. Calls running on
// other threads are stopped before any part of the run goes.
class TCallbackRun : public CRunPart {
public:
  void RunEnding() override {
    threads->StopAndWait();
    for (CNativeCallback* callback : living) callback->EndOfRun();
    ended.insert(ended.end(), living.begin(), living.end());
    living.clear();
  }
  // Each is kept before any lets go of its script, which might free another.
  ~TCallbackRun() override {
    RunEnding();
    for (CNativeCallback* callback : ended) callback->Unbind();
  }
  std::vector<CNativeCallback*> living;
  std::vector<CNativeCallback*> ended;
  std::shared_ptr<TCallbackThreads> threads = std::make_shared<TCallbackThreads>();
};

CNativeCallback::CNativeCallback(TextView signature)
    : signature_(signature), run_(&ActiveRunPart<TCallbackRun>()), threads_(run_->threads) {
  run_->living.push_back(this);
}

// A callback that let go of itself goes as its call returns, before the
// native caller reads a text result: the copy stays until the next one goes.
CNativeCallback::~CNativeCallback() {
  if (run_) std::erase(run_->living, this);
  if (thunk_) DeleteThunk(thunk_);
  thread_local std::vector<char> lastAnsiResult;
  thread_local std::vector<char16_t> lastWideResult;
  lastAnsiResult.swap(ansiResult_);
  lastWideResult.swap(wideResult_);
}

void CNativeCallback::EndOfRun() {
  run_ = nullptr;
  disarmed_ = true;
  KeepForProcess();
}

void CNativeCallback::KeepForProcess() {
  if (immortal_) return;
  immortal_ = true;
  AddRef();
  Immortals().push_back(this);
}

void* CNativeCallback::Thunk() {
  if (!thunk_) thunk_ = NewThunk(*this);
  return ThunkAddress(thunk_);
}

// The script may let go of the callback while it runs (cb = 0): it goes,
// with its thunk, only when the call returns.
NativeWord CNativeCallback::Dispatch(const NativeWord* words) noexcept {
  if (disarmed_) return 0;
  if (!threads_->OnScriptThread()) return DispatchOnOtherThread(words);
  const auto keep = Retain(this);
  return ErrorRelay::Guard(NativeWord(0), [&] { return Run(words, *Context()); });
}

// Everything the call holds goes before it stops being counted.
NativeWord CNativeCallback::DispatchOnOtherThread(const NativeWord* words) noexcept {
  const TCallbackThreads::TCall call(*threads_);
  if (!call.Admitted()) return 0;
  const auto keep = Retain(this);
  return ErrorRelay::Guard(NativeWord(0), [&] {
    try {
      const auto context = MakeRef<CThreadContext>(threads_, *Context());
      return Run(words, *context);
    } catch (const ERunEnded&) {
      return NativeWord(0);
    }
  });
}

NativeWord CNativeCallback::Run(const NativeWord* words, CContext& context) {
  auto* args = new CValueList();
  const auto release = Retain(args);
  args->Release();
  for (size_t i = 0; i < CallbackArgCount(signature_); ++i) {
    auto* arg = new CValue(nullptr);
    SetCallbackArg(signature_[i], words[i], arg->OwnValue());
    args->Add(arg);
  }
  return ResultWord(Call(context, args));
}

// Texts are handed over as UTF-16, or as 8-bit text for result letter "a".
NativeWord CNativeCallback::ResultWord(const Value& result) {
  if (signature_.back() == 'a') {
    const std::string copy = ToAnsi(result);
    ansiResult_.assign(copy.c_str(), copy.c_str() + copy.size() + 1);
    return reinterpret_cast<NativeWord>(ansiResult_.data());
  }
  if (result.Type() != varString) return CallbackResultWord(result);
  const std::u16string copy = ToUtf16(result);
  wideResult_.assign(copy.c_str(), copy.c_str() + copy.size() + 1);
  return reinterpret_cast<NativeWord>(wideResult_.data());
}

CNativeCallback* NativeCallbackOf(const Value& value) {
  return dynamic_cast<CNativeCallback*>(NodeOf(value));
}

void DoToCallback(CContext& context, CNode* receiver, CValueList* args, Value& result) {
  const Text signature = CValueList::GetText(args, QT("type"), QT(""), 1);
  CheckCallbackSignature(signature);
  auto* callback = new CNativeCallback(signature);
  const auto release = Retain(callback);
  callback->Release();
  callback->Bind(receiver->AsValue()->ValueRef(), args, context, 0);
  if (CValueList::GetBool(args, QT("ptr"), false, 2)) {
    SetAddress(result, callback->Thunk());
    callback->KeepForProcess();
    return;
  }
  result.SetCountedObject(callback);
}

}  // namespace host
