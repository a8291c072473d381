#include "runtime/lib/run_state.h"

namespace runtime {

namespace {

std::vector<TRunPartMaker>& PartMakers() {
  static std::vector<TRunPartMaker> makers;
  return makers;
}

CRunState* activeRun = nullptr;

}  // namespace

size_t RegisterRunPart(TRunPartMaker make) {
  PartMakers().push_back(make);
  return PartMakers().size() - 1;
}

CRunState::CRunState() : previous_(activeRun) { activeRun = this; }

CRunState::CRunState(TOutsideRuns) : installed_(false) {}

// Parts go before the run stops being the active one: a part's destructor
// may still reach the run's other parts.
CRunState::~CRunState() {
  for (size_t i = madeOrder_.size(); i-- > 0;) parts_[madeOrder_[i]]->RunEnding();
  while (!madeOrder_.empty()) {
    std::unique_ptr<CRunPart> part = std::move(parts_[madeOrder_.back()]);
    madeOrder_.pop_back();
    part.reset();
  }
  if (installed_ && activeRun == this) activeRun = previous_;
}

// Never destroyed: what code outside every run made lives as long as the
// process, as a process-wide setting would.
CRunState& CRunState::Active() {
  static CRunState* outside = new CRunState(TOutsideRuns{});
  return activeRun ? *activeRun : *outside;
}

CRunPart& CRunState::PartAt(size_t slot) {
  if (slot >= parts_.size()) parts_.resize(PartMakers().size());
  std::unique_ptr<CRunPart>& part = parts_[slot];
  if (!part) {
    part = PartMakers()[slot]();
    madeOrder_.push_back(slot);
  }
  return *part;
}

}  // namespace runtime
