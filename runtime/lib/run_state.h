// One run of a script and what it leaves in the process: the context of the
// running program and the parts that subsystems keep per run (the compile
// settings, the program's arguments, the key-alias table, the host's forms).
// Whoever runs a script makes a new run state for it, so a setting of one run
// can never reach the next: there is nothing to put back by hand.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace runtime {

class CContext;

// A subsystem's share of a run: made on its first use in the run, destroyed
// when the run ends, the newest part first. A part's destructor ends what the
// run started (the host's windows, say).
class CRunPart {
public:
  virtual ~CRunPart() = default;
  // The run ends: called for every part, newest first, before any part is
  // destroyed, so that a part can stop what still uses the others (script
  // code running on another thread).
  virtual void RunEnding() {}
};

using TRunPartMaker = std::unique_ptr<CRunPart> (*)();
// Takes a slot for a kind of part, once per process: ActiveRunPart does it
// on its first call for each part type.
size_t RegisterRunPart(TRunPartMaker make);

class CRunState {
public:
  // Becomes the active run until it is destroyed; the run that was active
  // before comes back then. Runs nest like scopes.
  CRunState();
  ~CRunState();
  CRunState(const CRunState&) = delete;
  CRunState& operator=(const CRunState&) = delete;

  // The active run; outside every run the process's own, which serves code
  // that compiles or runs without a run of its own (tests, tools).
  static CRunState& Active();

  // The context of the running program, set by whoever starts a run and
  // cleared when the run ends; member reads and writes on COM objects go
  // through it. Not counted: the setter keeps it alive.
  CContext* Context() const { return context_; }
  void SetContext(CContext* context) { context_ = context; }

  // The part in the slot, made when the run first asks for it.
  CRunPart& PartAt(size_t slot);

private:
  struct TOutsideRuns {};
  explicit CRunState(TOutsideRuns);

  CContext* context_ = nullptr;
  std::vector<std::unique_ptr<CRunPart>> parts_;  // by slot
  std::vector<size_t> madeOrder_;
  CRunState* previous_ = nullptr;
  bool installed_ = true;
};

// The active run's part of type T (default-constructible, derived from
// CRunPart).
template <class T>
T& ActiveRunPart() {
  static const size_t slot = RegisterRunPart([]() -> std::unique_ptr<CRunPart> { return std::make_unique<T>(); });
  return static_cast<T&>(CRunState::Active().PartAt(slot));
}

}  // namespace runtime
