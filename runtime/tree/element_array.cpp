/*
 * Keeps list values in raw blocks of 4, 8, 16 values and so on, so Append never moves an existing
 * value. At finds an index's block from the highest bit of index + 4, and only the first Count()
 * slots hold constructed values.
 */
#include "runtime/tree/element_array.h"

#include <new>

#include "runtime/base/list.h"
#include "runtime/error.h"

namespace runtime {

CElementArray::~CElementArray() {
  for (size_t block = 0; block < blocks_.size(); ++block) {
    // Block b starts at index (4 << b) - 4: block 2 holds indexes 12 to 27.
    const int32_t first = int32_t((kFirstBlock << block) - kFirstBlock);
    const int32_t size = int32_t(kFirstBlock << block);
    for (int32_t i = 0; i < size && first + i < count_; ++i) blocks_[block][i].~Value();
    ::operator delete(blocks_[block]);
  }
}

void CElementArray::AddBlock() {
  const size_t size = size_t(kFirstBlock) << blocks_.size();
  // Reserving first keeps push_back from throwing after the block is allocated, which would leak
  // it.
  blocks_.reserve(blocks_.size() + 1);
  blocks_.push_back(static_cast<Value*>(::operator new(sizeof(Value) * size)));
}

Value& CElementArray::Append() {
  if (count_ >= CList::kMaxIndex) RaiseError(QT("List index out of range"));
  if (count_ == Capacity()) AddBlock();
  // Placement new fills the raw slot; count_ rises only after, so a throwing constructor leaves
  // the count unchanged.
  Value* value = new (&At(count_)) Value();
  ++count_;
  return *value;
}

bool CElementArray::Holds(const Value* value) const {
  for (size_t block = 0; block < blocks_.size(); ++block) {
    const Value* first = blocks_[block];
    if (value >= first && value < first + (size_t(kFirstBlock) << block)) return true;
  }
  return false;
}

void CElementArray::Reserve(int32_t count) {
  if (count > CList::kMaxIndex) count = CList::kMaxIndex;
  while (Capacity() < count) AddBlock();
}

}  // namespace runtime
