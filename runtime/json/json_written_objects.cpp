#include "runtime/json/json_written_objects.h"

#include <cstdint>

namespace runtime {

namespace {

constexpr size_t kFirstSlots = 64;

// Objects lie at least 16 bytes apart: the low bits say nothing.
size_t SlotOf(const CObjectValue* object, size_t mask) {
  const uint64_t address = uint64_t(reinterpret_cast<uintptr_t>(object)) >> 4;
  return size_t((address * 0x9E3779B97F4A7C15u) >> 32) & mask;
}

}  // namespace

bool TJsonWrittenObjects::Insert(const CObjectValue* object) {
  // At most half full, so that a probe ends soon.
  if (2 * (count_ + 1) > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  for (size_t slot = SlotOf(object, mask);; slot = (slot + 1) & mask) {
    if (slots_[slot] == object) return false;
    if (!slots_[slot]) {
      slots_[slot] = object;
      ++count_;
      return true;
    }
  }
}

void TJsonWrittenObjects::Clear() {
  slots_.clear();
  count_ = 0;
}

void TJsonWrittenObjects::Grow() {
  std::vector<const CObjectValue*> old(slots_.empty() ? kFirstSlots : 2 * slots_.size(), nullptr);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (const CObjectValue* object : old) {
    if (!object) continue;
    size_t slot = SlotOf(object, mask);
    while (slots_[slot]) slot = (slot + 1) & mask;
    slots_[slot] = object;
  }
}

}  // namespace runtime
