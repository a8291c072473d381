// Guards that take back a temporary change when their scope ends, also when
// it ends by an exception: an update count, a flag, an open undo block.
#pragma once
#include <exception>
#include <utility>

namespace editor {

template <class Exit>
class ScopeExit {
 public:
  explicit ScopeExit(Exit exit) : exit_(std::move(exit)), exceptions_(std::uncaught_exceptions()) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  // The clean-up may fire events whose handlers throw. On a normal exit that
  // exception goes to the caller; while another one is unwinding the stack,
  // the first one goes on and the clean-up's is dropped.
  ~ScopeExit() noexcept(false) {
    if (std::uncaught_exceptions() == exceptions_) {
      exit_();
      return;
    }
    try {
      exit_();
    } catch (...) {
    }
  }

 private:
  Exit exit_;
  int exceptions_;
};

// BeginUpdate now and EndUpdate at the end of the scope.
template <class T>
[[nodiscard]] auto UpdateScope(T& object) {
  object.BeginUpdate();
  return ScopeExit([&object] { object.EndUpdate(); });
}

// The variable holds the value for the scope and its old value after it.
template <class T, class U>
[[nodiscard]] auto TemporaryValue(T& variable, U value) {
  T old = std::move(variable);
  variable = std::move(value);
  return ScopeExit([&variable, old = std::move(old)]() mutable { variable = std::move(old); });
}

}  // namespace editor
