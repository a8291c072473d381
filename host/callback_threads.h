// Script code that native code runs on a thread other than the script's (a
// callback given to pthread_create or CreateThread). A run counts such calls;
// when it ends, new ones answer 0 at once and running ones stop at their next
// statement, and the run waits for them before anything they use goes.
#pragma once
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

#include "runtime/base/ref.h"
#include "runtime/lib/context.h"

namespace host {

using namespace runtime;

class TCallbackThreads {
public:
  TCallbackThreads() : scriptThread_(std::this_thread::get_id()) {}
  TCallbackThreads(const TCallbackThreads&) = delete;
  TCallbackThreads& operator=(const TCallbackThreads&) = delete;

  // The thread the run's script runs on.
  bool OnScriptThread() const { return std::this_thread::get_id() == scriptThread_; }
  bool Ending() const { return ending_.load(); }
  // The run ends: stops new calls and running ones at their next statement,
  // then waits until every running call has returned to native code.
  void StopAndWait();

  // One call on another thread, counted while it lives. Not admitted once
  // the run is ending: the caller answers 0 without running anything.
  class TCall {
  public:
    explicit TCall(TCallbackThreads& threads);
    ~TCall() { threads_.running_.fetch_sub(1); }
    TCall(const TCall&) = delete;
    TCall& operator=(const TCall&) = delete;
    bool Admitted() const { return admitted_; }

  private:
    TCallbackThreads& threads_;
    bool admitted_;
  };

private:
  const std::thread::id scriptThread_;
  std::atomic<int> running_{0};
  std::atomic<bool> ending_{false};
};

// Stops script code on another thread once its run has ended. Not a script
// error, so the script's own "try" cannot catch it.
class ERunEnded : public std::exception {
public:
  const char* what() const noexcept override { return "[Run ended]"; }
};

// The context a call on another thread runs its script in: the callback's
// own for everything but the statements, before each of which it checks that
// the run goes on. Its statement and jump records are the call's own, so the
// script's thread does not see them.
class CThreadContext : public CContext {
public:
  // A callback made in the call may keep the context beyond it.
  CThreadContext(std::shared_ptr<const TCallbackThreads> threads, CContext& callbackContext);

  bool Call(CNode* receiver, TextView name, CallKind kind, Value& result, CValueList* args) override;
  bool CallsOnlyTheChain() const override { return inner_->CallsOnlyTheChain(); }
  CContext* NewContext() override { return inner_->NewContext(); }
  void Print(TextView text) override { inner_->Print(text); }
  void BeforeStatement(CNode* node) override;

private:
  std::shared_ptr<const TCallbackThreads> threads_;
  Ref<CContext> inner_;
};

}  // namespace host
