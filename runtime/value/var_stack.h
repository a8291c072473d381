// The values of a function's locals for its active calls. Each call deeper
// than the base level gets one frame: a contiguous array with one value per
// local, numbered in the order the locals joined the function. Entering a
// level points every local at its value in the new frame; leaving points it
// back at the frame below (levels up to the base level use each local's own,
// home value, which keeps its last value from call to call).
//
// The language lets a local that a call has not set read its value of the
// calling level: such locals go on designating that value (shared) until
// their level writes them. A local that nothing reads before its call sets
// it (the resolve pass finds them) starts unset, and parameters and the
// result are set by the call itself.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "runtime/base/base.h"
#include "runtime/value/value.h"
#include "runtime/base/ref.h"

namespace runtime {

class CVarStack;

// What a new frame holds for a local when its level is entered.
enum class OnEntry : uint8_t {
  kCopied,    // a copy of the calling level's value
  kCleared,   // nothing (the unset mark)
  kSetByCall, // what the call sets before anything runs (parameters, the result)
  kShared     // the calling level's value itself, until a write at the level
};

// The active calls of one function, and their frames.
class CVarLevels : public CBase {
public:
  explicit CVarLevels(int32_t baseLevel = 1) : baseLevel_(baseLevel) {}
  ~CVarLevels() override;

  // Enters a level and points every local at its value there.
  void EnterLevel();
  // Enters a level for a call: fills the frame's copied locals from the
  // calling level and empties the cleared ones, but leaves the locals
  // pointing at the calling level, so that the call's arguments, which may
  // name the function's own locals, can still be read. The caller then sets
  // the locals set by the call (they own nothing then) and points the
  // locals at the frame. Null at levels that use the home values.
  [[gnu::always_inline]] inline Value* OpenLevel();
  // Points every local at its value of the level now current.
  inline void PointAtCurrentLevel();
  // The same for a frame OpenLevel has just given.
  [[gnu::always_inline]] inline void PointAtOpenedFrame(Value* values);
  // Leaves the level: the frame lets go of what its values own, except the
  // kept local's (a call's result, read by its caller after the level is
  // left; -1 for none), so that nothing a finished call held stays alive.
  [[gnu::always_inline]] inline void LeaveLevel(int32_t kept = -1);

  int32_t Depth() const { return depth_; }
  int32_t BaseLevel() const { return baseLevel_; }
  // Locals that have joined the function (gone ones included).
  int32_t LocalCount() const { return int32_t(count_); }
  // Code compiled at run time may read any local before a call sets it:
  // the cleared locals are copied from then on, and the active levels get
  // what copying would have given them.
  void CopyClearedLocals();
  // The same for one local, read from outside its function's own code.
  void CopyClearedLocal(int32_t local);
  // Locals copied from the calling level share its value instead (a
  // function that is no class, whose locals no analysis has seen).
  void ShareCopiedLocals();
  // The other way round: a class's locals (its parameters, declared before
  // the function is known to be one) are copied.
  void CopySharedLocals();
  // Before a write to a shared local: a level that has not set it yet takes
  // a value of its own, the lowest active level without one (levels between
  // it and the current one go on sharing that value).
  void OwnBeforeWrite(int32_t local) {
    if (locals_[local].owner < depth_) TakeOwnValue(local);
  }

private:
  friend class CVarStack;
  // One deeper level's values. A frame stays allocated when its level is
  // left, and the value kept then (a call's result) stays readable until
  // the level is entered again. Its values never move while the level is
  // active: a parameter bound by reference may point at one of them.
  struct Frame {
    Value* values = nullptr;
    size_t size = 0;
    // Locals that joined while the level was active, one value each in the
    // order they joined; values never move here either.
    std::deque<Value>* late = nullptr;
  };

  void Join(CVarStack* stack);
  void Forget(CVarStack* stack);
  void SetLocal(int32_t index, Value** slot, Value* home, OnEntry onEntry);
  // Lists the copied and cleared locals again after a change.
  void ListEntries();
  // Points the raw views at the lists.
  void ViewEntries();
  // The frame at that place made (or grown) to hold every local, then
  // filled as OpenLevel fills it.
  Value* NewFrame(uint32_t at);
  void FillEntries(Value* values) const {
    for (uint32_t k = 0; k < copiedCount_; ++k) values[copied_[k]] = **locals_[copied_[k]].slot;
    for (uint32_t k = 0; k < clearedCount_; ++k) values[cleared_[k]].SetUnset();
  }
  // Locals without a value in the frame use their home values.
  [[gnu::always_inline]] inline void PointAtFrame(Frame& frame);
  [[gnu::always_inline]] inline void PointAtHomes(uint32_t from);
  // Points the locals a frame has no place for at its late values.
  void PointAtLate(Frame& frame);
  void GrowLate(Frame& frame) const;
  static void ReleaseLate(Frame& frame);
  // A local's value at an active level (its home value up to the base level).
  Value* ValueAtLevel(uint32_t local, int32_t level);
  void TakeOwnValue(int32_t local);
  // Shared locals point at the value of the level that owns one; leaving
  // that level gives it back to the level below.
  void PointSharedLocals();
  void LeaveSharedLocals(int32_t left);
  [[noreturn]] static void RaiseUnbalanced();

