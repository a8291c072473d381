#include "runtime/memory_reserve.h"

#include <cstddef>
#include <new>

namespace runtime {

namespace {

// Enough for an except block's first run and for unloading the modules.
constexpr size_t kReserveBytes = 1 << 20;

// Taken at start-up; its pages are never touched, so it costs address
// space only.
char* reserve = new (std::nothrow) char[kReserveBytes];

}  // namespace

void ReleaseMemoryReserve() {
  delete[] reserve;
  reserve = nullptr;
}

void RestoreMemoryReserve() {
  if (!reserve) reserve = new (std::nothrow) char[kReserveBytes];
}

}  // namespace runtime
