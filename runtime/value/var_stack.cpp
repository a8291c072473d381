#include "runtime/value/var_stack.h"

#include "runtime/error.h"

namespace runtime {

CVarLevels::~CVarLevels() {
  for (const Frame& frame : frames_) delete[] frame.values;
}

// The frame's level is not active, so it may move: nothing points into it.
Value* CVarLevels::NewFrame(uint32_t at) {
  if (copiedDirty_) ListCopied();
  if (at >= frames_.size()) frames_.resize(at + 1);
  Frame& frame = frames_[at];
  if (frame.size < count_) {
    auto* values = new Value[count_];
    for (size_t i = 0; i < frame.size; ++i) values[i] = std::move(frame.values[i]);
    delete[] frame.values;
    frame.values = values;
    frame.size = count_;
  }
  if (readyFrames_ == at) {
    readyFrames_ = at + 1;
    while (readyFrames_ < frames_.size() && frames_[readyFrames_].size == count_) ++readyFrames_;
  }
  FillCopied(frame.values);
  return frame.values;
}

void CVarLevels::EnterLevel() {
  Value* frame = OpenLevel();
  if (!frame) return;
  for (uint32_t i = 0; i < count_; ++i)
    if (!copiedFlags_[i]) frame[i].Clear();
  PointAtCurrentLevel();
}

void CVarLevels::RaiseUnbalanced() { RaiseError(QT("Recursion level left without being entered")); }

void CVarLevels::ListCopied() {
  copiedList_.clear();
  for (size_t i = 0; i < copiedFlags_.size(); ++i)
    if (copiedFlags_[i]) copiedList_.push_back(uint32_t(i));
  copied_ = copiedList_.data();
  copiedCount_ = uint32_t(copiedList_.size());
  copiedDirty_ = false;
}

// Joining is one step, so that a function of many locals is made in time
// linear in their number.
void CVarLevels::Join(CVarStack* stack) {
  stack->index_ = int32_t(slotList_.size());
  slotList_.push_back(stack->slot_);
  homeList_.push_back(stack->home_);
  copiedFlags_.push_back(stack->copiedOnEntry_);
  if (stack->copiedOnEntry_ && !copiedDirty_) copiedList_.push_back(uint32_t(stack->index_));
  slots_ = slotList_.data();
  homes_ = homeList_.data();
  count_ = uint32_t(slotList_.size());
  copied_ = copiedList_.data();
  copiedCount_ = uint32_t(copiedList_.size());
  readyFrames_ = 0;
}

void CVarLevels::SetLocal(int32_t index, Value** slot, Value* home, bool copied) {
  slotList_[size_t(index)] = slot;
  homeList_[size_t(index)] = home;
  if (copiedFlags_[size_t(index)] != uint8_t(copied)) {
    copiedFlags_[size_t(index)] = copied;
    copiedDirty_ = true;
    readyFrames_ = 0;
  }
}

void CVarLevels::Forget(CVarStack* stack) {
  if (stack->index_ >= 0 && size_t(stack->index_) < slotList_.size()) SetLocal(stack->index_, &sinkSlot_, &sink_, false);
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
    levels_->SetLocal(index_, slot_, home_, copiedOnEntry_);
}

void CVarStack::SetCopiedOnEntry(bool copied) {
  copiedOnEntry_ = copied;
  if (index_ >= 0 && levels_) levels_->SetLocal(index_, slot_, home_, copied);
}

}  // namespace runtime
