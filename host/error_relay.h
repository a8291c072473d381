// Errors of script code that foreign code called (native callbacks, and later
// COM methods, window procedures and dialog hooks). A C++ exception must
// never unwind through foreign frames: the entry point runs the script under
// Guard, which keeps the error and gives the foreign caller a neutral result;
// the script side raises the kept error once the foreign call has returned.
#pragma once
#include <exception>
#include <utility>

namespace host {

class ErrorRelay {
public:
  // Runs body and returns its result, or keeps what it threw and returns
  // neutral. While an error is kept, body is not run at all: the foreign
  // code may call again before it returns, and the script has stopped.
  template <class R, class F>
  static R Guard(R neutral, F&& body) noexcept {
    if (Pending()) return neutral;
    try {
      return std::forward<F>(body)();
    } catch (...) {
      Keep(std::current_exception());
    }
    return neutral;
  }

  // Runs body, which lets script code run behind foreign frames (it
  // dispatches messages, runs a dialog), then raises the error that code
  // kept. When body raised too, the kept error came first and wins.
  template <class F>
  static auto RaisingKept(F&& body) {
    decltype(body()) result;
    try {
      result = std::forward<F>(body)();
    } catch (...) {
      RaisePending();
      throw;
    }
    RaisePending();
    return result;
  }

  static bool Pending();
  // Raises the kept error, if any, and forgets it.
  static void RaisePending();
  // Forgets a kept error without raising it.
  static void Discard();
  // Keeps an error caught at a foreign boundary outside Guard. The first
  // error wins; later ones are consequences of it. A first error wakes the
  // script's waiting loop, if any.
  static void Keep(std::exception_ptr error) noexcept;

  // Called when an error is kept, on the keeping thread: a loop that waits
  // for messages (ui.run) sets it, so that an error kept on another thread
  // ends the wait. Null for none; answers the one set before.
  using TWake = void (*)() noexcept;
  static TWake SetWake(TWake wake);
};

}  // namespace host
