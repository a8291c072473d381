#include "runtime/value/var_stack.h"

#include "runtime/error.h"

namespace runtime {

CVarLevels::~CVarLevels() = default;

// The frame's level is not active, so it may grow: nothing points into it.
Value* CVarLevels::FillFrame(std::vector<Value>& frame) {
  const size_t count = locals_.size();
  if (frame.size() < count) frame.resize(count);
  if (!copiedKnown_) {
    copied_.clear();
    for (size_t i = 0; i < count; ++i)
      if (locals_[i].copied) copied_.push_back(uint32_t(i));
    copiedKnown_ = true;
  }
  const Local* locals = locals_.data();
  Value* values = frame.data();
  for (const uint32_t i : copied_) values[i] = **locals[i].slot;
  return values;
}

void CVarLevels::EnterLevel() {
  Value* frame = OpenLevel();
  if (!frame) return;
  for (size_t i = 0; i < locals_.size(); ++i)
    if (!locals_[i].copied) frame[i].Clear();
  PointAtCurrentLevel();
}

void CVarLevels::RaiseUnbalanced() { RaiseError(QT("Recursion level left without being entered")); }

void CVarLevels::Join(CVarStack* stack) {
  stack->index_ = int32_t(locals_.size());
  locals_.push_back({stack->slot_, stack->home_, stack->copiedOnEntry_});
  copiedKnown_ = false;
}

void CVarLevels::SetLocal(int32_t index, const Local& local) {
  locals_[size_t(index)] = local;
  copiedKnown_ = false;
}

void CVarLevels::Forget(CVarStack* stack) {
  if (stack->index_ >= 0 && size_t(stack->index_) < locals_.size())
    SetLocal(stack->index_, {&sinkSlot_, &sink_, false});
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
    levels_->SetLocal(index_, {slot_, home_, copiedOnEntry_});
}

void CVarStack::SetCopiedOnEntry(bool copied) {
  copiedOnEntry_ = copied;
  if (index_ >= 0 && levels_) levels_->SetLocal(index_, {slot_, home_, copied});
}

}  // namespace runtime
