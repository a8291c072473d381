// The elements of a list held as values, without a node each: blocks of
// values that double in size, so that a value never moves while the list
// lives (member nodes and references may designate it) and a list of a
// few elements takes little room.
#pragma once
#include <cstdint>
#include <vector>

#include "runtime/value/value.h"

namespace runtime {

class CElementArray {
public:
  CElementArray() = default;
  ~CElementArray();
  CElementArray(const CElementArray&) = delete;
  CElementArray& operator=(const CElementArray&) = delete;

  int32_t Count() const { return count_; }
  // 0 <= index < Count().
  Value& At(int32_t index) const {
    const uint32_t place = uint32_t(index) + kFirstBlock;
    const int high = 31 - __builtin_clz(place);
    return blocks_[size_t(high - kFirstBlockBits)][place - (1u << high)];
  }
  // The new last element, empty; raises past the list index limit.
  Value& Append();
  // Room for that many elements.
  void Reserve(int32_t count);
  // Whether the value is one of the elements.
  bool Holds(const Value* value) const;

private:
  // The first block holds 4 values, each later one twice the one before.
  static constexpr int kFirstBlockBits = 2;
  static constexpr uint32_t kFirstBlock = 1u << kFirstBlockBits;

  void AddBlock();
  int32_t Capacity() const { return int32_t((kFirstBlock << blocks_.size()) - kFirstBlock); }

  std::vector<Value*> blocks_;
  int32_t count_ = 0;
};

}  // namespace runtime