  int32_t depth_ = 0;
  int32_t baseLevel_;
  // A local by its number: where its current-value pointer lives, its home
  // value, and what a new frame holds for it. A gone local's place points
  // at the sink below.
  struct Local {
    Value** slot;
    Value* home;
    OnEntry entry;
    // A shared local's: the highest level that has a value of its own for
    // it (the base level's is the home value).
    int32_t owner;
    CVarStack* stack;
  };

  // The entry and leaving of levels read the locals and the lists of copied
  // and cleared ones through the raw views that follow them.
  std::vector<Local> localList_;
  std::vector<uint32_t> copiedList_;
  std::vector<uint32_t> clearedList_;
  std::vector<uint32_t> sharedList_;
  Local* locals_ = nullptr;
  uint32_t count_ = 0;
  const uint32_t* copied_ = nullptr;
  uint32_t copiedCount_ = 0;
  const uint32_t* cleared_ = nullptr;
  uint32_t clearedCount_ = 0;
  const uint32_t* shared_ = nullptr;
  uint32_t sharedCount_ = 0;
  bool entriesDirty_ = false;
  Value* sinkSlot_ = nullptr;
  Value sink_;
  // The frame of level baseLevel_ + 1 + i. A local that joined while a
  // level was active has a late value in that level's frame, so each
  // level keeps its own. The frames below readyFrames_ hold every local
  // and need nothing done before their level is entered.
  std::vector<Frame> frames_;
  uint32_t readyFrames_ = 0;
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

  // What a new frame holds for the local; copied unless told otherwise.
  void SetOnEntry(OnEntry onEntry);
  // The variable's flag that says its writes must be announced (a shared
  // local's); kept in step with what a new frame holds for it.
  void FollowWriteGuard(bool* guarded);
  OnEntry WhatOnEntry() const { return onEntry_; }
  // A cleared local read from outside its function's own code is copied
  // from then on; the active levels that have not set it get the value
  // of the level below.
  void MakeCopied();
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
  OnEntry onEntry_ = OnEntry::kCopied;
  bool* guarded_ = nullptr;
};

Value* CVarLevels::OpenLevel() {
  if (++depth_ <= baseLevel_) return nullptr;
  const uint32_t at = uint32_t(depth_ - baseLevel_ - 1);
  if (at >= readyFrames_) return NewFrame(at);
  Value* values = frames_[at].values;
  FillEntries(values);
  return values;
}

// Always inline, with the pointing routines: once each per call, and
// a call of a small function is mostly these.
void CVarLevels::LeaveLevel(int32_t kept) {
  // Levels that use the home values never pointed the locals elsewhere;
  // what bindings redirected there their savers put back.
  if (depth_ <= baseLevel_) {
    if (depth_ == 0) RaiseUnbalanced();
    --depth_;
    return;
  }
  const uint32_t at = uint32_t(--depth_ - baseLevel_);
  Frame& frame = frames_[at];
  Value* values = frame.values;
  for (size_t i = 0; i < frame.size; ++i)
    if (int32_t(i) != kept) values[i].ReleaseOwned();
  if (frame.late) ReleaseLate(frame);
  if (at == 0)
    PointAtHomes(0);
  else
    PointAtFrame(frames_[at - 1]);
  if (sharedCount_) LeaveSharedLocals(depth_ + 1);
}

void CVarLevels::PointAtCurrentLevel() {
  if (depth_ > baseLevel_)
    PointAtFrame(frames_[size_t(depth_ - baseLevel_ - 1)]);
  else
    PointAtHomes(0);
  if (sharedCount_) PointSharedLocals();
}

void CVarLevels::PointAtOpenedFrame(Value* values) {
  const Local* const locals = locals_;
  const uint32_t count = count_;
  for (uint32_t i = 0; i < count; ++i) *locals[i].slot = values + i;
  if (sharedCount_) PointSharedLocals();
}

void CVarLevels::PointAtFrame(Frame& frame) {
  const Local* const locals = locals_;
  const uint32_t framed = frame.size < count_ ? uint32_t(frame.size) : count_;
  Value* const values = frame.values;
  for (uint32_t i = 0; i < framed; ++i) *locals[i].slot = values + i;
  if (framed < count_) PointAtLate(frame);
}

void CVarLevels::PointAtHomes(uint32_t from) {
  const Local* const locals = locals_;
  const uint32_t count = count_;
  for (uint32_t i = from; i < count; ++i) *locals[i].slot = locals[i].home;
}

}  // namespace runtime
