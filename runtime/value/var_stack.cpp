#include "runtime/value/var_stack.h"

#include "runtime/error.h"

namespace runtime {

CVarLevels::~CVarLevels() = default;

// The frame's level is not active, so it may grow: nothing points into it.
Value* CVarLevels::FillFrame(std::vector<Value>& frame) {
  if (frame.size() < stacks_.size()) frame.resize(stacks_.size());
  Value* values = frame.data();
  const size_t count = stacks_.size();
  for (size_t i = 0; i < count; ++i) {
    CVarStack* stack = stacks_[i];
    if (!stack) continue;
    if (stack->copiedOnEntry_)
      values[i] = **stack->slot_;
    else
      values[i].Clear();
  }
  return values;
}

Value* CVarLevels::FrameValueOf(const CVarStack* stack) {
  if (depth_ <= baseLevel_ || stack->levels_.Get() != this || stack->index_ < 0) return nullptr;
  std::vector<Value>& frame = frames_[size_t(depth_ - baseLevel_ - 1)];
  return size_t(stack->index_) < frame.size() ? &frame[size_t(stack->index_)] : nullptr;
}

void CVarLevels::LeaveLevel() {
  if (depth_ == 0) RaiseError(QT("Recursion level left without being entered"));
  --depth_;
  PointAtCurrentLevel();
}

void CVarLevels::PointAtCurrentLevel() {
  const size_t count = stacks_.size();
  if (depth_ <= baseLevel_) {
    for (size_t i = 0; i < count; ++i)
      if (CVarStack* stack = stacks_[i]) *stack->slot_ = stack->home_;
    return;
  }
  std::vector<Value>& frame = frames_[size_t(depth_ - baseLevel_ - 1)];
  const size_t framed = frame.size();
  for (size_t i = 0; i < count; ++i)
    if (CVarStack* stack = stacks_[i]) *stack->slot_ = i < framed ? &frame[i] : stack->home_;
}

void CVarLevels::Join(CVarStack* stack) {
  stack->index_ = int32_t(stacks_.size());
  stacks_.push_back(stack);
}

void CVarLevels::Forget(CVarStack* stack) {
  if (stack->index_ >= 0 && size_t(stack->index_) < stacks_.size()) stacks_[size_t(stack->index_)] = nullptr;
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
  if (index_ < 0 && levels_) levels_->Join(this);
}

}  // namespace runtime
