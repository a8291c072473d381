// The values of a function's locals for its active calls. Each call deeper
// than the base level gets one frame: a contiguous array with one value per
// local, numbered in the order the locals joined the function. Entering a
// level points every local at its value in the new frame; leaving points it
// back at the frame below (levels up to the base level use each local's own,
// home value, which keeps its last value from call to call).
//
// The language lets a local that a call has not set read its value of the
// calling level: such locals start the frame with a copy of that value. A
// local that every call sets before anything reads it (parameters, the
// result) is left for the call to set.
#pragma once
#include <vector>

#include "runtime/base/base.h"
#include "runtime/value/value.h"
#include "runtime/base/ref.h"

namespace runtime {

class CVarStack;

// The active calls of one function, and their frames.
class CVarLevels : public CBase {
public:
  explicit CVarLevels(int32_t baseLevel = 1) : baseLevel_(baseLevel) {}
  ~CVarLevels() override;

  // Enters a level and points every local at its value there.
  void EnterLevel();
  // Enters a level for a call: copies the calling level's values into the
  // frame, but leaves the locals pointing at the calling level, so that the
  // call's arguments, which may name the function's own locals, can still
  // be read. The caller then sets each local that is not copied (its
  // value there is what an earlier call left) and calls
  // PointAtCurrentLevel. Null at levels that use the home values.
  inline Value* OpenLevel();
  // Points every local at its value of the level now current.
  inline void PointAtCurrentLevel();
  // Leaves the level: the frame lets go of what its values own, except the
  // kept local's (a call's result, read by its caller after the level is
  // left; -1 for none), so that nothing a finished call held stays alive.
  inline void LeaveLevel(int32_t kept = -1);

  int32_t Depth() const { return depth_; }
  int32_t BaseLevel() const { return baseLevel_; }
  // Locals that have joined the function (gone ones included).
  int32_t LocalCount() const { return int32_t(locals_.size()); }

private:
  friend class CVarStack;
  // What entering and leaving a level need of a local, in one array.
  struct Local {
    Value** slot;
    Value* home;
    bool copied;
  };

  void Join(CVarStack* stack);
  void Forget(CVarStack* stack);
  void SetLocal(int32_t index, const Local& local);
  // Sizes the frame and lists the copied locals, then fills it.
  Value* FillFrame(std::vector<Value>& frame);
  [[noreturn]] static void RaiseUnbalanced();

  int32_t depth_ = 0;
  int32_t baseLevel_;
  // By local number. A gone local's place points at the sink below.
  std::vector<Local> locals_;
  // The numbers of the copied locals, made again after a change.
  std::vector<uint32_t> copied_;
  bool copiedKnown_ = false;
  Value* sinkSlot_ = nullptr;
  Value sink_;
  // The frame of level baseLevel_ + 1 + i; a frame stays allocated when its
  // level is left, and the value kept then (a call's result) stays readable
  // until the level is entered again. A local that joined while a
  // level was active has no value in that level's frame and uses its home
  // value there.
  std::vector<std::vector<Value>> frames_;
};

// One local's place in its function's frames. The variable reads and writes
// through its current-value pointer (*valuePointerSlot), which entering and
// leaving levels redirect.
class CVarStack : public CBase {
public:
  CVarStack(CVarLevels* levels, Value** valuePointerSlot, Value* homeValue);
  // A stack read from a compiled image: its levels come with the record and
  // its variable binds it before use.
  CVarStack() = default;
  ~CVarStack() override;

  // Joins the levels, which number the local.
  void Bind(Value** valuePointerSlot, Value* homeValue);

  // Whether a new frame starts with the calling level's value (the default)
  // or empty, for locals every call sets first.
  void SetCopiedOnEntry(bool copied);
  bool CopiedOnEntry() const { return copiedOnEntry_; }
  // The local's number in the frames; -1 before it is bound.
  int32_t Index() const { return index_; }
  CVarLevels* Levels() const { return levels_.Get(); }

private:
  friend class CVarLevels;
  friend class CVarStackStreamer;

  Ref<CVarLevels> levels_;
  Value** slot_ = nullptr;
  Value* home_ = nullptr;
  int32_t index_ = -1;
  bool copiedOnEntry_ = true;
};

Value* CVarLevels::OpenLevel() {
  if (++depth_ <= baseLevel_) return nullptr;
  const size_t at = size_t(depth_ - baseLevel_ - 1);
  if (at == frames_.size()) frames_.emplace_back();
  std::vector<Value>& frame = frames_[at];
  if (!copiedKnown_ || frame.size() < locals_.size()) return FillFrame(frame);
  Value* values = frame.data();
  for (const uint32_t i : copied_) values[i] = **locals_[i].slot;
  return values;
}

// Inline, with PointAtCurrentLevel: once each per call.
void CVarLevels::LeaveLevel(int32_t kept) {
  if (depth_ == 0) RaiseUnbalanced();
  // Levels that use the home values never pointed the locals elsewhere;
  // what bindings redirected there their savers put back.
  if (depth_-- <= baseLevel_) return;
  std::vector<Value>& frame = frames_[size_t(depth_ - baseLevel_)];
  Value* values = frame.data();
  for (size_t i = 0; i < frame.size(); ++i)
    if (int32_t(i) != kept) values[i].ReleaseOwned();
  PointAtCurrentLevel();
}

void CVarLevels::PointAtCurrentLevel() {
  const size_t count = locals_.size();
  const Local* locals = locals_.data();
  size_t framed = 0;
  if (depth_ > baseLevel_) {
    std::vector<Value>& frame = frames_[size_t(depth_ - baseLevel_ - 1)];
    framed = frame.size() < count ? frame.size() : count;
    Value* values = frame.data();
    for (size_t i = 0; i < framed; ++i) *locals[i].slot = &values[i];
  }
  for (size_t i = framed; i < count; ++i) *locals[i].slot = locals[i].home;
}

}  // namespace runtime
