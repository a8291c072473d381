// Room kept back for the code that handles "Out of memory". When memory runs
// out, the last allocation may leave nothing for an except block to start
// with (or for the runner to let the script's data go); giving the reserve
// back lets that code run, and the reserve is taken again afterwards.
#pragma once

namespace runtime {

// Gives the reserve back, when it is held.
void ReleaseMemoryReserve();
// Takes the reserve again, when it was given back and there is room for it.
void RestoreMemoryReserve();

// Gives the reserve back for its lifetime.
class CMemoryReserveInUse {
public:
  CMemoryReserveInUse() { ReleaseMemoryReserve(); }
  ~CMemoryReserveInUse() { RestoreMemoryReserve(); }
  CMemoryReserveInUse(const CMemoryReserveInUse&) = delete;
  CMemoryReserveInUse& operator=(const CMemoryReserveInUse&) = delete;
};

}  // namespace runtime
