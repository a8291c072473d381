// The objects a JSON writer has written.
#pragma once
#include <cstddef>
#include <vector>

namespace runtime {

class CObjectValue;

// A set of objects by identity, open addressed: a document of a million
// objects takes one array of pointers, with no block per object.
class TJsonWrittenObjects {
public:
  // False when the object is in the set already.
  bool Insert(const CObjectValue* object);
  void Clear();

private:
  void Grow();

  std::vector<const CObjectValue*> slots_;  // a power of two of them, or none
  size_t count_ = 0;
};

}  // namespace runtime
