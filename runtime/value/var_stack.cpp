#include "runtime/value/var_stack.h"

#include "runtime/error.h"

namespace runtime {

CVarLevels::~CVarLevels() {
  for (const Frame& frame : frames_) {
    delete[] frame.values;
    delete frame.late;
  }
}

// The frame's level is not active, so it may move: nothing points into it.
Value* CVarLevels::NewFrame(uint32_t at) {
  if (entriesDirty_) ListEntries();
  if (at >= frames_.size()) frames_.resize(at + 1);
  Frame& frame = frames_[at];
  if (frame.size < count_) {
    auto* values = new Value[count_];
    for (size_t i = 0; i < frame.size; ++i) values[i] = std::move(frame.values[i]);
    if (frame.late)
      for (size_t i = 0; i < frame.late->size() && frame.size + i < count_; ++i)
        values[frame.size + i] = std::move((*frame.late)[i]);
    delete[] frame.values;
    delete frame.late;
    frame.late = nullptr;
    frame.values = values;
    frame.size = count_;
  }
  if (readyFrames_ == at) {
    readyFrames_ = at + 1;
    while (readyFrames_ < frames_.size() && frames_[readyFrames_].size == count_) ++readyFrames_;
  }
  FillEntries(frame.values);
  return frame.values;
}

void CVarLevels::EnterLevel() {
  Value* frame = OpenLevel();
  if (!frame) return;
  for (uint32_t i = 0; i < count_; ++i)
    if (locals_[i].entry == OnEntry::kSetByCall) frame[i].Clear();
  PointAtCurrentLevel();
}

void CVarLevels::GrowLate(Frame& frame) const {
  if (!frame.late) frame.late = new std::deque<Value>();
  while (frame.size + frame.late->size() < count_) frame.late->emplace_back();
}

void CVarLevels::PointAtLate(Frame& frame) {
  GrowLate(frame);
  for (uint32_t i = uint32_t(frame.size); i < count_; ++i) *locals_[i].slot = &(*frame.late)[i - frame.size];
}

void CVarLevels::ReleaseLate(Frame& frame) {
  for (Value& value : *frame.late) value.ReleaseOwned();
}

Value* CVarLevels::ValueAtLevel(uint32_t local, int32_t level) {
  if (level <= baseLevel_) return locals_[local].home;
  Frame& frame = frames_[size_t(level - baseLevel_ - 1)];
  if (local < frame.size) return frame.values + local;
  GrowLate(frame);
  return &(*frame.late)[local - frame.size];
}

// The value the local designated now is where the write starts: a write
// that changes a value in place (an appended text) sees what it held.
void CVarLevels::TakeOwnValue(int32_t local) {
  Local& entry = locals_[local];
  ++entry.owner;
  Value* own = ValueAtLevel(uint32_t(local), entry.owner);
  if (own == *entry.slot) return;
  *own = **entry.slot;
  *entry.slot = own;
}

void CVarLevels::PointSharedLocals() {
  for (uint32_t k = 0; k < sharedCount_; ++k) {
    const uint32_t local = shared_[k];
    *locals_[local].slot = ValueAtLevel(local, locals_[local].owner);
  }
}

void CVarLevels::LeaveSharedLocals(int32_t left) {
  for (uint32_t k = 0; k < sharedCount_; ++k) {
    const uint32_t local = shared_[k];
    if (locals_[local].owner == left) --locals_[local].owner;
    *locals_[local].slot = ValueAtLevel(local, locals_[local].owner);
  }
}

void CVarLevels::RaiseUnbalanced() { RaiseError(QT("Recursion level left without being entered")); }

void CVarLevels::ListEntries() {
  copiedList_.clear();
  clearedList_.clear();
  sharedList_.clear();
  for (uint32_t i = 0; i < count_; ++i) {
    if (locals_[i].entry == OnEntry::kCopied) copiedList_.push_back(i);
    if (locals_[i].entry == OnEntry::kCleared) clearedList_.push_back(i);
    if (locals_[i].entry == OnEntry::kShared) sharedList_.push_back(i);
  }
  ViewEntries();
  entriesDirty_ = false;
}

void CVarLevels::ViewEntries() {
  copied_ = copiedList_.data();
  copiedCount_ = uint32_t(copiedList_.size());
  cleared_ = clearedList_.data();
  clearedCount_ = uint32_t(clearedList_.size());
  shared_ = sharedList_.data();
  sharedCount_ = uint32_t(sharedList_.size());
}

void CVarLevels::CopyClearedLocals() {
  for (uint32_t local = 0; local < count_; ++local) CopyClearedLocal(int32_t(local));
}

// The active levels already started the local unset: where it still is,
// no call set it, and it takes the value the level below has for it now,
// lowest level first. A local set to null keeps its null.
void CVarLevels::CopyClearedLocal(int32_t local) {
  if (local < 0 || uint32_t(local) >= count_ || locals_[local].entry != OnEntry::kCleared) return;
  localList_[size_t(local)].entry = OnEntry::kCopied;
  entriesDirty_ = true;
  readyFrames_ = 0;
  const uint32_t active = depth_ > baseLevel_ ? uint32_t(depth_ - baseLevel_) : 0;
  const Value* below = locals_[local].home;
  for (uint32_t at = 0; at < active && at < frames_.size(); ++at) {
    const Frame& frame = frames_[at];
    if (uint32_t(local) >= frame.size) break;
    Value& value = frame.values[local];
    if (value.IsUnset()) value = *below;
    below = &value;
  }
}

// Joining is one step, so that a function of many locals is made in time
// linear in their number.
void CVarLevels::Join(CVarStack* stack) {
  stack->index_ = int32_t(localList_.size());
  localList_.push_back({stack->slot_, stack->home_, stack->onEntry_, depth_ > baseLevel_ ? depth_ : baseLevel_, stack});
  if (!entriesDirty_) {
    if (stack->onEntry_ == OnEntry::kCopied) copiedList_.push_back(uint32_t(stack->index_));
    if (stack->onEntry_ == OnEntry::kCleared) clearedList_.push_back(uint32_t(stack->index_));
    if (stack->onEntry_ == OnEntry::kShared) sharedList_.push_back(uint32_t(stack->index_));
  }
  locals_ = localList_.data();
  count_ = uint32_t(localList_.size());
  ViewEntries();
  readyFrames_ = 0;
  // Declared while a call runs (a member set on the function object): the
  // level gets a value of its own, which the levels below never see.
  if (depth_ > baseLevel_) PointAtLate(frames_[size_t(depth_ - baseLevel_ - 1)]);
}

void CVarLevels::SetLocal(int32_t index, Value** slot, Value* home, OnEntry onEntry) {
  Local& local = localList_[size_t(index)];
  local.slot = slot;
  local.home = home;
  if (local.entry != onEntry) {
    // Becoming shared while a call runs: the level's value is its own.
    if (onEntry == OnEntry::kShared) local.owner = depth_ > baseLevel_ ? depth_ : baseLevel_;
    local.entry = onEntry;
    entriesDirty_ = true;
    readyFrames_ = 0;
  }
}

void CVarLevels::ShareCopiedLocals() {
  for (uint32_t local = 0; local < count_; ++local)
    if (locals_[local].entry == OnEntry::kCopied && locals_[local].stack) locals_[local].stack->SetOnEntry(OnEntry::kShared);
}

void CVarLevels::CopySharedLocals() {
  for (uint32_t local = 0; local < count_; ++local)
    if (locals_[local].entry == OnEntry::kShared && locals_[local].stack) locals_[local].stack->SetOnEntry(OnEntry::kCopied);
}

void CVarLevels::Forget(CVarStack* stack) {
  if (stack->index_ >= 0 && size_t(stack->index_) < localList_.size()) {
    SetLocal(stack->index_, &sinkSlot_, &sink_, OnEntry::kSetByCall);
    localList_[size_t(stack->index_)].stack = nullptr;
  }
}

CVarStack::CVarStack(CVarLevels* levels, Value** valuePointerSlot, Value* homeValue) : levels_(Retain(levels)) {
  Bind(valuePointerSlot, homeValue);
}

CVarStack::~CVarStack() {
  if (levels_) levels_->Forget(this);
}

void CVarStack::Bind(Value** valuePointerSlot, Value* homeValue) {
  slot_ = valuePointerSlot;
  home_ = homeValue;
  if (!levels_) return;
  if (index_ < 0)
    levels_->Join(this);
  else
    levels_->SetLocal(index_, slot_, home_, onEntry_);
}

void CVarStack::MakeCopied() {
  if (onEntry_ != OnEntry::kCleared) return;
  onEntry_ = OnEntry::kCopied;
  if (guarded_) *guarded_ = false;
  if (index_ >= 0 && levels_) levels_->CopyClearedLocal(index_);
}

void CVarStack::FollowWriteGuard(bool* guarded) {
  guarded_ = guarded;
  if (guarded_) *guarded_ = onEntry_ == OnEntry::kShared;
}

void CVarStack::SetOnEntry(OnEntry onEntry) {
  onEntry_ = onEntry;
  if (guarded_) *guarded_ = onEntry == OnEntry::kShared;
  if (index_ >= 0 && levels_) levels_->SetLocal(index_, slot_, home_, onEntry);
}

}  // namespace runtime
