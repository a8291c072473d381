/*
 * Holds the process's current Backend, made on first use from the platform's own, along with a
 * counter raised by each SetBackend and the handler for exceptions that escape a window.
 */
#include "toolkit/graphics/backend.h"

namespace toolkit {

namespace {
std::unique_ptr<Backend>& Current() {
  // Function-local, so it exists on first call, whatever the order of static initialisation.
  static std::unique_ptr<Backend> current;
  return current;
}

std::uint32_t generation = 1;
void (*windowExceptionHandler)() = nullptr;
}  // namespace

void SetWindowExceptionHandler(void (*handler)()) { windowExceptionHandler = handler; }

void HandleWindowException() {
  if (!windowExceptionHandler) return;
  try {
    windowExceptionHandler();
  } catch (...) {
    // The report itself failed; the message loop must go on regardless.
  }
}

Backend& CurrentBackend() {
  auto& current = Current();
  if (!current) current = MakePlatformBackend();
  return *current;
}

std::unique_ptr<Backend> SetBackend(std::unique_ptr<Backend> backend) {
  // Raised before the swap.
  ++generation;
  std::unique_ptr<Backend> previous = std::move(Current());
  Current() = std::move(backend);
  return previous;
}

std::uint32_t BackendGeneration() { return generation; }

}  // namespace toolkit
