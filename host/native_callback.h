// A script function that native code calls through a plain function pointer:
// "@toCallback" binds it (with "obj" as "this" and "thread" for a context of
// its own) and its thunk converts the native arguments by the signature.
#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "runtime/callback/callback_binding.h"
#include "host/signature.h"

namespace runtime {
class CValueList;
}  // namespace runtime

namespace host {

using namespace runtime;

class CThunk;
class TCallbackRun;
class TCallbackThreads;

class CNativeCallback : public CCallbackBinding {
public:
  explicit CNativeCallback(TextView signature);
  ~CNativeCallback() override;

  const Text& Signature() const { return signature_; }
  // The address native code calls; made on first use, then kept.
  void* Thunk();
  // The thunk's way in: one word per argument letter, first argument first.
  // Never raises: a script error is kept for the script side and the native
  // caller gets 0. On a thread other than the script's the call is counted
  // by the run, which stops it when it ends.
  NativeWord Dispatch(const NativeWord* words) noexcept;

  // The run that made it has ended, and its program tree goes: native code
  // that still holds the address (a window, a timer) gets 0 from now on.
  // The callback stays for the process (and lets go of the script), so the
  // address never leads into freed memory.
  void EndOfRun();
  // Its address stays valid for the rest of the process.
  void KeepForProcess();
  bool Disarmed() const { return disarmed_; }

private:
  NativeWord DispatchOnOtherThread(const NativeWord* words) noexcept;
  NativeWord Run(const NativeWord* words, CContext& context);
  NativeWord ResultWord(const Value& result);

  Text signature_;
  CThunk* thunk_ = nullptr;
  // The copy the latest call handed back (8-bit text for result letter "a",
  // UTF-16 for an 8-bit text otherwise); replaced by the next call, so the
  // caller may read it until then. Vectors: their characters stay where they
  // are when the copy moves.
  std::vector<char> ansiResult_;
  std::vector<char16_t> wideResult_;
  TCallbackRun* run_ = nullptr;
  std::shared_ptr<TCallbackThreads> threads_;
  // Read by native code's threads.
  std::atomic<bool> disarmed_{false};
  bool immortal_ = false;
};

// The native callback a value refers to, or null.
CNativeCallback* NativeCallbackOf(const Value& value);

// "@toCallback" on a script function: "obj" (arg 0), "type" (arg 1), "ptr"
// (arg 2: the thunk's address as an integer, and the callback lives for the
// rest of the process), "thread".
void DoToCallback(CContext& context, CNode* receiver, CValueList* args, Value& result);

}  // namespace host
