#include "host/callback_threads.h"

#include <chrono>
#include <utility>

namespace host {

// Counted before the run's state is read: the run either sees this call
// and waits for it, or this call sees that the run is ending.
TCallbackThreads::TCall::TCall(TCallbackThreads& threads) : threads_(threads) {
  threads_.running_.fetch_add(1);
  admitted_ = !threads_.ending_.load();
}

// A call stuck in a native call of its own is waited for until that returns:
// freeing what it returns into would crash the process.
void TCallbackThreads::StopAndWait() {
  ending_.store(true);
  while (running_.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CThreadContext::CThreadContext(std::shared_ptr<const TCallbackThreads> threads, CContext& callbackContext)
    : threads_(std::move(threads)), inner_(Retain(&callbackContext)) {
  WantStatements();
}

bool CThreadContext::Call(CNode* receiver, TextView name, CallKind kind, Value& result, CValueList* args) {
  return inner_->Call(receiver, name, kind, result, args);
}

void CThreadContext::BeforeStatement(CNode* node) {
  CContext::BeforeStatement(node);
  if (threads_->Ending()) throw ERunEnded();
}

}  // namespace host
