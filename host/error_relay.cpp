#include "host/error_relay.h"

#include <atomic>
#include <mutex>

namespace host {

namespace {

// One slot for the process: a callback that native code runs on another
// thread raises for the script too, on the script's thread, once its native
// call returns (or at its next one).
std::mutex slotGuard;
std::exception_ptr kept;
std::atomic<bool> pending{false};
std::atomic<ErrorRelay::TWake> wakeLoop{nullptr};

}  // namespace

bool ErrorRelay::Pending() { return pending.load(); }

void ErrorRelay::RaisePending() {
  if (!pending.load()) return;
  std::exception_ptr error;
  {
    const std::lock_guard<std::mutex> lock(slotGuard);
    error = std::move(kept);
    kept = nullptr;
    pending = false;
  }
  if (error) std::rethrow_exception(error);
}

void ErrorRelay::Discard() {
  const std::lock_guard<std::mutex> lock(slotGuard);
  kept = nullptr;
  pending = false;
}

void ErrorRelay::Keep(std::exception_ptr error) noexcept {
  {
    const std::lock_guard<std::mutex> lock(slotGuard);
    if (kept) return;
    kept = std::move(error);
    pending = true;
  }
  if (const TWake wake = wakeLoop.load()) wake();
}

ErrorRelay::TWake ErrorRelay::SetWake(TWake wake) { return wakeLoop.exchange(wake); }

}  // namespace host
